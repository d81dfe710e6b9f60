#include "views/calculation_papers/column_paper_screen.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/pictures.h"
#include "views/calculation_papers/paper_arrows.h"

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
constexpr int ColumnLeft(int column) {
    return column <= 7 ? 3600 - kColumnStep * column : 4080 + kColumnStep * (column - 8);
}
constexpr int OperandTop(int row) { return 600 + kColumnStep * row; }          // P1, P2, P3 = 0, 1, 2
constexpr int WorkTop(int row) { return 2160 + kColumnStep * (row - 1); }      // rows 1..5
constexpr int PointLeft(int column) { return 3840 - kColumnStep * column; }
constexpr int kPointWidth = 240;
constexpr int kLineThickness = 30;

const char* const kGridCell = "QLabel { background: transparent; color: #1b1b1b; border: 1px solid #b4cfbc; }";
const char* const kOperandCell = "QLabel { background: transparent; color: #0d2f66; border: 1px solid #b4cfbc; }";
const char* const kWorkCursor = "QLabel { background: white; color: #1b1b1b; border: 2px solid #4f7a5c; }";
const char* const kAnswerCursor = "QLabel { background: rgb(0, 0, 192); color: yellow; border: 1px solid rgb(0, 0, 192); }";
const char* const kPointMark = "QLabel { background: transparent; color: #1b1b1b; }";

// Everything but the sheet's cells. The keypad stands right of the sheet:
// 7 8 9 / 4 5 6 / 1 2 3 / 0 ･ 消す, the arrows below it.
const LayoutTable kLayout = {
    {"lblTitle", K::Label, "計算用紙", 120, 60, 3000, 495, 16, true},
    {"cmdNum7", K::Button, "7", 6600, 600, 735, 615, 16, true},
    {"cmdNum8", K::Button, "8", 7440, 600, 735, 615, 16, true},
    {"cmdNum9", K::Button, "9", 8280, 600, 735, 615, 16, true},
    {"cmdNum4", K::Button, "4", 6600, 1320, 735, 615, 16, true},
    {"cmdNum5", K::Button, "5", 7440, 1320, 735, 615, 16, true},
    {"cmdNum6", K::Button, "6", 8280, 1320, 735, 615, 16, true},
    {"cmdNum1", K::Button, "1", 6600, 2040, 735, 615, 16, true},
    {"cmdNum2", K::Button, "2", 7440, 2040, 735, 615, 16, true},
    {"cmdNum3", K::Button, "3", 8280, 2040, 735, 615, 16, true},
    {"cmdNum0", K::Button, "0", 6600, 2760, 735, 615, 16, true},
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
};

// The point's arrows beside the cursor's.
constexpr ArrowPicture kPointArrows[] = {{"cmdShousuLeft", Picture::PaperArrowLeft},
                                         {"cmdShousuRight", Picture::PaperArrowRight}};

}  // namespace

ColumnPaperScreen::ColumnPaperScreen(ScreenContext& context)
    : ScreenView(context, "ColumnPaperScreen"),
      model_(std::make_unique<ColumnPaperModel>(context.state, context.services)) {
    setBackground(QColor(0xea, 0xf4, 0xec));
    setHelpContext(kColumnPaperHelp);
    buildSheet();
    layout_.build(kLayout);
    layout_.label("lblTitle")->setStyleSheet(QStringLiteral("color: #2f6b3f;"));
    layout_.label("Label1")->setStyleSheet(QStringLiteral("color: #c00000;"));
    layout_.label("Label2")->setStyleSheet(QStringLiteral("color: #c00000;"));
    layout_.label("lblinput")->setStyleSheet(QStringLiteral("color: #0d2f66;"));

    const QSize arrow(px(735) - 14, px(555) - 12);
    for (const ArrowPicture& a : kCursorArrows) layout_.button(a.button)->setIconSize(arrow);
    for (const ArrowPicture& a : kPointArrows) layout_.button(a.button)->setIconSize(arrow);
    // The point arrows move the point, not the cursor: their buttons are tinted.
    for (const char* name : {"cmdShousuLeft", "cmdShousuRight"})
        layout_.button(name)->setStyleSheet(QStringLiteral("background: #fff0c8;"));
    loadPictures();

    for (int d = 0; d <= 9; ++d) {
        const std::string name = "cmdNum" + std::to_string(d);
        QPushButton* key = layout_.button(name.c_str());
        connect(key, &QPushButton::clicked, this, [this, d] { run([this, d] { model_->pressDigit(d); }); });
    }
    onClick("cmdPoint", [this] { model_->pressPoint(); });
    onClick("cmdPartClear", [this] { model_->pressPartClear(); });
    onClick("cmdClear", [this] { model_->pressClear(); });
    onClick("cmdCopy", [this] { model_->pressCopy(); });
    onClick("cmdCancel", [this] { model_->pressCancel(); });
    onClick("cmdinput_shurui", [this] { model_->pressMode(); });
    onClick("cmdUp", [this] { model_->pressUp(); });
    onClick("cmdDown", [this] { model_->pressDown(); });
    onClick("cmdForward", [this] { model_->pressForward(); });
    onClick("cmdBack", [this] { model_->pressBack(); });
    onClick("cmdShousuLeft", [this] { model_->pressPointLeft(); });
    onClick("cmdShousuRight", [this] { model_->pressPointRight(); });
    connect(layout_.button("cmdHelp"), &QPushButton::clicked, this, [this] { showHelpTopic(); });
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);

    // The paper sees every key before its controls.
    setFocusPolicy(Qt::StrongFocus);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

    setCancelControl(layout_.button("cmdCancel"));
    bindModel(*model_, [] {});
}

