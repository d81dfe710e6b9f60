#pragma once
// The fraction drill's question generators (stages 59 to 78).
//
// A fraction question keeps up to three operands W + N/D: operand k's
// denominator in QuestionOperand[2k - 1], its numerator in QuestionOperand[2k]
// and its whole part in OperandWholePart[k]. The answer is a mixed number in
// lowest terms: its whole part in CorrectRemainder, the denominator and the
// numerator of its fraction part in CorrectAnswer[1] and [2] (both 0 for a
// whole number).
//
// The stage table names each stage's generator with its form and largest
// denominator; generate_question.cpp turns the name into the call.

#include "core/state/interfaces.h"
#include "core/state/question_set.h"

namespace tolvan {

inline constexpr int kLastFractionStage = 78;

enum class FractionForm {
    Proper,  // every whole part 0
    Mixed,   // whole parts drawn as each generator says
};

// Stage 59: a table fraction blown up by factors of 2, 3, 5, 7 and 11 to a
// denominator of 60 to 500; the answer is the table fraction.
void GenerateReduction(QuestionSet& set, int i, Random& random);

// W1 + N1/D1 + W2 + N2/D2 with D1 != D2; answers with a denominator of 200
// or more are drawn again.
void GenerateTwoFractionSum(QuestionSet& set, int i, Random& random, FractionForm form, int largestDenominator);

// W1 + N1/D1 - (W2 + N2/D2) > 0 with D1 != D2; answer denominators up to 250.
void GenerateTwoFractionDifference(QuestionSet& set, int i, Random& random, FractionForm form,
                                   int largestDenominator);

// Three operands with three different denominators added; answer
// denominators below 200.
void GenerateThreeFractionSum(QuestionSet& set, int i, Random& random, FractionForm form, int largestDenominator);

// Operand 1 - operand 2 - operand 3 > 0; answer denominators up to 250.
void GenerateThreeFractionDifference(QuestionSet& set, int i, Random& random, FractionForm form,
                                     int largestDenominator);

// Operand 1 + operand 2 - operand 3 or operand 1 - operand 2 + operand 3,
// above 0; answer denominators up to 250.
void GenerateThreeFractionMixed(QuestionSet& set, int i, Random& random, FractionForm form, int largestDenominator);

}  // namespace tolvan
