#pragma once
// The percentage drill screen: its own controls (the question sentence, the
// three answer fields with their units and markers, the move button, the
// keypad, "消す" and the calculator) laid out from its table on a blue
// screen; everything else comes from DrillScreen.

#include "drills/percentage_drill.h"
#include "views/drills/drill_screen.h"

namespace tolvan {

class PercentageDrillScreen : public DrillScreenOf<PercentageDrillModel> {
    Q_OBJECT
public:
    PercentageDrillScreen(ScreenContext& context, const DrillRequest& request);

protected:
    // Left and right walk to the field beside the active one.
    bool arrowKey(int key) override;

private:
    void applyFields() override;
};

}  // namespace tolvan
