/*
 * Builds and drives a read-only table sized in twips: shape() sets the rows, columns, look and one
 * item per cell, show() writes texts through setCellText, and makeRowsPressable() makes the rows
 * below the headings choices opened by a click, Enter or space, each reported as rowClicked.
 */
#include "ui/record_grid.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "ui/screen_scale.h"

namespace tolvan {

// In field order: style sheet, framed, word wrap, heading background, heading text, heading row
// bold and centred.
const GridLook kRecordGridLook = {
    "QTableWidget { background: white; gridline-color: #8a9aae; border: 1px solid #5a6b7c; }"
    "QTableWidget::item { padding: 0px 2px; }",
    true, true, QColor(0xd9, 0xe2, 0xec), QColor(0x1f, 0x2d, 0x3d), true};

// The invalid heading text colour leaves the heading cells in the grid's own text colour.
const GridLook kGradingGridLook = {
    "QTableWidget { background: white; gridline-color: #9aa8b8; }"
    "QTableWidget::item { padding: 0px 1px; }",
    false, false, QColor(0xdd, 0xe4, 0xec), QColor(), false};

RecordGrid::RecordGrid(QWidget* parent) : QTableWidget(parent) {
    // The column is dropped; a click in the heading row reports row 0.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { emit rowClicked(row); });
}

void RecordGrid::shape(const GridLook& look, const std::vector<int>& columnTwips, const std::vector<int>& rowTwips,
                       const ScreenScale& scale) {
    // Filled with drawing suspended, as one picture.
    setUpdatesEnabled(false);
    // On a grid that already has cells, the loop below gives every cell a new item, which replaces
    // the one there.
    setRowCount(static_cast<int>(rowTwips.size()));
    setColumnCount(static_cast<int>(columnTwips.size()));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    if (!look.framed) setFrameShape(QFrame::NoFrame);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(look.wordWrap);
    setStyleSheet(QString::fromLatin1(look.styleSheet));
    // A minimum of one pixel lets a narrow width from twips stand instead of being raised to the
    // header's default minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    for (std::size_t c = 0; c < columnTwips.size(); ++c)
        setColumnWidth(static_cast<int>(c), scale.px(columnTwips[c]));
    for (std::size_t r = 0; r < rowTwips.size(); ++r) setRowHeight(static_cast<int>(r), scale.px(rowTwips[r]));

    QFont heading = font();
    heading.setBold(true);
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            // The heading row is centred only where it stands out; every other cell, the heading
            // column too, sits left and vertically centred.
            const bool centred = look.headingRowStandsOut && r == 0;
            item->setTextAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            // The first row and the first column both get the heading background.
            if (r == 0 || c == 0) {
                item->setBackground(look.headingBackground);
                if (look.headingText.isValid()) item->setForeground(look.headingText);
            }
            if (look.headingRowStandsOut && r == 0) item->setFont(heading);
            setItem(r, c, item);
        }
    }
    setUpdatesEnabled(true);
}

void RecordGrid::makeRowsPressable() {
    rowsPressable_ = true;
    setFocusPolicy(Qt::StrongFocus);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes on to the buttons; the arrows move within the grid.
    setTabKeyNavigation(false);
    // The row chosen shows as selected.
    for (int r = 1; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* cell = item(r, c)) cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

void RecordGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    // The first row below the headings, the first time.
    if (rowsPressable_ && currentRow() < 1 && rowCount() > 1) setCurrentCell(1, 0);
}

void RecordGrid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (rowsPressable_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        // With the heading row current, or no current row (-1), Enter and space open nothing.
        if (currentRow() >= 1) emit rowClicked(currentRow());
        return;
    }
    if (rowsPressable_ && key == Qt::Key_Up && currentRow() <= 1) return;   // the headings are not a row to open
    QTableWidget::keyPressEvent(event);
}

void RecordGrid::setColumnAlignment(int column, Qt::Alignment alignment) {
    // Row 0 is skipped, so the headings keep their alignment.
    for (int r = 1; r < rowCount(); ++r)
        if (QTableWidgetItem* cell = item(r, column)) cell->setTextAlignment(alignment);
}

void RecordGrid::setCellText(int row, int column, const std::string& text) {
    QTableWidgetItem* cell = item(row, column);
    const QString shown = QString::fromStdString(text);
    // Only a changed text is set, so an unchanged cell is not repainted; a cell that does not
    // exist is passed over.
    if (cell && cell->text() != shown) cell->setText(shown);
}

}  // namespace tolvan
