/*
 * Paints an A4 portrait certificate in millimetre coordinates, which CertificatePage turns into
 * device dots for whatever device it paints on. PaintCertificate draws the border, heading, name,
 * lap, body lines, route map, figures, date, program name and seal. Every element sits at a fixed
 * height except the figures, which follow the map's computed height. WriteCertificatePdf opens a
 * QSaveFile and passes the painting to WriteA4Pdf. PrintedCertificates saves a PDF or prints
 * through the print dialog, turning any thrown exception into an error string or false.
 */
#include "printouts/pdf/certificate_painter.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace tolvan {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr int kPdfResolution = 600;
// All positions below are millimetres from the page's top-left corner.
constexpr double kPageWidth = 210.0;   // A4 portrait, millimetres
constexpr double kPageHeight = 297.0;

// The border: a thick outer rule, a band of ornaments, an inner double rule.
constexpr double kOuterRule = 9.0;     // millimetres from the paper's edge
// The ornament band lies between 12 and 20 mm from each edge; its middle is at 16 mm and its
// half-height is 4 mm.
constexpr double kBandOuter = 12.0;
constexpr double kBandInner = 20.0;
constexpr double kInnerRule = 21.5;

// The map: as wide as the words above it, its height in the picture's
// proportions.
constexpr double kMapLeft = 30.0;
constexpr double kMapWidth = 150.0;
// The map's top sits below the body lines, which start at 105 mm and step down 7.5 mm each.
constexpr double kMapTop = 127.0;
// The plane is drawn as a square of this side, centred on its map point.
constexpr double kPlaneMillimetres = 11.0;

const QColor kGold(0xb8, 0x86, 0x0b);
const QColor kPaleGold(0xf3, 0xe3, 0xb0);
const QColor kRed(0xb0, 0x1c, 0x1c);
const QColor kInk(0x1a, 0x1a, 0x1a);
const QColor kNavy(0x14, 0x28, 0x5a);
const QColor kSea(0x9f, 0xd3, 0xf2);

// A picture of the content folder, its twice-size version first (sharper
// on paper); a null image when neither is there.
QImage ContentPicture(const QString& folder, const QString& name, const QString& extension) {
    for (const QString& size : {QStringLiteral("@2x"), QString()}) {
        QImage image(folder + QLatin1Char('/') + name + size + extension);
        if (!image.isNull()) return image;
    }
    return {};
}

class CertificatePage {
public:
    // Dots per millimetre come from the device's logical DPI; at 600 dpi that is 600 / 25.4 ≈
    // 23.6.
    CertificatePage(QPainter& painter, const QPagedPaintDevice& device)
        : p_(painter),
          device_(device),
          dotsX_(device.logicalDpiX() / kMillimetresPerInch),
          dotsY_(device.logicalDpiY() / kMillimetresPerInch) {}

    QPointF at(double x, double y) const { return {x * dotsX_, y * dotsY_}; }
    QRectF box(double x, double y, double w, double h) const { return {at(x, y), at(x + w, y + h)}; }
    // A width never drops below one dot, so the thinnest rules still show at low resolutions.
    double width(double mm) const { return std::max(1.0, mm * dotsX_); }

    QPen pen(const QColor& colour, double mm) const {
        QPen pen(colour, width(mm));
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }

    // A line of text centred on x at its middle y, shrunk to fit `most`
    // millimetres; returns its width in millimetres.
    double text(const std::string& line, double x, double y, double points, const QColor& colour,
                double most = kPageWidth - 2 * kInnerRule - 8) {
        // The default limit is 210 − 43 − 8 = 159 mm, 4 mm inside each inner rule.
        const QString s = QString::fromStdString(line);
        QFont font = WorksheetFont(points);
        QFontMetricsF metrics(font, &device_);
        double w = metrics.horizontalAdvance(s);
        if (w > most * dotsX_ && w > 0) {
            // The point size is scaled so the line just fits. A 28-point name measuring 200 mm
            // against a 159 mm limit is redrawn at 28 × 159 / 200 ≈ 22.3 points, then measured
            // again for centring. The w > 0 test keeps an empty line from dividing by zero.
            font = WorksheetFont(points * most * dotsX_ / w);
            metrics = QFontMetricsF(font, &device_);
            w = metrics.horizontalAdvance(s);
        }
        p_.setFont(font);
        p_.setPen(colour);
        const QPointF middle = at(x, y);
        // The baseline sits half of (ascent − descent) below y, so the glyphs' visible middle
        // falls on y rather than their baseline.
        p_.drawText(QPointF(middle.x() - w / 2, middle.y() + (metrics.ascent() - metrics.descent()) / 2), s);
        return w / dotsX_;
    }

