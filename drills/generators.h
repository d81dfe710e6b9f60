#pragma once
// The stage generators of every family. Each fills question i of the set
// (see generator_support.h); GenerateQuestion picks the one for a stage.

#include "core/interfaces.h"
#include "core/question_set.h"

namespace tolvan {

// Integer addition and subtraction (integer_addition.cpp).
void GenerateStage1(QuestionSet& set, int i, Random& random);
void GenerateStage2(QuestionSet& set, int i, Random& random);
void GenerateStage3(QuestionSet& set, int i, Random& random);

// Integer multiplication (integer_multiplication.cpp).
void GenerateStage5(QuestionSet& set, int i, Random& random);
void GenerateStage6(QuestionSet& set, int i, Random& random);
void GenerateStage7(QuestionSet& set, int i, Random& random);
void GenerateStage8(QuestionSet& set, int i, Random& random);
void GenerateStage9(QuestionSet& set, int i, Random& random);

// Integer division (integer_division.cpp).
void GenerateStage11(QuestionSet& set, int i, Random& random);
void GenerateStage12(QuestionSet& set, int i, Random& random);
void GenerateStage13(QuestionSet& set, int i, Random& random);
void GenerateStage14(QuestionSet& set, int i, Random& random);
void GenerateStage15(QuestionSet& set, int i, Random& random);
void GenerateStage16(QuestionSet& set, int i, Random& random);
void GenerateStage17(QuestionSet& set, int i, Random& random);
void GenerateStage18(QuestionSet& set, int i, Random& random);

// Decimal point, decimal addition and subtraction.
void GenerateStage21(QuestionSet& set, int i, Random& random);
void GenerateStage22(QuestionSet& set, int i, Random& random);
void GenerateStage24(QuestionSet& set, int i, Random& random);
void GenerateStage25(QuestionSet& set, int i, Random& random);

// Decimal multiplication.
void GenerateStage26(QuestionSet& set, int i, Random& random);
void GenerateStage27(QuestionSet& set, int i, Random& random);
void GenerateStage28(QuestionSet& set, int i, Random& random);
void GenerateStage29(QuestionSet& set, int i, Random& random);
void GenerateStage30(QuestionSet& set, int i, Random& random);
void GenerateStage31(QuestionSet& set, int i, Random& random);
void GenerateStage33(QuestionSet& set, int i, Random& random);
void GenerateStage34(QuestionSet& set, int i, Random& random);
void GenerateStage35(QuestionSet& set, int i, Random& random);

// Decimal and integer division.
void GenerateStage37(QuestionSet& set, int i, Random& random);
void GenerateStage38(QuestionSet& set, int i, Random& random);
void GenerateStage39(QuestionSet& set, int i, Random& random);
void GenerateStage40(QuestionSet& set, int i, Random& random);
void GenerateStage41(QuestionSet& set, int i, Random& random);
void GenerateStage42(QuestionSet& set, int i, Random& random);

// Decimal division: exact, with remainder, rounded.
void GenerateStage44(QuestionSet& set, int i, Random& random);
void GenerateStage45(QuestionSet& set, int i, Random& random);
void GenerateStage46(QuestionSet& set, int i, Random& random);
void GenerateStage47(QuestionSet& set, int i, Random& random);
void GenerateStage48(QuestionSet& set, int i, Random& random);
void GenerateStage49(QuestionSet& set, int i, Random& random);
void GenerateStage50(QuestionSet& set, int i, Random& random);
void GenerateStage51(QuestionSet& set, int i, Random& random);
void GenerateStage52(QuestionSet& set, int i, Random& random);

// Least common multiple and greatest common divisor (lcm_gcd.cpp).
void GenerateStage54(QuestionSet& set, int i, Random& random);
void GenerateStage55(QuestionSet& set, int i, Random& random);
void GenerateStage56(QuestionSet& set, int i, Random& random);
void GenerateStage57(QuestionSet& set, int i, Random& random);

// The fraction drill's questions, stages 59 to 78, and the percentage
// drill's, stages 79 to 86: each fills question set.QuestionIndex, as
// GenerateQuestion does for stages 1 to 58.
void GenerateFractionQuestion(QuestionSet& set, int stage, Random& random);
void GeneratePercentageQuestion(QuestionSet& set, int stage, Random& random);

}  // namespace tolvan
