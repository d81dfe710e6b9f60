#include "views/records/class_records_screen.h"

#include <QLabel>
#include <QPushButton>

#include "records/result_file.h"
#include "views/records/record_grid.h"

namespace tolvan {

namespace {

using K = ControlKind;

constexpr int kGridLeft = 172;
constexpr int kGridTop = 1080;
constexpr int kGridWidth = 9375;
constexpr int kGridHeight = 4920;

const LayoutTable kLayout = {
    {"lblTitle", K::Label, "クラスの成績", 172, 60, 5400, 555, 18, true},
    {"lblRange", K::Label, "", 172, 630, 9375, 375, 11},
    {"lblProblems", K::Label, "", 172, 6030, 9375, 570, 9},
    {"cmdPrev", K::Button, "前のページ", 172, 6660, 1815, 555, 12},
    {"cmdNext", K::Button, "次のページ", 2107, 6660, 1815, 555, 12},
    {"cmdCancel", K::Button, "閉じる", 7732, 6660, 1815, 555, 12},
};

template <std::size_t N>
std::vector<int> Twips(const std::array<int, N>& sizes) {
    return std::vector<int>(sizes.begin(), sizes.end());
}

void SetText(QLabel* label, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (label->text() != shown) label->setText(shown);
    label->setVisible(!text.empty());
}

}  // namespace

ClassRecordsScreen::ClassRecordsScreen(ScreenContext& context)
    : ScreenView(context, "ClassRecordsScreen"),
      model_(std::make_unique<ClassRecordsModel>(context.state, context.services)) {
    setBackground(QColor(0xee, 0xf5, 0xfc));
    setHelpContext(kRecordsHelp);
    layout_.build(kLayout);
    layout_.widget("lblTitle")->setStyleSheet(QStringLiteral("color: #c05000;"));
    layout_.widget("lblRange")->setStyleSheet(QStringLiteral("color: #1f3f66;"));
    layout_.widget("lblProblems")->setStyleSheet(QStringLiteral("color: #a02000;"));
    layout_.label("lblProblems")->setWordWrap(true);

    grid_ = new RecordGrid(*this, "msgClass", kGridLeft, kGridTop, kGridWidth, kGridHeight,
                           Twips(ClassRecordsColumnWidths(kGridWidth)), Twips(ClassRecordsRowHeights(kGridHeight)), 8);
    grid_->setAccessibleName(QStringLiteral("クラスの成績の表"));
    for (int column : {3, 4, 5, 6, 7}) grid_->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    grid_->setColumnAlignment(8, Qt::AlignCenter);

    connect(layout_.button("cmdPrev"), &QPushButton::clicked, this, [this] { run([this] { model_->pressPrevious(); }); });
    connect(layout_.button("cmdNext"), &QPushButton::clicked, this, [this] { run([this] { model_->pressNext(); }); });
    connect(layout_.button("cmdCancel"), &QPushButton::clicked, this, [this] { run([this] { model_->pressClose(); }); });
    // Escape presses "閉じる".
    setCancelControl(layout_.button("cmdCancel"));

    bindModel(*model_, [] {});
    run([this] { model_->open(); });
}

bool ClassRecordsScreen::requestClose() {
    run([this] { model_->closeWindow(); });
    return true;
}

void ClassRecordsScreen::apply() {
    const ClassRecordsView& v = model_->view();
    SetText(layout_.label("lblRange"), v.range);
    SetText(layout_.label("lblProblems"), v.problems);
    grid_->show(v.cells);
    ApplyFlags(layout_.widget("cmdPrev"), v.previous);
    ApplyFlags(layout_.widget("cmdNext"), v.next);
}

}  // namespace tolvan
