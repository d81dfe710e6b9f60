/*
 * Lays a PrintedTable out on A4 landscape pages measured in millimetres and paints it. RowPages
 * splits the rows into pages of kPrintedRowsPerPage, and NotesFitUnderRows decides whether the
 * notes need a page of their own. PaintTable then draws each page's title, date, page number,
 * shaded heads, striped rows, grid and notes through TableCanvas. TableCanvas turns millimetres
 * into device pixels and shrinks, breaks or elides text to fit each box. WriteTablePdf hands
 * PaintTable to WriteA4Pdf, which owns the PDF writer and the save file's commit or cancel.
 */
#include "printouts/pdf/table_pdf.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace tolvan {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr int kPdfResolution = 600;

// The page, in millimetres: A4 lying down.
constexpr double kPageWidth = 297.0;
constexpr double kMargin = 12.0;
// 12 mm at each side leaves 273 mm for the columns.
constexpr double kTableWidth = kPageWidth - 2 * kMargin;
constexpr double kTableTop = 27.0;
constexpr double kHeadHeight = 9.0;
constexpr double kRowHeight = 8.5;
constexpr double kFootTop = 199.0;        // the page number
constexpr double kNoteHeight = 5.0;
constexpr double kCellPadding = 1.2;

constexpr double kTitlePoints = 18.0;
constexpr double kDatePoints = 10.0;
constexpr double kCellPoints = 9.0;
constexpr double kNotePoints = 8.0;
constexpr double kSmallestPoints = 5.5;

// Ceiling division that never drops below one page, so an empty table still prints its heads: 0
// rows give 1 page, 18 give 1, 19 give 2.
int RowPages(const PrintedTable& t) {
    const int rows = static_cast<int>(t.rows.size());
    return std::max(1, (rows + kPrintedRowsPerPage - 1) / kPrintedRowsPerPage);
}

int RowsOnPage(const PrintedTable& t, int page) {
    const int rows = static_cast<int>(t.rows.size());
    // With 40 rows, page 2 holds 40 − 36 = 4; pages past the rows hold 0.
    return std::clamp(rows - page * kPrintedRowsPerPage, 0, kPrintedRowsPerPage);
}

// Whether the notes fit under the rows of the last page of rows.
bool NotesFitUnderRows(const PrintedTable& t) {
    const int lastRows = RowsOnPage(t, RowPages(t) - 1);
    // Free height between a 3 mm gap under the last row and 3 mm above the page number. With 4
    // rows the table ends at 27 + 9 + 34 = 70, so 199 − 3 − 73 = 123 mm, room for 24 notes.
    const double free = kFootTop - 3 - (kTableTop + kHeadHeight + lastRows * kRowHeight + 3);
    // A full page of 18 rows leaves 196 − 192 = 4 mm, so even one note then moves the notes to a
    // page of their own.
    return static_cast<double>(t.notes.size()) * kNoteHeight <= free;
}

class TableCanvas {
public:
    // dotsX_ and dotsY_ are device pixels per millimetre, taken from the device's logical dots per
    // inch; at 600 dpi one millimetre is about 23.6 pixels.
    TableCanvas(QPainter& painter, const QPagedPaintDevice& device)
        : painter_(painter),
          device_(device),
          dotsX_(device.logicalDpiX() / kMillimetresPerInch),
          dotsY_(device.logicalDpiY() / kMillimetresPerInch) {}

    QRectF rect(double x, double y, double w, double h) const { return {x * dotsX_, y * dotsY_, w * dotsX_, h * dotsY_}; }

    void line(double x1, double y1, double x2, double y2, double widthMm) {
        QPen pen(Qt::black);
        // Widths follow the horizontal scale and never drop below one device pixel, so the
        // thinnest rules still show.
        pen.setWidthF(std::max(1.0, widthMm * dotsX_));
        painter_.setPen(pen);
        painter_.drawLine(QPointF(x1 * dotsX_, y1 * dotsY_), QPointF(x2 * dotsX_, y2 * dotsY_));
    }

    void fill(double x, double y, double w, double h, const QColor& colour) {
        painter_.fillRect(rect(x, y, w, h), colour);
    }

