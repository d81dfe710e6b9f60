#pragma once
// The ten questions of the drill being worked: what each question says, how
// it was made, its correct answer, what the pupil answered and the mark.
//
// Every field is indexed by question number 1..10; a field with slots is
// indexed by slot (from 1) first, then by question number, so
// QuestionOperand[2][i] is the second operand of question i. Element 0 of
// every index is unused.

#include <array>
#include <cstdint>
#include <string>

#include "core/state/decimal.h"

namespace tolvan {

inline constexpr int kQuestionsPerSet = 10;

template <class T>
using PerQuestion = std::array<T, kQuestionsPerSet + 1>;
template <class T, int Slots>
using PerSlot = std::array<PerQuestion<T>, Slots + 1>;

struct QuestionSet {
    PerQuestion<std::string> QuestionText{};
    PerQuestion<std::int16_t> QuestionStage{};
    PerSlot<Decimal, 6> QuestionOperand{};
    PerSlot<std::string, 2> QuestionOperator{};
    PerQuestion<std::string> ExplanationText{};
    PerQuestion<bool> HasRemainder{};             // a remainder is asked for
    PerSlot<Decimal, 2> CorrectAnswer{};
    PerQuestion<Decimal> CorrectRemainder{};
    PerSlot<Decimal, 2> UserAnswer{};
    PerQuestion<Decimal> UserRemainder{};
    PerQuestion<std::int16_t> AnswerOk{};         // 1 marked right
    PerQuestion<std::int16_t> AnswerKind{};       // 1 number, 2 fraction, 3 percentage
    PerSlot<std::int16_t, 3> OperandWholePart{};
    PerSlot<std::string, 3> AnswerUnit{};

    // 0 before the first question; 1..10 the question on screen; 11 after
    // the tenth answer. Grading and review reuse it as their position.
    std::int16_t QuestionIndex = 0;

    // Key values of the last question generated, by any generator:
    // PreviousOperand[1] .. PreviousOperand[6]. Never cleared, so the first
    // question of a set is still compared with the last one of the previous.
    std::array<Decimal, 7> PreviousOperand{};
};

// Clears every question for a new set; keeps QuestionText, QuestionIndex and
// the repeat guard's values.
void ResetQuestionSet(QuestionSet& set);

// The main menu's narrower clearing: operands 1-4, the answers, the operator
// codes, the question texts and the marks.
void ClearQuestionSetForMenu(QuestionSet& set);

// Two numbers are the same answer when their general text forms (at most 15
// significant digits) are equal, so 3.50 matches 3.5 and .5 matches 0.5.
bool SameAnswerText(const Decimal& typed, const Decimal& correct);

// The pupil's answer to question i: slot 1 of the answer and the remainder.
bool IsAnswerRight(const QuestionSet& set, int i);

// The grading screens' comparison, which also compares slot 2 of the answer
// (0 on both sides for integer and decimal questions).
bool IsAnswerRightAllSlots(const QuestionSet& set, int i);

}  // namespace tolvan
