/*
 * Builds the fraction calculation paper's window and keeps it showing its model. Layout() places
 * the question, the work rows, the answer row and the keys in twips. Each work row holds both of
 * its forms: eleven cells with three short bars, and two free lines over one long bar. The
 * constructor tags cells, lines and bars with dynamic properties that the screen's style sheet
 * selects on, then wires the keys to the model. Each apply() copies the model's view onto the
 * widgets, shows only the form each row's layout asks for, and marks the cursor by setting and
 * repolishing the current property.
 */
#include "views/calculation_papers/fraction_paper_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <string>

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
// Row 1 starts at 360, row 3 at 2520 and row 5 at 4680.
constexpr int RowTop(int row) { return kFirstRowTop + kRowStep * (row - 1); }
constexpr int kBarOffset = 480;
constexpr int kBarThickness = 30;
constexpr int kEqualsLeft = 3840;
constexpr int kEqualsWidth = 360;
// The "=" is 375 high starting 285 below the top, so it spans 285 to 660, across the bar centred
// at 480.
constexpr int kEqualsOffset = 285;
constexpr int kSmallHeight = 375;

// The eleven cells of a several-fractions row, left to right.
struct CellPlace {
    int left, offset, width, height;
};
// Whole-number cells 0, 4 and 8 are 615 high at offset 240, astride the bar. Each fraction's
// denominator (1, 5, 9) lies 600 down, and its numerator (2, 6, 10) sits at the top at the same
// left. Cells 3 and 7, between the fractions, are 495 wide at offset 360.
constexpr CellPlace kCells[kFractionPaperRowCells] = {
    {4200, 240, 735, 615}, {4920, 600, 735, 375}, {4920, 0, 735, 375}, {5640, 360, 495, 375},
    {6120, 240, 735, 615}, {6840, 600, 735, 375}, {6840, 0, 735, 375}, {7560, 360, 495, 375},
    {8040, 240, 735, 615}, {8760, 600, 735, 375}, {8760, 0, 735, 375},
};
constexpr int kNumeratorCells[3] = {2, 6, 10};
// The lines run from 4200 to 9495, over all three fractions; the long bar ends at 9480.
constexpr int kLineLeft = 4200, kLineWidth = 5295, kLongBarRight = 9480;

constexpr int kCellFont = 12;
constexpr int kWholeCellFont = 16;

// The names of row r's controls: cells lbl_t_wk<r><c>, short bars
// Line_t_<r><b>, lines lbl_s_wk<r><line> and the long bar Line_s<r>.
std::string CellStem(int r) { return "lbl_t_wk" + std::to_string(r); }
std::string BarStem(int r) { return "Line_t_" + std::to_string(r); }
// The first row's lines and the third row's long bar begin with a
// capital, as they always have.
std::string LineStem(int r) { return (r == 1 ? "Lbl_s_wk" : "lbl_s_wk") + std::to_string(r); }
const char* LongBarStem(int r) { return r == 3 ? "Line_S" : "Line_s"; }

// The keys and buttons at the left: digits 7 8 9 / 4 5 6 / 1 2 3 / 0, the
// operators beside them, the arrows as a cross.
constexpr int kKeyRows[4] = {2160, 2715, 3270, 3825};
constexpr int kKeyColumns[3] = {120, 780, 1440};
constexpr int kKeyWidth = 600, kKeyHeight = 495;
// The operator column starts one column step after the last digit column (1440 + 660).
constexpr int kOperatorColumn = 2100, kOperatorWidth = 540;
constexpr int kArrowSize = 480;

