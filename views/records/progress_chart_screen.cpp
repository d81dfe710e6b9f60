/*
 * Draws a pupil's progress chart: ChartCanvas paints the bars, score lines, pass line, set numbers
 * and days that ProgressChartModel's view lays out in twips, and LegendSwatch widgets with labels
 * make the legend right of the chart. The model is given DayCharWidth when it is made, so it can
 * size the day labels to the screen font. apply() copies the view's texts to the labels, stacks
 * the family legend entries from the top, letting a long name take two lines, sets the page
 * buttons, and last asks the canvas to refresh. The canvas keeps a reference to the model's view
 * and copies the drawing data from it, repainting only when that data has changed.
 */
#include "views/records/progress_chart_screen.h"

#include <QLabel>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace tolvan {

namespace {

using K = ControlKind;

// Where the chart and its legend stand on the screen, in twips.
constexpr int kChartLeft = 120;
constexpr int kChartTop = 1080;
// The legend right of the chart, its text wide enough for the longest
// family name ("最小公倍数・最大公約数") on one line.
constexpr int kLegendLeft = kChartLeft + kChartWidth + 120;
constexpr int kSwatchSize = 270;
// The entry text starts 60 twips after its swatch and runs to 9660 twips.
constexpr int kLegendTextLeft = kLegendLeft + kSwatchSize + 60;
constexpr int kLegendTextWidth = 9660 - kLegendTextLeft;
// The families' entries one under another, each one line high, or two
// for a name too wide for one, broken after its "・".
constexpr int kFamilyLegendTop = 2460;
constexpr int kFamilyLegendLine = 270;
constexpr int kFamilyLegendGap = 60;
constexpr int kMostLegendEntries = 11;   // ten families and the stages outside them

const LayoutTable kLayout = {
    {"lblTitle", K::Label, "めざせ！　トルバン", 120, 60, 5400, 555, 18, true},
    {"lblName", K::Label, "", 120, 630, 5160, 435, 14, true},
    {"lblRange", K::Label, "", 5280, 690, 4320, 375, 11, false, Qt::AlignRight | Qt::AlignVCenter},
    {"lblLegendExam", K::Label, "試験", kLegendTextLeft, 1140, kLegendTextWidth, 375, 11},
    {"lblLegendPractice", K::Label, "練習", kLegendTextLeft, 1560, kLegendTextWidth, 375, 11},
    {"lblLegendPass", K::Label, "", kLegendTextLeft, 1980, kLegendTextWidth, 375, 11},
    {"cmdOlder", K::Button, "前の20回", 120, 6600, 1815, 555, 12},
    {"cmdNewer", K::Button, "次の20回", 2055, 6600, 1815, 555, 12},
    {"cmdCancel", K::Button, "戻る", 7680, 6600, 1815, 555, 12},
};

// kModeColour is a neutral grey-blue for the exam and practice swatches, so the mode legend stands
// apart from any family's colour.
const QColor kPassColour(0xd0, 0x20, 0x20);
const QColor kModeColour(0x5a, 0x6b, 0x7c);
const QColor kInk(0x1f, 0x2d, 0x3d);

}  // namespace

// The widest of the digits and "/" at the chart's font, turned from pixels to twips and rounded
// up: an advance of 7.3 pixels at 15 twips per pixel gives ⌈109.5⌉ = 110.
int DayCharWidth(const ScreenScale& scale) {
    const QFontMetricsF metrics(scale.screenFont(kChartFontSize));
    qreal widest = 0;
    for (QChar c : QStringLiteral("0123456789/")) widest = std::max(widest, metrics.horizontalAdvance(c));
    return static_cast<int>(std::ceil(widest * scale.twipsPerPixel()));
}