    void border() {
        p_.setBrush(Qt::NoBrush);
        // Four frames in all: a 1.8 mm rule at 9 mm, thin band edges at 12 and 20 mm, and a
        // hairline at 21.5 mm.
        p_.setPen(pen(kGold, 1.8));
        p_.drawRect(frame(kOuterRule));
        p_.setPen(pen(kGold, 0.4));
        p_.drawRect(frame(kBandOuter));
        p_.drawRect(frame(kBandInner));
        p_.setPen(pen(kGold, 0.25));
        p_.drawRect(frame(kInnerRule));

        // Along the band, diamonds with small rings between them; a star in
        // each corner square.
        const double middle = (kBandOuter + kBandInner) / 2;
        const double half = (kBandInner - kBandOuter) / 2;
        const double runX = kPageWidth - 2 * kBandInner;
        const double runY = kPageHeight - 2 * kBandInner;
        // Ornaments are spread evenly along each run: 170 mm / 9 rounds to 19 across and 257 mm /
        // 9 rounds to 29 down. Each one is centred in its own equal share, starting 20 mm in.
        const int alongX = static_cast<int>(std::round(runX / 9.0));
        const int alongY = static_cast<int>(std::round(runY / 9.0));
        // Side 0 draws the top and left edges, side 1 the bottom and right. Even k gives a diamond
        // and odd k a ring, counting afresh on each edge.
        for (int side = 0; side < 2; ++side) {
            const double y = side == 0 ? middle : kPageHeight - middle;
            const double x = side == 0 ? middle : kPageWidth - middle;
            for (int k = 0; k < alongX; ++k) {
                const double cx = kBandInner + runX * (k + 0.5) / alongX;
                ornament(cx, y, half, k);
            }
            for (int k = 0; k < alongY; ++k) {
                const double cy = kBandInner + runY * (k + 0.5) / alongY;
                ornament(x, cy, half, k);
            }
        }
        // The four corners of the band, at 16 mm from both edges, lie outside the ornament runs
        // and each get a red star of radius 3.2 mm.
        for (double x : {middle, kPageWidth - middle})
            for (double y : {middle, kPageHeight - middle}) star(x, y, half * 0.8, kRed);
    }

    // The line under the heading: two rules meeting at a diamond.
    void flourish(double y) {
        const double c = kPageWidth / 2;
        p_.setPen(pen(kGold, 0.5));
        // The rules run from 50 to 101 mm and from 109 to 160 mm. This leaves a gap for the 2.5 mm
        // centre diamond, and small diamonds sit 3 mm beyond the outer ends.
        p_.drawLine(at(c - 55, y), at(c - 4, y));
        p_.drawLine(at(c + 4, y), at(c + 55, y));
        diamond(c, y, 2.5, kGold);
        diamond(c - 58, y, 1.2, kGold);
        diamond(c + 58, y, 1.2, kGold);
    }

    void underline(double y, double halfWidth) {
        p_.setPen(pen(kInk, 0.35));
        p_.drawLine(at(kPageWidth / 2 - halfWidth, y), at(kPageWidth / 2 + halfWidth, y));
    }

