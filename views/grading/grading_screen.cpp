#include "views/grading/grading_screen.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "ui/pictures.h"

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

const LayoutTable kLayout = {
    {"lblTitle", K::Label, "めざせ！　トルバン", 120, 0, 4680, 495, 18, true},
    {"lblSubTitle", K::Label, "さあ、何点　とったかな？", 120, 540, 4680, 420, 14},
    {"Label3", K::Label, "かかった時間", 4920, 120, 1560, 360, 11},
    {"lbljissekimm", K::Label, "", 6480, 120, 540, 360, 11, false, kRight},
    {"Label5", K::Label, "分", 7080, 120, 480, 360, 11},
    {"lbljissekiss", K::Label, "", 7560, 120, 660, 360, 11, false, kRight},
    {"Label7", K::Label, "秒", 8280, 120, 480, 360, 11},
    {"Label8", K::Label, "合計の点数", 4920, 600, 1560, 495, 12},
    {"lbltensu", K::Label, "", 6480, 540, 900, 555, 18, true, kRight},
    {"Label10", K::Label, "点", 7440, 600, 480, 495, 12},
    // The two icons copied into the row; never shown themselves.
    {"Imgnico1", K::Picture, "", 0, 0, 495, 495, 0},
    {"Imgbatsu1", K::Picture, "", 0, 0, 495, 495, 0},
    {"Imgtensuu0", K::Picture, "", 360, 1080, 495, 495, 0},
    {"Imgtensuu1", K::Picture, "", 840, 1080, 495, 495, 0},
    {"Imgtensuu2", K::Picture, "", 1320, 1080, 495, 495, 0},
    {"Imgtensuu3", K::Picture, "", 1800, 1080, 495, 495, 0},
    {"Imgtensuu4", K::Picture, "", 2280, 1080, 495, 495, 0},
    {"Imgtensuu5", K::Picture, "", 2760, 1080, 495, 495, 0},
    {"Imgtensuu6", K::Picture, "", 3240, 1080, 495, 495, 0},
    {"Imgtensuu7", K::Picture, "", 3720, 1080, 495, 495, 0},
    {"Imgtensuu8", K::Picture, "", 4200, 1080, 495, 495, 0},
    {"Imgtensuu9", K::Picture, "", 4680, 1080, 495, 495, 0},
    {"cmdNext", K::Button, "点をつける", 6480, 1140, 2400, 555, 14, true},
};

QLabel* ScoreSlot(const ScreenLayout& layout, int k) {
    const QByteArray name = "Imgtensuu" + QByteArray::number(k);
    return layout.label(name.constData());
}

}  // namespace

GradingScreen::GradingScreen(ScreenContext& context) : ScreenView(context, "GradingScreen") {
    model_ = std::make_unique<GradingModel>(context.state, context.services);
    setBackground(QColor(0, 128, 255));
    layout_.build(kLayout);

    const QString white = QStringLiteral("color: white;");
    for (const char* name : {"lblSubTitle", "Label3", "lbljissekimm", "Label5", "lbljissekiss", "Label7", "Label8",
                             "Label10"})
        layout_.widget(name)->setStyleSheet(white);
    layout_.widget("lblTitle")->setStyleSheet(QStringLiteral("color: yellow;"));
    layout_.widget("lbltensu")->setStyleSheet(QStringLiteral("color: yellow;"));
    const QString appPath = QString::fromStdString(context.state.AppPath);
    const QSize icon(px(495), px(495));
    QLabel* right = layout_.label("Imgnico1");
    right->setPixmap(LoadPicture(appPath, Picture::RightIcon, icon));
    right->hide();
    QLabel* wrong = layout_.label("Imgbatsu1");
    wrong->setPixmap(LoadPicture(appPath, Picture::WrongIcon, icon));
    wrong->hide();
    connect(layout_.button("cmdNext"), &QPushButton::clicked, this, [this] { run([this] { model_->pressNext(); }); });

    grid_ = new QTableWidget(kGridRows, kGridColumns, this);
    grid_->setObjectName(QStringLiteral("msgSaiten"));
    layout_.place(grid_, kGridLeft, kGridTop, kGridWidth, kGridHeight);
    grid_->setProperty("tag", QStringLiteral("1"));
    grid_->setFont(scale().screenFont(9));
    prepareGrid();

    bindModel(*model_, [this] { model_->tick(); });
    run([this] { model_->open(); });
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

void GradingScreen::apply() {
    const GradingView& v = model_->view();
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            QTableWidgetItem* item = grid_->item(r, c);
            const QString text =
                QString::fromStdString(v.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            if (item && item->text() != text) item->setText(text);
        }
    }
    for (int k = 0; k < kQuestionsPerSet; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        if (shownIcons_[slot] == v.icons[slot]) continue;
        shownIcons_[slot] = v.icons[slot];
        QLabel* target = ScoreSlot(layout_, k);
        switch (v.icons[slot]) {
            case ScoreIcon::Right: target->setPixmap(layout_.label("Imgnico1")->pixmap()); break;
            case ScoreIcon::Wrong: target->setPixmap(layout_.label("Imgbatsu1")->pixmap()); break;
            case ScoreIcon::None: target->clear(); break;
        }
    }
    layout_.label("lbljissekimm")->setText(QString::fromStdString(v.minutes));
    layout_.label("lbljissekiss")->setText(QString::fromStdString(v.seconds));
    layout_.label("lbltensu")->setText(QString::fromStdString(v.score));
    ApplyFlags(layout_.button("cmdNext"), v.next);
}

}  // namespace tolvan
