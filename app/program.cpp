#include "app/program.h"

#include "views/drills/fraction_drill_screen.h"
#include "views/drills/integer_drill_screen.h"
#include "views/drills/percentage_drill_screen.h"
#include "views/grading/fraction_grading_screen.h"
#include "views/grading/grading_screen.h"
#include "views/papers/long_division_paper_screen.h"
#include "views/papers/fraction_paper_screen.h"
#include "views/papers/column_paper_screen.h"
#include "views/tour/stand_in_menu.h"

namespace tolvan {

void RegisterScreens(ScreenNavigator& navigator) {
    navigator.registerScreen(Screen::IntegerDrill, [](ScreenContext& c, const ScreenRequest& r) {
        return new IntegerDrillScreen(c, r.drill);
    });
    navigator.registerScreen(Screen::FractionDrill, [](ScreenContext& c, const ScreenRequest& r) {
        return new FractionDrillScreen(c, r.drill);
    });
    navigator.registerScreen(Screen::PercentageDrill, [](ScreenContext& c, const ScreenRequest& r) {
        return new PercentageDrillScreen(c, r.drill);
    });
    navigator.registerScreen(Screen::Grading,
                             [](ScreenContext& c, const ScreenRequest&) { return new GradingScreen(c); });
    navigator.registerScreen(Screen::FractionGrading,
                             [](ScreenContext& c, const ScreenRequest&) { return new FractionGradingScreen(c); });
    navigator.registerScreen(Screen::FractionPaper,
                             [](ScreenContext& c, const ScreenRequest&) { return new FractionPaperScreen(c); });
    navigator.registerScreen(Screen::LongDivisionPaper,
                             [](ScreenContext& c, const ScreenRequest&) { return new LongDivisionPaperScreen(c); });
    navigator.registerScreen(Screen::ColumnPaper,
                             [](ScreenContext& c, const ScreenRequest&) { return new ColumnPaperScreen(c); });
    navigator.setFallback([](ScreenContext& c, const ScreenRequest&) { return new StandInMenu(c); });
}

ProgramServices::ProgramServices(ProgramState& state, ScreenScale scale)
    : navigator(scale),
      sounds(QString::fromStdString(state.AppPath)),
      help(QString::fromStdString(state.AppPath)),
      services{clock, sounds, dialogs, navigator, calculator},
      context{state, services, help, scale} {
    navigator.setContext(&context);
    RegisterScreens(navigator);
}

}  // namespace tolvan
