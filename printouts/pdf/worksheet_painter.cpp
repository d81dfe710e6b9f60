/*
 * Paints worksheet layouts and writes A4 PDFs through a save file. PageCanvas turns the layout's
 * millimetre shapes into device pixels and draws its rules, texts and expressions. An expression
 * is a row of pieces: text, fractions with an optional larger whole part, and empty answer boxes.
 * The row is measured first, so it can be shrunk as a whole and aligned, and then drawn piece by
 * piece. WriteA4Pdf sets up the PDF writer and painter, runs a paint callback, then commits the
 * save file or cancels it when painting fails; the worksheets and the tables both go through it.
 */
#include "printouts/pdf/worksheet_painter.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace tolvan {

namespace {

// Families in order of preference; WorksheetFontInstalled is satisfied by either one.
const QStringList& JapaneseFamilies() {
    static const QStringList families = {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")};
    return families;
}

constexpr double kMillimetresPerInch = 25.4;
constexpr double kSmallestPoints = 6.0;
constexpr int kPdfResolution = 600;

// Ems around the pieces of an expression.
constexpr double kPieceGap = 0.35;
constexpr double kFractionGap = 0.12;     // between the bar and a numeral
constexpr double kFractionOverhang = 0.2; // the bar beyond the wider numeral, each side
constexpr double kBoxHeight = 1.45;
// Widths in ems of the whole-number box and of each stacked box in FractionBoxes.
constexpr double kWholeBox = 2.2;
constexpr double kStackedBox = 2.6;
constexpr double kStackedBoxHeight = 1.15;
constexpr double kStackedBoxGap = 0.3;    // between the bar and each stacked box
// A whole part beside a fraction is set larger, as the drills show it.
constexpr double kWholeScale = 1.3;

// Millimetres on the page in device pixels, and type that fits.
class PageCanvas {
public:
    PageCanvas(QPainter& painter, const QPagedPaintDevice& device)
        : painter_(painter),
          device_(device),
          dotsX_(device.logicalDpiX() / kMillimetresPerInch),
          dotsY_(device.logicalDpiY() / kMillimetresPerInch) {}

    // x and y scale separately because a device's horizontal and vertical dots per inch may
    // differ.
    double x(double mm) const { return mm * dotsX_; }
    double y(double mm) const { return mm * dotsY_; }
    QRectF rect(const SheetRect& r) const { return {x(r.x), y(r.y), x(r.width), y(r.height)}; }

    QPen pen(double mm, bool light = false) const {
        QPen p(light ? QColor(140, 140, 140) : QColor(Qt::black));
        // Never thinner than a device pixel; flat caps end each rule exactly at its given points.
        p.setWidthF(std::max(1.0, x(mm)));
        p.setCapStyle(Qt::FlatCap);
        return p;
    }

    void rule(const SheetRule& r) {
        painter_.setPen(pen(r.width, r.light));
        painter_.drawLine(QPointF(x(r.x1), y(r.y1)), QPointF(x(r.x2), y(r.y2)));
    }

    void text(const SheetText& t) {
        const QRectF box = rect(t.rect);
        QFont font = WorksheetFont(t.points);
        QFontMetricsF metrics(font, &device_);
        const double width = metrics.horizontalAdvance(QString::fromStdString(t.text));
        // A text too wide is scaled once in proportion to its width, down to 6 points; it is
        // neither broken nor elided.
        if (width > box.width() && width > 0) {
            font = WorksheetFont(std::max(kSmallestPoints, t.points * box.width() / width));
            metrics = QFontMetricsF(font, &device_);
        }
        const QString s = QString::fromStdString(t.text);
        const double w = metrics.horizontalAdvance(s);
        double left = box.left();
        if (t.align == SheetAlign::Centre) left = box.center().x() - w / 2;
        if (t.align == SheetAlign::Right) left = box.right() - w;
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        painter_.drawText(QPointF(left, baseline(metrics, box.center().y())), s);
    }

    void expression(const SheetExpression& e) {
        const QRectF box = rect(e.rect);
        QFont font = WorksheetFont(e.points);
        // Measuring at the wanted size first lets one rescale shrink the whole row, since gaps and
        // boxes are counted in ems of the same font.
        double width = measure(e.pieces, font);
        if (width > box.width() && width > 0) {
            // The 2% slack keeps rounding in the new metrics from leaving the row a hair too wide.
            font = WorksheetFont(std::max(kSmallestPoints, e.points * box.width() / width * 0.98));
            width = measure(e.pieces, font);
        }
        double left = box.left();
        if (e.align == SheetAlign::Centre) left = box.center().x() - width / 2;
        if (e.align == SheetAlign::Right) left = box.right() - width;
        const double middle = box.center().y();
        const QFontMetricsF metrics(font, &device_);
        // The em here is the font's line height, not its point size; gaps, boxes and fraction
        // spacing all scale with it.
        const double em = metrics.height();
        // font_ lets draw() put the expression's type back after painting a larger whole part.
        font_ = font;
        painter_.setFont(font);
        for (std::size_t k = 0; k < e.pieces.size(); ++k) {
            if (k > 0) left += kPieceGap * em;
            left += draw(e.pieces[k], metrics, left, middle);
        }
    }

private:
    static double baseline(const QFontMetricsF& m, double middle) { return middle + (m.ascent() - m.descent()) / 2; }

    double measure(const std::vector<SheetPiece>& pieces, const QFont& font) const {
        const QFontMetricsF metrics(font, &device_);
        // Whole parts are measured in the 1.3 times larger type they are drawn in, so measure()
        // and draw() agree on widths.
        const QFontMetricsF wholeMetrics(Larger(font), &device_);
        double width = 0;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            if (k > 0) width += kPieceGap * metrics.height();
            width += pieceWidth(pieces[k], metrics, wholeMetrics);
        }
        return width;
    }

    static QFont Larger(const QFont& font) {
        QFont larger = font;
        larger.setPointSizeF(font.pointSizeF() * kWholeScale);
        return larger;
    }

    static double fractionWidth(const StackedFraction& f, const QFontMetricsF& m) {
        const double numerals = std::max(m.horizontalAdvance(QString::fromStdString(f.numerator)),
                                         m.horizontalAdvance(QString::fromStdString(f.denominator)));
        // The wider numeral plus 0.2 em on each side: numerals of 10 and 30 px with a 40 px em
        // give 30 + 16 = 46 px.
        return numerals + 2 * kFractionOverhang * m.height();
    }

    static double pieceWidth(const SheetPiece& p, const QFontMetricsF& m, const QFontMetricsF& wholeMetrics) {
        const double em = m.height();
        switch (p.kind) {
        case SheetPiece::Kind::Text:
            return m.horizontalAdvance(QString::fromStdString(p.text));
        case SheetPiece::Kind::Fraction: {
            double w = 0;
            if (!p.fraction.whole.empty())
                w += wholeMetrics.horizontalAdvance(QString::fromStdString(p.fraction.whole));
            if (p.fraction.hasFraction()) {
                // 0.15 em between a whole part and its fraction, the same gap draw() leaves.
                if (w > 0) w += 0.15 * em;
                w += fractionWidth(p.fraction, m);
            }
            return w;
        }
        case SheetPiece::Kind::Box:
            return p.ems * em;
        case SheetPiece::Kind::FractionBoxes:
            // A 2.2-em box, a 0.3-em gap and 2.6-em stacked boxes: 5.1 em in all.
            return (kWholeBox + 0.3 + kStackedBox) * em;
        }
        return 0;
    }

    // The box is centred vertically on middle and drawn unfilled.
    void box(double left, double middle, double width, double height) {
        painter_.setPen(pen(0.3));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(QRectF(left, middle - height / 2, width, height));
    }

    void bar(double left, double middle, double width) {
        painter_.setPen(pen(0.3));
        painter_.drawLine(QPointF(left, middle), QPointF(left + width, middle));
    }

    // Draws a piece from `left` with its middle on `middle`; returns its width.
    double draw(const SheetPiece& p, const QFontMetricsF& m, double left, double middle) {
        const double em = m.height();
        switch (p.kind) {
        case SheetPiece::Kind::Text: {
            const QString s = QString::fromStdString(p.text);
            painter_.setPen(Qt::black);
            painter_.drawText(QPointF(left, baseline(m, middle)), s);
            return m.horizontalAdvance(s);
        }
        case SheetPiece::Kind::Fraction: {
            double x = left;
            painter_.setPen(Qt::black);
            if (!p.fraction.whole.empty()) {
                const QString whole = QString::fromStdString(p.fraction.whole);
                const QFont larger = Larger(font_);
                const QFontMetricsF wholeMetrics(larger, &device_);
                painter_.setFont(larger);
                // The whole part's baseline is worked out from its own larger metrics, so it is
                // centred on the same middle as the fraction.
                painter_.drawText(QPointF(x, baseline(wholeMetrics, middle)), whole);
                painter_.setFont(font_);
                x += wholeMetrics.horizontalAdvance(whole);
                if (p.fraction.hasFraction()) x += 0.15 * em;
            }
            if (p.fraction.hasFraction()) {
                const double width = fractionWidth(p.fraction, m);
                const QString numerator = QString::fromStdString(p.fraction.numerator);
                const QString denominator = QString::fromStdString(p.fraction.denominator);
                const double centre = x + width / 2;
                const double gap = kFractionGap * em;
                // The numerator sits with its descent ending a gap above the bar, and the
                // denominator with its ascent starting a gap below.
                painter_.drawText(QPointF(centre - m.horizontalAdvance(numerator) / 2, middle - gap - m.descent()),
                                  numerator);
                painter_.drawText(
                    QPointF(centre - m.horizontalAdvance(denominator) / 2, middle + gap + m.ascent()), denominator);
                bar(x, middle, width);
                x += width;
            }
            return x - left;
        }
        case SheetPiece::Kind::Box:
            box(left, middle, p.ems * em, kBoxHeight * em);
            return p.ems * em;
        case SheetPiece::Kind::FractionBoxes: {
            box(left, middle, kWholeBox * em, kBoxHeight * em);
            const double stacked = left + (kWholeBox + 0.3) * em;
            const double gap = kStackedBoxGap * em;
            const double h = kStackedBoxHeight * em;
            // Each stacked box's centre lies gap plus half its height from the bar, so its near
            // edge is 0.3 em clear of the bar.
            box(stacked, middle - gap - h / 2, kStackedBox * em, h);
            box(stacked, middle + gap + h / 2, kStackedBox * em, h);
            // The bar reaches 0.1 em past the stacked boxes on each side.
            bar(stacked - 0.1 * em, middle, (kStackedBox + 0.2) * em);
            return (kWholeBox + 0.3 + kStackedBox) * em;
        }
        }
        return 0;
    }

    QPainter& painter_;
    const QPagedPaintDevice& device_;
    double dotsX_;
    double dotsY_;
    QFont font_;   // the type of the expression being drawn
};

}  // namespace

