#include "views/calculation_papers/fraction_paper_screen.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>

#include <set>
#include <string>

#include "ui/pictures.h"
#include "views/calculation_papers/paper_arrows.h"

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The work rows: row k starts at 360 + 1080 (k - 1); a fraction bar lies
// 480 below a row's top, between its numerators (at the top) and its
// denominators (600 below it).
constexpr int kFirstRowTop = 360;
constexpr int kRowStep = 1080;
constexpr int RowTop(int row) { return kFirstRowTop + kRowStep * (row - 1); }
constexpr int kBarOffset = 480;
constexpr int kBarThickness = 30;
constexpr int kEqualsLeft = 3840;
constexpr int kEqualsWidth = 360;
constexpr int kEqualsOffset = 285;
constexpr int kSmallHeight = 375;

// The eleven cells of a several-fractions row, left to right.
struct CellPlace {
    int left, offset, width, height;
};
constexpr CellPlace kCells[kFractionPaperRowCells] = {
    {4200, 240, 735, 615}, {4920, 600, 735, 375}, {4920, 0, 735, 375}, {5640, 360, 495, 375},
    {6120, 240, 735, 615}, {6840, 600, 735, 375}, {6840, 0, 735, 375}, {7560, 360, 495, 375},
    {8040, 240, 735, 615}, {8760, 600, 735, 375}, {8760, 0, 735, 375},
};
constexpr int kNumeratorCells[3] = {2, 6, 10};
constexpr int kLineLeft = 4200, kLineWidth = 5295, kLongBarRight = 9480;

constexpr int kCellFont = 12;
constexpr int kWholeCellFont = 16;

// The question stands on the line of row 1, its "=" shared with that row.
const LayoutTable kQuestion = {
    {"lblmondaisei1", K::Label, "", 0, 600, 480, 615, 18, true, kRight},
    {"lblmondai1", K::Label, "", 480, 360, 480, 375, 12, true, kCentre},
    {"Linemondai1", K::Frame, "", 510, 825, 420, kBarThickness, 0},
    {"lblmondai0", K::Label, "", 480, 960, 480, 375, 12, true, kCentre},
    {"Lblkigou0", K::Label, "", 960, 645, 360, 375, 14, true, kCentre},
    {"lblmondaisei2", K::Label, "", 1320, 600, 480, 615, 18, true, kRight},
    {"lblmondai3", K::Label, "", 1800, 360, 600, 375, 12, true, kCentre},
    {"Linemondai2", K::Frame, "", 1860, 825, 480, kBarThickness, 0},
    {"lblmondai2", K::Label, "", 1800, 960, 600, 375, 12, true, kCentre},
    {"Lblkigou1", K::Label, "", 2400, 645, 360, 375, 14, true, kCentre},
    {"lblmondaisei3", K::Label, "", 2760, 600, 480, 615, 18, true, kRight},
    {"lblmondai5", K::Label, "", 3240, 360, 600, 375, 12, true, kCentre},
    {"Linemondai3", K::Frame, "", 3300, 825, 480, kBarThickness, 0},
    {"lblmondai4", K::Label, "", 3240, 960, 600, 375, 12, true, kCentre},
};

// The answer row with its hints, and the keys and buttons at the left:
// digits 7 8 9 / 4 5 6 / 1 2 3 / 0, the operators beside them, the arrows
// as a cross.
constexpr int kKeyRows[4] = {2160, 2715, 3270, 3825};
constexpr int kKeyColumns[3] = {120, 780, 1440};
constexpr int kKeyWidth = 600, kKeyHeight = 495;
constexpr int kOperatorColumn = 2100, kOperatorWidth = 540;
constexpr int kArrowSize = 480;

