#pragma once
// The progress chart: the record list's player's scores as bars, twenty
// sets at a time, with a legend of what the colours and fills mean.

#include <QColor>

#include <optional>
#include <vector>

#include "records/progress_chart.h"
#include "ui/screen_view.h"

class QLabel;

namespace tolvan {

class ChartCanvas;
class LegendSwatch;

// The point size of the chart's numbers and days.
inline constexpr int kChartFontSize = 9;

// The colour of a family's bars and legend swatch (grey for stages outside
// the curriculum).
QColor FamilyColour(const std::optional<StageFamily>& family);

// The widest character of a day in the chart's font, in twips: the room
// the chart's model keeps for each.
int DayCharWidth(const ScreenScale& scale);

class ProgressChartScreen : public ScreenViewOf<ProgressChartModel> {
    Q_OBJECT
public:
    // `returnPage`: the page of the record list "戻る" goes back to.
    ProgressChartScreen(ScreenContext& context, int returnPage);

protected:
    void apply() override;

private:
    void buildLegend();

    ChartCanvas* canvas_ = nullptr;
    std::vector<LegendSwatch*> familySwatches_;
    std::vector<QLabel*> familyLabels_;
};

}  // namespace tolvan
