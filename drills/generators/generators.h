#pragma once
// The stage generators of every family. Each fills question i of the set
// (see generator_support.h); GenerateQuestion picks the one for a stage.

#include "core/state/interfaces.h"
#include "core/state/question_set.h"

namespace tolvan {

// Integer addition and subtraction (integer_addition.cpp).
void GenerateLongAddition1(QuestionSet& set, int i, Random& random);  // stage 1
void GenerateLongAddition2(QuestionSet& set, int i, Random& random);  // stage 2
void GenerateLongSubtraction(QuestionSet& set, int i, Random& random);  // stage 3

// Integer multiplication (integer_multiplication.cpp).
void GenerateMultiplyByTwoDigits(QuestionSet& set, int i, Random& random);  // stage 5
void GenerateMultiplyByThreeDigits(QuestionSet& set, int i, Random& random);  // stage 6
void GenerateMultiplyByFourDigits(QuestionSet& set, int i, Random& random);  // stage 7
void GenerateMultiplyTrailingZeros1(QuestionSet& set, int i, Random& random);  // stage 8
void GenerateMultiplyTrailingZeros2(QuestionSet& set, int i, Random& random);  // stage 9

// Integer division (integer_division.cpp).
void GenerateExactDivision(QuestionSet& set, int i, Random& random);  // stage 11
void GenerateDivisionWithRemainder1(QuestionSet& set, int i, Random& random);  // stage 12
void GenerateDivisionWithRemainder2(QuestionSet& set, int i, Random& random);  // stage 13
void GenerateDivisionWithRemainder3(QuestionSet& set, int i, Random& random);  // stage 14
void GenerateDivisionWithRemainder4(QuestionSet& set, int i, Random& random);  // stage 15
void GenerateDivisionWithRemainder5(QuestionSet& set, int i, Random& random);  // stage 16
void GenerateDivideTrailingZeros1(QuestionSet& set, int i, Random& random);  // stage 17
void GenerateDivideTrailingZeros2(QuestionSet& set, int i, Random& random);  // stage 18

// Decimal point, decimal addition and subtraction.
void GenerateMovePointTimesTenPowers(QuestionSet& set, int i, Random& random);  // stage 21
void GenerateMovePointOverTenPowers(QuestionSet& set, int i, Random& random);  // stage 22
void GenerateDecimalAddSubtract1(QuestionSet& set, int i, Random& random);  // stage 24
void GenerateDecimalAddSubtract2(QuestionSet& set, int i, Random& random);  // stage 25

// Decimal multiplication.
void GenerateDecimalTimesOneDigit(QuestionSet& set, int i, Random& random);  // stage 26
void GenerateDecimalTimesTwoDigits(QuestionSet& set, int i, Random& random);  // stage 27
void GenerateDecimalTimesTrailingZeros(QuestionSet& set, int i, Random& random);  // stage 28
void GenerateWholeTimesOneDigitDecimal(QuestionSet& set, int i, Random& random);  // stage 29
void GenerateWholeTimesTwoDigitDecimal(QuestionSet& set, int i, Random& random);  // stage 30
void GenerateWholeTimesThreeDigitDecimal(QuestionSet& set, int i, Random& random);  // stage 31
void GenerateDecimalTimesDecimal1(QuestionSet& set, int i, Random& random);  // stage 33
void GenerateDecimalTimesDecimal2(QuestionSet& set, int i, Random& random);  // stage 34
void GenerateDecimalTimesDecimal3(QuestionSet& set, int i, Random& random);  // stage 35

// Decimal and integer division.
void GenerateDecimalDividedByWhole1(QuestionSet& set, int i, Random& random);  // stage 37
void GenerateDecimalDividedByWhole2(QuestionSet& set, int i, Random& random);  // stage 38
void GenerateDecimalDividedByWhole3(QuestionSet& set, int i, Random& random);  // stage 39
void GenerateWholeDividedByDecimal1(QuestionSet& set, int i, Random& random);  // stage 40
void GenerateWholeDividedByDecimal2(QuestionSet& set, int i, Random& random);  // stage 41
void GenerateWholeDividedByDecimal3(QuestionSet& set, int i, Random& random);  // stage 42

// Decimal division: exact, with remainder, rounded.
void GenerateExactDecimalDivision1(QuestionSet& set, int i, Random& random);  // stage 44
void GenerateExactDecimalDivision2(QuestionSet& set, int i, Random& random);  // stage 45
void GenerateExactDecimalDivision3(QuestionSet& set, int i, Random& random);  // stage 46
void GenerateDecimalDivisionWithRemainder1(QuestionSet& set, int i, Random& random);  // stage 47
void GenerateDecimalDivisionWithRemainder2(QuestionSet& set, int i, Random& random);  // stage 48
void GenerateDecimalDivisionWithRemainder3(QuestionSet& set, int i, Random& random);  // stage 49
void GenerateRoundedDecimalDivision1(QuestionSet& set, int i, Random& random);  // stage 50
void GenerateRoundedDecimalDivision2(QuestionSet& set, int i, Random& random);  // stage 51
void GenerateRoundedDecimalDivision3(QuestionSet& set, int i, Random& random);  // stage 52

// Least common multiple and greatest common divisor (lcm_gcd.cpp).
void GenerateLcmOfTwo1(QuestionSet& set, int i, Random& random);  // stage 54
void GenerateLcmOfTwo2(QuestionSet& set, int i, Random& random);  // stage 55
void GenerateGcdOfTwo(QuestionSet& set, int i, Random& random);  // stage 56
void GenerateGcdOfThree(QuestionSet& set, int i, Random& random);  // stage 57

// The fraction drill's questions, stages 59 to 78, and the percentage
// drill's, stages 79 to 86: each fills question set.QuestionIndex as
// GenerateQuestion does for stages 1 to 58 (generate_question.cpp).
void GenerateFractionQuestion(QuestionSet& set, int stage, Random& random);
void GeneratePercentageQuestion(QuestionSet& set, int stage, Random& random);

}  // namespace tolvan