    // Text in a box: on one line, made smaller to fit; when that would make
    // it much smaller, on two lines broken near the middle (after a "、" or
    // before a bracket where there is one); cut short in the middle with "…" (a folder's path keeps
    // its last part) when even the smallest type is too wide.
    void text(const std::string& utf8, double x, double y, double w, double h, double points, CellAlign align,
              bool bold = false) {
        // The padding narrows the box on both sides; the height is left whole.
        const QRectF box = rect(x + kCellPadding, y, w - 2 * kCellPadding, h);
        const QString s = QString::fromStdString(utf8);
        const double oneLine = fittingPoints({s}, box.width(), points, bold);
        // Two lines are tried only when one line would shrink below 80% of the wanted size: at 9
        // points, below 7.2.
        if (oneLine < points * kTwoLinesBelow && s.size() > 1) {
            const QStringList two = TwoLines(s);
            // Both lines share the height of one, so their type is capped at 85% of the wanted
            // size: 7.65 points at 9.
            const double twoLines = std::min(fittingPoints(two, box.width(), points, bold), points * kTwoLineScale);
            // The break is used only when it gives larger type than one line would; otherwise the
            // single, smaller line is drawn.
            if (twoLines > oneLine) {
                const QFont font = fontOf(twoLines, bold);
                const QFontMetricsF metrics(font, &device_);
                // Baselines half a line height above and below the box's middle centre the pair on
                // it.
                const double step = metrics.height() * 0.5;
                drawLine(two[0], box, box.center().y() - step, font, align);
                drawLine(two[1], box, box.center().y() + step, font, align);
                return;
            }
        }
        drawLine(s, box, box.center().y(), fontOf(oneLine, bold), align);
    }

private:
    static constexpr double kTwoLinesBelow = 0.8;   // of the wanted size
    static constexpr double kTwoLineScale = 0.85;   // two lines need the room of one

    QFont fontOf(double points, bool bold) const {
        QFont font = WorksheetFont(points);
        font.setBold(bold);
        return font;
    }

    // The largest size up to `points` (not below the smallest) at which
    // every line fits `width`.
    double fittingPoints(const QStringList& lines, double width, double points, bool bold) const {
        const QFontMetricsF metrics(fontOf(points, bold), &device_);
        double widest = 0;
        for (const QString& l : lines) widest = std::max(widest, metrics.horizontalAdvance(l));
        // Text that already fits keeps the wanted size; the zero check also keeps the division
        // below from dividing by nothing.
        if (widest <= width || widest <= 0) return points;
        // Width is taken to grow in proportion to size, with 2% slack. Example: 9 points, 120 px
        // of text in a 100 px box gives 9 × 100 / 120 × 0.98 ≈ 7.35, never below 5.5.
        return std::max(kSmallestPoints, points * width / widest * 0.98);
    }

    static QStringList TwoLines(const QString& s) {
        const int middle = static_cast<int>(s.size()) / 2;
        int cut = -1;
        // After a "、", or before a bracket: "パリ" over "(フランス)".
        for (int k = 0; k < s.size(); ++k) {
            // U+3001 is the ideographic comma, and the cut goes after it; for an opening bracket
            // the cut goes before it.
            const int at = s[k] == QChar(0x3001) ? k + 1 : s[k] == QLatin1Char('(') ? k : -1;
            // at > 0 rules out a bracket in first place, which would leave the first line empty.
            // Of all candidates, the one nearest the middle wins: "パリ(フランス)" has 8 units and
            // middle 4, and the bracket at 2 gives "パリ" over "(フランス)".
            if (at > 0 && (cut < 0 || std::abs(at - middle) < std::abs(cut - middle))) cut = at;
        }
        // With no candidate, or a cut at the very end, the split falls at the middle in UTF-16
        // units.
        if (cut <= 0 || cut >= s.size()) cut = middle;
        return {s.left(cut), s.mid(cut)};
    }

    void drawLine(QString s, const QRectF& box, double middle, const QFont& font, CellAlign align) {
        const QFontMetricsF metrics(font, &device_);
        double width = metrics.horizontalAdvance(s);
        // Text still too wide at the chosen size, as at the 5.5-point floor, is elided and then
        // remeasured, so the alignment below uses the shortened width.
        if (width > box.width()) {
            s = metrics.elidedText(s, Qt::ElideMiddle, box.width());
            width = metrics.horizontalAdvance(s);
        }
        double left = box.left();
        if (align == CellAlign::Centre) left = box.center().x() - width / 2;
        if (align == CellAlign::Right) left = box.right() - width;
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        // Half of ascent minus descent below the middle puts the glyphs' visual centre on the
        // box's middle.
        painter_.drawText(QPointF(left, middle + (metrics.ascent() - metrics.descent()) / 2), s);
    }

    QPainter& painter_;
    const QPagedPaintDevice& device_;
    double dotsX_;
    double dotsY_;
};

// Equal widths by default. Shares are used only when there is one per heading and they sum above
// zero: shares 1, 2, 1 give 68.25, 136.5 and 68.25 mm.
std::vector<double> ColumnWidths(const PrintedTable& t) {
    const std::size_t columns = t.headings.size();
    std::vector<double> widths(columns, kTableWidth / std::max<std::size_t>(columns, 1));
    if (t.widths.size() == columns) {
        const double total = std::accumulate(t.widths.begin(), t.widths.end(), 0.0);
        if (total > 0)
            for (std::size_t c = 0; c < columns; ++c) widths[c] = kTableWidth * t.widths[c] / total;
    }
    return widths;
}