// One colour a family, told apart at a glance: multiplication violet,
// far from division's mustard beside it in the curriculum.
QColor FamilyColour(const std::optional<StageFamily>& family) {
    // Stages outside any family are grey; the grey after the switch covers a value that matches
    // none of its cases.
    if (!family) return QColor(0x9e, 0x9e, 0x9e);
    switch (*family) {
    case StageFamily::IntegerAddition: return QColor(0xe1, 0x57, 0x59);
    case StageFamily::IntegerMultiplication: return QColor(0x8e, 0x44, 0xad);
    case StageFamily::IntegerDivision: return QColor(0xd4, 0xa8, 0x17);
    case StageFamily::DecimalPointAddition: return QColor(0x59, 0xa1, 0x4f);
    case StageFamily::DecimalMultiplication: return QColor(0x3f, 0xa3, 0x9c);
    case StageFamily::DecimalIntegerDivision: return QColor(0x4e, 0x79, 0xa7);
    case StageFamily::DecimalDivision: return QColor(0xb0, 0x7a, 0xa1);
    case StageFamily::LcmGcd: return QColor(0xff, 0x7f, 0x9a);
    case StageFamily::Fraction: return QColor(0x9c, 0x75, 0x5f);
    case StageFamily::Percentage: return QColor(0x2f, 0x4b, 0x7c);
    }
    return QColor(0x9e, 0x9e, 0x9e);
}

namespace {

// An exam bar is filled; a practice bar is hatched on a pale ground.
void PaintBar(QPainter& painter, const QRect& rect, const QColor& colour, bool exam) {
    // A bar of no height becomes a 3-pixel strip whose lowest row is rect.bottom().
    if (rect.height() <= 0) {
        // A score of 0 still shows where the set stands.
        painter.fillRect(QRect(rect.left(), rect.bottom() - 2, rect.width(), 3), colour);
        return;
    }
    if (exam) {
        painter.fillRect(rect, colour);
    } else {
        // A tint of the family's colour under stripes of it.
        QColor tint = colour;
        // White first, so the 70-of-255 tint lies over white whatever is behind the widget, then
        // backward diagonal stripes in the full colour.
        tint.setAlpha(70);
        painter.fillRect(rect, Qt::white);
        painter.fillRect(rect, tint);
        painter.fillRect(rect, QBrush(colour, Qt::BDiagPattern));
    }
    // An exam bar's outline is darker than its fill so its edge shows; drawRect with a 1-pixel pen
    // reaches one pixel past the right and bottom, hence the rect shrunk by one there.
    painter.setPen(QPen(exam ? colour.darker(140) : colour, 1));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

}  // namespace

// The bars, the score lines, the pass line and the numbers under the bars,
// drawn from the model's view.
class ChartCanvas : public QWidget {
public:
    ChartCanvas(ProgressChartScreen& screen, const ProgressChartView& view)
        : QWidget(&screen), screen_(screen), view_(view) {
        setObjectName(QStringLiteral("picGraph"));
        setAccessibleName(QStringLiteral("成績グラフ"));
        screen.layout().place(this, kChartLeft, kChartTop, kChartWidth, kChartHeight);
    }

