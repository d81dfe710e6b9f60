#pragma once
// The fraction drill screen: its own controls (the question's operands as
// whole parts beside stacked fractions, the answer's whole number, numerator
// and denominator fields with the hand marks, the move button, "－", the
// keypad, "消す" and "全て消す") laid out from its table on a blue screen;
// everything else comes from DrillScreen.

#include <array>

#include "drills/fraction_drill.h"
#include "views/drills/drill_screen.h"

class QLabel;

namespace tolvan {

class FractionDrillScreen : public DrillScreenOf<FractionDrillModel> {
    Q_OBJECT
public:
    FractionDrillScreen(ScreenContext& context, const DrillRequest& request);

protected:
    // A click on an answer field makes it the active one.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Up the numerator, down the denominator, left the whole number, right
    // back to the numerator: as a click on the field.
    bool arrowKey(int key) override;

private:
    void applyFields() override;

    // By field number - 1: the denominator, the numerator, the whole number.
    std::array<QLabel*, kFractionFieldCount> fields_{};
};

}  // namespace tolvan
