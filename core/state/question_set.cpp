/*
 * Clears the question set between sets and marks answers. Every loop runs from 1 because element 0
 * of each index is unused. The answer checks compare values after rounding both sides to 15
 * significant digits.
 */
#include "core/state/question_set.h"

namespace tolvan {

void ResetQuestionSet(QuestionSet& set) {
    for (int i = 1; i <= kQuestionsPerSet; ++i) {
        // All six operand slots are cleared here; QuestionText and PreviousOperand are not
        // touched.
        for (int s = 1; s <= 6; ++s) set.QuestionOperand[s][i] = 0;
        for (int s = 1; s <= 2; ++s) {
            set.UserAnswer[s][i] = 0;
            set.CorrectAnswer[s][i] = 0;
            set.QuestionOperator[s][i].clear();
        }
        set.UserRemainder[i] = 0;
        set.CorrectRemainder[i] = 0;
        set.ExplanationText[i].clear();
        for (int s = 1; s <= 3; ++s) {
            set.AnswerUnit[s][i].clear();
            set.OperandWholePart[s][i] = 0;
        }
        set.QuestionStage[i] = 0;
        set.HasRemainder[i] = false;
        set.AnswerOk[i] = 0;
        set.AnswerKind[i] = 0;
    }
}

void ClearQuestionSetForMenu(QuestionSet& set) {
    for (int i = 1; i <= kQuestionsPerSet; ++i) {
        // Only operand slots 1-4 are cleared, and stage, explanation, remainder flag, answer kind,
        // units and whole parts are kept; unlike the full reset, the question texts are cleared.
        for (int s = 1; s <= 4; ++s) set.QuestionOperand[s][i] = 0;
        for (int s = 1; s <= 2; ++s) {
            set.UserAnswer[s][i] = 0;
            set.CorrectAnswer[s][i] = 0;
            set.QuestionOperator[s][i].clear();
        }
        set.UserRemainder[i] = 0;
        set.CorrectRemainder[i] = 0;
        set.QuestionText[i].clear();
        set.AnswerOk[i] = 0;
    }
}

bool SameAnswerText(const Decimal& typed, const Decimal& correct) {
    // For example 1234567890123456 and 1234567890123460 both round to 1234567890123460 and count
    // as the same answer.
    return typed.roundedToSignificant(15) == correct.roundedToSignificant(15);
}

bool IsAnswerRight(const QuestionSet& set, int i) {
    // The remainders are compared even when no remainder is asked; two zeros, as the clearing
    // leaves them, match.
    return SameAnswerText(set.UserAnswer[1][i], set.CorrectAnswer[1][i]) &&
           SameAnswerText(set.UserRemainder[i], set.CorrectRemainder[i]);
}

bool IsAnswerRightAllSlots(const QuestionSet& set, int i) {
    // Adds the slot 2 comparison on top of IsAnswerRight.
    return IsAnswerRight(set, i) && SameAnswerText(set.UserAnswer[2][i], set.CorrectAnswer[2][i]);
}

}  // namespace tolvan