    // Draws again only when what the chart shows has changed.
    void refresh() {
        // Only the bars, days, pass line and score lines are compared; when all four match the
        // last copy, nothing is copied or repainted.
        if (view_.bars == bars_ && view_.days == days_ && view_.passLineY == passLineY_ &&
            view_.scoreLines == scoreLines_)
            return;
        // paintEvent draws from these copies, not from the view, so a repaint shows what the last
        // refresh saw.
        bars_ = view_.bars;
        days_ = view_.days;
        passLineY_ = view_.passLineY;
        scoreLines_ = view_.scoreLines;
        setAccessibleDescription(QString::fromStdString(view_.summary));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QPen(QColor(0x8a, 0x9a, 0xae), 1));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));

        const int plotLeft = px(kPlotLeft);
        const int plotRight = px(kPlotLeft + kPlotWidth);
        const QFont small = screen_.scale().screenFont(kChartFontSize);
        QFont bold = screen_.scale().screenFont(kChartFontSize, true);

        // Score lines every 20 points, with their numbers on the left.
        painter.setFont(small);
        for (const ChartScoreLine& line : scoreLines_) {
            const int y = px(line.y);
            // The 0 line is the baseline in ink; the other score lines are pale.
            painter.setPen(QPen(line.score == 0 ? kInk : QColor(0xdd, 0xe3, 0xea), 1));
            painter.drawLine(plotLeft, y, plotRight, y);
            painter.setPen(kInk);
            // Each score's number is centred in a 300-twip box on its line, ending 90 twips left
            // of the plot.
            painter.drawText(QRect(0, y - px(150), plotLeft - px(90), px(300)), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(line.score));
        }
        // "点" sits bottom-aligned above the score numbers, ending 180 twips above the plot's top.
        painter.drawText(QRect(0, 0, plotLeft - px(90), px(kPlotTop - 180)), Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("点"));
        painter.drawText(QRect(0, px(kChartNumberTop), plotLeft - px(90), px(kChartTextHeight)),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("回目"));
        painter.drawText(QRect(0, px(kChartDayTop), plotLeft - px(90), px(kChartDayRows * kChartTextHeight)),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("日"));
        painter.setPen(QPen(kInk, 1));
        painter.drawLine(plotLeft, px(kPlotTop), plotLeft, px(kPlotTop + kPlotHeight));

        for (const ChartBar& bar : bars_) {
            // The size is the difference of converted edges, not px of the size itself, so bars
            // next to each other keep their edges on the same pixels as the twips round.
            const QRect box(px(bar.left), px(bar.top), px(bar.left + bar.width) - px(bar.left),
                            px(bar.top + bar.height) - px(bar.top));
            PaintBar(painter, box, FamilyColour(bar.family), bar.exam);
            // The slot is centred on the bar: it starts half of the slot's extra width,
            // (kChartSlot − kChartBarWidth) / 2, left of the bar.
            const int slotLeft = px(bar.left - (kChartSlot - kChartBarWidth) / 2);
            const int slotWidth = px(kChartSlot);
            painter.setPen(kInk);
            painter.setFont(bold);
            // The score text is bottom-aligned in a 255-twip box ending 15 twips above the bar, 60
            // twips wider than the slot on each side.
            painter.drawText(QRect(slotLeft - px(60), box.top() - px(270), slotWidth + px(120), px(255)),
                             Qt::AlignHCenter | Qt::AlignBottom, QString::fromStdString(bar.scoreText));
            painter.setFont(small);
            painter.drawText(QRect(slotLeft, px(kChartNumberTop), slotWidth, px(kChartTextHeight)), Qt::AlignCenter,
                             QString::number(bar.number));
        }
        // Each day in the box the model gave it; one on the lower row has a
        // thin line up to its set's number, where no day above is in the way.
        painter.setFont(small);
        for (const ChartDayLabel& day : days_) {
            // A day whose top is below kChartDayTop stands on the lower row.
            if (day.top > kChartDayTop) {
                // day.bar must index a bar in bars_.
                const ChartBar& bar = bars_[static_cast<std::size_t>(day.bar)];
                const int centre = bar.left + bar.width / 2;
                // The line is drawn only when no top-row day's box spans the bar's centre.
                const bool clear = std::none_of(days_.begin(), days_.end(), [centre](const ChartDayLabel& above) {
                    return above.top == kChartDayTop && above.left <= centre && centre <= above.left + above.width;
                });
                if (clear) {
                    painter.setPen(QPen(QColor(0xa8, 0xc0, 0xdc), 1));
                    // From one pixel below the top row's top to two pixels into the lower day's
                    // box.
                    painter.drawLine(px(centre), px(kChartDayTop) + 1, px(centre), px(day.top) + 2);
                }
            }
            painter.setPen(QColor(0x1f, 0x5f, 0xa6));
            painter.drawText(QRect(px(day.left), px(day.top), px(day.left + day.width) - px(day.left), px(day.height)),
                             Qt::AlignCenter, QString::fromStdString(day.text));
        }

        // The pass mark over the bars.
        if (!bars_.empty()) {
            painter.setPen(QPen(kPassColour, 2, Qt::DashLine));
            painter.drawLine(plotLeft, px(passLineY_), plotRight, px(passLineY_));
        }
    }

