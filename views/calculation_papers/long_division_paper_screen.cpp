#include "views/calculation_papers/long_division_paper_screen.h"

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
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The sheet's geometry in twips: cells 255 x 375, column c at
// x = 4200 - 360 c, work row r at y = 1920 + 360 (r - 2).
constexpr int kCellWidth = 255;
constexpr int kCellHeight = 375;
constexpr int kQuotientTop = 1080;
constexpr int kDividendTop = 1560;
constexpr int CellLeft(int column) { return 4200 - 360 * column; }
constexpr int RowTop(int row) { return row == 1 ? kQuotientTop : 1920 + 360 * (row - 2); }
// A point mark in the gap after column `mark`, as wide as its "." (it
// reaches a little over the cells on each side).
constexpr int PointLeft(int mark) { return 4410 - 360 * mark; }
constexpr int kPointWidth = 180;
constexpr int kSheetFont = 16;

// The controls beside the sheet. The digit keys: 7 8 9 / 4 5 6 / 1 2 3 /
// 0 ･ 消す in columns 7560, 8220, 8880.
const LayoutTable kLayout = {
    {"lblTitle", K::Label, "割り算の計算用紙", 120, 60, 3480, 480, 16, true},
    {"lbl_setsumei", K::Label, "", 3720, 60, 5280, 420, 11},
    {"lblmondaititle", K::Label, "問題", 120, 600, 720, 420, 12, true},
    {"lblmondai", K::Label, "", 840, 600, 3720, 420, 14},
    {"cmdHelp", K::Button, "?", 9120, 60, 480, 420, 12, true},
    {"lblamarititle", K::Label, "あまり", 5280, 720, 1200, 345, 11},
    {"lblamari1", K::Label, "･･･", 4620, 1080, 600, 375, 14, false, kCentre},
    {"lblamari", K::Label, "", 5280, 1080, 2055, 375, kSheetFont, true},
    {"lblmondai2", K::Label, "", 0, 1560, 1455, 375, kSheetFont, false, kRight},
    {"lblkakko", K::Label, ")", 1440, 1500, 255, 480, 20, false, kCentre},
    {"Cmdshousuu_chousei", K::Button, "小数点位置の調整", 5160, 1680, 2295, 495, 11},
    {"Cmdatozero_chousei", K::Button, "後ろゼロの削除", 5160, 1680, 2295, 495, 11},
    // Wide enough for the whole hint with its arrow, centred under the button.
    {"Lbl_Chousei", K::Label, "このボタンを押してください  ↑", 4740, 2220, 3150, 375, 10, false, kCentre},
    {"cmdUp", K::PictureButton, kArrowUpName, 8220, 1080, 600, 480, 11},
    {"cmdForward", K::PictureButton, kArrowLeftName, 7560, 1620, 600, 480, 11},
    {"cmdBack", K::PictureButton, kArrowRightName, 8880, 1620, 600, 480, 11},
    {"cmdDown", K::PictureButton, kArrowDownName, 8220, 2160, 600, 480, 11},
    {"cmdnum7", K::Button, "7", 7560, 2820, 600, 540, 16, true},
    {"cmdnum8", K::Button, "8", 8220, 2820, 600, 540, 16, true},
    {"cmdnum9", K::Button, "9", 8880, 2820, 600, 540, 16, true},
    {"cmdnum4", K::Button, "4", 7560, 3420, 600, 540, 16, true},
    {"cmdnum5", K::Button, "5", 8220, 3420, 600, 540, 16, true},
    {"cmdnum6", K::Button, "6", 8880, 3420, 600, 540, 16, true},
    {"cmdnum1", K::Button, "1", 7560, 4020, 600, 540, 16, true},
    {"cmdnum2", K::Button, "2", 8220, 4020, 600, 540, 16, true},
    {"cmdnum3", K::Button, "3", 8880, 4020, 600, 540, 16, true},
    {"cmdnum0", K::Button, "0", 7560, 4620, 600, 540, 16, true},
    {"cmdpoint", K::Button, "･", 8220, 4620, 600, 540, 16, true},
    {"cmnpartclear", K::Button, "消す", 8880, 4620, 600, 540, 11},
    {"cmdclear", K::Button, "全て消す", 7560, 5280, 1920, 480, 11},
    {"Cmdcopy", K::Button, "答えをコピー", 7560, 5880, 1920, 540, 12, true},
    {"cmdCancel", K::Button, "元の画面に戻る", 7560, 6540, 1920, 540, 11},
    {"lblsetsumei1", K::Label, "答えとあまりは黒い枠の中に、位を考えて入れよう", 120, 6240, 7200, 375, 11},
    {"lblsetsumei2", K::Label, "    を、正しい位に動かしてから数字を入れよう", 120, 6660, 7200, 375, 11},
    {"Label1", K::Label, "", 150, 6705, 285, 285, 0},
};

