/*
 * Builds the column arithmetic paper's window from its model and keeps it showing that model.
 * Layout() places every control in twips using the sheet's column and row formulas. The
 * constructor builds that layout, styles the lines and cells, keeps the labels in arrays, and
 * wires cell clicks and keys to the model. Each apply() reads the model's view and copies onto the
 * widgets its texts, the answer row's place, the cursor cell and the button flags. placeAnswerRow
 * moves the answer row and its frame over one work row, and highlight keeps a single cursor cell
 * styled.
 */
#include "views/calculation_papers/column_paper_screen.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr int kColumnPaperHelp = 351;

// The sheet's geometry in twips: cells 375 x 495, columns 480 apart,
// numbered from the right.
constexpr int kCellWidth = 375;
constexpr int kCellHeight = 495;
constexpr int kColumnStep = 480;
// Columns 0 to 7 run leftwards from 3600, so column 7 is at 240. From column 8 on, they continue
// to the right of column 0 at 4080, 4560 and so on, so cells 8 and up lie right of column 0.
constexpr int ColumnLeft(int column) {
    return column <= 7 ? 3600 - kColumnStep * column : 4080 + kColumnStep * (column - 8);
}
constexpr int OperandTop(int row) { return 600 + kColumnStep * row; }          // P1, P2, P3 = 0, 1, 2
// Work row 1 begins at 2160, 120 below Line1's centre at 2040. Each later row is one column step
// (480) lower, so row 3 is at 3120.
constexpr int WorkTop(int row) { return 2160 + kColumnStep * (row - 1); }      // rows 1..5
// Column 0's cell ends at 3975, and its 240-wide mark spans 3840 to 4080, across that edge and the
// gap beyond it.
constexpr int PointLeft(int column) { return 3840 - kColumnStep * column; }
constexpr int kPointWidth = 240;
constexpr int kLineThickness = 30;
// The point marks sit over the right edge of their column.
constexpr Qt::Alignment kDot = Qt::AlignRight | Qt::AlignBottom;

const char* const kOperandRows[3] = {"lblmondai1", "lblmondai2", "Lblmondai3"};
const char* const kOperandPoints[3] = {"lbl_shou1", "lbl_shou2", "Lbl_shou3"};
const char* const kWorkRows[kPaperWorkRows] = {"lblwk1", "lblwk2", "lblwk3", "Lblwk4"};

const char* const kGridCell = "QLabel { background: transparent; color: #1b1b1b; border: 1px solid #b4cfbc; }";
const char* const kOperandCell = "QLabel { background: transparent; color: #0d2f66; border: 1px solid #b4cfbc; }";
const char* const kWorkCursor = "QLabel { background: white; color: #1b1b1b; border: 2px solid #4f7a5c; }";
const char* const kAnswerCursor = "QLabel { background: rgb(0, 0, 192); color: yellow; border: 1px solid rgb(0, 0, 192); }";
const char* const kPointMark = "QLabel { background: transparent; color: #1b1b1b; }";

// Every sheet cell is a 375 x 495 label at font 16 with centred text; only its place differs.
constexpr ControlSpec Cell(int left, int top) {
    return {nullptr, K::Label, "", left, top, kCellWidth, kCellHeight, 16, true, kCentre};
}

