/*
 * Implements the test helpers: reduced rationals with a positive denominator, a whole-value check
 * on Decimal, the scripted draws that select a table fraction, and decimal text built from digits
 * alone.
 */
#include "drills/fraction_percentage_test_support.h"

#include <gtest/gtest.h>

#include "drills/generators/fractions/reduced_fractions.h"
#include "drills/generator_test_support.h"

namespace tolvan::testing {

Rational::Rational(std::int64_t n, std::int64_t d) {
    if (d == 0) throw std::invalid_argument("zero denominator");
    // The sign moves to the numerator so that den stays positive, which operator< relies on when
    // it cross-multiplies.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    std::int64_t g = Gcd(n, d);
    num = n / g;
    den = d / g;
}

Rational operator+(const Rational& a, const Rational& b) { return Rational(a.num * b.den + b.num * a.den, a.den * b.den); }
Rational operator-(const Rational& a, const Rational& b) { return Rational(a.num * b.den - b.num * a.den, a.den * b.den); }

std::string Rational::text() const { return std::to_string(num) + "/" + std::to_string(den); }

std::int64_t WholeValue(const Decimal& d) {
    EXPECT_TRUE(d.isWhole()) << d.text() << " is not a whole number";
    return d.wholePart();
}

void PushTableFraction(ScriptedRandom& random, int numerator, int denominator, int largestDenominator) {
    const ReducedFractionRow& row = ReducedFractionTable[denominator];
    for (int p = 0; p < row.count; ++p) {
        if (row.numerators[p] == numerator) {
            // These are two draws: the first selects the denominator from 2 to largestDenominator,
            // and the second selects the numerator's 1-based position in its row.
            random.push(DrawFor(denominator, 2, largestDenominator));
            random.push(DrawFor(p + 1, 1, row.count));
            return;
        }
    }
    throw std::invalid_argument("fraction not in the table");
}

std::string PlainText(std::int64_t mantissa, int scale) {
    std::string digits = std::to_string(mantissa);
    if (scale == 0) return digits;
    while (static_cast<int>(digits.size()) <= scale) digits.insert(digits.begin(), '0');
    std::string text = digits.substr(0, digits.size() - scale);
    std::string decimals = digits.substr(digits.size() - scale);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    return decimals.empty() ? text : text + "." + decimals;
}

}  // namespace tolvan::testing
