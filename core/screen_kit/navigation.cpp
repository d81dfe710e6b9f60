/*
 * Maps a screen request to the screen it opens. Drill and grading requests look up the stage table
 * entry for their stage, paper requests go by paper kind, and the rest carry their screen or imply
 * a fixed one.
 */
#include "core/screen_kit/navigation.h"

#include <stdexcept>
#include <variant>

#include "core/state/stage_table.h"

namespace tolvan {

bool IsPaper(Screen screen) {
    return screen == Screen::ColumnPaper || screen == Screen::LongDivisionPaper || screen == Screen::FractionPaper;
}

Screen ScreenOfPaper(PaperKind paper) {
    switch (paper) {
    case PaperKind::Column: return Screen::ColumnPaper;
    case PaperKind::LongDivision: return Screen::LongDivisionPaper;
    case PaperKind::Fraction: return Screen::FractionPaper;
    case PaperKind::None: break;
    }
    // PaperKind::None leaves the switch without returning, so a paper request of that kind throws
    // here instead of naming a screen.
    throw std::out_of_range("no paper");
}

Screen ScreenOf(const ScreenRequest& request) {
    struct Visit {
        Screen operator()(const PlainRequest& r) const { return r.screen; }
        Screen operator()(const DrillRequest& r) const { return StageOf(r.stage).drill; }
        Screen operator()(const GradingRequest& r) const { return StageOf(r.set.stage).grading; }
        Screen operator()(const MapRequest&) const { return Screen::Map; }
        Screen operator()(const RecordListRequest&) const { return Screen::RecordList; }
        Screen operator()(const ProgressChartRequest&) const { return Screen::ProgressChart; }
        Screen operator()(const PaperRequest& r) const { return ScreenOfPaper(r.paper); }
    };
    // std::visit calls the Visit overload that matches the alternative the request holds. The
    // stage-table lookups may throw for a stage the table lacks.
    return std::visit(Visit{}, request.parts());
}

}  // namespace tolvan