// The sheet, then the controls right of it and below. The lines come
// first, so the cells and marks stand over them; the point marks come after
// the cells, over their edges. The keypad: 7 8 9 / 4 5 6 / 1 2 3 / 0 ･ 消す,
// the arrows below it.
LayoutRows Layout() {
    // The red frame's four sides and Line_shita start at top 0; placeAnswerRow gives them their
    // real tops once the answer row is known.
    LayoutRows rows = {
        {"Line1", K::Frame, "", 120, 2040 - kLineThickness / 2, 3960, kLineThickness, 0},
        {"Line_waku1", K::Frame, "", 120, 0, 5880, kLineThickness, 0},
        {"Line_waku2", K::Frame, "", 120, 0, 5880, kLineThickness, 0},
        {"Line_waku3", K::Frame, "", 120, 0, kLineThickness, 600, 0},
        {"Line_waku4", K::Frame, "", 5970, 0, kLineThickness, 600, 0},
        {"Line_shita", K::Frame, "", 120, 0, 3960, kLineThickness, 0},
    };
    // Trailing-zero cells 6..9 stand where the answer row's extension cells 8..11 do.
    for (int r = 0; r < 3; ++r)
        rows.generate(kOperandRows[r], r == 0 ? kPaperOperandColumns : kPaperOperandColumns + kPaperTrailingZeroCells,
                      [r](int c) { return Cell(ColumnLeft(c < kPaperOperandColumns ? c : c + 2), OperandTop(r)); });
    // The two operator signs stand at 720, which is ColumnLeft(6), beside question rows 1 and 2
    // (tops 1080 and 1560). Question row 0 has no sign.
    rows.generate("lblkigou", 2, [](int k) { return Cell(720, OperandTop(k + 1)); });
    for (int r = 1; r <= kPaperWorkRows; ++r)
        rows.generate(kWorkRows[r - 1], kPaperWorkColumns, [r](int c) { return Cell(ColumnLeft(c), WorkTop(r)); });
    // The answer cells are first laid on work row 1; apply() moves them to the model's row through
    // placeAnswerRow.
    rows.generate("lblkotae", kPaperAnswerCells, [](int c) { return Cell(ColumnLeft(c), WorkTop(1)); });
    // Each mark after the first is shifted one column step left, so mark k lands at PointLeft(k).
    for (int r = 0; r < 3; ++r)
        rows.repeat(kPaperOperandColumns, -kColumnStep, 0,
                    {{kOperandPoints[r], K::Label, "", PointLeft(0), OperandTop(r) + 120, kPointWidth, 375, 16, true,
                      kDot}});
    // A marker is 480 wide from 3720, so its centre at 3960 matches the centre of column 0's point
    // mark (3840 + 120), one row below the answer row.
    rows.repeat(8, -kColumnStep, 0,
                {{"lbl_shou4", K::Label, "", PointLeft(0), WorkTop(1) + 60, kPointWidth, 435, 16, true, kDot},
                 {"imgShousu", K::Picture, "", 3720, WorkTop(2), 480, 300, 0}});

    rows.add({{"lblTitle", K::Label, "計算用紙", 120, 60, 3000, 495, 16, true}});
    AddDigitKeys(rows, "cmdNum", {6600, 7440, 8280}, {600, 1320, 2040, 2760}, 735, 615, 16);
    // cmdShousuLeft and cmdShousuRight take the same places as cmdForward and cmdBack.
    rows.add({
        {"cmdPoint", K::Button, "･", 7440, 2760, 735, 615, 16, true},
        {"cmdPartClear", K::Button, "消す", 8280, 2760, 735, 615, 12},
        {"cmdUp", K::PictureButton, kArrowUpName, 7440, 3600, 735, 555, 12},
        {"cmdForward", K::PictureButton, kArrowLeftName, 6600, 4200, 735, 555, 12},
        {"cmdBack", K::PictureButton, kArrowRightName, 8280, 4200, 735, 555, 12},
        {"cmdDown", K::PictureButton, kArrowDownName, 7440, 4800, 735, 555, 12},
        {"cmdShousuLeft", K::PictureButton, "小数点を左へ動かす", 6600, 4200, 735, 555, 12},
        {"cmdShousuRight", K::PictureButton, "小数点を右へ動かす", 8280, 4200, 735, 555, 12},
        {"cmdinput_shurui", K::Button, "", 6600, 5520, 2415, 555, 12},
        {"lblinput", K::Label, "", 240, 5160, 5760, 420, 12},
        {"Label1", K::Label, "赤い四角の中に答えをいれて", 240, 5640, 5760, 375, 12},
        {"Label2", K::Label, "「答えをコピー」を押すこと", 240, 6000, 5760, 375, 12},
        {"cmdClear", K::Button, "全て消す", 240, 6540, 1455, 615, 12},
        {"cmdCopy", K::Button, "答えをコピー", 1800, 6540, 1935, 615, 12, true},
        {"cmdCancel", K::Button, "元の画面に戻る", 3840, 6540, 2175, 615, 12},
        {"cmdHelp", K::Button, "?", 8400, 6540, 615, 615, 14, true},
    });
    return rows;
}

}  // namespace

