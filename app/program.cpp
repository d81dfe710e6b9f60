/*
 * Builds one run's services and lists which screen class the navigator creates for each Screen
 * value and request type. ProgramServices owns the navigator, the Qt services and the context the
 * screens get. Its members are built in the order they are declared, because the later ones (the
 * sound switch, the services bundle and the context) hold references to the earlier ones.
 */
#include "app/program.h"

#include "views/drills/fraction_drill_screen.h"
#include "views/drills/integer_drill_screen.h"
#include "views/drills/percentage_drill_screen.h"
#include "views/grading/fraction_grading_screen.h"
#include "views/grading/grading_screen.h"
#include "views/calculation_papers/long_division_paper_screen.h"
#include "views/calculation_papers/fraction_paper_screen.h"
#include "views/calculation_papers/column_paper_screen.h"
#include "views/records/class_records_screen.h"
#include "views/records/progress_chart_screen.h"
#include "views/records/record_list_screen.h"
#include "views/records/records_overview_screen.h"
#include "views/settings/settings_screen.h"
#include "views/menu/player_selection_screen.h"
#include "views/menu/practice_chooser_screen.h"
#include "views/tour/closing_screen.h"
#include "views/menu/main_menu_screen.h"
#include "views/tour/world_map_screen.h"

namespace tolvan {

// Each registerScreen call is keyed by its Screen value as a template argument, and its maker
// takes the request type of that screen. Screens that need no data take a PlainRequest. The paper
// makers ignore their request. Grading, map and record screens pass on one field of theirs: the
// set, the mode or the page.
void RegisterScreens(ScreenNavigator& navigator) {
    using Plain = const PlainRequest&;
    // The makers only record how each screen is built; a screen is constructed later, when it is
    // opened.
    navigator.registerScreen<Screen::Settings>([](ScreenContext& c, Plain) { return new SettingsScreen(c); });
    navigator.registerScreen<Screen::IntegerDrill>(
        [](ScreenContext& c, const DrillRequest& r) { return new IntegerDrillScreen(c, r); });
    navigator.registerScreen<Screen::FractionDrill>(
        [](ScreenContext& c, const DrillRequest& r) { return new FractionDrillScreen(c, r); });
    navigator.registerScreen<Screen::PercentageDrill>(
        [](ScreenContext& c, const DrillRequest& r) { return new PercentageDrillScreen(c, r); });
    navigator.registerScreen<Screen::Grading>(
        [](ScreenContext& c, const GradingRequest& r) { return new GradingScreen(c, r.set); });
    navigator.registerScreen<Screen::FractionGrading>(
        [](ScreenContext& c, const GradingRequest& r) { return new FractionGradingScreen(c, r.set); });
    navigator.registerScreen<Screen::FractionPaper>(
        [](ScreenContext& c, const PaperRequest&) { return new FractionPaperScreen(c); });
    navigator.registerScreen<Screen::LongDivisionPaper>(
        [](ScreenContext& c, const PaperRequest&) { return new LongDivisionPaperScreen(c); });
    navigator.registerScreen<Screen::ColumnPaper>(
        [](ScreenContext& c, const PaperRequest&) { return new ColumnPaperScreen(c); });
    navigator.registerScreen<Screen::Map>(
        [](ScreenContext& c, const MapRequest& r) { return new WorldMapScreen(c, r.mode); });
    navigator.registerScreen<Screen::RecordsOverview>(
        [](ScreenContext& c, Plain) { return new RecordsOverviewScreen(c); });
    navigator.registerScreen<Screen::RecordList>(
        [](ScreenContext& c, const RecordListRequest& r) { return new RecordListScreen(c, r.page); });
    navigator.registerScreen<Screen::ProgressChart>(
        [](ScreenContext& c, const ProgressChartRequest& r) { return new ProgressChartScreen(c, r.page); });
    navigator.registerScreen<Screen::ClassRecords>([](ScreenContext& c, Plain) { return new ClassRecordsScreen(c); });
    navigator.registerScreen<Screen::PlayerSelection>(
        [](ScreenContext& c, Plain) { return new PlayerSelectionScreen(c); });
    navigator.registerScreen<Screen::PracticeChooser>(
        [](ScreenContext& c, Plain) { return new PracticeChooserScreen(c); });
    navigator.registerScreen<Screen::Closing>([](ScreenContext& c, Plain) { return new ClosingScreen(c); });
    navigator.registerScreen<Screen::Menu>([](ScreenContext& c, Plain) { return new MainMenuScreen(c); });
}

// Members are built in declaration order, not in the order of this list. The services bundle
// refers to clock, soundSwitch, dialogs, navigator, calculator, zones and questions, and the
// context refers to services and help, which are all declared earlier; reordering the members in
// the class would hand out references to objects not yet built.
ProgramServices::ProgramServices(ProgramState& state, ScreenScale scale)
    : navigator(scale),
      sounds(QString::fromStdString(state.AppPath)),
      soundSwitch(sounds, state),
      help(QString::fromStdString(state.AppPath)),
      services{clock, soundSwitch, dialogs, navigator, calculator, zones, questions},
      context{state, services, help, scale} {
    // The context is given to the navigator before any screen is registered or opened, since every
    // maker receives it.
    navigator.setContext(&context);
    RegisterScreens(navigator);
}

}  // namespace tolvan
