#include "views/grading/grading_screen.h"

#include <QHeaderView>
#include <QTableWidget>

namespace tolvan {

GradingScreen::GradingScreen(ScreenContext& context)
    : GradingScreenBase(context, "GradingScreen", std::make_unique<GradingModel>(context.state, context.services),
                        {"lblSubTitle", 1080, 1140}) {
    grid_ = new QTableWidget(kGridRows, kGridColumns, this);
    grid_->setObjectName(QStringLiteral("msgSaiten"));
    layout_.place(grid_, kGridLeft, kGridTop, kGridWidth, kGridHeight);
    grid_->setProperty("tag", QStringLiteral("1"));
    grid_->setFont(scale().screenFont(9));
    prepareGrid();
    openModel();
}

void GradingScreen::prepareGrid() {
    // Filled with drawing suspended, as one picture.
    grid_->setUpdatesEnabled(false);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setFrameShape(QFrame::NoFrame);
    // The number column is narrow: no padding and no ellipsis, so "10" shows.
    grid_->setStyleSheet(QStringLiteral("QTableWidget { background: white; gridline-color: #9aa8b8; }"
                                        "QTableWidget::item { padding: 0px 1px; }"));
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->setWordWrap(false);
    grid_->horizontalHeader()->setMinimumSectionSize(1);
    grid_->verticalHeader()->setMinimumSectionSize(1);

    const std::array<int, kGridColumns> widths = GradingColumnWidths(kGridWidth);
    for (int c = 0; c < kGridColumns; ++c) grid_->setColumnWidth(c, px(widths[static_cast<std::size_t>(c)]));
    const std::array<int, kGridRows> heights = GradingRowHeights(kGridHeight);
    for (int r = 0; r < kGridRows; ++r) grid_->setRowHeight(r, px(heights[static_cast<std::size_t>(r)]));

    const QBrush fixed(QColor(0xdd, 0xe4, 0xec));
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            item->setFlags(Qt::ItemIsEnabled);
            if (r == 0 || c == 0) item->setBackground(fixed);
            grid_->setItem(r, c, item);
        }
    }
    grid_->setUpdatesEnabled(true);
}

void GradingScreen::applyQuestions() {
    const GradingView& v = model().view();
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            QTableWidgetItem* item = grid_->item(r, c);
            const QString text =
                QString::fromStdString(v.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            if (item && item->text() != text) item->setText(text);
        }
    }
}

}  // namespace tolvan
