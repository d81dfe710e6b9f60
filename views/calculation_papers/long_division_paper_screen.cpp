/*
 * Builds the long-division paper's window from a table of controls placed in twips, then copies
 * the paper model's view onto it. The constructor builds the layout from Layout(), styles the
 * frame and lines, gathers the cells, dividend digits, point marks and subtraction lines into
 * arrays, and sends cell clicks and buttons to the model before attach() and start(). apply()
 * reads the model's view on each call and writes its texts, cursor, point marks, lines, remainder
 * box and button flags onto those arrays. Cells and the remainder box are restyled only when their
 * style string changes.
 */
#include "views/calculation_papers/long_division_paper_screen.h"

#include <QLabel>
#include <QPushButton>

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kPointAlign = Qt::AlignHCenter | Qt::AlignBottom;

// The sheet's geometry in twips: cells 255 x 375, column c at
// x = 4200 - 360 c, work row r at y = 1920 + 360 (r - 2).
constexpr int kCellWidth = 255;
// Row 1, the quotient, has its top at kQuotientTop. The dividend is not a numbered row and sits at
// kDividendTop, between the quotient and work row 2.
constexpr int kCellHeight = 375;
constexpr int kQuotientTop = 1080;
constexpr int kDividendTop = 1560;
// Column 0 is the rightmost. For example, column 0 is at 4200 and column 7 at 4200 - 2520 = 1680,
// which is where the quotient frame Line8 starts.
constexpr int CellLeft(int column) { return 4200 - 360 * column; }
// Row 1 is the quotient row. Work rows start at row 2: RowTop(2) = 1920 and RowTop(13) = 1920 +
// 360 * 11 = 5880.
constexpr int RowTop(int row) { return row == 1 ? kQuotientTop : 1920 + 360 * (row - 2); }
// A point mark in the gap after column `mark`, as wide as its "." (it
// reaches a little over the cells on each side).
constexpr int PointLeft(int mark) { return 4410 - 360 * mark; }
constexpr int kPointWidth = 180;
constexpr int kSheetFont = 16;

// An empty, centred cell of the sheet's fixed size and font. Only its position varies.
constexpr ControlSpec Cell(int left, int top) {
    return {nullptr, K::Label, "", left, top, kCellWidth, kCellHeight, kSheetFont, true, kCentre};
}
// The point mark after column `mark` of the row at `top`.
constexpr ControlSpec PointMark(int mark, int top, const char* caption) {
    // The mark is dropped by 120 and is 255 high, so its bottom (120 + 255 = 375) lines up with
    // the bottom of the cells in that row. Its "." is aligned to that bottom edge.
    return {nullptr, K::Label, caption, PointLeft(mark), top + 120, kPointWidth, 255, kSheetFont, true, kPointAlign};
}

// The row of cells r goes by the name its control array has always had:
// the quotient row's cells are lblkotae0..7.
const char* RowName(int row) {
    // There are thirteen names, one for each row from 1 to 13, and their capitals are used as they
    // stand.
    static const char* const names[] = {"lblkotae", "lblwk1", "lblwk2", "lblwk3",  "Lblwk4",  "lblwk5",  "lblwk6",
                                        "lblwk7",   "lblwk8", "lblwk9", "lblwk10", "lblwk11", "Lblwk12"};
    // The row must be 1 to 13. Row 1 maps to names[0], and any row outside that range indexes past
    // the table.
    return names[row - 1];
}

