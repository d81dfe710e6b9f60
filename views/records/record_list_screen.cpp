#include "views/records/record_list_screen.h"

#include <QLabel>
#include <QPushButton>

#include "views/records/record_grid.h"

namespace tolvan {

namespace {

using K = ControlKind;

constexpr int kGridLeft = 172;
constexpr int kGridTop = 1140;
constexpr int kGridWidth = 9375;
constexpr int kGridHeight = 5295;

const LayoutTable kLayout = {
    {"lblTitle", K::Label, "めざせ！　トルバン", 172, 60, 5400, 555, 18, true},
    {"lblName", K::Label, "", 172, 630, 7000, 435, 14, true},
    {"cmdPrev", K::Button, "前のページ", 172, 6600, 1815, 555, 12},
    {"cmdNext", K::Button, "次のページ", 2107, 6600, 1815, 555, 12},
    {"cmdGraph", K::Button, "グラフ", 4560, 6600, 1815, 555, 12, true},
    {"cmdCancel", K::Button, "戻る", 7732, 6600, 1815, 555, 12},
};

template <std::size_t N>
std::vector<int> Twips(const std::array<int, N>& sizes) {
    return std::vector<int>(sizes.begin(), sizes.end());
}

}  // namespace

RecordListScreen::RecordListScreen(ScreenContext& context, int page)
    : ScreenView(context, "RecordListScreen"),
      model_(std::make_unique<RecordListModel>(context.state, context.services, page)) {
    setBackground(QColor(0xee, 0xf5, 0xfc));
    setHelpContext(kRecordsHelp);
    layout_.build(kLayout);
    layout_.widget("lblTitle")->setStyleSheet(QStringLiteral("color: #c05000;"));
    layout_.widget("lblName")->setStyleSheet(QStringLiteral("color: #1f3f66;"));
    // The page buttons show as the page asks.
    layout_.widget("cmdPrev")->hide();
    layout_.widget("cmdNext")->hide();

    grid_ = new RecordGrid(*this, "msgSeiseki", kGridLeft, kGridTop, kGridWidth, kGridHeight,
                           Twips(RecordListColumnWidths(kGridWidth)), Twips(RecordListRowHeights(kGridHeight)), 9);
    grid_->setAccessibleName(QStringLiteral("成績の一覧"));
    for (int column : {0, 5, 6}) grid_->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    for (int column : {3, 4, 7}) grid_->setColumnAlignment(column, Qt::AlignCenter);

    connect(layout_.button("cmdPrev"), &QPushButton::clicked, this, [this] { run([this] { model_->pressPrevious(); }); });
    connect(layout_.button("cmdNext"), &QPushButton::clicked, this, [this] { run([this] { model_->pressNext(); }); });
    connect(layout_.button("cmdGraph"), &QPushButton::clicked, this, [this] { run([this] { model_->pressChart(); }); });
    connect(layout_.button("cmdCancel"), &QPushButton::clicked, this, [this] { run([this] { model_->pressCancel(); }); });

    setCancelControl(layout_.button("cmdCancel"));
    bindModel(*model_, [] {});
}

void RecordListScreen::activated() {
    if (opened_) return;
    opened_ = true;
    run([this] { model_->open(); });
}

bool RecordListScreen::requestClose() {
    run([this] { model_->closeWindow(); });
    return true;
}

void RecordListScreen::apply() {
    const RecordListView& v = model_->view();
    QLabel* name = layout_.label("lblName");
    const QString shownName = QString::fromStdString(v.name);
    if (name->text() != shownName) name->setText(shownName);
    grid_->show(v.cells);
    ApplyFlags(layout_.widget("cmdPrev"), v.previous);
    ApplyFlags(layout_.widget("cmdNext"), v.next);
}

}  // namespace tolvan
