#pragma once
// One question of an integer or decimal stage (1 to 58).

#include "core/state/interfaces.h"
#include "core/state/question_set.h"

namespace tolvan {

// Where the generator tables of the fraction and percentage families start.
inline constexpr int kFirstFractionStage = 59;
inline constexpr int kFirstPercentageStage = 79;

// Fills question set.QuestionIndex for the stage: the default instruction,
// QuestionStage (for a mixed stage the stage picked, each of its list with
// equal chance), then the stage's generator. Throws std::out_of_range for a
// stage outside 1..58 or a QuestionIndex outside 1..10.
void GenerateQuestion(QuestionSet& set, int stage, Random& random);

// One question of any stage 1..86 through the generators of its drill
// screen: GenerateQuestion for 1-58, the fraction generators for 59-78, the
// percentage generators for 79-86. Throws std::out_of_range outside 1..86.
void GenerateQuestionOfAnyStage(QuestionSet& set, int stage, Random& random);

// True for the mixed stages that pick another stage for every question.
bool IsMixedStage(int stage);

}  // namespace tolvan