    // The world map, the route in white over a dark edge (the map screen's
    // white lines, kept visible on paper), and the plane home at Tokyo.
    double map(const Certificate& c) {
        const double height =
            kMapWidth * RouteGeometry::kMapHeight / static_cast<double>(RouteGeometry::kMapWidth);
        const QRectF area = box(kMapLeft, kMapTop, kMapWidth, height);
        const QString folder = QString::fromStdString(c.pictureFolder);
        const QImage world = ContentPicture(folder, QStringLiteral("world5"), QStringLiteral(".bmp"));
        if (world.isNull()) p_.fillRect(area, kSea);
        else p_.drawImage(area, world);

        auto onMap = [&](TwipPoint t) {
            // Route points are in the geometry's own units; each is scaled into the map rectangle
            // by its share of the full width and height.
            return QPointF(area.left() + area.width() * t.x / RouteGeometry::kMapWidth,
                           area.top() + area.height() * t.y / RouteGeometry::kMapHeight);
        };
        p_.save();
        // The clip keeps route lines and the plane inside the map. restore() drops it, so the gold
        // frame can be drawn just outside.
        p_.setClipRect(area);
        // The wider navy pass goes first and the narrower white one over it, leaving a dark edge
        // on each side of the white route.
        for (const auto& [colour, mm] : {std::pair{kNavy, 0.9}, std::pair{QColor(Qt::white), 0.45}}) {
            QPen line(colour, width(mm), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p_.setPen(line);
            for (const TwipSegment& s : c.route) p_.drawLine(onMap(s.from), onMap(s.to));
        }
        const QPointF tokyo = onMap(c.plane);
        const QImage plane = ContentPicture(folder + QStringLiteral("/pictures"), QStringLiteral("plane_left"),
                                            QStringLiteral(".png"));
        const double size = kPlaneMillimetres * dotsX_;
        const QRectF planeBox(tokyo.x() - size / 2, tokyo.y() - size / 2, size, size);
        if (plane.isNull()) {
            // Without the plane picture, a red triangle pointing left stands in its box.
            QPainterPath body;
            body.moveTo(planeBox.left(), planeBox.center().y());
            body.lineTo(planeBox.right(), planeBox.top() + size * 0.3);
            body.lineTo(planeBox.right(), planeBox.bottom() - size * 0.3);
            body.closeSubpath();
            p_.fillPath(body, kRed);
        } else {
            p_.drawImage(planeBox, plane);
        }
        p_.restore();
        p_.setBrush(Qt::NoBrush);
        p_.setPen(pen(kGold, 0.6));
        // The frame sits 0.8 mm outside the map on every side.
        p_.drawRect(area.adjusted(-width(0.8), -width(0.8), width(0.8), width(0.8)));

        // "東京" on a white panel below the plane.
        const QString name = QStringLiteral("東京");
        const QFont font = WorksheetFont(8.5);
        const QFontMetricsF metrics(font, &device_);
        // The label panel has 1 mm of padding on each side. Its top overlaps the plane's box by
        // 0.5 mm, so it hugs the plane.
        const double w = metrics.horizontalAdvance(name) + 2 * dotsX_;
        const QRectF panel(tokyo.x() - w / 2, planeBox.bottom() - 0.5 * dotsY_, w, metrics.height() + 0.8 * dotsY_);
        p_.setPen(Qt::NoPen);
        // Alpha 230 of 255 lets a trace of the map show through the panel.
        p_.setBrush(QColor(255, 255, 255, 230));
        p_.drawRoundedRect(panel, 1.2 * dotsX_, 1.2 * dotsY_);
        p_.setFont(font);
        p_.setPen(kNavy);
        p_.drawText(panel, Qt::AlignCenter, name);
        return height;
    }

    // A red seal: a double ring around "認定".
    void seal(double x, double y, double radius) {
        p_.setBrush(Qt::NoBrush);
        p_.setPen(pen(kRed, 0.9));
        p_.drawEllipse(at(x, y), radius * dotsX_, radius * dotsY_);
        p_.setPen(pen(kRed, 0.3));
        p_.drawEllipse(at(x, y), (radius - 1.4) * dotsX_, (radius - 1.4) * dotsY_);
        // Both words are limited to a width tied to the radius, so they shrink to stay inside the
        // rings.
        text("トルバン", x, y - radius * 0.38, 6.5, kRed, radius * 1.5);
        text("認定", x, y + radius * 0.22, 12, kRed, radius * 1.4);
    }

private:
    // The same inset is taken from all four edges.
    QRectF frame(double inset) const { return box(inset, inset, kPageWidth - 2 * inset, kPageHeight - 2 * inset); }

    // r is the half-diagonal in millimetres; the four corners are straight above, right, below and
    // left of the centre.
    void diamond(double x, double y, double r, const QColor& colour) {
        QPainterPath path;
        path.moveTo(at(x, y - r));
        path.lineTo(at(x + r, y));
        path.lineTo(at(x, y + r));
        path.lineTo(at(x - r, y));
        path.closeSubpath();
        p_.fillPath(path, colour);
    }

    void ornament(double x, double y, double half, int k) {
        if (k % 2 == 0) {
            diamond(x, y, half * 0.62, kGold);
            diamond(x, y, half * 0.25, kPaleGold);
        } else {
            p_.setBrush(Qt::NoBrush);
            p_.setPen(pen(kGold, 0.35));
            p_.drawEllipse(at(x, y), half * 0.4 * dotsX_, half * 0.4 * dotsY_);
        }
    }

    void star(double x, double y, double r, const QColor& colour) {
        QPainterPath path;
        // Ten vertices alternate between the outer radius and 0.42 of it, 36° apart, starting
        // straight up at −90°, which gives a five-pointed star.
        for (int k = 0; k < 10; ++k) {
            const double radius = k % 2 == 0 ? r : r * 0.42;
            const double angle = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
            const QPointF point = at(x + radius * std::cos(angle), y + radius * std::sin(angle));
            if (k == 0) path.moveTo(point);
            else path.lineTo(point);
        }
        path.closeSubpath();
        p_.fillPath(path, colour);
    }

    QPainter& p_;
    const QPagedPaintDevice& device_;
    double dotsX_;
    double dotsY_;
};

}  // namespace

