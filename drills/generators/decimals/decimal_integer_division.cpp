// Exact division mixing a decimal and a whole number: a decimal divided by a
// whole number (stages 37 to 39) and a whole number divided by a decimal
// (stages 40 to 42). Each question is built backwards from its quotient, so
// it always comes out even.
#include <cstdint>
#include <limits>

#include "drills/generators/generator_support.h"
#include "drills/generators/generators.h"

namespace tolvan {

namespace {

void storeExactDivision(QuestionSet& set, int i, Decimal dividend, Decimal divisor, Decimal quotient) {
    AssignText(set.ExplanationText[i], kInstructionUntilEven);
    StoreTwoOperands(set, i, dividend, divisor, kCodeDivide, kTextDivide);
    SetDivisionAnswer(set, i, quotient, 0, false);
}

// Three or four digits 1..9 (never 0) with one decimal up to one less than
// the number of digits, e.g. 4.87, 12.5, 7.396.
Decimal nonzeroDigitQuotient(Random& random) {
    int length = WithHalfChance(random) ? 3 : 4;
    std::int64_t digits = 0;
    for (int k = 0; k < length; ++k) digits = digits * 10 + RandomInt(random, 1, 9);
    return Decimal::fromScaled(digits, RandomInt(random, 1, length - 1));
}

// Divisor times a nonzero-digit quotient; the dividend must keep decimals.
template <class DrawDivisor>
void generateDecimalByWhole(QuestionSet& set, int i, Random& random, DrawDivisor drawDivisor,
                            std::int64_t maxDividend = std::numeric_limits<std::int64_t>::max()) {
    Decimal v;
    Decimal q;
    Decimal n;
    do {
        v = drawDivisor(random);
        q = nonzeroDigitQuotient(random);
        n = v * q;
    } while (n.isWhole() || n > Decimal(maxDividend) || RepeatsPrevious(set, {n, v}));
    storeExactDivision(set, i, n, v, q);
}

// 2..9 or 11..99 with chance 1/2 each, as the divisor's significant digits.
int oneOrTwoDigits(Random& random, int twoDigitMax) {
    return WithHalfChance(random) ? RandomInt(random, 2, 9) : RandomInt(random, 11, twoDigitMax);
}

// The whole dividend d × q0 divided by d / 10 or d / 100 gives q0 × 10 or
// q0 × 100. The digits d never end in 0, so the divisor's last digit is not 0.
template <class DrawDigits, class DrawQuotient>
void generateWholeByDecimal(QuestionSet& set, int i, Random& random, DrawDigits drawDigits,
                            DrawQuotient drawQuotient, std::int64_t maxDividend) {
    std::int64_t n;
    Decimal v;
    Decimal q;
    do {
        int d;
        do {
            d = drawDigits(random);
        } while (d % 10 == 0);
        int q0 = drawQuotient(random);
        n = std::int64_t{d} * q0;
        int p = RandomInt(random, 1, 2);
        v = Decimal::fromScaled(d, p);
        q = std::int64_t{q0} * pow10(p);
    } while (n > maxDividend || RepeatsPrevious(set, {n, v}));
    storeExactDivision(set, i, n, v, q);
}

}  // namespace

void GenerateDecimalDividedByWhole1(QuestionSet& set, int i, Random& random) {
    generateDecimalByWhole(set, i, random, [](Random& r) { return Decimal(oneOrTwoDigits(r, 49)); });
}

// Divisors 20 .. 90 or 110 .. 990.
void GenerateDecimalDividedByWhole2(QuestionSet& set, int i, Random& random) {
    generateDecimalByWhole(set, i, random, [](Random& r) { return Decimal(oneOrTwoDigits(r, 99) * 10); });
}

// Divisors 200 .. 900 or 1100 .. 9900.
void GenerateDecimalDividedByWhole3(QuestionSet& set, int i, Random& random) {
    generateDecimalByWhole(
        set, i, random, [](Random& r) { return Decimal(oneOrTwoDigits(r, 99) * 100); }, 999999);
}

// Small numbers such as 42 / 0.6 or 42 / 0.06.
void GenerateWholeDividedByDecimal1(QuestionSet& set, int i, Random& random) {
    generateWholeByDecimal(
        set, i, random, [](Random& r) { return RandomInt(r, 2, 14); }, [](Random& r) { return RandomInt(r, 2, 9); },
        99);
}

void GenerateWholeDividedByDecimal2(QuestionSet& set, int i, Random& random) {
    generateWholeByDecimal(
        set, i, random, [](Random& r) { return RandomInt(r, 11, 99); }, RandomWholeOfThreeSizes, 10000);
}

void GenerateWholeDividedByDecimal3(QuestionSet& set, int i, Random& random) {
    generateWholeByDecimal(
        set, i, random, [](Random& r) { return RandomInt(r, 111, 999); }, RandomWholeOfThreeSizes, 100000);
}

}  // namespace tolvan
