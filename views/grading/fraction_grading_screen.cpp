#include "views/grading/fraction_grading_screen.h"

#include <QLabel>
#include <QPainter>

#include <vector>

namespace tolvan {

namespace {

using K = ControlKind;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

// Type sizes in the table: whole parts larger than the fractions beside them.
constexpr int kHeaderFont = 11;
constexpr int kNumberFont = 12;
constexpr int kWholeFont = 16;
constexpr int kFractionFont = 13;
constexpr int kOperatorFont = 14;
constexpr int kMarkFont = 20;

// A stacked number inside a row, in twips from the row's top: the whole
// part centred on the bar's height at the left, the numerator just above
// the bar and the denominator just below it, both centred on the bar.
constexpr int kWholeTop = 180, kWholeHeight = 480;
constexpr int kNumeratorTop = 45, kDigitsHeight = 345;
constexpr int kBarTop = 405, kBarHeight = 30;
constexpr int kDenominatorTop = 450;
constexpr int kBarInset = 60;     // the bar is this much shorter than its fraction on each side
constexpr int kWholeGap = 30;     // between a whole part and its fraction

struct StackPlace {
    const char* whole;
    const char* numerator;
    const char* bar;
    const char* denominator;
    int left, wholeWidth, fractionWidth;
};

// The question column (840 to 4560) holds three operands with an operator
// between each two, centred.
constexpr int kOperandWidth = 810, kOperandWholeWidth = 300;
constexpr int kOperatorWidth = 450;
constexpr int kQuestionLeft = 840 + (4560 - 840 - (3 * kOperandWidth + 2 * kOperatorWidth)) / 2;
constexpr int kOperandStep = kOperandWidth + kOperatorWidth;

// Operands 1..3, the correct answer (column 4560 to 5880) and the pupil's
// answer (column 5880 to 7560), each centred in its column.
const StackPlace kStacks[5] = {
    {"lblmondaisei1", "lblmondai1", "Linemondai1", "lblmondai0", kQuestionLeft, kOperandWholeWidth,
     kOperandWidth - kOperandWholeWidth},
    {"lblmondaisei2", "Lblmondai3", "linemondai2", "lblmondai2", kQuestionLeft + kOperandStep, kOperandWholeWidth,
     kOperandWidth - kOperandWholeWidth},
    {"lblmondaisei3", "Lblmondai5", "Linemondai3", "Lblmondai4", kQuestionLeft + 2 * kOperandStep,
     kOperandWholeWidth, kOperandWidth - kOperandWholeWidth},
    {"lblseikaisei", "Lblseikai1", "Lineseikai", "lblseikai0", 4680, 480, 600},
    {"lblkaitousei", "lblkaitou1", "linekaitou", "lblkaitou0", 6090, 600, 660},
};

const LayoutTable kHeader = {
    {"Label12", K::Label, "NO.", 375, 1335, 450, 330, kHeaderFont, true, kCentre},
    {"Label13", K::Label, "問題", 855, 1335, 3690, 330, kHeaderFont, true, kCentre},
    {"Label14", K::Label, "正しい答", 4575, 1335, 1290, 330, kHeaderFont, true, kCentre},
    {"Label15", K::Label, "きみの答", 5895, 1335, 1650, 330, kHeaderFont, true, kCentre},
    {"Label16", K::Label, "〇×", 7575, 1335, 1290, 330, kHeaderFont, true, kCentre},
};

// The controls of one row, named without their index and placed from the
// first row's top.
std::vector<ControlSpec> RowTemplate() {
    std::vector<ControlSpec> row = {
        {"lblNo", K::Label, "", 375, 15, 450, 810, kNumberFont, false, kCentre},
        {"Lblkigou", K::Label, "", kQuestionLeft + kOperandWidth, kWholeTop, kOperatorWidth, kWholeHeight,
         kOperatorFont, true, kCentre},
        {"Lblkigou2", K::Label, "", kQuestionLeft + kOperandStep + kOperandWidth, kWholeTop, kOperatorWidth,
         kWholeHeight, kOperatorFont, true, kCentre},
        {"lblsaiten", K::Label, "", 7575, 15, 1290, 810, kMarkFont, true, kCentre},
    };
    for (const StackPlace& s : kStacks) {
        const int fraction = s.left + s.wholeWidth;
        row.push_back({s.whole, K::Label, "", s.left, kWholeTop, s.wholeWidth - kWholeGap, kWholeHeight, kWholeFont,
                       true, Qt::AlignRight | Qt::AlignVCenter});
        row.push_back({s.numerator, K::Label, "", fraction, kNumeratorTop, s.fractionWidth, kDigitsHeight,
                       kFractionFont, false, Qt::AlignHCenter | Qt::AlignBottom});
        row.push_back({s.bar, K::Frame, "", fraction + kBarInset, kBarTop, s.fractionWidth - 2 * kBarInset,
                       kBarHeight, 0});
        row.push_back({s.denominator, K::Label, "", fraction, kDenominatorTop, s.fractionWidth, kDigitsHeight,
                       kFractionFont, false, Qt::AlignHCenter | Qt::AlignTop});
    }
    return row;
}

const QColor kLineColour(255, 255, 255);
const QColor kTableColour(0, 64, 160);    // darker than the screen, so white and light blue marks stand out
const QColor kHeaderColour(0, 40, 110);

// The table's frame and its column and row lines, painted under the labels.
class TableLines : public QWidget {
public:
    // Line positions in pixels from the table's top left corner.
    TableLines(QWidget* parent, std::vector<int> columns, std::vector<int> rows)
        : QWidget(parent), columns_(std::move(columns)), rows_(std::move(rows)) {
        setObjectName(QStringLiteral("tableLines"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int right = columns_.back(), bottom = rows_.back();
        p.fillRect(QRect(0, 0, right, rows_[1]), kHeaderColour);
        p.fillRect(QRect(0, rows_[1], right, bottom - rows_[1]), kTableColour);
        p.setPen(QPen(kLineColour, 1));
        for (int x : columns_) p.drawLine(x, 0, x, bottom);
        for (int y : rows_) p.drawLine(0, y, right, y);
    }

private:
    std::vector<int> columns_;
    std::vector<int> rows_;
};

void SetCaption(QLabel* label, const std::string& text) {
    const QString caption = QString::fromStdString(text);
    if (label->text() != caption) label->setText(caption);
}

}  // namespace

void FractionGradingScreen::showStacked(const StackedControls& c, const StackedNumber& n) {
    SetCaption(c.whole, n.whole);
    SetCaption(c.numerator, n.numerator);
    SetCaption(c.denominator, n.denominator);
    c.whole->setVisible(n.wholeShown);
    c.numerator->setVisible(n.fractionShown);
    c.bar->setVisible(n.fractionShown);
    c.denominator->setVisible(n.fractionShown);
}

FractionGradingScreen::FractionGradingScreen(ScreenContext& context, const FinishedSet& set)
    : GradingScreenBase(context, "FractionGradingScreen",
                        std::make_unique<FractionGradingModel>(context.state, context.services, set),
                        // The score icons and "点をつける" below the table.
                        {"Label6", 6060, 6030}) {
    buildTable();
    start(ModelOpens::WhenBuilt);
}

void FractionGradingScreen::buildTable() {
    std::vector<int> columns = {0};
    for (int x : kColumnEdges) columns.push_back(px(x) - px(kTableLeft));
    columns.push_back(px(kTableRight) - px(kTableLeft));
    std::vector<int> rows = {0, px(kHeaderBottom) - px(kTableTop)};
    for (int r = 1; r <= kFractionTableRows; ++r) rows.push_back(px(kHeaderBottom + r * kRowHeight) - px(kTableTop));
    auto* lines = new TableLines(this, std::move(columns), std::move(rows));
    // One pixel more than the table, for its right and bottom lines.
    lines->setGeometry(px(kTableLeft), px(kTableTop), px(kTableRight) - px(kTableLeft) + 1,
                       px(kTableBottom) - px(kTableTop) + 1);

    layout_.build(kHeader);
    for (const ControlSpec& header : kHeader)
        layout_.widget(header.name)->setStyleSheet(QStringLiteral("color: white;"));
    std::vector<ControlSpec> row = RowTemplate();
    for (ControlSpec& control : row) control.top += kHeaderBottom;
    LayoutRows table;
    table.repeat(kFractionTableRows, 0, kRowHeight, row);
    layout_.build(table);
    for (const ControlSpec& control : table.rows())
        layout_.widget(control.name)->setStyleSheet(control.kind == K::Frame ? QStringLiteral("background: white;")
                                                                             : QStringLiteral("color: white;"));
    for (int r = 0; r < kFractionTableRows; ++r) findRow(r);
}

void FractionGradingScreen::findRow(int r) {
    const std::string index = std::to_string(r);
    auto built = [&](const char* stem) { return layout_.widget((stem + index).c_str()); };
    auto label = [&](const char* stem) { return layout_.label((stem + index).c_str()); };
    RowControls& c = rows_[static_cast<std::size_t>(r)];
    c.number = label("lblNo");
    c.operators = {label("Lblkigou"), label("Lblkigou2")};
    c.mark = label("lblsaiten");
    for (std::size_t k = 0; k < c.stacks.size(); ++k) {
        const StackPlace& s = kStacks[k];
        c.stacks[k] = {label(s.whole), label(s.numerator), built(s.bar), label(s.denominator)};
    }
}

void FractionGradingScreen::applyQuestions() {
    const FractionGradingView& v = model().view();
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const FractionRow& row = v.rows[r];
        const RowControls& c = rows_[r];
        SetCaption(c.number, row.number);
        for (std::size_t k = 0; k < 3; ++k) showStacked(c.stacks[k], row.operands[k]);
        showStacked(c.stacks[3], row.correct);
        showStacked(c.stacks[4], row.answer);
        SetCaption(c.operators[0], row.operators[0]);
        SetCaption(c.operators[1], row.operators[1]);
        SetCaption(c.mark, row.mark);
        const QString colour = QStringLiteral("color: rgb(%1, %2, %3);")
                                   .arg(row.markColour.red)
                                   .arg(row.markColour.green)
                                   .arg(row.markColour.blue);
        if (c.mark->styleSheet() != colour) c.mark->setStyleSheet(colour);
    }
}

}  // namespace tolvan
