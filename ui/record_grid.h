#pragma once
// The grid of the records and grading screens (`msgSeiseki`, `msgClass`,
// `msgSaiten`): a small read-only table of fixed rows and columns sized in
// twips, the first row and the first column in heading style. Every cell is
// a real table cell, so a screen reader reads it; a click reports the row of
// the cell clicked.
//
// A screen puts it in its layout table as ControlKind::Grid and gives it its
// look, columns and rows with shape(); apply() calls show().

#include <QColor>
#include <QTableWidget>

#include <array>
#include <string>
#include <vector>

namespace tolvan {

class ScreenScale;

// How a grid looks; the records screens and the grading screen differ.
struct GridLook {
    const char* styleSheet;
    bool framed;                  // false: no frame round the grid
    bool wordWrap;                // a text wider than its column goes on over two lines
    QColor headingBackground;
    QColor headingText;           // invalid: the grid's own text colour
    bool headingRowStandsOut;     // the first row bold and centred
};

// The records screens' grid: a heading wider than its column wraps.
extern const GridLook kRecordGridLook;
// The grading grid: no frame, and the narrow number column shows "10"
// without padding or ellipsis.
extern const GridLook kGradingGridLook;

class RecordGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit RecordGrid(QWidget* parent);

    // Makes the cells: columns and rows as wide and high as the twips given.
    void shape(const GridLook& look, const std::vector<int>& columnTwips, const std::vector<int>& rowTwips,
               const ScreenScale& scale);
    template <std::size_t Columns, std::size_t Rows>
    void shape(const GridLook& look, const std::array<int, Columns>& columnTwips,
               const std::array<int, Rows>& rowTwips, const ScreenScale& scale) {
        shape(look, std::vector<int>(columnTwips.begin(), columnTwips.end()),
              std::vector<int>(rowTwips.begin(), rowTwips.end()), scale);
    }

    // The rows below the headings open something: Tab reaches the grid, the
    // arrow keys choose a row and Enter or space opens it, as a click does.
    void makeRowsPressable();

    // How the texts of a data column stand in their cells (headings are centred).
    void setColumnAlignment(int column, Qt::Alignment alignment);

    // Shows the cells' texts ("\n" breaks a line), changing only the cells
    // whose text changed.
    template <std::size_t Rows, std::size_t Columns>
    void show(const std::array<std::array<std::string, Columns>, Rows>& cells) {
        for (std::size_t r = 0; r < Rows && static_cast<int>(r) < rowCount(); ++r)
            for (std::size_t c = 0; c < Columns && static_cast<int>(c) < columnCount(); ++c)
                setCellText(static_cast<int>(r), static_cast<int>(c), cells[r][c]);
    }

signals:
    // A cell of row `row` was clicked (0 is the heading row).
    void rowClicked(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool rowsPressable_ = false;
    void setCellText(int row, int column, const std::string& text);
};

}  // namespace tolvan
