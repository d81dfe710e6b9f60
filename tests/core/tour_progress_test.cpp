// The tour-progress rule case by case: where a recorded set leaves the
// player, what its result record keeps, and when a lap ends.
#include <gtest/gtest.h>

#include "core/state/tour_progress.h"

namespace tolvan {
namespace {

// Each case starts at a position and records a TourSet of stage, exam flag, pass flag and a fourth
// value; a nonzero fourth value marks a review city and gives where an exam fail lands, clamped
// into 0 to 85 (-3 gives 0, 200 gives 85).
TEST(TourProgress, EveryKindOfSetMovesThePlayerAsTheTourSays) {
    // Named flags keep the case table readable; true means exam or pass.
    constexpr bool Exam = true, Practice = false, Pass = true, Fail = false;
    struct Case {
        const char* what;
        std::int16_t position;
        TourSet set;
        TourMove move;
    };
    // The expected TourMove is the new position, then position plus one on an exam pass that moves
    // (0 otherwise), then whether a lap ended. A lap ends on an exam pass at position 85 or
    // beyond, or an exam pass of stage 86 at a review city, for example from 10 giving {0, 11,
    // true}. Practice sets never move the player.
    const Case cases[] = {
        {"exam pass of an ordinary city", 2, {3, Exam, Pass, 0}, {3, 3, false}},
        {"exam pass at the first city", 0, {1, Exam, Pass, 0}, {1, 1, false}},
        {"exam fail of an ordinary city stays", 3, {3, Exam, Fail, 0}, {3, 0, false}},
        {"exam fail at the first city stays", 0, {1, Exam, Fail, 0}, {0, 0, false}},
        {"exam pass of a review city goes on", 3, {4, Exam, Pass, 1}, {4, 4, false}},
        {"exam fail of a review city falls back", 3, {4, Exam, Fail, 1}, {1, 0, false}},
        {"fall-back to the start of the tour", 9, {10, Exam, Fail, -3}, {0, 0, false}},
        {"fall-back never beyond the last position", 9, {10, Exam, Fail, 200}, {85, 0, false}},
        {"practice pass never moves", 1, {40, Practice, Pass, 0}, {1, 0, false}},
        {"practice fail never moves", 1, {40, Practice, Fail, 0}, {1, 0, false}},
        {"practice fail at a review city never falls back", 5, {4, Practice, Fail, 1}, {5, 0, false}},
        {"practice pass of stage 86 ends no lap", 85, {86, Practice, Pass, 79}, {85, 0, false}},
        {"exam pass of stage 86 at its review city ends the lap", 85, {86, Exam, Pass, 79}, {0, 86, true}},
        {"exam pass of stage 86 early in a reordered tour ends the lap", 10, {86, Exam, Pass, 79}, {0, 11, true}},
        {"exam pass of stage 86 at an ordinary city goes on", 10, {86, Exam, Pass, 0}, {11, 11, false}},
        {"exam pass at the last position ends the lap whatever the stage", 85, {12, Exam, Pass, 0}, {0, 86, true}},
        {"exam pass beyond the last position ends the lap", 90, {12, Exam, Pass, 0}, {0, 91, true}},
        {"exam fail of stage 86 at its review city falls back", 85, {86, Exam, Fail, 79}, {79, 0, false}},
    };
    // The case text rides along so a failing row names itself.
    for (const Case& c : cases) EXPECT_EQ(MoveOnTour(c.position, c.set), c.move) << c.what;
}

}  // namespace
}  // namespace tolvan
