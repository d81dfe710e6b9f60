#pragma once
// The progress chart of the record list's player: one bar a set, its
// height the score, twenty sets at a time, oldest on the left. Exam bars
// are filled, practice bars hatched; the colour of a bar tells the stage's
// family, named in a legend; a line marks the pass mark. "前の20回" and
// "次の20回" move through the sets; "戻る" goes back to the page of the
// record list the chart was opened from.
//
// The chart's geometry is worked out here, in twips from the chart's
// top-left corner; the view only draws it.

#include <optional>
#include <string>
#include <vector>

#include "core/screen_kit/screen_model.h"
#include "records/result_file.h"
#include "core/state/stage_table.h"

namespace tolvan {

inline constexpr int kChartSets = 20;   // bars shown at once

// The chart and its plot area (scores 0 to 100), in twips.
inline constexpr int kChartWidth = 7080;
inline constexpr int kPlotLeft = 600;
inline constexpr int kPlotTop = 480;
inline constexpr int kPlotWidth = 6360;
inline constexpr int kPlotHeight = 4000;
inline constexpr int kChartSlot = kPlotWidth / kChartSets;   // room of one bar
inline constexpr int kChartBarWidth = 220;
// The rows of texts under the plot: the sets' numbers, then their days in
// two staggered rows, so that a day can be written under every set.
inline constexpr int kChartNumberTop = kPlotTop + kPlotHeight + 60;
inline constexpr int kChartDayTop = kChartNumberTop + 300;
inline constexpr int kChartTextHeight = 270;
inline constexpr int kChartDayRows = 2;
// The widest character of a day ("0" to "9", "/") in the chart's small
// font at 96 dots per inch, with room to spare; the screen passes the width
// it measures.
inline constexpr int kChartDayCharWidth = 100;
// Room kept clear between two days on the same row.
inline constexpr int kChartDayGap = 60;
inline constexpr int kChartHeight = kChartDayTop + kChartDayRows * kChartTextHeight + 30;

struct ChartBar {
    int number = 0;                      // the set's number in the player's results, from 1
    int stage = 0;
    std::optional<StageFamily> family;   // nothing for a stage outside 1..86
    bool exam = false;
    bool passed = false;
    int score = 0;                       // as drawn: 0 to 100
    std::string scoreText;               // over the bar; empty for a record without questions
    int left = 0, top = 0, width = 0, height = 0;   // the bar, twips
    friend bool operator==(const ChartBar&, const ChartBar&) = default;
};

// A day written under the first set of that day, where it fits: "5/12",
// with the year where it changes ("2027/1/4"). Its box, in twips, is as wide
// as the text; no two boxes overlap.
struct ChartDayLabel {
    int bar = 0;                         // index into the bars shown
    std::string text;
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const ChartDayLabel&, const ChartDayLabel&) = default;
};

struct ChartScoreLine {
    int score = 0;   // 0, 20, ... 100
    int y = 0;
    friend bool operator==(const ChartScoreLine&, const ChartScoreLine&) = default;
};

struct ChartLegendEntry {
    std::optional<StageFamily> family;   // nothing: stages outside the curriculum
    std::string name;
    friend bool operator==(const ChartLegendEntry&, const ChartLegendEntry&) = default;
};

struct ProgressChartView {
    std::string name;                    // lblName "たろう の 成績グラフ"
    std::string range;                   // lblRange "1回目から20回目まで（ぜんぶで23回）"
    std::string empty;                   // lblEmpty, when there is nothing to draw
    std::vector<ChartBar> bars;
    std::vector<ChartDayLabel> days;     // left to right
    std::vector<ChartScoreLine> scoreLines;
    int passLineY = 0;
    std::string passLabel;               // "合格点 80"
    std::vector<ChartLegendEntry> legend;   // the families of the bars shown, in curriculum order
    std::string summary;                 // the bars in words, for screen readers
    ControlFlags older{true, false};     // cmdOlder "前の20回": enabled while there are older sets
    ControlFlags newer{true, false};     // cmdNewer "次の20回": enabled while there are newer sets
};

class ProgressChartModel : public ScreenModelOf<ProgressChartView> {
public:
    // `returnPage`: the record list's page to go back to; `dayCharWidth`:
    // the width of the widest character of a day, in twips.
    ProgressChartModel(ProgramState& state, ScreenServices& services, int returnPage,
                       int dayCharWidth = kChartDayCharWidth);

    // Reads the current player's results and shows the newest twenty; a
    // file error ends the program.
    void open();
    void pressOlder();     // cmdOlder
    void pressNewer();     // cmdNewer
    void pressBack();      // cmdCancel "戻る"
    void closeWindow();    // the window's close control: as "戻る"

    // Index of the first set shown (0 for the first set of all).
    int firstShown() const { return first_; }

private:
    void layOut();

    void layOutDays();

    int returnPage_ = 1;
    int dayCharWidth_ = kChartDayCharWidth;
    int first_ = 0;
    std::vector<ResultRecord> results_;
};

// The name a family goes by in the legend.
std::string FamilyName(StageFamily family);

// Where a score (clamped to 0..100) lies on the plot, in twips from the top.
int ChartY(int score);

}  // namespace tolvan
