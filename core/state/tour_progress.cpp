#include "core/state/tour_progress.h"

#include <algorithm>

#include "core/state/stored_records.h"

namespace tolvan {

TourMove MoveOnTour(std::int16_t position, const TourSet& set) {
    TourMove move{position, 0, false};
    if (!set.exam) return move;
    if (set.passed) {
        ++move.position;
        move.reached = move.position;
        // The trip ends at Tokyo: by passing stage 86 at its review city, or
        // by reaching the last position of the tour whatever its stage
        // (after a change of the stage order), so a position never passes 86.
        if ((set.returnCity != 0 && set.stage == kStageCount) || move.position >= kCityCount) {
            move.lap = true;
            move.position = 0;
        }
    } else if (set.returnCity != 0) {
        move.position = std::clamp<std::int16_t>(set.returnCity, 0, kCityCount - 1);
    }
    return move;
}

}  // namespace tolvan