// Work row r goes by the name its control array has always had.
const char* WorkRowName(int row) {
    static const char* const names[] = {"lblwk1", "lblwk2", "lblwk3", "Lblwk4", "lblwk5",  "lblwk6",
                                        "lblwk7", "lblwk8", "lblwk9", "lblwk10", "lblwk11", "Lblwk12"};
    return names[row - 2];
}

const QString kCellStyle = QStringLiteral("QLabel { background: transparent; border: 1px dotted #b8c4d2; color: %1; }");
const QString kCursorStyle =
    QStringLiteral("QLabel { background: %2; border: 2px solid #ff8c1a; color: %1; }");
const QColor kPaper(0xf4, 0xf8, 0xfc);


}  // namespace

QString LongDivisionPaperScreen::cellName(int row, int column) {
    return QString::fromLatin1(row == 1 ? "lblkotae" : WorkRowName(row)) + QString::number(column);
}

LongDivisionPaperScreen::LongDivisionPaperScreen(ScreenContext& context)
    : ScreenView(context, "LongDivisionPaperScreen"),
      model_(std::make_unique<LongDivisionPaperModel>(context.state, context.services)) {
    setBackground(kPaper);
    setHelpContext(kLongDivisionHelpContext);
    setFocusPolicy(Qt::StrongFocus);
    layout_.build(kLayout);
    buildSheet();

    layout_.label("lblTitle")->setStyleSheet(QStringLiteral("color: #1c5fa8;"));
    layout_.label("lblmondai")->setStyleSheet(QStringLiteral("color: #202020;"));
    layout_.label("Lbl_Chousei")->setStyleSheet(QStringLiteral("color: #c00000;"));
    layout_.label("Label1")->setStyleSheet(QStringLiteral("background: white; border: 1px solid #404040;"));
    remainder_ = layout_.label("lblamari");
    remainder_->installEventFilter(this);
    divisor_ = layout_.label("lblmondai2");
    for (const char* name : {"Cmdshousuu_chousei", "Cmdatozero_chousei"})
        layout_.button(name)->setStyleSheet(QStringLiteral("QPushButton { color: #1c3f94; }"));

    for (const ArrowPicture& arrow : kCursorArrows) {
        QPushButton* button = layout_.button(arrow.button);
        button->setIconSize(QSize(button->width() - 10, button->height() - 8));
    }
    loadPictures();

    for (int d = 0; d <= 9; ++d) {
        const QByteArray name = "cmdnum" + QByteArray::number(d);
        connect(layout_.button(name.constData()), &QPushButton::clicked, this,
                [this, d] { run([this, d] { model_->pressDigit(d); }); });
    }
    onClick("cmdpoint", [this] { model_->pressPoint(); });
    onClick("cmnpartclear", [this] { model_->pressClearOne(); });
    onClick("cmdclear", [this] { model_->pressClearAll(); });
    onClick("Cmdcopy", [this] { model_->pressCopy(); });
    onClick("cmdCancel", [this] { model_->pressCancel(); });
    onClick("Cmdshousuu_chousei", [this] { model_->pressDecimalAdjust(); });
    onClick("Cmdatozero_chousei", [this] { model_->pressZeroAdjust(); });
    onClick("cmdUp", [this] { model_->pressUp(); });
    onClick("cmdDown", [this] { model_->pressDown(); });
    onClick("cmdForward", [this] { model_->pressForward(); });
    onClick("cmdBack", [this] { model_->pressBack(); });
    connect(layout_.button("cmdHelp"), &QPushButton::clicked, this, [this] { showHelpTopic(); });

    // The paper sees the cursor keys before its buttons, which would move
    // the focus with them.
    for (QPushButton* button : findChildren<QPushButton*>()) button->installEventFilter(this);

    setCancelControl(layout_.button("cmdCancel"));
    bindModel(*model_, [] {});
}