void ColumnPaperScreen::loadPictures() {
    const QString appPath = QString::fromStdString(context_.state.AppPath);
    ShowArrowPictures(layout_, appPath, kCursorArrows);
    ShowArrowPictures(layout_, appPath, kPointArrows);
    const QPixmap marker = LoadPicture(appPath, Picture::FieldMarker, QSize(px(240), px(240)));
    for (QLabel* image : markers_) image->setPixmap(marker);
}

void ColumnPaperScreen::pixelRatioChanged() {
    ScreenView::pixelRatioChanged();
    loadPictures();
}

QLabel* ColumnPaperScreen::addLabel(const std::string& name, ControlKind kind, int left, int top, int width,
                                    int height, int fontSize, Qt::Alignment align) {
    names_.push_back(name);
    const char* stored = names_.back().c_str();
    layout_.build({ControlSpec{stored, kind, "", left, top, width, height, fontSize, true, align}});
    return layout_.label(stored);
}

void ColumnPaperScreen::buildSheet() {
    // The lines first, so the cells and marks stand over them.
    layout_.build({
        {"Line1", K::Frame, "", 120, 2040 - kLineThickness / 2, 3960, kLineThickness, 0},
        {"Line_waku1", K::Frame, "", 120, 0, 5880, kLineThickness, 0},
        {"Line_waku2", K::Frame, "", 120, 0, 5880, kLineThickness, 0},
        {"Line_waku3", K::Frame, "", 120, 0, kLineThickness, 600, 0},
        {"Line_waku4", K::Frame, "", 5970, 0, kLineThickness, 600, 0},
        {"Line_shita", K::Frame, "", 120, 0, 3960, kLineThickness, 0},
    });
    layout_.frame("Line1")->setStyleSheet(QStringLiteral("background: #1b1b1b;"));
    layout_.frame("Line_shita")->setStyleSheet(QStringLiteral("background: #1b1b1b;"));
    for (const char* side : {"Line_waku1", "Line_waku2", "Line_waku3", "Line_waku4"})
        layout_.frame(side)->setStyleSheet(QStringLiteral("background: #e00000;"));

    const char* const operandNames[3] = {"lblmondai1", "lblmondai2", "Lblmondai3"};
    const char* const operandPointNames[3] = {"lbl_shou1", "lbl_shou2", "Lbl_shou3"};
    for (int r = 0; r < 3; ++r) {
        const auto row = static_cast<std::size_t>(r);
        const int cells = r == 0 ? kPaperOperandColumns : kPaperOperandColumns + kPaperTrailingZeroCells;
        for (int c = 0; c < cells; ++c) {
            // Trailing-zero cells 6..9 stand where the answer row's extension cells 8..11 do.
            const int left = ColumnLeft(c < kPaperOperandColumns ? c : c + 2);
            QLabel* cell = addLabel(operandNames[r] + std::to_string(c), K::Label, left, OperandTop(r), kCellWidth,
                                    kCellHeight, 16, kCentre);
            cell->setStyleSheet(QString::fromLatin1(kOperandCell));
            operands_[row][static_cast<std::size_t>(c)] = cell;
        }
    }
    for (int k = 0; k < 2; ++k)
        operators_[static_cast<std::size_t>(k)] = addLabel("lblkigou" + std::to_string(k), K::Label, 720,
                                                           OperandTop(k + 1), kCellWidth, kCellHeight, 16, kCentre);

    const char* const workNames[kPaperWorkRows] = {"lblwk1", "lblwk2", "lblwk3", "Lblwk4"};
    for (int r = 1; r <= kPaperWorkRows; ++r) {
        for (int c = 0; c < kPaperWorkColumns; ++c) {
            QLabel* cell = addLabel(workNames[r - 1] + std::to_string(c), K::Label, ColumnLeft(c), WorkTop(r),
                                    kCellWidth, kCellHeight, 16, kCentre);
            cell->setStyleSheet(QString::fromLatin1(kGridCell));
            work_[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)] = cell;
            cellClicks_[cell] = [this, r, c] { model_->clickWorkCell(r, c); };
        }
    }
    for (int c = 0; c < kPaperAnswerCells; ++c) {
        QLabel* cell = addLabel("lblkotae" + std::to_string(c), K::Label, ColumnLeft(c), WorkTop(1), kCellWidth,
                                kCellHeight, 16, kCentre);
        cell->setStyleSheet(QString::fromLatin1(kGridCell));
        answer_[static_cast<std::size_t>(c)] = cell;
        cellClicks_[cell] = [this, c] { model_->clickAnswerCell(c); };
    }

    // The point marks sit over the right edge of their column, so a click
    // there still reaches the cell below.
    constexpr Qt::Alignment kDot = Qt::AlignRight | Qt::AlignBottom;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < kPaperOperandColumns; ++k)
            operandPoints_[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] =
                addLabel(operandPointNames[r] + std::to_string(k), K::Label, PointLeft(k), OperandTop(r) + 120,
                         kPointWidth, 375, 16, kDot);
    for (int k = 0; k < 8; ++k) {
        answerPoints_[static_cast<std::size_t>(k)] =
            addLabel("lbl_shou4" + std::to_string(k), K::Label, PointLeft(k), WorkTop(1) + 60, kPointWidth, 435, 16, kDot);
        markers_[static_cast<std::size_t>(k)] = addLabel("imgShousu" + std::to_string(k), K::Picture,
                                                         3720 - kColumnStep * k, WorkTop(2), 480, 300, 0,
                                                         Qt::AlignRight | Qt::AlignTop);
        markers_[static_cast<std::size_t>(k)]->setAccessibleName(QStringLiteral("小数点の位置"));
    }
    for (auto& row : operandPoints_)
        for (QLabel* mark : row) mark->setStyleSheet(QString::fromLatin1(kPointMark));
    for (QLabel* mark : answerPoints_) mark->setStyleSheet(QString::fromLatin1(kPointMark));
    for (auto& row : operandPoints_)
        for (QLabel* mark : row) mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QLabel* mark : answerPoints_) mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QLabel* image : markers_) image->setAttribute(Qt::WA_TransparentForMouseEvents);
}