// The question stands on the line of row 1, its "=" shared with that row;
// the work rows follow, then the answer row with its hints, and the keys
// and buttons at the left.
LayoutRows Layout() {
    // The question's bars at 825 are row 1's bar (360 + 480 - 15), its numerators and denominators
    // are level with row 1's lines at 360 and 960, and its signs at 645 are level with row 1's "="
    // (360 + 285).
    LayoutRows rows = {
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
    for (int r = 1; r <= kFractionPaperWorkRows; ++r) {
        const int top = RowTop(r);
        // Each row's "=" is generated with the single index r, so it is numbered by its row.
        rows.generate("lblequal", {r}, [top](int) {
            return ControlSpec{nullptr, K::Label, "=", kEqualsLeft, top + kEqualsOffset, kEqualsWidth, kSmallHeight, 14,
                               true, kCentre};
        });
        // c % 4 == 0 picks the whole-number cells 0, 4 and 8 for the larger font.
        rows.generate(CellStem(r).c_str(), kFractionPaperRowCells, [top](int c) {
            const CellPlace& p = kCells[c];
            return ControlSpec{nullptr, K::Label, "", p.left, top + p.offset, p.width, p.height,
                               c % 4 == 0 ? kWholeCellFont : kCellFont, true, kCentre};
        });
        // A short bar takes its numerator cell's left and width. Row 2's middle bar, for example,
        // is at 6840, top 1905 (1440 + 480 - 15), 735 wide.
        rows.generate(BarStem(r).c_str(), 3, [top](int b) {
            const CellPlace& p = kCells[kNumeratorCells[b]];
            return ControlSpec{nullptr, K::Frame, "", p.left, top + kBarOffset - kBarThickness / 2, p.width,
                               kBarThickness, 0};
        });
        rows.generate(LineStem(r).c_str(), {kFractionPaperNumeratorLine, kFractionPaperDenominatorLine},
                      [top](int line) {
                          const int offset = line == kFractionPaperNumeratorLine ? 0 : 600;
                          return ControlSpec{nullptr, K::Label, "", kLineLeft, top + offset, kLineWidth, kSmallHeight,
                                             kCellFont, true};
                      });
        rows.generate(LongBarStem(r), {r}, [top](int) {
            return ControlSpec{nullptr, K::Frame, "", kLineLeft, top + kBarOffset - kBarThickness / 2,
                               kLongBarRight - kLineLeft, kBarThickness, 0};
        });
    }
    // The answer is one mixed fraction at 5760, which is RowTop(6). Its whole number sits at 6000
    // (offset 240, as in cell 0), lbl_kotae2 on top and lbl_kotae1 600 below, with the bar at
    // 6225.
    rows.add({
        {"lblequal6", K::Label, "=", kEqualsLeft, 6060, kEqualsWidth, kSmallHeight, 14, true, kCentre},
        {"lbl_kotae0", K::Label, "", 4200, 6000, 735, 615, kWholeCellFont, true, kCentre},
        {"lbl_kotae2", K::Label, "", 4920, 5760, 735, 375, kCellFont, true, kCentre},
        {"Linekotae", K::Frame, "", 4920, 5760 + kBarOffset - kBarThickness / 2, 735, kBarThickness, 0},
        {"lbl_kotae1", K::Label, "", 4920, 6360, 735, 375, kCellFont, true, kCentre},
        {"Label1", K::Label, "←ここに答えを入れて", 5880, 5880, 3600, 375, 12, true},
        {"Label2", K::Label, "「答えをコピー」を押すこと", 5880, 6300, 3600, 375, 12, true},

        {"lblTitle", K::Label, "計算用紙", 120, 1560, 2520, 495, 16, true},
        {"cmdHelp", K::Button, "?", 3240, 1560, 480, 435, 12},
    });
    AddDigitKeys(rows, "cmdnum", kKeyColumns, kKeyRows, kKeyWidth, kKeyHeight, 14);
    // cmdpartclear spans digit columns 1 and 2 (2 x 600 + 60 = 1260) beside 0, and cmdclear runs
    // from the operator column to 3720. The arrows form a cross: up and down at 2985, midway
    // between left at 2700 and right at 3270.
    rows.add({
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
    });
    return rows;
}

// The rules select on the dynamic properties cell, line, bar and current, which the constructor
// and markCursor set. A current cell or line gets a 2px border and a lighter background.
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
    : ScreenViewOf(context, "FractionPaperScreen",
                   std::make_unique<FractionPaperModel>(context.state, context.services)) {
    setHelpContext(kFractionPaperHelpContext);
    setBackground(QColor(0xee, 0xf6, 0xe6));
    // The sheet is set on the screen itself, so it reaches the children that layout_.build()
    // creates next.
    setStyleSheet(QString::fromLatin1(kSheetStyle));
    layout_.build(Layout());

    // The question's and answer's bars get the bar property, so the sheet fills them like the row
    // bars.
    for (const char* bar : {"Linemondai1", "Linemondai2", "Linemondai3", "Linekotae"})
        layout_.widget(bar)->setProperty("bar", true);
    for (int r = 1; r <= kFractionPaperWorkRows; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r - 1)];
        for (int c = 0; c < kFractionPaperRowCells; ++c) {
            row.cells[static_cast<std::size_t>(c)] = numberedLabel(CellStem(r).c_str(), c);
            row.cells[static_cast<std::size_t>(c)]->setProperty("cell", true);
        }
        for (int b = 0; b < 3; ++b) {
            row.shortBars[static_cast<std::size_t>(b)] = numbered(BarStem(r).c_str(), b);
            row.shortBars[static_cast<std::size_t>(b)]->setProperty("bar", true);
        }
        for (int line : {kFractionPaperNumeratorLine, kFractionPaperDenominatorLine}) {
            row.lines[static_cast<std::size_t>(line)] = numberedLabel(LineStem(r).c_str(), line);
            row.lines[static_cast<std::size_t>(line)]->setProperty("line", true);
        }
        // Row r's long bar is numbered with r itself, matching the name Layout generated for it.
        row.longBar = numbered(LongBarStem(r), r);
        row.longBar->setProperty("bar", true);
    }
    for (int k = 0; k < kFractionPaperAnswerCells; ++k) {
        answer_[static_cast<std::size_t>(k)] = numberedLabel("lbl_kotae", k);
        answer_[static_cast<std::size_t>(k)]->setProperty("cell", true);
    }
    layout_.button("cmdHelp")->setAccessibleDescription(QStringLiteral("ヘルプ"));

    for (int d = 0; d <= 9; ++d) onClick(NumberedName("cmdnum", d).c_str(), [this, d] { model().pressDigit(d); });
    onClick("cmdplus", &FractionPaperModel::pressPlus);
    onClick("cmdminus", &FractionPaperModel::pressMinus);
    onClick("Cmdkakeru", &FractionPaperModel::pressTimes);
    onClick("cmd_bun_shurui", &FractionPaperModel::pressLayout);
    onClick("cmdpartclear", &FractionPaperModel::pressPartClear);
    onClick("cmdclear", &FractionPaperModel::pressClear);
    onClick("cmdCopy", &FractionPaperModel::pressCopy);
    attach(model(), {.arrowMargin = QSize(10, 10)});
    // A click leaves the focus where it was, so a later space does not
    // press the button clicked again; Tab reaches every button.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setFocusPolicy(Qt::TabFocus);
    start(ModelOpens::WhenBuilt);
}

