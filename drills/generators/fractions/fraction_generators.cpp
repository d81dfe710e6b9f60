// Reducing, adding and subtracting fractions: stages 59 to 78.
//
// Every generator works in whole numbers: the operands' value over the
// product D of their denominators is a plain integer, reduced at the end.
#include "drills/generators/fractions/fraction_generators.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "drills/generators/fractions/reduced_fractions.h"
#include "drills/generators/generator_support.h"
#include "drills/generators/generators.h"

namespace tolvan {

namespace {

// Replaces the default instruction that Fill writes, for reduction questions only.
constexpr std::string_view kInstructionReduce = "約分しなさい。";
// The operator texts carry their own spaces; writeOperands stores them in QuestionOperator slots 1
// and 2, and an empty view marks an unused slot.
constexpr std::string_view kOperatorPlus = " + ";
constexpr std::string_view kOperatorMinus = " - ";

// Largest fraction allowed by DrawReducedFraction, in tenths.
constexpr int kNoLimit = 10;

// One operand W + N/D; whole stays 0 unless a Mixed-form generator sets it after drawing.
struct Operand {
    int whole = 0;
    int numerator = 0;
    int denominator = 0;
};

// The fraction is capped at limitInTenths / 10, so 5 allows at most one half; the whole part
// starts at 0.
Operand drawOperand(Random& random, int largestDenominator, int limitInTenths) {
    ReducedFraction f = DrawReducedFraction(random, largestDenominator, limitInTenths);
    return {0, f.numerator, f.denominator};
}

// The operand's value times `common`, a multiple of its denominator.
std::int64_t over(const Operand& op, std::int64_t common) {
    // Example: 2 + 3/4 over common 12 gives 2 × 12 + 3 × (12 / 4) = 33, that is 33/12. A common
    // that is not a multiple of the denominator would truncate the division.
    return op.whole * common + op.numerator * (common / op.denominator);
}

// Writes operand slots 1..3 (absent ones as 0) and the two operators.
void writeOperands(QuestionSet& set, int i, std::initializer_list<Operand> operands, std::string_view operator1,
                   std::string_view operator2) {
    // Slots are 1-based: operand k goes to denominator slot 2k - 1 and numerator slot 2k, so
    // operands 1..3 use slots 1..6.
    int k = 1;
    for (const Operand& op : operands) {
        set.QuestionOperand[2 * k - 1][i] = op.denominator;
        set.QuestionOperand[2 * k][i] = op.numerator;
        set.OperandWholePart[k][i] = static_cast<std::int16_t>(op.whole);
        ++k;
    }
    // Slots the list left unfilled are cleared, so a question with fewer operands never shows
    // values that index i held before.
    for (; k <= 3; ++k) {
        set.QuestionOperand[2 * k - 1][i] = 0;
        set.QuestionOperand[2 * k][i] = 0;
        set.OperandWholePart[k][i] = 0;
    }
    set.QuestionOperator[1][i] = operator1;
    set.QuestionOperator[2][i] = operator2;
}

// The answer N/D (N > 0, already reduced) as a whole part and a proper
// fraction; a whole number leaves both fraction fields 0.
void writeAnswer(QuestionSet& set, int i, std::int64_t numerator, std::int64_t denominator) {
    // Example: 11/4 gives whole part 2, denominator 4 and numerator 3; 8/4 gives whole part 2 and
    // zeros in both fraction fields. The denominator must be positive.
    std::int64_t rest = numerator % denominator;
    set.CorrectRemainder[i] = numerator / denominator;
    set.CorrectAnswer[1][i] = rest == 0 ? 0 : denominator;
    set.CorrectAnswer[2][i] = rest;
    set.AnswerKind[i] = 2;
    set.HasRemainder[i] = false;
}

// Key values go in the order repeatsPrevious compares them: a's denominator and numerator, then
// b's; whole parts are not part of the key.
void rememberOperands(QuestionSet& set, const Operand& a, const Operand& b) {
    RememberKeyValues(set, {a.denominator, a.numerator, b.denominator, b.numerator});
}

void rememberOperands(QuestionSet& set, const Operand& a, const Operand& b, const Operand& c) {
    RememberKeyValues(set, {a.denominator, a.numerator, b.denominator, b.numerator, c.denominator, c.numerator});
}

// Compares only the first two operands' fractions, never their whole parts.
bool repeatsPrevious(const QuestionSet& set, const Operand& a, const Operand& b) {
    return RepeatsPrevious(set, {a.denominator, a.numerator, b.denominator, b.numerator});
}

// The loops below need enough table rows to find different denominators
// (and, for three operands, a positive answer); with fewer they would draw
// for ever.
void requireLargestDenominator(int largestDenominator, int smallestAllowed) {
    // With a largest denominator of 2 only one denominator exists, so two distinct denominators
    // need at least 3 and three distinct ones at least 4.
    if (largestDenominator < smallestAllowed || largestDenominator > kLargestTableDenominator)
        throw std::out_of_range("largest denominator " + std::to_string(largestDenominator) + " out of range");
}

// 0..9, the whole part of a mixed operand.
int drawWhole(Random& random) { return RandomInt(random, 0, 9); }

}  // namespace

// Draws the answer fraction, then multiplies numerator and denominator by random factors until one
// to three factors are applied and the denominator reaches 60; a denominator above 500 or a repeat
// starts everything over. Example: 2/3 times 5 is 10/15, still below 60, so times 7 gives 70/105,
// accepted with answer 2/3.
void GenerateReduction(QuestionSet& set, int i, Random& random) {
    static constexpr std::array<int, 5> kFactors = {2, 3, 5, 7, 11};
    ReducedFraction answer;
    int numerator;
    int denominator;
    for (;;) {
        answer = DrawReducedFraction(random, kLargestTableDenominator, kNoLimit);
        int atLeast = RandomInt(random, 1, 3);
        numerator = answer.numerator;
        denominator = answer.denominator;
        int applied = 0;
        do {
            // Index 0..4, each factor with equal chance; the same factor may be applied more than
            // once.
            int f = kFactors[RandomInt(random, 1, 5) - 1];
            numerator *= f;
            denominator *= f;
            ++applied;
        } while (applied < atLeast || denominator < 60);
        if (denominator > 500) continue;
        if (RepeatsPrevious(set, {denominator, numerator})) continue;
        break;
    }
    set.ExplanationText[i] = kInstructionReduce;
    writeOperands(set, i, {Operand{0, numerator, denominator}}, {}, {});
    writeAnswer(set, i, answer.numerator, answer.denominator);
    // Remembered in the same denominator, numerator order that the check above uses.
    RememberKeyValues(set, {denominator, numerator});
}

// Redraws until the denominators differ, the fractions are new and the reduced answer's
// denominator is below 200. Example: 1/6 + 3/10 has D = 60 and N = 10 + 18 = 28, which reduces to
// 7/15.
void GenerateTwoFractionSum(QuestionSet& set, int i, Random& random, FractionForm form, int largestDenominator) {
    requireLargestDenominator(largestDenominator, 3);
    Operand a;
    Operand b;
    std::int64_t n;
    std::int64_t d;
    for (;;) {
        a = drawOperand(random, largestDenominator, kNoLimit);
        b = drawOperand(random, largestDenominator, kNoLimit);
        if (a.denominator == b.denominator) continue;
        if (repeatsPrevious(set, a, b)) continue;
        // Whole parts are drawn after the repeat check, which does not look at them.
        if (form == FractionForm::Mixed) {
            a.whole = drawWhole(random);
            b.whole = drawWhole(random);
        }
        // The product of the denominators is a common multiple but not always the least;
        // ReduceByReductionPrimes then removes the shared factors.
        d = std::int64_t{a.denominator} * b.denominator;
        n = over(a, d) + over(b, d);
        ReduceByReductionPrimes(n, d);
        if (d >= 200) continue;
        break;
    }
    writeOperands(set, i, {a, b}, kOperatorPlus, {});
    writeAnswer(set, i, n, d);
    rememberOperands(set, a, b);
}

// In Proper form the subtrahend is at most one half; a zero or negative result, a repeat or a
// reduced denominator above 250 starts the draw over.
void GenerateTwoFractionDifference(QuestionSet& set, int i, Random& random, FractionForm form,
                                   int largestDenominator) {
    requireLargestDenominator(largestDenominator, 3);
    const bool mixed = form == FractionForm::Mixed;
    Operand a;
    Operand b;
    std::int64_t n;
    std::int64_t d;
    for (;;) {
        a = drawOperand(random, largestDenominator, kNoLimit);
        b = drawOperand(random, largestDenominator, mixed ? kNoLimit : 5);
        if (a.denominator == b.denominator) continue;
        if (mixed) {
            a.whole = drawWhole(random);
            // b's whole part never exceeds a's, but equal whole parts can still give a negative
            // result, which the check below redraws. Example: 3 + 1/4 - (3 + 1/2) over D = 8 is 26
            // - 28 = -2.
            b.whole = RandomInt(random, 0, a.whole);
        }
        d = std::int64_t{a.denominator} * b.denominator;
        n = over(a, d) - over(b, d);
        if (n <= 0) continue;
        if (repeatsPrevious(set, a, b)) continue;
        ReduceByReductionPrimes(n, d);
        if (d > 250) continue;
        break;
    }
    writeOperands(set, i, {a, b}, kOperatorMinus, {});
    writeAnswer(set, i, n, d);
    rememberOperands(set, a, b);
}

// Needs three distinct denominators; c is drawn only once a and b differ, and any clash starts the
// whole draw over.
void GenerateThreeFractionSum(QuestionSet& set, int i, Random& random, FractionForm form, int largestDenominator) {
    requireLargestDenominator(largestDenominator, 4);
    Operand a;
    Operand b;
    Operand c;
    std::int64_t n;
    std::int64_t d;
    for (;;) {
        a = drawOperand(random, largestDenominator, kNoLimit);
        b = drawOperand(random, largestDenominator, kNoLimit);
        if (a.denominator == b.denominator) continue;
        c = drawOperand(random, largestDenominator, kNoLimit);
        if (c.denominator == a.denominator || c.denominator == b.denominator) continue;
        if (form == FractionForm::Mixed) {
            a.whole = drawWhole(random);
            b.whole = drawWhole(random);
            c.whole = drawWhole(random);
        }
        if (repeatsPrevious(set, a, b)) continue;
        // Widening the first factor makes the whole product and the numerators below it 64-bit.
        d = std::int64_t{a.denominator} * b.denominator * c.denominator;
        n = over(a, d) + over(b, d) + over(c, d);
        ReduceByReductionPrimes(n, d);
        if (d >= 200) continue;
        break;
    }
    writeOperands(set, i, {a, b, c}, kOperatorPlus, kOperatorPlus);
    writeAnswer(set, i, n, d);
    rememberOperands(set, a, b, c);
}

// Proper form caps b at one half and c at two fifths; Mixed form keeps b's whole part within a's
// and c's within what remains, so only the fractions can bring the result to zero or below, which
// is redrawn.
void GenerateThreeFractionDifference(QuestionSet& set, int i, Random& random, FractionForm form,
                                     int largestDenominator) {
    requireLargestDenominator(largestDenominator, 4);
    const bool mixed = form == FractionForm::Mixed;
    Operand a;
    Operand b;
    Operand c;
    std::int64_t n;
    std::int64_t d;
    for (;;) {
        a = drawOperand(random, largestDenominator, kNoLimit);
        b = drawOperand(random, largestDenominator, mixed ? kNoLimit : 5);
        if (a.denominator == b.denominator) continue;
        c = drawOperand(random, largestDenominator, mixed ? kNoLimit : 4);
        if (mixed) {
            a.whole = drawWhole(random);
            b.whole = RandomInt(random, 0, a.whole);
            c.whole = RandomInt(random, 0, a.whole - b.whole);
        }
        d = std::int64_t{a.denominator} * b.denominator * c.denominator;
        n = over(a, d) - over(b, d) - over(c, d);
        if (n <= 0) continue;
        if (repeatsPrevious(set, a, b)) continue;
        ReduceByReductionPrimes(n, d);
        if (d > 250) continue;
        break;
    }
    writeOperands(set, i, {a, b, c}, kOperatorMinus, kOperatorMinus);
    writeAnswer(set, i, n, d);
    rememberOperands(set, a, b, c);
}

// Chooses on each draw between a + b - c and a - b + c; Proper form caps b at one half and c at
// three tenths. Results at or below zero and reduced denominators above 250 are drawn again.
void GenerateThreeFractionMixed(QuestionSet& set, int i, Random& random, FractionForm form, int largestDenominator) {
    requireLargestDenominator(largestDenominator, 4);
    const bool mixed = form == FractionForm::Mixed;
    Operand a;
    Operand b;
    Operand c;
    bool addFirst;  // a + b - c; otherwise a - b + c
    std::int64_t n;
    std::int64_t d;
    for (;;) {
        a = drawOperand(random, largestDenominator, kNoLimit);
        b = drawOperand(random, largestDenominator, mixed ? kNoLimit : 5);
        if (a.denominator == b.denominator) continue;
        c = drawOperand(random, largestDenominator, mixed ? kNoLimit : 3);
        if (repeatsPrevious(set, a, b)) continue;
        // Drawn on every pass, so the operator choice always matches the operands of the accepted
        // pass.
        addFirst = random.next() > 0.5;
        if (mixed) {
            a.whole = drawWhole(random);
            if (addFirst) {
                b.whole = drawWhole(random);
                // c's whole part stays within a's plus b's, so the whole parts alone never total
                // below zero.
                c.whole = RandomInt(random, 0, a.whole + b.whole);
            } else {
                // Bounded by the first operand's denominator, not its whole part.
                b.whole = RandomInt(random, 0, a.denominator);
                c.whole = drawWhole(random);
            }
        }
        d = std::int64_t{a.denominator} * b.denominator * c.denominator;
        n = addFirst ? over(a, d) + over(b, d) - over(c, d) : over(a, d) - over(b, d) + over(c, d);
        if (n <= 0) continue;
        ReduceByReductionPrimes(n, d);
        if (d > 250) continue;
        break;
    }
    // addFirst writes + then -, otherwise - then +, matching the value computed above.
    writeOperands(set, i, {a, b, c}, addFirst ? kOperatorPlus : kOperatorMinus,
                  addFirst ? kOperatorMinus : kOperatorPlus);
    writeAnswer(set, i, n, d);
    rememberOperands(set, a, b, c);
}

}  // namespace tolvan