// The controls beside the sheet, then the sheet. The digit keys: 7 8 9 /
// 4 5 6 / 1 2 3 / 0 ･ 消す in columns 7560, 8220, 8880.
LayoutRows Layout() {
    // Cmdshousuu_chousei and Cmdatozero_chousei share one rectangle, so which of them is seen
    // rests on the flags apply() gives them.
    LayoutRows rows = {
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
    };
    // The keypad's rows are at 2820 to 4620. The bottom row at 4620 is shared with cmdpoint and
    // cmnpartclear, which are added next.
    AddDigitKeys(rows, "cmdnum", {7560, 8220, 8880}, {2820, 3420, 4020, 4620}, 600, 540, 16);
    rows.add({
        {"cmdpoint", K::Button, "･", 8220, 4620, 600, 540, 16, true},
        {"cmnpartclear", K::Button, "消す", 8880, 4620, 600, 540, 11},
        {"cmdclear", K::Button, "全て消す", 7560, 5280, 1920, 480, 11},
        {"Cmdcopy", K::Button, "答えをコピー", 7560, 5880, 1920, 540, 12, true},
        {"cmdCancel", K::Button, "元の画面に戻る", 7560, 6540, 1920, 540, 11},
        {"lblsetsumei1", K::Label, "答えとあまりは黒い枠の中に、位を考えて入れよう", 120, 6240, 7200, 375, 11},
        {"lblsetsumei2", K::Label, "    を、正しい位に動かしてから数字を入れよう", 120, 6660, 7200, 375, 11},
        {"Label1", K::Label, "", 150, 6705, 285, 285, 0},

        // The black frame round the quotient row and the blue bar over the dividend.
        {"Line8", K::Frame, "", 1680, 1065, 2880, 15, 0},
        {"Line9", K::Frame, "", 1680, 1440, 2880, 15, 0},
        {"Line15", K::Frame, "", 1680, 1065, 15, 390, 0},
        {"Line17", K::Frame, "", 4545, 1065, 15, 390, 0},
        {"Line1", K::Frame, "", 1440, 1545, 3240, 30, 0},
    });
    // The lines under rows 2, 4, ... 12.
    rows.generate("Line", {2, 3, 4, 5, 6, 7}, [](int n) {
        // Line n lies just above the top of row 2n - 1. For example, Line2 is at 2265, under row 2
        // (top 1920) and above row 3 (top 2280). Line7 is at 5865, above row 13 (top 5880).
        return ControlSpec{nullptr, K::Frame, "", 1560, 2265 + 720 * (n - 2), 3120, 30, 0};
    });
    // Each sheet row becomes one generated row of kPaperColumns cells, named by RowName plus the
    // column number.
    for (int row = 1; row <= kPaperRows; ++row)
        rows.generate(RowName(row), kPaperColumns, [row](int column) { return Cell(CellLeft(column), RowTop(row)); });
    // The dividend starts on the left; each of its cells is followed by the
    // point marks after column k of the quotient and of the dividend.
    for (int k = 0; k < kPaperColumns; ++k) {
        // Each call with {k} makes a single control numbered k, so the dividend and its two point
        // marks are made interleaved, one column at a time. Dividend digit k sits in column
        // kPaperColumns - 1 - k: k = 0 is in the leftmost column, 1680 with eight columns.
        rows.generate("lblmondai1", {k}, [](int j) { return Cell(CellLeft(kPaperColumns - 1 - j), kDividendTop); });
        // The quotient's marks start with no caption; apply() sets "." only where the view has a
        // point.
        rows.generate("lbl_shousu1", {k}, [](int mark) { return PointMark(mark, kQuotientTop, ""); });
        rows.generate("lbl_shousu2", {k}, [](int mark) { return PointMark(mark, kDividendTop, "."); });
    }
    return rows;
}

// %1 is the text colour. In kCursorStyle, %2 is the background behind the cursor's cell.
const QString kCellStyle = QStringLiteral("QLabel { background: transparent; border: 1px dotted #b8c4d2; color: %1; }");
const QString kCursorStyle =
    QStringLiteral("QLabel { background: %2; border: 2px solid #ff8c1a; color: %1; }");
const QColor kPaper(0xf4, 0xf8, 0xfc);

// The minimum size keeps a line thinner than a pixel, such as a 15-twip frame edge, from being
// resized to nothing.
void StyleLine(QWidget* line, const char* colour) {
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(QLatin1String(colour)));
    line->setMinimumSize(1, 1);
}

}  // namespace

// For example, (1, 3) gives "lblkotae3", and (5, 0) gives "Lblwk40", because row r takes the name
// of work row r - 1.
QString LongDivisionPaperScreen::cellName(int row, int column) {
    return QString::fromLatin1(RowName(row)) + QString::number(column);
}

