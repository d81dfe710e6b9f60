#pragma once
// Paints the certificate of a trip round the world (tour/certificate.h) on
// one A4 portrait page: a gold border, 賞状, the pupil's name and lap, the
// formal words, the world map with the whole route and the plane home at
// Tokyo, the exam figures, the date and the program's name with its seal,
// in the Japanese font the worksheets use. Saved as a PDF file or printed
// through the system's print dialog.

#include <QPointer>
#include <QString>
#include <QWidget>

#include "printouts/pdf/worksheet_painter.h"
#include "tour/certificate.h"

class QPagedPaintDevice;
class QPainter;
class QSaveFile;

namespace tolvan {

// Paints the page on a device whose page is A4 portrait with no margins;
// the painter must be active on it.
void PaintCertificate(const Certificate& certificate, QPainter& painter, QPagedPaintDevice& device);

// Writes the certificate as a PDF file, whole or not at all (a new file
// beside `path` replaces it once complete).
PdfWriteResult WriteCertificatePdf(const Certificate& certificate, const QString& path);
// The same into a QSaveFile already opened, which it commits or abandons.
PdfWriteResult WriteCertificatePdf(const Certificate& certificate, QSaveFile& file);

class PrintedCertificates final : public CertificateOutput {
public:
    // The print dialog is shown over `owner`.
    explicit PrintedCertificates(QWidget* owner) : owner_(owner) {}

    std::string savePdf(const Certificate& certificate, const std::string& path) override;
    bool print(const Certificate& certificate) override;

private:
    QPointer<QWidget> owner_;
};

}  // namespace tolvan
