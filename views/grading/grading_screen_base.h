#pragma once
// What both grading screens show besides their questions: the title and
// subtitle, the time used, the score, the row of score icons and "点をつける",
// driven by a GradingModelBase. A grading screen adds its table of questions
// and shows it in applyQuestions(), and ends its constructor with
// start(ModelOpens::WhenBuilt).

#include <array>
#include <memory>

#include "grading/grading_model.h"
#include "ui/screen_view.h"

namespace tolvan {

class GradingScreenBase : public ScreenViewOf<GradingModelBase> {
    Q_OBJECT
public:
    void pixelRatioChanged() override;

protected:
    // Where a screen puts the parts that differ between the two: the
    // subtitle's name, and the tops of the score icons' row and of
    // "点をつける", in twips.
    struct SummaryPlaces {
        const char* subtitleName;
        int iconsTop;
        int nextTop;
    };

    GradingScreenBase(ScreenContext& context, const char* objectName, std::unique_ptr<GradingModelBase> model,
                      const SummaryPlaces& places);

    // Shows the model's questions in the screen's table.
    virtual void applyQuestions() = 0;

private:
    // Loads the right and wrong icons at the display's present ratio and
    // forgets which the row shows, so apply() copies them in again.
    void loadPictures();
    void apply() final;

    std::array<ScoreIcon, kQuestionsPerSet> shownIcons_{};
};

}  // namespace tolvan