ColumnPaperScreen::ColumnPaperScreen(ScreenContext& context)
    : ScreenViewOf(context, "ColumnPaperScreen", std::make_unique<ColumnPaperModel>(context.state, context.services)) {
    setBackground(QColor(0xea, 0xf4, 0xec));
    setHelpContext(kColumnPaperHelp);
    layout_.build(Layout());
    layout_.label("lblTitle")->setStyleSheet(QStringLiteral("color: #2f6b3f;"));
    layout_.label("Label1")->setStyleSheet(QStringLiteral("color: #c00000;"));
    layout_.label("Label2")->setStyleSheet(QStringLiteral("color: #c00000;"));
    layout_.label("lblinput")->setStyleSheet(QStringLiteral("color: #0d2f66;"));
    layout_.frame("Line1")->setStyleSheet(QStringLiteral("background: #1b1b1b;"));
    layout_.frame("Line_shita")->setStyleSheet(QStringLiteral("background: #1b1b1b;"));
    for (const char* side : {"Line_waku1", "Line_waku2", "Line_waku3", "Line_waku4"})
        layout_.frame(side)->setStyleSheet(QStringLiteral("background: #e00000;"));

    // The point marks and the markers let a click through to the cell below.
    const auto pointMark = [this](const char* stem, int k) {
        QLabel* mark = numberedLabel(stem, k);
        mark->setStyleSheet(QString::fromLatin1(kPointMark));
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        return mark;
    };
    for (int r = 0; r < 3; ++r) {
        const auto row = static_cast<std::size_t>(r);
        // Row 0 fills only its first kPaperOperandColumns entries of operands_. The rest stay null
        // from the array's {} initialiser, and apply() checks for them.
        for (int c = 0; c < (r == 0 ? kPaperOperandColumns : kPaperOperandColumns + kPaperTrailingZeroCells); ++c) {
            QLabel* cell = numberedLabel(kOperandRows[r], c);
            cell->setStyleSheet(QString::fromLatin1(kOperandCell));
            operands_[row][static_cast<std::size_t>(c)] = cell;
        }
        for (int k = 0; k < kPaperOperandColumns; ++k)
            operandPoints_[row][static_cast<std::size_t>(k)] = pointMark(kOperandPoints[r], k);
    }
    for (int k = 0; k < 2; ++k) operators_[static_cast<std::size_t>(k)] = numberedLabel("lblkigou", k);
    for (int r = 1; r <= kPaperWorkRows; ++r) {
        for (int c = 0; c < kPaperWorkColumns; ++c) {
            QLabel* cell = numberedLabel(kWorkRows[r - 1], c);
            cell->setStyleSheet(QString::fromLatin1(kGridCell));
            work_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)] = cell;
            // Work rows are numbered from 1 in their names and in clickWorkCell, while work_ is
            // indexed from 0.
            onCellClick(cell, [this, r, c] { model().clickWorkCell(r, c); });
        }
    }
    for (int c = 0; c < kPaperAnswerCells; ++c) {
        QLabel* cell = numberedLabel("lblkotae", c);
        cell->setStyleSheet(QString::fromLatin1(kGridCell));
        answer_[static_cast<std::size_t>(c)] = cell;
        onCellClick(cell, [this, c] { model().clickAnswerCell(c); });
    }
    for (int k = 0; k < 8; ++k) {
        const auto i = static_cast<std::size_t>(k);
        answerPoints_[i] = pointMark("lbl_shou4", k);
        markers_[i] = numberedLabel("imgShousu", k);
        markers_[i]->setAccessibleName(QStringLiteral("小数点の位置"));
        markers_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // The point arrows move the point, not the cursor: their buttons are tinted.
    for (const char* name : {"cmdShousuLeft", "cmdShousuRight"}) {
        QPushButton* button = layout_.button(name);
        // The icon is inset by 14 x 12 pixels, the same margin passed to attach() below as
        // arrowMargin.
        button->setIconSize(button->size() - QSize(14, 12));
        button->setStyleSheet(QStringLiteral("background: #fff0c8;"));
    }

    for (int d = 0; d <= 9; ++d) onClick(NumberedName("cmdNum", d).c_str(), [this, d] { model().pressDigit(d); });
    onClick("cmdPoint", &ColumnPaperModel::pressPoint);
    onClick("cmdPartClear", &ColumnPaperModel::pressPartClear);
    onClick("cmdClear", &ColumnPaperModel::pressClear);
    onClick("cmdCopy", &ColumnPaperModel::pressCopy);
    onClick("cmdinput_shurui", &ColumnPaperModel::pressMode);
    onClick("cmdShousuLeft", &ColumnPaperModel::pressPointLeft);
    onClick("cmdShousuRight", &ColumnPaperModel::pressPointRight);
    onClose(&ColumnPaperModel::closeWindow);
    attach(model(), {.arrowMargin = QSize(14, 12), .focusFirst = true});
    // start() comes last, once every control is built, styled and wired.
    start(ModelOpens::WhenBuilt);
}