private:
    int px(int twips) const { return screen_.px(twips); }

    ProgressChartScreen& screen_;
    const ProgressChartView& view_;
    std::vector<ChartBar> bars_;
    std::vector<ChartDayLabel> days_;
    std::vector<ChartScoreLine> scoreLines_;
    // Starting at −1, a first view with no bars or days still counts as a change unless its pass
    // line is also at −1.
    int passLineY_ = -1;
};

// The small picture before a legend entry: a filled or hatched box, or the
// dashed pass line.
class LegendSwatch : public QWidget {
public:
    enum class Kind { Filled, Hatched, PassLine };

    LegendSwatch(ScreenView& screen, const char* name, int top, Kind kind, QColor colour)
        : QWidget(&screen), kind_(kind), colour_(colour) {
        setObjectName(QString::fromLatin1(name));
        screen.layout().place(this, kLegendLeft, top + 38, kSwatchSize, kSwatchSize);
    }
    void setColour(const QColor& colour) {
        // Repaints only when the colour changes.
        if (colour == colour_) return;
        colour_ = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The pass line runs across the swatch's middle.
        if (kind_ == Kind::PassLine) {
            painter.setPen(QPen(colour_, 2, Qt::DashLine));
            painter.drawLine(0, height() / 2, width(), height() / 2);
            return;
        }
        // A Filled swatch is drawn like an exam bar, any other kind like a practice bar.
        PaintBar(painter, rect(), colour_, kind_ == Kind::Filled);
    }

private:
    Kind kind_;
    QColor colour_;
};

ProgressChartScreen::ProgressChartScreen(ScreenContext& context, int returnPage)
    : ScreenViewOf(context, "ProgressChartScreen",
                   std::make_unique<ProgressChartModel>(context.state, context.services, returnPage,
                                                        DayCharWidth(context.scale))) {
    setBackground(QColor(0xee, 0xf5, 0xfc));
    setHelpContext(kRecordsHelp);
    layout_.build(kLayout);
    layout_.widget("lblTitle")->setStyleSheet(QStringLiteral("color: #c05000;"));
    layout_.widget("lblName")->setStyleSheet(QStringLiteral("color: #1f3f66;"));
    layout_.widget("lblLegendPass")->setStyleSheet(QStringLiteral("color: #d02020;"));
    // The canvas reads model().view() by reference, so it sees the view as the model changes it.
    canvas_ = new ChartCanvas(*this, model().view());
    // Over the chart's middle while there is nothing to draw.
    layout_.build({{"lblEmpty", K::Label, "", kChartLeft + 240, kChartTop + 1800, kChartWidth - 480, 735, 14, true,
                    Qt::AlignCenter}});
    buildLegend();

    onClick("cmdOlder", &ProgressChartModel::pressOlder);
    onClick("cmdNewer", &ProgressChartModel::pressNewer);
    onClick("cmdCancel", &ProgressChartModel::pressBack);
    onClose(&ProgressChartModel::closeWindow);
    setCancelControl(layout_.button("cmdCancel"));
    // The results are read once the screen is shown, so a file error's
    // message stands over it.
    start(ModelOpens::WhenFirstShown);
}

