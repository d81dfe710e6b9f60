/*
 * Builds the read-only table behind the records screens' grid. The constructor sizes every row and
 * column from twips, creates an item for each cell up front, and styles the first row and column
 * as headings. makeRowsPressable can later turn the data rows into a single-row choice reachable
 * by keyboard. After that, focusInEvent and keyPressEvent keep the current row below the headings
 * and turn Enter or space into the same rowClicked signal a mouse click gives. setCellText and
 * setColumnAlignment only change items the constructor created, so they rely on the whole table
 * having been filled.
 */
#include "views/records/record_grid.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace tolvan {

namespace {

const QColor kHeadingBackground(0xd9, 0xe2, 0xec);
const QColor kHeadingText(0x1f, 0x2d, 0x3d);

// A cell is a heading when it is in the top row or the left column, so (0,0) is both and (2,0) is
// a row heading; only row 0 also gets bold text below.
bool IsHeading(int row, int column) { return row == 0 || column == 0; }

}  // namespace

// The table gets one row per rowTwips entry and one column per columnTwips entry, so 11 heights
// make 11 rows, row 0 being the headings.
RecordGrid::RecordGrid(ScreenView& screen, const char* name, int left, int top, int width, int height,
                       const std::vector<int>& columnTwips, const std::vector<int>& rowTwips, int fontSize)
    : QTableWidget(static_cast<int>(rowTwips.size()), static_cast<int>(columnTwips.size()), &screen) {
    setObjectName(QString::fromLatin1(name));
    screen.layout().place(this, left, top, width, height);
    setProperty("tag", QStringLiteral("1"));
    setFont(screen.scale().screenFont(fontSize));

    // Filled with drawing suspended, as one picture.
    setUpdatesEnabled(false);
    // Qt's own headers are hidden because row 0 and column 0 of the table carry the headings.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not editable, selectable or focusable until makeRowsPressable changes the focus and
    // selection settings.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setTextElideMode(Qt::ElideNone);
    // A heading wider than its column goes on over two lines.
    setWordWrap(true);
    setStyleSheet(QStringLiteral("QTableWidget { background: white; gridline-color: #8a9aae;"
                                 " border: 1px solid #5a6b7c; }"
                                 "QTableWidget::item { padding: 0px 2px; }"));
    // Lowering the minimum section size lets a narrow twips width, converted to a few pixels,
    // stand as given instead of being raised to Qt's default minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    for (std::size_t c = 0; c < columnTwips.size(); ++c)
        setColumnWidth(static_cast<int>(c), screen.px(columnTwips[c]));
    for (std::size_t r = 0; r < rowTwips.size(); ++r) setRowHeight(static_cast<int>(r), screen.px(rowTwips[r]));

    QFont heading = font();
    heading.setBold(true);
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            // Every cell gets an item here, so item(r, c) is non-null later for any cell inside
            // the table; the flag ItemIsEnabled alone keeps it unselectable and uneditable.
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            // Row 0 is centred; every other row, the heading column included, starts left-aligned
            // until setColumnAlignment changes a data column.
            item->setTextAlignment(r == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            if (IsHeading(r, c)) {
                item->setBackground(kHeadingBackground);
                item->setForeground(kHeadingText);
            }
            if (r == 0) item->setFont(heading);
            setItem(r, c, item);
        }
    }
    setUpdatesEnabled(true);

    // Only the row is reported, and row 0 is emitted too, so a click on a heading gives
    // rowClicked(0).
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { emit rowClicked(row); });
}

void RecordGrid::makeRowsPressable() {
    // Recorded so the focus and key handlers change behaviour only for grids that asked for it.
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
    // Base handling first; then, when no data row is current (row -1 or heading row 0) and at
    // least one data row exists, row 1 becomes current.
    QTableWidget::focusInEvent(event);
    // The first row below the headings, the first time.
    if (rowsPressable_ && currentRow() < 1 && rowCount() > 1) setCurrentCell(1, 0);
}

void RecordGrid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Enter, Return and space are consumed here even when no data row is current; with current row
    // 3 it emits rowClicked(3), as clicking that row would.
    if (rowsPressable_ && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        if (currentRow() >= 1) emit rowClicked(currentRow());
        return;
    }
    if (rowsPressable_ && key == Qt::Key_Up && currentRow() <= 1) return;   // the headings are not a row to open
    QTableWidget::keyPressEvent(event);
}

void RecordGrid::setColumnAlignment(int column, Qt::Alignment alignment) {
    // Starts at row 1 so the headings keep their centring.
    for (int r = 1; r < rowCount(); ++r)
        if (QTableWidgetItem* cell = item(r, column)) cell->setTextAlignment(alignment);
}

void RecordGrid::setCellText(int row, int column, const std::string& text) {
    QTableWidgetItem* cell = item(row, column);
    const QString shown = QString::fromStdString(text);
    // Only changed texts are set, so showing the same view again does not touch the cells; a row
    // or column outside the table gives a null item and is skipped.
    if (cell && cell->text() != shown) cell->setText(shown);
}

}  // namespace tolvan