template <class F>
void ColumnPaperScreen::onClick(const char* button, F&& event) {
    connect(layout_.button(button), &QPushButton::clicked, this, [this, event] { run(event); });
}

void ColumnPaperScreen::activated() {
    setFocus();
    run([this] { model_->activate(); });
}

bool ColumnPaperScreen::requestClose() {
    run([this] { model_->closeWindow(); });
    return true;
}

// The answer cells, their point marks, the markers, the red frame and the
// line above the answer move to row n.
void ColumnPaperScreen::placeAnswerRow(int row) {
    const int top = WorkTop(row);
    for (int c = 0; c < kPaperAnswerCells; ++c)
        layout_.place(answer_[static_cast<std::size_t>(c)], ColumnLeft(c), top, kCellWidth, kCellHeight);
    for (int k = 0; k < 8; ++k) {
        layout_.place(answerPoints_[static_cast<std::size_t>(k)], PointLeft(k), top + 60, kPointWidth, 435);
        layout_.place(markers_[static_cast<std::size_t>(k)], 3720 - kColumnStep * k, top + kColumnStep, 480, 300);
    }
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
    if (cell == highlighted_) return;
    if (highlighted_) highlighted_->setStyleSheet(QString::fromLatin1(kGridCell));
    highlighted_ = cell;
    if (cell) cell->setStyleSheet(QString::fromLatin1(answerCell ? kAnswerCursor : kWorkCursor));
}

void ColumnPaperScreen::apply() {
    const ColumnPaperView& v = model_->view();
    if (placedAnswerRow_ != v.answerRow) {
        placedAnswerRow_ = v.answerRow;
        placeAnswerRow(v.answerRow);
    }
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
        answerPoints_[k]->setVisible(!v.answerPoints[k].empty());
        markers_[k]->setVisible(v.markers[k]);
    }
    for (const char* line : {"Line1", "Line_shita", "Line_waku1", "Line_waku2", "Line_waku3", "Line_waku4"})
        layout_.widget(line)->setVisible(v.linesVisible);

    const auto column = static_cast<std::size_t>(v.cursorColumn);
    if (v.cursorInAnswerRow) highlight(answer_[column], true);
    else highlight(work_[static_cast<std::size_t>(v.cursorRow - 1)][std::min<std::size_t>(column, 7)], false);

    show(layout_.label("lblinput"), v.prompt);
    QPushButton* mode = layout_.button("cmdinput_shurui");
    mode->setText(QString::fromStdString(v.modeCaption));
    ApplyFlags(mode, v.mode);
    for (int d = 0; d <= 9; ++d) ApplyFlags(layout_.widget(("cmdNum" + std::to_string(d)).c_str()), v.digits);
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

bool ColumnPaperScreen::typed(const QString& text) {
    if (text.size() != 1 || text[0].unicode() >= 128) return false;
    const char c = static_cast<char>(text[0].unicode());
    bool taken = false;
    run([this, c, &taken] { taken = model_->typeCharacter(c); });
    return taken;
}

bool ColumnPaperScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The cursor keys move the cursor, not the focus between buttons.
        if (PressArrowForKey(layout_, key->key()) || typed(key->text())) return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto found = cellClicks_.find(watched);
        if (found != cellClicks_.end()) {
            run(found->second);
            return true;
        }
    }
    return ScreenView::eventFilter(watched, event);
}

void ColumnPaperScreen::keyPressEvent(QKeyEvent* event) {
    if (PressArrowForKey(layout_, event->key()) || typed(event->text())) return;
    ScreenView::keyPressEvent(event);
}

}  // namespace tolvan
