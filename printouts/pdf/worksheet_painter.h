#pragma once
// Paints a worksheet's pages (worksheets/worksheet_layout.h) on paper or
// into a PDF file, in the installed Japanese gothic font, black on white.

#include <QFont>
#include <QPageLayout>
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "printouts/worksheets/worksheet_layout.h"

class QGuiApplication;
class QPagedPaintDevice;
class QPainter;
class QSaveFile;

namespace tolvan {

// The sheet's type: IPAGothic (the Japanese gothic font the screens also
// use), or Noto Sans CJK JP where only that is installed.
QFont WorksheetFont(double points);
// Whether one of those fonts is installed; without one the sheet would
// show empty boxes for every Japanese character.
bool WorksheetFontInstalled();

// Paints every page on a device whose page is A4 portrait with no margins
// (its origin at the paper's top left corner), starting a new page between
// them. The painter must be active on the device.
void PaintWorksheet(const WorksheetLayout& layout, QPainter& painter, QPagedPaintDevice& device);

struct PdfWriteResult {
    enum class Outcome { Written, PathUnusable, Failed };
    Outcome outcome = Outcome::Written;
    std::string error;   // one line, when not written
    bool ok() const { return outcome == Outcome::Written; }
};

// Writes an A4 PDF (no margins) into a QSaveFile opened for writing: the
// pages `paint` draws, committed only when whole (else the new file is
// abandoned). Every printed document goes through here.
PdfWriteResult WriteA4Pdf(QSaveFile& file, QPageLayout::Orientation orientation, const QString& title,
                          const std::function<void(QPainter&, QPagedPaintDevice&)>& paint);

// Writes the sheet as a PDF file, whole or not at all: the pages go to a
// new file beside `path` that replaces it only once complete.
// PathUnusable: that new file cannot be made (no such folder, no right to
// write there, `path` is a folder); Failed: painting or finishing it failed.
PdfWriteResult WriteWorksheetPdf(const WorksheetLayout& layout, const QString& path);
// The same into a QSaveFile already opened for writing, which it commits
// (or abandons, which removes the new file).
PdfWriteResult WriteWorksheetPdf(const WorksheetLayout& layout, QSaveFile& file);
// Opens the new file for `path`; the reason it cannot, or empty text.
std::string OpenWorksheetFile(QSaveFile& file);

// The Gui application a printing command paints with (fonts and painting
// need one), on the offscreen platform: the commands show no window, so
// they run with or without a display. None when the program has one already.
std::unique_ptr<QGuiApplication> OffscreenPaintingApplication(const char* programPath);

}  // namespace tolvan