// Missing cells print blank and missing alignments fall back to left; heads are always centred and
// bold.
void PaintRow(TableCanvas& canvas, const std::vector<std::string>& cells, const std::vector<double>& widths,
              const std::vector<CellAlign>& aligns, double top, double height, bool head) {
    double x = kMargin;
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const std::string text = c < cells.size() ? cells[c] : std::string();
        const CellAlign align = head ? CellAlign::Centre : (c < aligns.size() ? aligns[c] : CellAlign::Left);
        canvas.text(text, x, top, widths[c], height, kCellPoints, align, head);
        x += widths[c];
    }
}

// The outer frame, the line under the heads and the last row's line are 0.35 mm wide; the inner
// lines are 0.12 mm.
void PaintGrid(TableCanvas& canvas, const std::vector<double>& widths, int rows) {
    const double bottom = kTableTop + kHeadHeight + rows * kRowHeight;
    canvas.line(kMargin, kTableTop, kMargin + kTableWidth, kTableTop, 0.35);
    canvas.line(kMargin, kTableTop + kHeadHeight, kMargin + kTableWidth, kTableTop + kHeadHeight, 0.35);
    for (int r = 1; r <= rows; ++r) {
        const double y = kTableTop + kHeadHeight + r * kRowHeight;
        canvas.line(kMargin, y, kMargin + kTableWidth, y, r == rows ? 0.35 : 0.12);
    }
    double x = kMargin;
    canvas.line(x, kTableTop, x, bottom, 0.35);
    for (std::size_t c = 0; c < widths.size(); ++c) {
        x += widths[c];
        canvas.line(x, kTableTop, x, bottom, c + 1 == widths.size() ? 0.35 : 0.12);
    }
}

}  // namespace

// One extra page follows the rows when the notes do not fit under the last of them.
int PrintedTablePages(const PrintedTable& table) { return RowPages(table) + (NotesFitUnderRows(table) ? 0 : 1); }

void PaintTable(const PrintedTable& table, QPainter& painter, QPagedPaintDevice& device) {
    TableCanvas canvas(painter, device);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const std::vector<double> widths = ColumnWidths(table);
    const int rowPages = RowPages(table);
    const int pages = PrintedTablePages(table);
    for (int page = 0; page < pages; ++page) {
        // Each page after the first begins with newPage, so the device ends with as many pages as
        // PrintedTablePages counts.
        if (page > 0) device.newPage();
        canvas.text(table.title, kMargin - kCellPadding, 9, 180, 12, kTitlePoints, CellAlign::Left, true);
        canvas.text(table.date, kPageWidth - kMargin - 100 + kCellPadding, 12, 100, 8, kDatePoints, CellAlign::Right);
        // A table on a single page carries no page number.
        if (pages > 1)
            canvas.text(std::to_string(page + 1) + " / " + std::to_string(pages), kMargin, kFootTop, kTableWidth, 6,
                        kNotePoints, CellAlign::Centre);
        double notesTop = kTableTop;
        // A page past rowPages is the notes page: it has no table, and the notes start at the
        // table's top.
        if (page < rowPages) {
            const int rows = RowsOnPage(table, page);
            canvas.fill(kMargin, kTableTop, kTableWidth, kHeadHeight, QColor(0xdd, 0xdd, 0xdd));
            // Every second row, starting with the second on each page, is shaded.
            for (int r = 1; r < rows; r += 2)
                canvas.fill(kMargin, kTableTop + kHeadHeight + r * kRowHeight, kTableWidth, kRowHeight,
                            QColor(0xf2, 0xf2, 0xf2));
            PaintRow(canvas, table.headings, widths, table.aligns, kTableTop, kHeadHeight, true);
            // The row on a page is page × 18 + r in the table's rows.
            for (int r = 0; r < rows; ++r)
                PaintRow(canvas, table.rows[static_cast<std::size_t>(page * kPrintedRowsPerPage + r)], widths,
                         table.aligns, kTableTop + kHeadHeight + r * kRowHeight, kRowHeight, false);
            PaintGrid(canvas, widths, rows);
            notesTop = kTableTop + kHeadHeight + rows * kRowHeight + 3;
        }
        // Notes go only on the last page, under its rows or on the extra page.
        if (page == pages - 1) {
            for (std::size_t n = 0; n < table.notes.size(); ++n)
                canvas.text(table.notes[n], kMargin - kCellPadding, notesTop + static_cast<double>(n) * kNoteHeight,
                            kTableWidth, kNoteHeight, kNotePoints, CellAlign::Left);
        }
    }
}

PdfWriteResult WriteTablePdf(const PrintedTable& table, QSaveFile& file) {
    // The lambda holds the table by reference and runs inside WriteA4Pdf, which commits the file
    // or cancels it.
    return WriteA4Pdf(file, QPageLayout::Landscape, QString::fromStdString(table.title),
                      [&](QPainter& painter, QPagedPaintDevice& device) { PaintTable(table, painter, device); });
}

}  // namespace tolvan