void PaintCertificate(const Certificate& certificate, QPainter& painter, QPagedPaintDevice& device) {
    const CertificateWording words = WordCertificate(certificate);
    CertificatePage page(painter, device);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    page.border();

    // 賞　状, its two characters set apart as on a certificate.
    const double centre = kPageWidth / 2;
    const QString heading = QString::fromStdString(words.heading);
    // Character k of n is centred 30 mm per step from the page's middle: with two characters, at
    // 90 and 120 mm.
    for (int k = 0; k < heading.size(); ++k) {
        const double x = centre + (k - (heading.size() - 1) / 2.0) * 30.0;
        page.text(heading.mid(k, 1).toStdString(), x, 44, 50, kInk);
    }
    page.flourish(60);

    page.text(words.name, centre, 75, 28, kInk);
    page.underline(82, 55);
    page.text(words.lap, centre, 93, 22, kRed);

    double y = 105;
    for (const std::string& line : words.body) {
        page.text(line, centre, y, 13.5, kInk);
        y += 7.5;
    }

    const double mapHeight = page.map(certificate);
    // The figures start 9 mm below the map, whatever height the map turned out to be.
    y = kMapTop + mapHeight + 9;
    for (const std::string& line : words.figures) {
        page.text(line, centre, y, 12, kInk);
        y += 7;
    }

    // With no date the line is left out. The program line is capped at 120 mm (45 to 165 mm), and
    // the seal covers 162 to 182 mm across.
    if (!words.date.empty()) page.text(words.date, centre, 250, 14, kInk);
    page.text(words.program, centre, 262, 17, kInk, 120);
    page.seal(172, 257, 10);
}

PdfWriteResult WriteCertificatePdf(const Certificate& certificate, const QString& path) {
    QSaveFile file(path);
    // An unusable path is reported as PathUnusable before anything is painted.
    if (std::string error = OpenWorksheetFile(file); !error.empty())
        return {PdfWriteResult::Outcome::PathUnusable, error};
    return WriteCertificatePdf(certificate, file);
}

PdfWriteResult WriteCertificatePdf(const Certificate& certificate, QSaveFile& file) {
    return WriteA4Pdf(file, QPageLayout::Portrait,
                      QString::fromStdString(WordCertificate(certificate).heading + " " + certificate.name),
                      [&](QPainter& painter, QPagedPaintDevice& device) { PaintCertificate(certificate, painter, device); });
}

std::string PrintedCertificates::savePdf(const Certificate& certificate, const std::string& path) {
    try {
        // An empty string means the PDF was written; an exception becomes its message.
        return WriteCertificatePdf(certificate, QString::fromStdString(path)).error;
    } catch (const std::exception& e) {
        return e.what();
    }
}

bool PrintedCertificates::print(const Certificate& certificate) {
    try {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        // The page measures from the paper's corner and keeps its border
        // 9 mm inside, within any printer's own margins.
        printer.setFullPage(true);
        printer.setDocName(QString::fromStdString(WordCertificate(certificate).heading));
        QPrintDialog dialog(&printer, owner_);
        // Cancelling the dialog, a painter that cannot start and any exception all return false;
        // otherwise the result is whether the painter ended cleanly.
        if (dialog.exec() != QDialog::Accepted) return false;
        QPainter painter;
        if (!painter.begin(&printer)) return false;
        PaintCertificate(certificate, painter, printer);
        return painter.end();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace tolvan