const LayoutTable kControls = {
    {"lblequal6", K::Label, "=", kEqualsLeft, 6060, kEqualsWidth, kSmallHeight, 14, true, kCentre},
    {"lbl_kotae0", K::Label, "", 4200, 6000, 735, 615, kWholeCellFont, true, kCentre},
    {"lbl_kotae2", K::Label, "", 4920, 5760, 735, 375, kCellFont, true, kCentre},
    {"Linekotae", K::Frame, "", 4920, 5760 + kBarOffset - kBarThickness / 2, 735, kBarThickness, 0},
    {"lbl_kotae1", K::Label, "", 4920, 6360, 735, 375, kCellFont, true, kCentre},
    {"Label1", K::Label, "←ここに答えを入れて", 5880, 5880, 3600, 375, 12, true},
    {"Label2", K::Label, "「答えをコピー」を押すこと", 5880, 6300, 3600, 375, 12, true},

    {"lblTitle", K::Label, "計算用紙", 120, 1560, 2520, 495, 16, true},
    {"cmdHelp", K::Button, "?", 3240, 1560, 480, 435, 12},
    {"cmdnum7", K::Button, "7", kKeyColumns[0], kKeyRows[0], kKeyWidth, kKeyHeight, 14, true},
    {"cmdnum8", K::Button, "8", kKeyColumns[1], kKeyRows[0], kKeyWidth, kKeyHeight, 14, true},
    {"cmdnum9", K::Button, "9", kKeyColumns[2], kKeyRows[0], kKeyWidth, kKeyHeight, 14, true},
    {"cmdnum4", K::Button, "4", kKeyColumns[0], kKeyRows[1], kKeyWidth, kKeyHeight, 14, true},
    {"cmdnum5", K::Button, "5", kKeyColumns[1], kKeyRows[1], kKeyWidth, kKeyHeight, 14, true},
    {"cmdnum6", K::Button, "6", kKeyColumns[2], kKeyRows[1], kKeyWidth, kKeyHeight, 14, true},
    {"cmdnum1", K::Button, "1", kKeyColumns[0], kKeyRows[2], kKeyWidth, kKeyHeight, 14, true},
    {"cmdnum2", K::Button, "2", kKeyColumns[1], kKeyRows[2], kKeyWidth, kKeyHeight, 14, true},
    {"cmdnum3", K::Button, "3", kKeyColumns[2], kKeyRows[2], kKeyWidth, kKeyHeight, 14, true},
    {"cmdnum0", K::Button, "0", kKeyColumns[0], kKeyRows[3], kKeyWidth, kKeyHeight, 14, true},
    {"cmdpartclear", K::Button, "消す", kKeyColumns[1], kKeyRows[3], 2 * kKeyWidth + 60, kKeyHeight, 12},
    {"cmdplus", K::Button, "＋", kOperatorColumn, kKeyRows[0], kOperatorWidth, kKeyHeight, 14, true},
    {"cmdminus", K::Button, "－", kOperatorColumn, kKeyRows[1], kOperatorWidth, kKeyHeight, 14, true},
    {"Cmdkakeru", K::Button, "×", kOperatorColumn, kKeyRows[2], kOperatorWidth, kKeyHeight, 14, true},
    {"cmdclear", K::Button, "全て消す", kOperatorColumn, kKeyRows[3], 1620, kKeyHeight, 12},
    {"cmdUp", K::PictureButton, kArrowUpName, 2985, kKeyRows[0], kArrowSize, kKeyHeight, 12},
    {"cmdForward", K::PictureButton, kArrowLeftName, 2700, kKeyRows[1], kArrowSize, kKeyHeight, 12},
    {"cmdBack", K::PictureButton, kArrowRightName, 3270, kKeyRows[1], kArrowSize, kKeyHeight, 12},
    {"cmdDown", K::PictureButton, kArrowDownName, 2985, kKeyRows[2], kArrowSize, kKeyHeight, 12},
    {"cmd_bun_shurui", K::Button, "", 120, 4440, 3600, kKeyHeight, 12},
    {"cmdCopy", K::Button, "答えをコピー", 120, 5160, 3600, 615, 14, true},
    {"cmdCancel", K::Button, "元の画面に戻る", 120, 6480, 3600, kKeyHeight, 12},
};

// Names of the controls made row by row; kept for the run, as a layout
// table's names are.
const char* Name(const std::string& name) {
    static std::set<std::string> names;
    return names.insert(name).first->c_str();
}

const char* kSheetStyle =
    "QLabel[cell=\"true\"] { border: 1px solid #7f93a8; background: transparent; color: #1a1a1a; }"
    "QLabel[cell=\"true\"][current=\"true\"] { border: 2px solid #e07000; background: white; }"
    "QLabel[line=\"true\"] { border: 1px solid #7f93a8; background: transparent; color: #1a1a1a;"
    " padding-left: 4px; }"
    "QLabel[line=\"true\"][current=\"true\"] { border: 2px solid #e07000; background: #fffdf0; }"
    "QFrame[bar=\"true\"] { background: #1a1a1a; border: none; }"
    "QLabel#lblTitle { color: #2f6b2f; }"
    "QLabel#Label1, QLabel#Label2 { color: #b03000; }";


}  // namespace

