#pragma once
// The records screens' grid (`msgSeiseki`): a small read-only table of
// fixed rows and columns sized in twips, the first row and the first column
// in heading style. Every cell is a real table cell, so a screen reader
// reads it; a click reports the row of the cell clicked.

#include <QTableWidget>

#include <array>
#include <string>
#include <vector>

#include "ui/screen_view.h"

namespace tolvan {

class RecordGrid : public QTableWidget {
    Q_OBJECT
public:
    // A grid of rows x columns at a twips rectangle of `screen`, its columns
    // and rows as wide and high as the twips given, in the screen font of
    // `fontSize` points.
    RecordGrid(ScreenView& screen, const char* name, int left, int top, int width, int height,
               const std::vector<int>& columnTwips, const std::vector<int>& rowTwips, int fontSize);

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
