#pragma once
// The integer and decimal drill screen: its own controls (the question,
// the answer and remainder fields, the switch button, the keypad) laid out
// from its table; everything else comes from DrillScreen.

#include "drills/integer_drill.h"
#include "views/drills/drill_screen.h"

namespace tolvan {

class IntegerDrillScreen : public DrillScreenOf<IntegerDrillModel> {
    Q_OBJECT
public:
    IntegerDrillScreen(ScreenContext& context, const DrillRequest& request);

private:
    void applyFields() override;
};

}  // namespace tolvan