void LongDivisionPaperScreen::loadPictures() {
    const QString appPath = QString::fromStdString(context_.state.AppPath);
    ShowArrowPictures(layout_, appPath, kCursorArrows);
}

void LongDivisionPaperScreen::pixelRatioChanged() {
    ScreenView::pixelRatioChanged();
    loadPictures();
}

template <class F>
void LongDivisionPaperScreen::onClick(const char* button, F&& event) {
    connect(layout_.button(button), &QPushButton::clicked, this, [this, event] { run(event); });
}

QLabel* LongDivisionPaperScreen::makeCell(const QString& name, int left, int top, int width, int height,
                                          int fontSize) {
    auto* cell = new QLabel(this);
    cell->setObjectName(name);
    cell->setAlignment(Qt::AlignCenter);
    cell->setFont(context_.scale.screenFont(fontSize, true));
    layout_.place(cell, left, top, width, height);
    return cell;
}

QFrame* LongDivisionPaperScreen::makeLine(const QString& name, int left, int top, int width, int height,
                                          const char* colour) {
    auto* line = new QFrame(this);
    line->setObjectName(name);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(QLatin1String(colour)));
    layout_.place(line, left, top, width, height);
    line->setMinimumSize(1, 1);
    return line;
}

void LongDivisionPaperScreen::buildSheet() {
    // The black frame round the quotient row and the blue bar over the dividend.
    makeLine(QStringLiteral("Line8"), 1680, 1065, 2880, 15, "#000000");
    makeLine(QStringLiteral("Line9"), 1680, 1440, 2880, 15, "#000000");
    makeLine(QStringLiteral("Line15"), 1680, 1065, 15, 390, "#000000");
    makeLine(QStringLiteral("Line17"), 4545, 1065, 15, 390, "#000000");
    makeLine(QStringLiteral("Line1"), 1440, 1545, 3240, 30, "#1c4fd0");
    for (int k = 0; k < kSubtractionLines; ++k)
        lines_[static_cast<std::size_t>(k)] =
            makeLine(QStringLiteral("Line%1").arg(k + 2), 1560, 2265 + 720 * k, 3120, 30, "#1c4fd0");

    for (int row = 1; row <= kPaperRows; ++row) {
        for (int column = 0; column < kPaperColumns; ++column) {
            QLabel* cell = makeCell(cellName(row, column), CellLeft(column), RowTop(row), kCellWidth, kCellHeight,
                                    kSheetFont);
            cell->installEventFilter(this);
            cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = cell;
        }
    }
    for (int k = 0; k < kPaperColumns; ++k) {
        const auto i = static_cast<std::size_t>(k);
        dividend_[i] = makeCell(QStringLiteral("lblmondai1%1").arg(k), CellLeft(kPaperColumns - 1 - k), kDividendTop,
                                kCellWidth, kCellHeight, kSheetFont);
        dividend_[i]->setStyleSheet(QStringLiteral("color: #202020;"));
        quotientPoints_[i] = makeCell(QStringLiteral("lbl_shousu1%1").arg(k), PointLeft(k), kQuotientTop + 120,
                                      kPointWidth, 255, kSheetFont);
        quotientPoints_[i]->setStyleSheet(QStringLiteral("color: #d00000;"));
        quotientPoints_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        dividendPoints_[i] = makeCell(QStringLiteral("lbl_shousu2%1").arg(k), PointLeft(k), kDividendTop + 120,
                                      kPointWidth, 255, kSheetFont);
        dividendPoints_[i]->setText(QStringLiteral("."));
        dividendPoints_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    }
    // The point marks sit over the cells' edges; a click there is the cell's.
    for (auto* marks : {&quotientPoints_, &dividendPoints_}) {
        for (QLabel* mark : *marks) {
            mark->raise();
            mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
}

void LongDivisionPaperScreen::activated() {
    run([this] { model_->activate(); });
    setFocus();
}

void LongDivisionPaperScreen::apply() {
    const LongDivisionPaperView& v = model_->view();
    layout_.label("lbl_setsumei")->setText(QString::fromStdString(v.explanation));
    layout_.label("lblmondai")->setText(QString::fromStdString(v.question));

    const QString window = kPaper.name();
    for (int row = 1; row <= kPaperRows; ++row) {
        const char* colour = row == 1 ? "#d00000" : "#202020";
        for (int column = 0; column < kPaperColumns; ++column) {
            QLabel* cell = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            cell->setText(QString::fromStdString(v.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]));
            const bool cursor = v.cursorRow == row && v.cursorColumn == column;
            const QString shade = v.cursorShade == CursorShade::White ? QStringLiteral("white") : window;
            const QString style = cursor ? kCursorStyle.arg(QLatin1String(colour), shade)
                                         : kCellStyle.arg(QLatin1String(colour));
            if (cell->styleSheet() != style) cell->setStyleSheet(style);
        }
    }
    for (int k = 0; k < kPaperColumns; ++k) {
        const auto i = static_cast<std::size_t>(k);
        quotientPoints_[i]->setText(v.quotientPoint[i] ? QStringLiteral(".") : QString());
        quotientPoints_[i]->setVisible(v.quotientPoint[i]);
        dividend_[i]->setText(QString::fromStdString(v.dividend[i]));
        dividendPoints_[i]->setVisible(v.dividendPoint[i]);
    }
    for (int k = 0; k < kSubtractionLines; ++k) lines_[static_cast<std::size_t>(k)]->setVisible(v.lines[static_cast<std::size_t>(k)]);
    divisor_->setText(QString::fromStdString(v.divisor));

    remainder_->setText(QString::fromStdString(v.remainder));
    const bool inBox = v.cursorColumn == kRemainderBox;
    const QString boxStyle = QStringLiteral("QLabel { background: %1; color: #d00000; border: %2; padding-left: 4px; }")
                                 .arg(inBox ? window : QStringLiteral("transparent"),
                                      inBox ? QStringLiteral("2px solid #ff8c1a") : QStringLiteral("2px solid #000000"));
    if (remainder_->styleSheet() != boxStyle) remainder_->setStyleSheet(boxStyle);
    remainder_->setVisible(v.remainderShown);
    layout_.widget("lblamari1")->setVisible(v.remainderShown);
    layout_.widget("lblamarititle")->setVisible(v.remainderShown);

    ApplyFlags(layout_.widget("cmdUp"), v.up);
    ApplyFlags(layout_.widget("cmdDown"), v.down);
    ApplyFlags(layout_.widget("cmdForward"), v.forward);
    ApplyFlags(layout_.widget("cmdBack"), v.back);
    ApplyFlags(layout_.widget("cmdpoint"), v.point);
    ApplyFlags(layout_.widget("cmdclear"), v.clearAll);
    ApplyFlags(layout_.widget("Cmdcopy"), v.copy);
    ApplyFlags(layout_.widget("Cmdshousuu_chousei"), v.decimalAdjust);
    ApplyFlags(layout_.widget("Cmdatozero_chousei"), v.zeroAdjust);
    layout_.widget("Lbl_Chousei")->setVisible(v.adjustHint);
}

void LongDivisionPaperScreen::keyPressEvent(QKeyEvent* event) {
    if (PressArrowForKey(layout_, event->key())) return;
    const QString text = event->text();
    if (text.size() == 1 && text[0].unicode() < 128) {
        const char c = static_cast<char>(text[0].unicode());
        run([this, c] { model_->typeCharacter(c); });
        return;
    }
    ScreenView::keyPressEvent(event);
}

bool LongDivisionPaperScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // The paper sees every key before its controls.
        auto* key = static_cast<QKeyEvent*>(event);
        // The cursor keys move the cursor, not the focus between buttons.
        if (PressArrowForKey(layout_, key->key())) return true;
        const QString text = key->text();
        // The model takes the paper's keys; any other key is the focused
        // control's.
        if (text.size() == 1 && text[0].unicode() < 128) {
            const char c = static_cast<char>(text[0].unicode());
            bool taken = false;
            run([this, c, &taken] { taken = model_->typeCharacter(c); });
            if (taken) return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == remainder_) {
            run([this] { model_->clickRemainderBox(); });
            return true;
        }
        for (int row = 1; row <= kPaperRows; ++row) {
            for (int column = 0; column < kPaperColumns; ++column) {
                if (watched != cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]) continue;
                run([this, row, column] {
                    if (row == 1) model_->clickQuotientCell(column);
                    else model_->clickWorkCell(row, column);
                });
                return true;
            }
        }
    }
    return ScreenView::eventFilter(watched, event);
}

}  // namespace tolvan
