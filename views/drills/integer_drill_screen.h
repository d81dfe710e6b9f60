#pragma once
// The integer and decimal drill screen: its own controls (the question,
// the answer and remainder fields, the switch button, the keypad) laid out
// from its table; everything else comes from DrillScreen.

#include <QPixmap>

#include <memory>

#include "drills/integer_drill.h"
#include "views/drills/drill_screen.h"

namespace tolvan {

class IntegerDrillScreen : public DrillScreen {
    Q_OBJECT
public:
    IntegerDrillScreen(ScreenContext& context, const DrillRequest& request);

    IntegerDrillModel& model() { return *model_; }

private:
    void applyFields() override;
    void loadPictures() override;

    std::unique_ptr<IntegerDrillModel> model_;
    QPixmap arrowRight_;
    QPixmap arrowLeft_;
    int appliedSwitchPicture_ = -1;
};

}  // namespace tolvan