LongDivisionPaperScreen::LongDivisionPaperScreen(ScreenContext& context)
    : ScreenViewOf(context, "LongDivisionPaperScreen",
                   std::make_unique<LongDivisionPaperModel>(context.state, context.services)) {
    setBackground(kPaper);
    setHelpContext(kLongDivisionHelpContext);
    // Every lookup below goes by control name, so the layout must be built first.
    layout_.build(Layout());

    layout_.label("lblTitle")->setStyleSheet(QStringLiteral("color: #1c5fa8;"));
    layout_.label("lblmondai")->setStyleSheet(QStringLiteral("color: #202020;"));
    layout_.label("Lbl_Chousei")->setStyleSheet(QStringLiteral("color: #c00000;"));
    layout_.label("Label1")->setStyleSheet(QStringLiteral("background: white; border: 1px solid #404040;"));
    remainder_ = layout_.label("lblamari");
    divisor_ = layout_.label("lblmondai2");
    for (const char* name : {"Cmdshousuu_chousei", "Cmdatozero_chousei"})
        layout_.button(name)->setStyleSheet(QStringLiteral("QPushButton { color: #1c3f94; }"));

    // The black frame round the quotient row, the blue bar over the dividend
    // and the lines under the work rows.
    for (const char* name : {"Line8", "Line9", "Line15", "Line17"}) StyleLine(layout_.widget(name), "#000000");
    StyleLine(layout_.widget("Line1"), "#1c4fd0");
    for (int k = 0; k < kSubtractionLines; ++k) {
        // The generated lines are numbered from 2, so lines_[0] is Line2.
        lines_[static_cast<std::size_t>(k)] = numbered("Line", k + 2);
        StyleLine(lines_[static_cast<std::size_t>(k)], "#1c4fd0");
    }
    for (int row = 1; row <= kPaperRows; ++row) {
        for (int column = 0; column < kPaperColumns; ++column) {
            QLabel* cell = numberedLabel(RowName(row), column);
            // cells_ is indexed by the row itself (1 to kPaperRows), so its row 0 is never filled.
            cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = cell;
            // The quotient row goes to its own model event; every other row passes its row number
            // along.
            onCellClick(cell, [this, row, column] {
                if (row == 1) model().clickQuotientCell(column);
                else model().clickWorkCell(row, column);
            });
        }
    }
    onCellClick(remainder_, [this] { model().clickRemainderBox(); });
    for (int k = 0; k < kPaperColumns; ++k) {
        const auto i = static_cast<std::size_t>(k);
        dividend_[i] = numberedLabel("lblmondai1", k);
        dividend_[i]->setStyleSheet(QStringLiteral("color: #202020;"));
        quotientPoints_[i] = numberedLabel("lbl_shousu1", k);
        quotientPoints_[i]->setStyleSheet(QStringLiteral("color: #d00000;"));
        dividendPoints_[i] = numberedLabel("lbl_shousu2", k);
    }
    // The point marks sit over the cells' edges; a click there is the cell's.
    for (auto* marks : {&quotientPoints_, &dividendPoints_}) {
        for (QLabel* mark : *marks) {
            mark->raise();
            mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }

    for (int d = 0; d <= 9; ++d) onClick(NumberedName("cmdnum", d).c_str(), [this, d] { model().pressDigit(d); });
    onClick("cmdpoint", &LongDivisionPaperModel::pressPoint);
    onClick("cmnpartclear", &LongDivisionPaperModel::pressClearOne);
    onClick("cmdclear", &LongDivisionPaperModel::pressClearAll);
    onClick("Cmdcopy", &LongDivisionPaperModel::pressCopy);
    onClick("Cmdshousuu_chousei", &LongDivisionPaperModel::pressDecimalAdjust);
    onClick("Cmdatozero_chousei", &LongDivisionPaperModel::pressZeroAdjust);
    // This must come after every control and cell handler above. attach() installs the event
    // filter only on the children that exist when it runs.
    attach(model(), {.arrowMargin = QSize(10, 8), .enterPressesButtons = true});
    start(ModelOpens::WhenBuilt);
}

void LongDivisionPaperScreen::apply() {
    const LongDivisionPaperView& v = model().view();
    layout_.label("lbl_setsumei")->setText(QString::fromStdString(v.explanation));
    layout_.label("lblmondai")->setText(QString::fromStdString(v.question));

    // The paper's own colour is used as the cursor's background unless the view asks for a white
    // one.
    const QString window = kPaper.name();
    for (int row = 1; row <= kPaperRows; ++row) {
        // Quotient digits are red; work rows are near-black.
        const char* colour = row == 1 ? "#d00000" : "#202020";
        for (int column = 0; column < kPaperColumns; ++column) {
            QLabel* cell = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            cell->setText(QString::fromStdString(v.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]));
            const bool cursor = v.cursorRow == row && v.cursorColumn == column;
            const QString shade = v.cursorShade == CursorShade::White ? QStringLiteral("white") : window;
            const QString style = cursor ? kCursorStyle.arg(QLatin1String(colour), shade)
                                         : kCellStyle.arg(QLatin1String(colour));
            // Comparing first keeps apply(), which runs after each model event, from restyling
            // every cell every time.
            if (cell->styleSheet() != style) cell->setStyleSheet(style);
        }
    }
    for (int k = 0; k < kPaperColumns; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The text and the visibility are both set from the same flag, so a hidden mark carries no
        // ".".
        quotientPoints_[i]->setText(v.quotientPoint[i] ? QStringLiteral(".") : QString());
        quotientPoints_[i]->setVisible(v.quotientPoint[i]);
        dividend_[i]->setText(QString::fromStdString(v.dividend[i]));
        // A dividend mark keeps the "." it was built with; only its visibility follows the view.
        dividendPoints_[i]->setVisible(v.dividendPoint[i]);
    }
    for (int k = 0; k < kSubtractionLines; ++k) lines_[static_cast<std::size_t>(k)]->setVisible(v.lines[static_cast<std::size_t>(k)]);
    divisor_->setText(QString::fromStdString(v.divisor));

    remainder_->setText(QString::fromStdString(v.remainder));
    // The cursor is in the remainder box when its column is kRemainderBox, whatever its row.
    const bool inBox = v.cursorColumn == kRemainderBox;
    // With the cursor in the box, the box gets the paper background and the orange cursor border.
    // Otherwise it is transparent with a black border. The text is always red.
    const QString boxStyle = QStringLiteral("QLabel { background: %1; color: #d00000; border: %2; padding-left: 4px; }")
                                 .arg(inBox ? window : QStringLiteral("transparent"),
                                      inBox ? QStringLiteral("2px solid #ff8c1a") : QStringLiteral("2px solid #000000"));
    if (remainder_->styleSheet() != boxStyle) remainder_->setStyleSheet(boxStyle);
    // The box, its "･･･" and its title show and hide together.
    remainder_->setVisible(v.remainderShown);
    layout_.widget("lblamari1")->setVisible(v.remainderShown);
    layout_.widget("lblamarititle")->setVisible(v.remainderShown);

    // Each button's state comes from its flags in the view.
    ApplyFlags(layout_.widget("cmdUp"), v.up);
    ApplyFlags(layout_.widget("cmdDown"), v.down);
    ApplyFlags(layout_.widget("cmdForward"), v.forward);
    ApplyFlags(layout_.widget("cmdBack"), v.back);
    ApplyFlags(layout_.widget("cmdpoint"), v.point);
    ApplyFlags(layout_.widget("cmdclear"), v.clearAll);
    ApplyFlags(layout_.widget("Cmdcopy"), v.copy);
    ApplyFlags(layout_.widget("Cmdshousuu_chousei"), v.decimalAdjust);
    ApplyFlags(layout_.widget("Cmdatozero_chousei"), v.zeroAdjust);
    // The hint under the adjustment buttons has its own flag, separate from the buttons' flags.
    layout_.widget("Lbl_Chousei")->setVisible(v.adjustHint);
}

}  // namespace tolvan