QFont WorksheetFont(double points) {
    QFont font;
    font.setFamilies(JapaneseFamilies());
    font.setPointSizeF(points);
    // Outlines only, so the PDF embeds the font itself and any viewer shows it.
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

bool WorksheetFontInstalled() {
    // The font database needs a running QGuiApplication, which is why the command makes its
    // offscreen application before asking.
    const QStringList installed = QFontDatabase::families();
    return std::any_of(JapaneseFamilies().begin(), JapaneseFamilies().end(),
                       [&](const QString& family) { return installed.contains(family); });
}

// On each page the rules go down first, then texts, then expressions, so text and boxes lie over
// the rules.
void PaintWorksheet(const WorksheetLayout& layout, QPainter& painter, QPagedPaintDevice& device) {
    PageCanvas canvas(painter, device);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
        if (p > 0) device.newPage();
        const WorksheetPage& page = layout.pages[p];
        for (const SheetRule& r : page.rules) canvas.rule(r);
        for (const SheetText& t : page.texts) canvas.text(t);
        for (const SheetExpression& e : page.expressions) canvas.expression(e);
    }
}

std::string OpenWorksheetFile(QSaveFile& file) {
    // The new file sits beside the old one and replaces it only when
    // complete; until commit() nothing at the path changes, and a failure
    // removes the new file again.
    if (file.open(QIODevice::WriteOnly)) return {};
    // The message names the path and Qt's reason for the open failing.
    return "cannot write " + file.fileName().toStdString() + ": " + file.errorString().toStdString();
}