void ProgressChartScreen::buildLegend() {
    // These three swatches are not kept: they are the screen's children and apply() never changes
    // them.
    new LegendSwatch(*this, "imgLegendExam", 1140, LegendSwatch::Kind::Filled, kModeColour);
    new LegendSwatch(*this, "imgLegendPractice", 1560, LegendSwatch::Kind::Hatched, kModeColour);
    new LegendSwatch(*this, "imgLegendPass", 1980, LegendSwatch::Kind::PassLine, kPassColour);
    // The families' entries, lblLegend0.., at one line each; apply() moves
    // them down as the names above them need.
    layout_.build(LayoutRows().repeat(kMostLegendEntries, 0, kFamilyLegendLine + kFamilyLegendGap,
                                      {{"lblLegend", K::Label, "", kLegendTextLeft, kFamilyLegendTop,
                                        kLegendTextWidth, kFamilyLegendLine, 9}}));
    // Swatch k and label k belong to legend entry k; the swatches start grey until apply() gives
    // them a family's colour.
    for (int k = 0; k < kMostLegendEntries; ++k) {
        // Each entry's first place is 330 twips below the one before: entry 2 starts at 2460 + 2 ·
        // 330 = 3120.
        const int top = kFamilyLegendTop + k * (kFamilyLegendLine + kFamilyLegendGap);
        const QByteArray swatch = "imgLegend" + QByteArray::number(k);
        familySwatches_.push_back(new LegendSwatch(*this, swatch.constData(), top, LegendSwatch::Kind::Filled,
                                                   FamilyColour(std::nullopt)));
        familyLabels_.push_back(layout_.label(("lblLegend" + std::to_string(k)).c_str()));
    }
}

void ProgressChartScreen::apply() {
    const ProgressChartView& v = model().view();
    // Sets the text only when it differs and hides a label whose text is empty.
    const auto show = [](QLabel* label, const std::string& text) {
        const QString shown = QString::fromStdString(text);
        if (label->text() != shown) label->setText(shown);
        label->setVisible(!shown.isEmpty());
    };
    show(layout_.label("lblName"), v.name);
    show(layout_.label("lblRange"), v.range);
    show(layout_.label("lblEmpty"), v.empty);
    show(layout_.label("lblLegendPass"), v.passLabel);
    int top = kFamilyLegendTop;
    for (std::size_t k = 0; k < familyLabels_.size(); ++k) {
        // Entries beyond v.legend get an empty name, so their labels and swatches are hidden; a
        // legend of more than eleven entries shows only the first eleven.
        const bool used = k < v.legend.size();
        QLabel* label = familyLabels_[k];
        QString name = used ? QString::fromStdString(v.legend[k].name) : QString();
        int lines = 1;
        const int dot = name.indexOf(QStringLiteral("・"));
        // The break is made only after a "・" that is not the first character, and only when the
        // name in the label's font is wider than the text area in pixels.
        if (dot > 0 && QFontMetrics(label->font()).horizontalAdvance(name) > px(kLegendTextWidth)) {
            name.insert(dot + 1, QLatin1Char('\n'));
            lines = 2;
        }
        show(label, name.toStdString());
        layout_.place(label, kLegendTextLeft, top, kLegendTextWidth, lines * kFamilyLegendLine);
        // Since kSwatchSize equals kFamilyLegendLine, the swatch stands at the entry's top, level
        // with its first line.
        layout_.place(familySwatches_[k], kLegendLeft, top + (kFamilyLegendLine - kSwatchSize) / 2, kSwatchSize,
                      kSwatchSize);
        if (used) familySwatches_[k]->setColour(FamilyColour(v.legend[k].family));
        familySwatches_[k]->setVisible(used);
        // A two-line entry moves the ones after it down 600 twips instead of 330.
        top += lines * kFamilyLegendLine + kFamilyLegendGap;
    }
    ApplyFlags(layout_.widget("cmdOlder"), v.older);
    ApplyFlags(layout_.widget("cmdNewer"), v.newer);
    // Refreshed last, after the labels and buttons, so the canvas draws from the view apply() has
    // just read.
    canvas_->refresh();
}

}  // namespace tolvan
