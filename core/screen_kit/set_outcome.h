#pragma once
// The pass rule of every drill and what happens when a set ends: when it is
// recorded and which screen comes next. The grading screens and the end of
// a review all go through here, with the finished set their drill handed
// over (its stage and mode); the counts are the state's.

#include <optional>

#include "core/screen_kit/navigation.h"
#include "core/state/program_state.h"
#include "core/screen_kit/screen_services.h"

namespace tolvan {

// A set passes when its score (ten points a right answer) reaches the pass
// mark; equality passes. The time used plays no part.
inline bool SetPasses(int score, int limitScore) { return score >= limitScore; }

// The end of grading, with CorrectCount set. All right: recorded as passed,
// then the map after a pass (exam) or the menu (practice). Failed: recorded
// as failed, then the review. Passed with wrong answers: nothing recorded
// yet, then the review. Nothing (the program is ending) when the result
// could not be written: the file-error message has been shown and
// Screen::Abort opened.
std::optional<ScreenRequest> EndOfGrading(ProgramState& state, ScreenServices& services, const FinishedSet& set);

// The two halves of EndOfGrading: the recording, made before the pupil
// is shown the score (a computer switched off while the box is open loses
// nothing the pupil saw), false when it failed (message shown, Screen::Abort
// opened); and the screen that follows.
bool RecordAfterGrading(ProgramState& state, ScreenServices& services, const FinishedSet& set);
ScreenRequest NextAfterGrading(const ProgramState& state, const FinishedSet& set);

// The end of a review: a failed set was recorded at grading and goes to the
// menu; a passed one is recorded now and goes on as an all-right set does.
std::optional<ScreenRequest> EndOfReview(ProgramState& state, ScreenServices& services, const FinishedSet& set);
bool RecordAfterReview(ProgramState& state, ScreenServices& services, const FinishedSet& set);
ScreenRequest NextAfterReview(const ProgramState& state, const FinishedSet& set);

// Whether leaving the review now would lose a pass not yet recorded (an
// exam set that passed with wrong answers): the pupil is asked first.
bool ReviewHoldsUnrecordedPass(const ProgramState& state, const FinishedSet& set);

}  // namespace tolvan
