#pragma once
// A table on A4 landscape paper as a PDF file: a title with the date beside
// it, the column heads on every page, a row a line, as many pages as the
// rows need, and notes under the table. The class report prints with it.

#include <QSaveFile>

#include <string>
#include <vector>

#include "printouts/pdf/worksheet_painter.h"

class QPagedPaintDevice;
class QPainter;

namespace tolvan {

enum class CellAlign { Left, Centre, Right };

struct PrintedTable {
    std::string title;                    // "クラスの成績"
    std::string date;                     // "2026年12月13日", top right
    std::vector<std::string> headings;
    std::vector<int> widths;              // the columns' shares of the page's width
    std::vector<CellAlign> aligns;        // of the rows' texts (the heads are centred)
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> notes;       // a line each, after the last row
};

// Rows of the table on one page.
inline constexpr int kPrintedRowsPerPage = 18;

// The pages the table needs (at least one).
int PrintedTablePages(const PrintedTable& table);

// Paints every page on a device whose page is A4 landscape with no margins.
void PaintTable(const PrintedTable& table, QPainter& painter, QPagedPaintDevice& device);

// Writes the table into a QSaveFile already opened for writing, which it
// commits (or abandons, which removes the new file).
PdfWriteResult WriteTablePdf(const PrintedTable& table, QSaveFile& file);

}  // namespace tolvan