void ColumnPaperScreen::loadPictures() {
    PaperScreen::loadPictures();
    showPicture("cmdShousuLeft", Picture::PaperArrowLeft);
    showPicture("cmdShousuRight", Picture::PaperArrowRight);
    // The marker picture is loaded once, px(240) square, and the same pixmap is set on all eight
    // markers.
    const QPixmap marker = LoadPicture(programFolder(), Picture::FieldMarker, QSize(px(240), px(240)));
    for (QLabel* image : markers_) image->setPixmap(marker);
}

// The answer cells, their point marks, the markers, the red frame and the
// line above the answer move to row n.
void ColumnPaperScreen::placeAnswerRow(int row) {
    const int top = WorkTop(row);
    for (int c = 0; c < kPaperAnswerCells; ++c)
        layout_.place(answer_[static_cast<std::size_t>(c)], ColumnLeft(c), top, kCellWidth, kCellHeight);
    // Point mark k keeps its 60 offset from the row's top. Marker k goes one column step below the
    // row, under the same column boundary.
    for (int k = 0; k < 8; ++k) {
        layout_.place(answerPoints_[static_cast<std::size_t>(k)], PointLeft(k), top + 60, kPointWidth, 435);
        layout_.place(markers_[static_cast<std::size_t>(k)], 3720 - kColumnStep * k, top + kColumnStep, 480, 300);
    }
    // For row 3 the top is 3120. The frame spans 3045 to 3660, leaving 75 above the cells and 45
    // below their 495 height, and its right side ends at 6000. Line_shita runs from 3075 to 3105,
    // inside the frame above the cells.
    const int frameTop = top - 75;
    const int frameHeight = kCellHeight + 120;
    layout_.place(layout_.widget("Line_waku1"), 120, frameTop, 5880, kLineThickness);
    layout_.place(layout_.widget("Line_waku2"), 120, frameTop + frameHeight - kLineThickness, 5880, kLineThickness);
    layout_.place(layout_.widget("Line_waku3"), 120, frameTop, kLineThickness, frameHeight);
    layout_.place(layout_.widget("Line_waku4"), 6000 - kLineThickness, frameTop, kLineThickness, frameHeight);
    layout_.place(layout_.widget("Line_shita"), 120, top - 45, 3960, kLineThickness);
    // The answer cells take the place of work row n.
    for (int r = 1; r <= kPaperWorkRows; ++r)
        for (QLabel* cell : work_[static_cast<std::size_t>(r - 1)]) cell->setVisible(r != row);
}