FractionPaperScreen::FractionPaperScreen(ScreenContext& context)
    : ScreenView(context, "FractionPaperScreen"),
      model_(std::make_unique<FractionPaperModel>(context.state, context.services)) {
    setHelpContext(kFractionPaperHelpContext);
    setBackground(QColor(0xee, 0xf6, 0xe6));
    setStyleSheet(QString::fromLatin1(kSheetStyle));
    layout_.build(kQuestion);
    buildSheet();
    layout_.build(kControls);

    for (const char* bar : {"Linemondai1", "Linemondai2", "Linemondai3", "Linekotae"})
        layout_.widget(bar)->setProperty("bar", true);
    for (int k = 0; k < kFractionPaperAnswerCells; ++k) {
        answer_[static_cast<std::size_t>(k)] = layout_.label(Name("lbl_kotae" + std::to_string(k)));
        answer_[static_cast<std::size_t>(k)]->setProperty("cell", true);
    }

    for (const ArrowPicture& a : kCursorArrows) {
        QPushButton* button = layout_.button(a.button);
        button->setIconSize(button->size() - QSize(10, 10));
    }
    loadPictures();
    layout_.button("cmdHelp")->setAccessibleDescription(QStringLiteral("ヘルプ"));

    for (int d = 0; d <= 9; ++d) {
        const std::string name = "cmdnum" + std::to_string(d);
        onClick(name.c_str(), [this, d] { model_->pressDigit(d); });
    }
    onClick("cmdplus", [this] { model_->pressPlus(); });
    onClick("cmdminus", [this] { model_->pressMinus(); });
    onClick("Cmdkakeru", [this] { model_->pressTimes(); });
    onClick("cmd_bun_shurui", [this] { model_->pressLayout(); });
    onClick("cmdpartclear", [this] { model_->pressPartClear(); });
    onClick("cmdclear", [this] { model_->pressClear(); });
    onClick("cmdCopy", [this] { model_->pressCopy(); });
    onClick("cmdCancel", [this] { model_->pressCancel(); });
    onClick("cmdUp", [this] { model_->pressUp(); });
    onClick("cmdDown", [this] { model_->pressDown(); });
    onClick("cmdForward", [this] { model_->pressForward(); });
    onClick("cmdBack", [this] { model_->pressBack(); });
    connect(layout_.button("cmdHelp"), &QPushButton::clicked, this, [this] { showHelpTopic(); });

    // A click leaves the focus where it was, so a later space does not
    // press the button clicked again; Tab reaches every button.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
    }
    setFocusPolicy(Qt::StrongFocus);
    // The paper sees every key before its controls.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

    setCancelControl(layout_.button("cmdCancel"));
    bindModel(*model_, [] {});
    apply();
}

void FractionPaperScreen::buildSheet() {
    for (int r = 1; r <= kFractionPaperWorkRows; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r - 1)];
        const int top = RowTop(r);
        const std::string n = std::to_string(r);
        layout_.build({{Name("lblequal" + n), K::Label, "=", kEqualsLeft, top + kEqualsOffset, kEqualsWidth,
                        kSmallHeight, 14, true, kCentre}});
        for (int c = 0; c < kFractionPaperRowCells; ++c) {
            const CellPlace& p = kCells[c];
            const bool whole = c % 4 == 0;
            const char* name = Name("lbl_t_wk" + n + std::to_string(c));
            layout_.build({{name, K::Label, "", p.left, top + p.offset, p.width, p.height,
                            whole ? kWholeCellFont : kCellFont, true, kCentre}});
            row.cells[static_cast<std::size_t>(c)] = layout_.label(name);
            row.cells[static_cast<std::size_t>(c)]->setProperty("cell", true);
        }
        for (int b = 0; b < 3; ++b) {
            const char* name = Name("Line_t_" + n + std::to_string(b));
            layout_.build({{name, K::Frame, "", kCells[kNumeratorCells[b]].left, top + kBarOffset - kBarThickness / 2,
                            kCells[kNumeratorCells[b]].width, kBarThickness, 0}});
            row.shortBars[static_cast<std::size_t>(b)] = layout_.frame(name);
            row.shortBars[static_cast<std::size_t>(b)]->setProperty("bar", true);
        }
        // The first line's name begins with a capital, as it always has.
        const std::string lineName = (r == 1 ? "Lbl_s_wk" : "lbl_s_wk") + n;
        for (int line : {kFractionPaperNumeratorLine, kFractionPaperDenominatorLine}) {
            const char* name = Name(lineName + std::to_string(line));
            const int offset = line == kFractionPaperNumeratorLine ? 0 : 600;
            layout_.build({{name, K::Label, "", kLineLeft, top + offset, kLineWidth, kSmallHeight, kCellFont, true,
                            Qt::AlignLeft | Qt::AlignVCenter}});
            row.lines[static_cast<std::size_t>(line)] = layout_.label(name);
            row.lines[static_cast<std::size_t>(line)]->setProperty("line", true);
        }
        const char* bar = Name(r == 3 ? std::string("Line_S3") : "Line_s" + n);
        layout_.build({{bar, K::Frame, "", kLineLeft, top + kBarOffset - kBarThickness / 2, kLongBarRight - kLineLeft,
                        kBarThickness, 0}});
        row.longBar = layout_.frame(bar);
        row.longBar->setProperty("bar", true);
    }
}

