#pragma once
// One question of a stage: the stage table names its generator or its review
// mix, and the one table here maps each generator's name to its function.

#include "core/state/interfaces.h"
#include "core/state/question_set.h"

namespace tolvan {

// The first stages of the fraction and of the percentage drill.
inline constexpr int kFirstFractionStage = 59;
inline constexpr int kFirstPercentageStage = 79;

// Fills question set.QuestionIndex for the stage: the default instruction,
// QuestionStage (for a mixed stage the stage picked, each of its mix with
// equal chance), then the stage's generator. Throws std::out_of_range for a
// stage outside 1..86 or a QuestionIndex outside 1..10.
void GenerateQuestionOfAnyStage(QuestionSet& set, int stage, Random& random);

// The same for the stages of one drill screen, throwing std::out_of_range
// for a stage of another: the integer and decimal drill (1-58), the
// fraction drill (59-78; declared in generators.h with the percentage
// drill's, 79-86).
void GenerateQuestion(QuestionSet& set, int stage, Random& random);

// True for the mixed stages that pick another stage for every question.
bool IsMixedStage(int stage);

}  // namespace tolvan