void FractionPaperScreen::markCursor(QLabel* label, bool cursor) {
    // Qt applies property selectors when it polishes a widget, so a change of current is followed
    // by unpolish and polish. Labels whose mark is unchanged skip that. An unset current reads as
    // false.
    if (label->property("current").toBool() == cursor) return;
    label->setProperty("current", cursor);
    label->style()->unpolish(label);
    label->style()->polish(label);
}

void FractionPaperScreen::apply() {
    const FractionPaperView& v = model().view();
    // Operand k's numerator is lblmondai(2k+1) and its denominator lblmondai(2k), as Layout named
    // them.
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
        // A row shows either its cells and short bars (SeveralFractions) or its lines and long
        // bar, never both. The cursor mark goes only on a widget of the shown form in the cursor
        // row.
        const bool cells = state.layout == RowLayout::SeveralFractions;
        const bool here = v.cursorRow == r;
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            row.cells[c]->setText(QString::fromStdString(state.cells[c]));
            row.cells[c]->setVisible(cells);
            markCursor(row.cells[c], here && cells && v.cursorCell == static_cast<int>(c));
        }
        for (QWidget* bar : row.shortBars) bar->setVisible(cells);
        for (std::size_t l = 0; l < row.lines.size(); ++l) {
            row.lines[l]->setText(QString::fromStdString(state.lines[l]));
            row.lines[l]->setVisible(!cells);
            markCursor(row.lines[l], here && !cells && v.cursorLine == static_cast<int>(l));
        }
        row.longBar->setVisible(!cells);
    }
    for (std::size_t k = 0; k < answer_.size(); ++k) {
        answer_[k]->setText(QString::fromStdString(v.answer[k]));
        // apply() never hides the answer cells; one is marked when the cursor row is
        // kFractionPaperAnswerRow.
        markCursor(answer_[k], v.cursorRow == kFractionPaperAnswerRow && v.cursorCell == static_cast<int>(k));
    }

    QPushButton* layoutButton = layout_.button("cmd_bun_shurui");
    layoutButton->setText(QString::fromStdString(v.layoutCaption));
    ApplyFlags(layoutButton, v.layoutButton);
    // Only the side arrows are hidden; up and down stay. Both clear buttons follow clearVisible.
    layout_.widget("cmdForward")->setVisible(v.arrowsVisible);
    layout_.widget("cmdBack")->setVisible(v.arrowsVisible);
    layout_.widget("cmdclear")->setVisible(v.clearVisible);
    layout_.widget("cmdpartclear")->setVisible(v.clearVisible);
    layout_.widget("cmdCopy")->setVisible(v.copyVisible);
}

}  // namespace tolvan
