#pragma once
// Questions whose answers the drill tests know: stage 12 asks "(100 + i) ÷ 7"
// with a remainder (remainder 0 for question 6), every other stage a sum
// "i ＋ 100" without one; QuestionStage is the stage asked for.

#include <string>

#include "core/interfaces.h"
#include "core/question_set.h"

namespace tolvan::testing {

inline void KnownQuestion(QuestionSet& set, int stage, Random&) {
    const int i = set.QuestionIndex;
    const auto q = static_cast<std::size_t>(i);
    set.ExplanationText[q] = "計算をしなさい。";
    set.QuestionStage[q] = static_cast<std::int16_t>(stage);
    set.AnswerKind[q] = 1;
    if (stage == 12) {
        const int dividend = i == 6 ? 105 : 100 + i;
        set.QuestionText[q] = std::to_string(dividend) + " ÷ 7";
        set.QuestionOperator[1][q] = "÷";
        set.CorrectAnswer[1][q] = dividend / 7;
        set.CorrectRemainder[q] = dividend % 7;
        set.HasRemainder[q] = true;
    } else {
        set.QuestionText[q] = std::to_string(i) + " ＋ 100";
        set.QuestionOperator[1][q] = "+";
        set.CorrectAnswer[1][q] = i + 100;
        set.CorrectRemainder[q] = 0;
        set.HasRemainder[q] = false;
    }
}

}  // namespace tolvan::testing