void FractionPaperScreen::loadPictures() {
    const QString appPath = QString::fromStdString(context_.state.AppPath);
    ShowArrowPictures(layout_, appPath, kCursorArrows);
}

void FractionPaperScreen::pixelRatioChanged() {
    ScreenView::pixelRatioChanged();
    loadPictures();
}

void FractionPaperScreen::activated() {
    run([this] { model_->activate(); });
    setFocus();
}

void FractionPaperScreen::markCursor(QLabel* label, bool cursor) {
    if (label->property("current").toBool() == cursor) return;
    label->setProperty("current", cursor);
    label->style()->unpolish(label);
    label->style()->polish(label);
}

void FractionPaperScreen::apply() {
    const FractionPaperView& v = model_->view();
    static const char* const kWholes[3] = {"lblmondaisei1", "lblmondaisei2", "lblmondaisei3"};
    static const char* const kNumerators[3] = {"lblmondai1", "lblmondai3", "lblmondai5"};
    static const char* const kDenominators[3] = {"lblmondai0", "lblmondai2", "lblmondai4"};
    static const char* const kBars[3] = {"Linemondai1", "Linemondai2", "Linemondai3"};
    for (std::size_t k = 0; k < 3; ++k) {
        layout_.label(kWholes[k])->setText(QString::fromStdString(v.operands[k].whole));
        layout_.label(kNumerators[k])->setText(QString::fromStdString(v.operands[k].numerator));
        layout_.label(kDenominators[k])->setText(QString::fromStdString(v.operands[k].denominator));
        layout_.widget(kBars[k])->setVisible(v.operands[k].barVisible);
    }
    layout_.label("Lblkigou0")->setText(QString::fromStdString(v.operators[0]));
    layout_.label("Lblkigou1")->setText(QString::fromStdString(v.operators[1]));

    for (int r = 1; r <= kFractionPaperWorkRows; ++r) {
        const FractionPaperRowView& state = v.row(r);
        Row& row = rows_[static_cast<std::size_t>(r - 1)];
        const bool cells = state.layout == RowLayout::SeveralFractions;
        const bool here = v.cursorRow == r;
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            row.cells[c]->setText(QString::fromStdString(state.cells[c]));
            row.cells[c]->setVisible(cells);
            markCursor(row.cells[c], here && cells && v.cursorCell == static_cast<int>(c));
        }
        for (QFrame* bar : row.shortBars) bar->setVisible(cells);
        for (std::size_t l = 0; l < row.lines.size(); ++l) {
            row.lines[l]->setText(QString::fromStdString(state.lines[l]));
            row.lines[l]->setVisible(!cells);
            markCursor(row.lines[l], here && !cells && v.cursorLine == static_cast<int>(l));
        }
        row.longBar->setVisible(!cells);
    }
    for (std::size_t k = 0; k < answer_.size(); ++k) {
        answer_[k]->setText(QString::fromStdString(v.answer[k]));
        markCursor(answer_[k], v.cursorRow == kFractionPaperAnswerRow && v.cursorCell == static_cast<int>(k));
    }

    QPushButton* layoutButton = layout_.button("cmd_bun_shurui");
    layoutButton->setText(QString::fromStdString(v.layoutCaption));
    ApplyFlags(layoutButton, v.layoutButton);
    layout_.widget("cmdForward")->setVisible(v.arrowsVisible);
    layout_.widget("cmdBack")->setVisible(v.arrowsVisible);
    layout_.widget("cmdclear")->setVisible(v.clearVisible);
    layout_.widget("cmdpartclear")->setVisible(v.clearVisible);
    layout_.widget("cmdCopy")->setVisible(v.copyVisible);
}

bool FractionPaperScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && paperKey(static_cast<QKeyEvent*>(event))) return true;
    return ScreenView::eventFilter(watched, event);
}

void FractionPaperScreen::keyPressEvent(QKeyEvent* event) {
    if (!paperKey(event)) ScreenView::keyPressEvent(event);
}

bool FractionPaperScreen::paperKey(QKeyEvent* event) {
    if (PressArrowForKey(layout_, event->key())) return true;
    // The model takes the paper's keys; space, Tab and Enter are left to
    // the buttons.
    const QString text = event->text();
    if (text.size() != 1 || text[0].unicode() >= 128) return false;
    const char c = static_cast<char>(text[0].unicode());
    bool taken = false;
    run([this, c, &taken] { taken = model_->typeCharacter(c); });
    return taken;
}

}  // namespace tolvan
