/*
 * Builds the progress chart's picture from the current player's result file. open reads every
 * result and picks the newest twenty. layOut then computes bars, score lines, pass line, legend,
 * range text and a spoken summary for the window from `first_`, and layOutDays places the day
 * labels under the bars. pressOlder and pressNewer move `first_` by twenty and lay out again. All
 * positions are twips measured from the chart's top-left corner.
 */
#include "records/progress_chart.h"

#include <algorithm>
#include <array>

#include "records/result_file.h"

namespace tolvan {

namespace {

constexpr const char* kNameSuffix = " の 成績グラフ";
constexpr const char* kNoResults = "まだ成績がないよ。問題をといてみよう！";
constexpr const char* kOtherStages = "その他";

// Families in curriculum order, for the legend.
constexpr StageFamily kFamilies[] = {
    StageFamily::IntegerAddition,      StageFamily::IntegerMultiplication, StageFamily::IntegerDivision,
    StageFamily::DecimalPointAddition, StageFamily::DecimalMultiplication, StageFamily::DecimalIntegerDivision,
    StageFamily::DecimalDivision,      StageFamily::LcmGcd,                StageFamily::Fraction,
    StageFamily::Percentage,
};

// A stage FindStage does not know has no family, and its bar goes under "その他" in the legend.
std::optional<StageFamily> FamilyOf(int stage) {
    const StageFacts* facts = FindStage(stage);
    if (!facts) return std::nullopt;
    return facts->family;
}

// "5/12" for 12 May.
std::string DayText(const StampParts& stamp) { return std::to_string(stamp.month) + "/" + std::to_string(stamp.day); }

// The characters of a day's text: digits and "/", one byte each.
int DayWidth(const std::string& text, int charWidth) { return static_cast<int>(text.size()) * charWidth; }

}  // namespace

// A value without its own case is named "その他", the name of stages outside the curriculum.
std::string FamilyName(StageFamily family) {
    switch (family) {
    case StageFamily::IntegerAddition: return "整数の足し算・引き算";
    case StageFamily::IntegerMultiplication: return "整数のかけ算";
    case StageFamily::IntegerDivision: return "整数のわり算";
    case StageFamily::DecimalPointAddition: return "小数点・小数の足し算と引き算";
    case StageFamily::DecimalMultiplication: return "小数のかけ算";
    case StageFamily::DecimalIntegerDivision: return "小数と整数のわり算";
    case StageFamily::DecimalDivision: return "小数のわり算";
    case StageFamily::LcmGcd: return "最小公倍数・最大公約数";
    case StageFamily::Fraction: return "分数";
    case StageFamily::Percentage: return "百分率・歩合";
    }
    return kOtherStages;
}

// The plot's top is score 100, so 100 lies at 480, 80 at 480 + 4000 − 3200 = 1280, and 0 at the
// plot's bottom, 4480. Scores outside 0..100 are clamped first.
int ChartY(int score) { return kPlotTop + kPlotHeight - std::clamp(score, 0, 100) * kPlotHeight / 100; }

// A page below 1 becomes 1, and a character width below 1 becomes 1, so that day boxes keep a
// width.
ProgressChartModel::ProgressChartModel(ProgramState& state, ScreenServices& services, int returnPage,
                                       int dayCharWidth)
    : ScreenModelOf(state, services), returnPage_(std::max(returnPage, 1)), dayCharWidth_(std::max(dayCharWidth, 1)) {}

void ProgressChartModel::open() {
    const int player = state_.CurrentPlayer;
    // Only a current player within both the player count and kMaxPlayers has a result file to
    // read; anyone else gets an empty chart under `PlayerName`.
    const bool registered = player >= 1 && player <= std::min<int>(state_.PlayerCount, kMaxPlayers);
    const std::string name =
        registered ? TrimSpaces(state_.Players[static_cast<std::size_t>(player)].Name) : TrimSpaces(state_.PlayerName);
    view_.name = name + kNameSuffix;
    results_.clear();
    if (registered) {
        const FileOutcome outcome = ReadAllResults(state_, player, results_);
        // On a file error the program goes to Abort and nothing is laid out.
        if (!outcome.ok()) {
            inform(FileErrorMessage(outcome));
            leaveTo(Screen::Abort);
            return;
        }
    }
    // With 23 results `first_` is 3, so sets 4 to 23 are shown; with twenty or fewer, it is 0.
    first_ = std::max(0, static_cast<int>(results_.size()) - kChartSets);
    layOut();
}

void ProgressChartModel::layOut() {
    const int total = static_cast<int>(results_.size());
    const int last = std::min(total, first_ + kChartSets);   // one past the last shown

    view_.scoreLines.clear();
    // Six score lines, at 0, 20, … 100.
    for (int score = 0; score <= 100; score += 20) view_.scoreLines.push_back({score, ChartY(score)});
    view_.passLineY = ChartY(state_.LimitScore);
    view_.passLabel = "合格点 " + std::to_string(state_.LimitScore);

    view_.bars.clear();
    view_.summary.clear();
    for (int k = first_; k < last; ++k) {
        const ResultRecord& result = results_[static_cast<std::size_t>(k)];
        ChartBar bar;
        bar.number = k + 1;
        bar.stage = result.Stage;
        bar.family = FamilyOf(result.Stage);
        bar.exam = result.Mode == 1;
        bar.passed = result.Passed == -1;
        const std::optional<int> score = ResultScore(result);
        // A record without questions is drawn as score 0, while its text stays empty and reads
        // "点数なし" in the summary.
        bar.score = std::clamp(score.value_or(0), 0, 100);
        bar.scoreText = ScoreText(result);
        const int slot = k - first_;
        // Each bar is centred in its 318-twip slot. The first bar's left edge is 600 + (318 − 220)
        // / 2 = 649.
        bar.left = kPlotLeft + slot * kChartSlot + (kChartSlot - kChartBarWidth) / 2;
        bar.width = kChartBarWidth;
        bar.top = ChartY(bar.score);
        // The bar reaches from its top down to the plot's bottom edge, so a score of 0 gives
        // height 0.
        bar.height = kPlotTop + kPlotHeight - bar.top;
        view_.bars.push_back(bar);

        if (!view_.summary.empty()) view_.summary += "、";
        view_.summary += std::to_string(bar.number) + "回目 " + (bar.exam ? "試験 " : "練習 ") +
                         (bar.scoreText.empty() ? std::string("点数なし") : bar.scoreText + "点") +
                         (bar.passed ? " 合格" : " 不合格");
    }

    layOutDays();

    view_.legend.clear();
    // Families are listed in curriculum order, and only those with a bar on the page are listed.
    // Stages without a family come last, as a single "その他" entry.
    for (StageFamily family : kFamilies) {
        const bool shown = std::any_of(view_.bars.begin(), view_.bars.end(),
                                       [family](const ChartBar& bar) { return bar.family == family; });
        if (shown) view_.legend.push_back({family, FamilyName(family)});
    }
    if (std::any_of(view_.bars.begin(), view_.bars.end(), [](const ChartBar& bar) { return !bar.family; }))
        view_.legend.push_back({std::nullopt, kOtherStages});

    // With no results at all the range is empty and the empty message is shown in its place.
    if (total == 0) {
        view_.range.clear();
        view_.empty = kNoResults;
    } else {
        view_.range = std::to_string(first_ + 1) + "回目から" + std::to_string(last) + "回目まで（ぜんぶで" +
                      std::to_string(total) + "回）";
        view_.empty.clear();
    }
    // `older` is enabled while sets lie before the first bar, and `newer` while sets lie after the
    // last.
    view_.older.enabled = first_ > 0;
    view_.newer.enabled = last < total;
    changed();
}

// Each day under the first of its sets shown, centred on the bar, on the
// first of the two rows where it keeps clear of the day before it; a day
// that fits on neither row is left out rather than written over another.
// The year is written where it changes, when that still fits.
void ProgressChartModel::layOutDays() {
    // Rows start with their end at 600 − 318 = 282, and a day never starts left of 540, so the
    // first day always fits on the first row.
    view_.days.clear();
    std::array<int, kChartDayRows> rowEnd;   // right edge of the last day on each row
    rowEnd.fill(kPlotLeft - kChartSlot);
    std::string previousDay;
    std::optional<int> previousYear;
    for (std::size_t b = 0; b < view_.bars.size(); ++b) {
        const ResultRecord& result = results_[static_cast<std::size_t>(first_) + b];
        const std::string day = StampDay(result);
        // A day is compared by the first eight characters of the stamp with the bar before it, so
        // only the first bar of each day gets a label. The first bar shown always counts as a new
        // day.
        const bool newDay = b == 0 || day != previousDay;
        previousDay = day;
        if (!newDay) continue;
        const std::optional<StampParts> stamp = ParseStamp(result.Stamp);
        // A stamp that cannot be parsed gets no label and leaves the year seen so far unchanged.
        if (!stamp) continue;
        // A year is written only where it differs from the last parsed stamp's year, never on the
        // first label of the page.
        const bool newYear = previousYear && *previousYear != stamp->year;
        previousYear = stamp->year;

        std::vector<std::string> texts;
        // The text with the year is tried first; if it fits on neither row, the day alone is
        // tried.
        if (newYear) texts.push_back(std::to_string(stamp->year) + "/" + DayText(*stamp));
        texts.push_back(DayText(*stamp));
        // The centre of bar b's slot; for the first bar this is 600 + 159 = 759. "5/12" at 100
        // twips a character is 400 wide, so its left edge is 559.
        const int centre = kPlotLeft + static_cast<int>(b) * kChartSlot + kChartSlot / 2;
        bool placed = false;
        for (const std::string& text : texts) {
            const int width = DayWidth(text, dayCharWidth_);
            // Within the chart: from the "日" caption's right to the edge.
            const int left = std::max(kPlotLeft - 60, std::min(centre - width / 2, kChartWidth - 30 - width));
            for (int row = 0; row < kChartDayRows && !placed; ++row) {
                // A row is taken only if the text starts at least kChartDayGap past that row's
                // last day; otherwise the next row is tried.
                if (left < rowEnd[static_cast<std::size_t>(row)] + kChartDayGap) continue;
                rowEnd[static_cast<std::size_t>(row)] = left + width;
                view_.days.push_back({static_cast<int>(b), text, left, kChartDayTop + row * kChartTextHeight, width,
                                      kChartTextHeight});
                placed = true;
            }
            if (placed) break;
        }
    }
}

void ProgressChartModel::pressOlder() {
    // `hasLeft` stops presses that arrive after the screen has already been left.
    if (hasLeft() || first_ == 0) return;
    // Moves back twenty sets but stops at the first. With 23 results, from `first_` 3 it goes to
    // 0, showing sets 1 to 20.
    first_ = std::max(0, first_ - kChartSets);
    layOut();
}

void ProgressChartModel::pressNewer() {
    const int total = static_cast<int>(results_.size());
    if (hasLeft() || first_ + kChartSets >= total) return;
    // The move stops so that the last page ends on the newest set. From 0 with 23 results,
    // `first_` becomes min(20, 3) = 3, not 20.
    first_ = std::min(first_ + kChartSets, std::max(0, total - kChartSets));
    layOut();
}

void ProgressChartModel::pressBack() {
    if (hasLeft()) return;
    // The record list reopens at the page the chart came from.
    leaveTo(RecordListRequest{returnPage_});
}

void ProgressChartModel::closeWindow() { pressBack(); }

}  // namespace tolvan