std::unique_ptr<QGuiApplication> OffscreenPaintingApplication(const char* programPath) {
    // When an application already runs, none is made, and the returned null pointer owns nothing.
    if (QGuiApplication::instance()) return nullptr;
    // These are static because QGuiApplication keeps references to argc and argv for as long as it
    // lives; "-platform offscreen" lets it run with no display.
    static int qtArgc = 3;
    static char platformOption[] = "-platform";
    static char platformName[] = "offscreen";
    static char* qtArgv[] = {const_cast<char*>(programPath), platformOption, platformName, nullptr};
    return std::make_unique<QGuiApplication>(qtArgc, qtArgv);
}

PdfWriteResult WriteWorksheetPdf(const WorksheetLayout& layout, const QString& path) {
    QSaveFile file(path);
    // A path that cannot be opened is reported as PathUnusable, apart from failures while
    // painting.
    if (std::string error = OpenWorksheetFile(file); !error.empty())
        return {PdfWriteResult::Outcome::PathUnusable, error};
    return WriteWorksheetPdf(layout, file);
}

PdfWriteResult WriteA4Pdf(QSaveFile& file, QPageLayout::Orientation orientation, const QString& title,
                          const std::function<void(QPainter&, QPagedPaintDevice&)>& paint) {
    // The name is taken first so each error message below can name the path.
    const std::string path = file.fileName().toStdString();
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(orientation);
        // No margins, so painters measure from the paper's corner.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        // At 600 dpi one millimetre is about 23.6 device pixels.
        writer.setResolution(kPdfResolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("tolvan5"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            // Cancelling makes commit() discard the new file and leaves whatever is at the path
            // unchanged.
            file.cancelWriting();
            return {PdfWriteResult::Outcome::Failed, "cannot paint the pages of " + path};
        }
        paint(painter, writer);
        if (!painter.end()) {
            file.cancelWriting();
            return {PdfWriteResult::Outcome::Failed, "cannot finish the pages of " + path};
        }
    }
    // Only a successful commit puts the new PDF at the path; a default result means success.
    if (!file.commit())
        return {PdfWriteResult::Outcome::Failed, "cannot write " + path + ": " + file.errorString().toStdString()};
    return {};
}

PdfWriteResult WriteWorksheetPdf(const WorksheetLayout& layout, QSaveFile& file) {
    // Worksheets use the same writer as tables, but in portrait, with the layout's title as the
    // document title.
    return WriteA4Pdf(file, QPageLayout::Portrait, QString::fromStdString(layout.title),
                      [&](QPainter& painter, QPagedPaintDevice& device) { PaintWorksheet(layout, painter, device); });
}

}  // namespace tolvan
