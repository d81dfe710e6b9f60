// The exact decimal type: text forms, formats, typed values, arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/state/decimal.h"
#include "drills/generators/random_sources.h"

namespace tolvan {
namespace {

// Turns a literal into a Decimal for the tables below. A literal that Decimal::parse rejects
// throws std::invalid_argument carrying the text, so a typo in a case fails the test loudly
// instead of giving a default value.
Decimal D(const char* text) {
    auto d = Decimal::parse(text);
    if (!d) throw std::invalid_argument(text);
    return *d;
}

// The value of a row is mantissa times ten to the minus scale. So {1250, 3} is 1.250 and must
// print as "1.25", and {0, 3} prints "0".
struct TextCase {
    std::int64_t mantissa;
    int scale;
    const char* text;
};

TEST(DecimalText, PlainFormHasNoTrailingZerosAndAZeroBeforeThePoint) {
    const TextCase cases[] = {
        {0, 0, "0"},          {0, 3, "0"},          {5, 1, "0.5"},         {-5, 1, "-0.5"},
        {5, 3, "0.005"},      {1250, 3, "1.25"},    {540, 3, "0.54"},      {12, 0, "12"},
        {100, 0, "100"},      {1000000, 6, "1"},    {-1, 0, "-1"},         {1, 9, "0.000000001"},
        {10000001, 7, "1.0000001"}, {998001, 6, "0.998001"}, {999999999999999, 0, "999999999999999"},
        {890010000, 0, "890010000"}, {-12345, 2, "-123.45"},
    };
    // Each row checks text() and also that textLength() agrees with the size of that text, so both
    // must drop trailing zeros the same way. For example, {-12345, 2} gives "-123.45", length 7.
    for (const auto& c : cases) {
        Decimal d = Decimal::fromScaled(c.mantissa, c.scale);
        EXPECT_EQ(d.text(), c.text) << c.mantissa << "e-" << c.scale;
        EXPECT_EQ(d.textLength(), static_cast<int>(std::string(c.text).size())) << c.text;
    }
}

// Equal values compare equal whatever their scale. 3500e-3 and 35e-1 are both 3.5, and 3000e-3
// equals the integer 3 and counts as whole.
TEST(DecimalText, EqualValuesHaveOneRepresentation) {
    EXPECT_EQ(Decimal::fromScaled(3500, 3), Decimal::fromScaled(35, 1));
    EXPECT_EQ(Decimal::fromScaled(3000, 3), Decimal(3));
    EXPECT_TRUE(Decimal::fromScaled(3000, 3).isWhole());
}

// Mantissas span roughly plus or minus 1e12 with scales 0 to 9, and seed 11 keeps the run
// repeatable. Each value must have a matching length and come back unchanged from parse(text()).
TEST(DecimalText, LengthMatchesTextOverManyValues) {
    SeededRandom random(11);
    for (int n = 0; n < 20000; ++n) {
        auto m = static_cast<std::int64_t>((random.next() - 0.5) * 2e12);
        int scale = static_cast<int>(random.next() * 10);
        Decimal d = Decimal::fromScaled(m, scale);
        ASSERT_EQ(d.textLength(), static_cast<int>(d.text().size())) << d.text();
        ASSERT_EQ(Decimal::parse(d.text()), d) << d.text();
    }
}

struct ParseCase {
    const char* input;
    const char* expected;  // nullptr: not a number
};

// parse accepts surrounding spaces, leading zeros, a bare leading or trailing point and a minus
// sign, and "-0" becomes "0". It rejects exponents, a plus sign, inner spaces, trailing letters
// and a twenty-digit integer.
TEST(DecimalParse, PlainTextWithOptionalSign) {
    const ParseCase cases[] = {
        {"3.50", "3.5"}, {".5", "0.5"},   {"03", "3"},       {"  12  ", "12"}, {"-0", "0"},
        {"3.", "3"},     {"-0.05", "-0.05"}, {"0.000", "0"}, {"", nullptr},    {".", nullptr},
        {"-", nullptr},  {"1.2.3", nullptr}, {"1e5", nullptr}, {"+5", nullptr}, {"12a", nullptr},
        {"1 2", nullptr}, {"99999999999999999999", nullptr},
    };
    for (const auto& c : cases) {
        auto d = Decimal::parse(c.input);
        if (c.expected == nullptr) {
            EXPECT_FALSE(d.has_value()) << '"' << c.input << '"';
        } else {
            ASSERT_TRUE(d.has_value()) << '"' << c.input << '"';
            EXPECT_EQ(d->text(), c.expected) << '"' << c.input << '"';
        }
    }
}

// fromTyped reads the empty string and a lone point as zero, where parse refuses both. A minus
// sign, a comma or a second point is refused, so only digits with at most one point get through.
TEST(DecimalParse, TypedValuesAreDigitsWithAtMostOnePoint) {
    const ParseCase cases[] = {
        {"", "0"},         {".", "0"},          {"0", "0"},       {"0.", "0"},
        {".05", "0.05"},   {"1.0000001", "1.0000001"}, {"999999999", "999999999"},
        {"3.50", "3.5"},   {"007", "7"},        {"12.3456789", "12.3456789"},
        {"-1", nullptr},   {"1..", nullptr},    {"1.2.", nullptr}, {"a", nullptr}, {"1,5", nullptr},
    };
    for (const auto& c : cases) {
        auto d = Decimal::fromTyped(c.input);
        if (c.expected == nullptr) {
            EXPECT_FALSE(d.has_value()) << '"' << c.input << '"';
        } else {
            ASSERT_TRUE(d.has_value()) << '"' << c.input << '"';
            EXPECT_EQ(d->text(), c.expected) << '"' << c.input << '"';
        }
    }
}

// The loop below treats '+' and '-' as such and any other op character as multiplication.
struct ArithmeticCase {
    const char* a;
    char op;
    const char* b;
    const char* result;
};

// Results are exact. 0.1 + 0.2 is 0.3, and 0.999 * 0.999 keeps all six places, 0.998001. Trailing
// zeros vanish, so 9.99 + 0.01 prints "10".
TEST(DecimalArithmetic, SumsDifferencesAndProductsAreExact) {
    const ArithmeticCase cases[] = {
        {"0.1", '+', "0.2", "0.3"},        {"1.25", '-', "0.25", "1"},      {"2.5", '-', "3", "-0.5"},
        {"-3", '+', "5", "2"},             {"9.99", '+', "0.01", "10"},     {"0.999", '*', "0.999", "0.998001"},
        {"1.12", '*', "1.112", "1.24544"}, {"89900", '*', "9900", "890010000"}, {"0.001", '*', "10", "0.01"},
        {"4", '*', "1.25", "5"},           {"-0.5", '*', "-0.5", "0.25"},   {"12.5", '-', "12.5", "0"},
        {"0.000001", '+', "999999", "999999.000001"},
    };
    for (const auto& c : cases) {
        Decimal a = D(c.a), b = D(c.b);
        Decimal r = c.op == '+' ? a + b : c.op == '-' ? a - b : a * b;
        EXPECT_EQ(r.text(), c.result) << c.a << ' ' << c.op << ' ' << c.b;
    }
}

// Ordering follows numeric value, not text or scale: 1.45 < 1.5, -1.5 < -1.45, and 2 equals 2.000.
TEST(DecimalArithmetic, ComparesByValue) {
    EXPECT_LT(D("1.45"), D("1.5"));
    EXPECT_LT(D("-1.5"), D("-1.45"));
    EXPECT_EQ(D("2"), D("2.000"));
    EXPECT_LT(D("0.1"), D("0.10000001"));
    EXPECT_GT(D("100"), D("99.999999"));
    EXPECT_LT(D("-0.001"), Decimal(0));
}

// Going past the int64 range throws std::overflow_error rather than wrapping, and division by zero
// throws std::domain_error. Dividing the largest value by 1 at 18 places still returns it
// unchanged.
TEST(DecimalArithmetic, OutOfRangeThrowsInsteadOfWrapping) {
    Decimal big(std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(big + Decimal(1), std::overflow_error);
    EXPECT_THROW(big * Decimal(2), std::overflow_error);
    EXPECT_THROW(divide(Decimal(1), Decimal(0), 2), std::domain_error);
    EXPECT_THROW(big.shifted(30), std::overflow_error);
    EXPECT_THROW(Decimal(1).shifted(-19), std::overflow_error);
    EXPECT_EQ(divide(big, Decimal(1), 18, Rounding::HalfUp).quotient, big);
}

// lastDigitZero refers to the value as printed. 40 and 0 have it, 105 does not, and 2.30 prints as
// 2.3, so it does not either.
struct PredicateCase {
    const char* value;
    bool whole;
    bool lastDigitZero;
    const char* floor;
};

// floor goes toward minus infinity (-2.5 gives -3) while truncated drops the fraction (-2.5 gives
// -2). shifted(n) scales by ten to the n, so 1.2 shifted 3 is 1200 and 45 shifted -4 is 0.0045.
TEST(DecimalPredicates, WholeLastDigitAndFloor) {
    const PredicateCase cases[] = {
        {"40", true, true, "40"},     {"0", true, true, "0"},        {"2.30", false, false, "2"},
        {"105", true, false, "105"},  {"-2.5", false, false, "-3"},  {"2.5", false, false, "2"},
        {"0.1", false, false, "0"},   {"-40", true, true, "-40"},    {"890010000", true, true, "890010000"},
    };
    for (const auto& c : cases) {
        Decimal d = D(c.value);
        EXPECT_EQ(d.isWhole(), c.whole) << c.value;
        EXPECT_EQ(d.lastDigitIsZero(), c.lastDigitZero) << c.value;
        EXPECT_EQ(d.floor().text(), c.floor) << c.value;
    }
    EXPECT_EQ(D("-2.5").truncated().text(), "-2");
    EXPECT_EQ(D("37.25").wholePart(), 37);
    EXPECT_EQ(D("1.2").shifted(3).text(), "1200");
    EXPECT_EQ(D("45").shifted(-4).text(), "0.0045");
}

// The quotient is rounded to `decimals` places by `mode`. The remainder is a minus b times
// quotient, and it goes negative when HalfUp rounds up.
struct DivisionCase {
    const char* a;
    const char* b;
    int decimals;
    Rounding mode;
    const char* quotient;
    const char* remainder;
};

TEST(DecimalDivision, QuotientToPlacesAndRemainder) {
    const DivisionCase cases[] = {
        {"16.85", "0.37", 2, Rounding::Truncate, "45.54", "0.0002"},
        {"168.5", "3.7", 1, Rounding::Truncate, "45.5", "0.15"},
        {"16.85", "3.7", 2, Rounding::Truncate, "4.55", "0.015"},
        {"31.8", "0.7", 0, Rounding::Truncate, "45", "0.3"},
        {"2.45", "1", 1, Rounding::HalfUp, "2.5", "-0.05"},
        {"2.449", "1", 1, Rounding::HalfUp, "2.4", "0.049"},
        {"2.451", "1", 1, Rounding::HalfUp, "2.5", "-0.049"},
        {"7", "2", 0, Rounding::Truncate, "3", "1"},
        {"-7", "2", 0, Rounding::Truncate, "-3", "-1"},
        {"-7", "2", 0, Rounding::Floor, "-4", "1"},
        {"10", "3", 6, Rounding::Truncate, "3.333333", "0.000001"},
        {"2", "3", 2, Rounding::HalfUp, "0.67", "-0.01"},
        {"42", "0.06", 0, Rounding::Truncate, "700", "0"},
    };
    for (const auto& c : cases) {
        DivisionResult r = divide(D(c.a), D(c.b), c.decimals, c.mode);
        EXPECT_EQ(r.quotient.text(), c.quotient) << c.a << " / " << c.b;
        EXPECT_EQ(r.remainder.text(), c.remainder) << c.a << " / " << c.b;
    }
    // exactQuotient returns the value when the division ends, as 5.4 / 4 = 1.35. It returns
    // nothing when the division does not end within the places given, as 1 / 3 at six.
    EXPECT_EQ(exactQuotient(D("5.4"), Decimal(4)), D("1.35"));
    EXPECT_FALSE(exactQuotient(Decimal(1), Decimal(3), 6).has_value());
}

// For a nonnegative a and a positive b, Truncate must keep a = b * q + r exactly. It must also
// keep 0 <= r < b times ten to the minus places, with q using at most `places` decimals. The +1
// keeps b from ever being zero.
TEST(DecimalDivision, DividendIsDivisorTimesQuotientPlusRemainder) {
    SeededRandom random(5);
    for (int n = 0; n < 20000; ++n) {
        Decimal a = Decimal::fromScaled(static_cast<std::int64_t>(random.next() * 1e9), static_cast<int>(random.next() * 4));
        Decimal b = Decimal::fromScaled(static_cast<std::int64_t>(random.next() * 1e5) + 1, static_cast<int>(random.next() * 4));
        int places = static_cast<int>(random.next() * 4);
        DivisionResult r = divide(a, b, places, Rounding::Truncate);
        ASSERT_EQ(b * r.quotient + r.remainder, a) << a.text() << " / " << b.text();
        ASSERT_GE(r.remainder, Decimal(0));
        ASSERT_LT(r.remainder, b * Decimal::fromScaled(1, places)) << a.text() << " / " << b.text();
        ASSERT_LE(r.quotient.decimals(), places);
    }
}

struct FormatCase {
    const char* value;
    const char* pattern;
    const char* text;
};

TEST(DecimalFormat, FixedDecimalPatterns) {
    const FormatCase cases[] = {
        {"168.5", "#####.0", "168.5"}, {"16.85", "#####.00", "16.85"}, {"3.7", "##0.0", "3.7"},
        {"0.37", "##0.00", "0.37"},    {"3.7", "##0.00", "3.70"},      {"0", "##0.00", "0.00"},
        {"0.5", "#.0", ".5"},          {"0.5", "#####.0", ".5"},       {"12", "##0.00", "12.00"},
        {"2.345", "0.00", "2.35"},     {"-2.345", "0.00", "-2.35"},    {"1234.5", "0", "1235"},
        {"0.05", "#####.0", ".1"},     {"7", "000", "007"},            {"123456", "##0.0", "123456.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(D(c.value).format(c.pattern), c.text) << c.value << " in " << c.pattern;
}

TEST(DecimalSignificant, GeneralFormKeepsFifteenDigits) {
    EXPECT_EQ(D("1234567890123456").roundedToSignificant(15).text(), "1234567890123460");
    EXPECT_EQ(D("0.1234567890123456").roundedToSignificant(15).text(), "0.123456789012346");
    EXPECT_EQ(D("99999999999999.95").roundedToSignificant(15).text(), "100000000000000");
    EXPECT_EQ(D("3.5").roundedToSignificant(15).text(), "3.5");
}

}  // namespace
}  // namespace tolvan