void ColumnPaperScreen::highlight(QLabel* cell, bool answerCell) {
    // The previous cursor cell goes back to kGridCell, which work and answer cells both start
    // with. A null cell only clears the cursor, and asking again for the same cell does nothing.
    if (cell == highlighted_) return;
    if (highlighted_) highlighted_->setStyleSheet(QString::fromLatin1(kGridCell));
    highlighted_ = cell;
    if (cell) cell->setStyleSheet(QString::fromLatin1(answerCell ? kAnswerCursor : kWorkCursor));
}

void ColumnPaperScreen::apply() {
    const ColumnPaperView& v = model().view();
    // placedAnswerRow_ starts at 0, so the first apply with an answer row from 1 up places it.
    // After that, the widgets move only when the row changes.
    if (placedAnswerRow_ != v.answerRow) {
        placedAnswerRow_ = v.answerRow;
        placeAnswerRow(v.answerRow);
    }
    // show sets a label's text only when it differs, so labels whose text is unchanged are left
    // alone.
    const auto show = [](QLabel* label, const std::string& text) {
        const QString shown = QString::fromStdString(text);
        if (label->text() != shown) label->setText(shown);
    };
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < v.operands[r].size(); ++c)
            if (operands_[r][c]) show(operands_[r][c], v.operands[r][c]);
        for (std::size_t k = 0; k < operandPoints_[r].size(); ++k) show(operandPoints_[r][k], v.operandPoints[r][k]);
    }
    for (std::size_t k = 0; k < 2; ++k) show(operators_[k], v.operatorMarks[k]);
    for (std::size_t r = 0; r < work_.size(); ++r)
        for (std::size_t c = 0; c < work_[r].size(); ++c) show(work_[r][c], v.work[r][c]);
    for (std::size_t c = 0; c < answer_.size(); ++c) show(answer_[c], v.answer[c]);
    for (std::size_t k = 0; k < answerPoints_.size(); ++k) {
        show(answerPoints_[k], v.answerPoints[k]);
        // An answer point mark is shown only while it has text, and marker k follows v.markers[k].
        answerPoints_[k]->setVisible(!v.answerPoints[k].empty());
        markers_[k]->setVisible(v.markers[k]);
    }
    for (const char* line : {"Line1", "Line_shita", "Line_waku1", "Line_waku2", "Line_waku3", "Line_waku4"})
        layout_.widget(line)->setVisible(v.linesVisible);

    // In the answer row the column indexes answer_ directly. In a work row (cursorRow counted from
    // 1), a column past 7, which only the answer row's extension cells reach, is held at 7.
    const auto column = static_cast<std::size_t>(v.cursorColumn);
    if (v.cursorInAnswerRow) highlight(answer_[column], true);
    else highlight(work_[static_cast<std::size_t>(v.cursorRow - 1)][std::min<std::size_t>(column, 7)], false);

    show(layout_.label("lblinput"), v.prompt);
    QPushButton* mode = layout_.button("cmdinput_shurui");
    // The mode button's caption is set on every apply, without the change check that show makes.
    mode->setText(QString::fromStdString(v.modeCaption));
    ApplyFlags(mode, v.mode);
    for (int d = 0; d <= 9; ++d) ApplyFlags(numbered("cmdNum", d), v.digits);
    ApplyFlags(layout_.widget("cmdPoint"), v.point);
    ApplyFlags(layout_.widget("cmdClear"), v.clear);
    ApplyFlags(layout_.widget("cmdCopy"), v.copy);
    ApplyFlags(layout_.widget("cmdUp"), v.up);
    ApplyFlags(layout_.widget("cmdDown"), v.down);
    ApplyFlags(layout_.widget("cmdForward"), v.forward);
    ApplyFlags(layout_.widget("cmdBack"), v.back);
    ApplyFlags(layout_.widget("cmdShousuLeft"), v.pointLeft);
    ApplyFlags(layout_.widget("cmdShousuRight"), v.pointRight);
}

}  // namespace tolvan
