// Dividing by a decimal: exact (stages 44 to 46), with a remainder (47 to
// 49) and with a rounded quotient (50 to 52).
#include <cstdint>
#include <string>

#include "drills/generators/generator_support.h"
#include "drills/generators/generators.h"

namespace tolvan {

namespace {

constexpr std::string_view kInstructionWholeQuotientAndRemainder = "商を整数まで計算し、余りも求めなさい。";
constexpr std::string_view kInstructionToLastPlaceAndRemainder = "割られる数の末位まで商を求め、余りを出しなさい。";

void storeDivision(QuestionSet& set, int i, Decimal dividend, Decimal divisor) {
    AssignText(set.QuestionOperator[1][i], kCodeDivide);
    set.QuestionOperand[1][i] = dividend;
    set.QuestionOperand[2][i] = divisor;
    RememberKeyValues(set, {dividend, divisor});
}

void storeExactDivision(QuestionSet& set, int i, Decimal dividend, Decimal divisor, Decimal quotient) {
    AssignText(set.ExplanationText[i], kInstructionUntilEven);
    StoreTwoOperands(set, i, dividend, divisor, kCodeDivide, kTextDivide);
    SetDivisionAnswer(set, i, quotient, 0, false);
}

// Digits ending in 0 are drawn again throughout, so no number ends in 0.
bool isMultipleOfTen(int k) { return k % 10 == 0; }

// Remainder questions whose quotient goes to the dividend's last place;
// kind 1 has two-digit divisor digits, kind 2 up to three.
void generateRemainderToLastPlace(QuestionSet& set, int i, Random& random, int kind) {
    Decimal dividend;
    Decimal divisor;
    std::int64_t quotientDigits;
    std::int64_t remainderDigits;
    int dividendPlaces;
    int divisorPlaces;
    for (;;) {
        int d = kind == 1 ? RandomInt(random, 12, 99) : RandomInt(random, 12, 899);
        if (isMultipleOfTen(d)) continue;
        int t = RandomInt(random, 0, d - 1);
        if (t == 0) continue;
        int u = WithHalfChance(random) ? RandomInt(random, 12, 99) : RandomInt(random, 112, 999);
        if (isMultipleOfTen(u)) continue;
        std::int64_t n = t + std::int64_t{d} * u;
        if (n % 10 == 0) continue;
        int b = RandomInt(random, 1, 5);
        // b 1-2: n/10 ÷ d/10; b 3-4: n/100 ÷ d/10; b 5: n/100 ÷ d/100.
        dividendPlaces = b <= 2 ? 1 : 2;
        divisorPlaces = b <= 4 ? 1 : 2;
        // The quotient to the dividend's last place is floor(n × 10^s / d)
        // in units of that place, with s the divisor's places.
        std::int64_t scaled = n * pow10(divisorPlaces);
        quotientDigits = scaled / d;
        remainderDigits = scaled % d;
        dividend = Decimal::fromScaled(n, dividendPlaces);
        divisor = Decimal::fromScaled(d, divisorPlaces);
        if (RepeatsPrevious(set, {dividend, divisor})) continue;
        if (remainderDigits == 0) continue;
        break;
    }
    AssignText(set.ExplanationText[i], kInstructionToLastPlaceAndRemainder);
    storeDivision(set, i, dividend, divisor);
    // Neither number ends in 0, so the fixed formats read as the plain form.
    std::string& text = set.QuestionText[i];
    text.clear();
    dividend.appendFormat(text, dividendPlaces == 1 ? "#####.0" : "#####.00");
    text.append(kTextDivide);
    divisor.appendFormat(text, divisorPlaces == 1 ? "##0.0" : "##0.00");
    SetDivisionAnswer(set, i, Decimal::fromScaled(quotientDigits, dividendPlaces),
                      Decimal::fromScaled(remainderDigits, dividendPlaces + divisorPlaces), true);
}

// A rounded quotient: the divisor, the place (10 or 100) and the dividend's
// digits come from the stage's draws.
struct RoundingDraw {
    int divisor;
    int place;
    int digits;
    int dividendPlaces;
};

template <class Draw>
void generateRoundedQuotient(QuestionSet& set, int i, Random& random, Draw draw) {
    RoundingDraw x;
    Decimal dividend;
    Decimal quotient;
    int places;
    for (;;) {
        x = draw(random);
        dividend = Decimal::fromScaled(x.digits, x.dividendPlaces);
        places = x.place == 10 ? 1 : 2;
        // y = floor(N × a / D + 1/2) with N = digits / 10^k:
        // floor((2 × digits × a + D × 10^k) / (2 × D × 10^k)).
        std::int64_t den = std::int64_t{x.divisor} * pow10(x.dividendPlaces);
        std::int64_t y = (2 * std::int64_t{x.digits} * x.place + den) / (2 * den);
        if (y % 10 == 0) continue;  // ends in 0 at the asked place, or is 0
        quotient = Decimal::fromScaled(y, places);
        if (Decimal(x.divisor) * quotient == dividend) continue;  // even: nothing to round
        if (RepeatsPrevious(set, {dividend, Decimal(x.divisor)})) continue;
        break;
    }
    AssignText(set.ExplanationText[i], "商を四捨五入して1/", x.place, "の位まで求めなさい。");
    storeDivision(set, i, dividend, x.divisor);
    AssignText(set.QuestionText[i], dividend, kTextDivide, x.divisor);
    SetDivisionAnswer(set, i, quotient, 0, false);
}

// Dividend digits 10..max that never end in 0: a multiple of 10 gets a
// random last digit 1..9.
int digitsNotEndingInZero(Random& random, int max) {
    int n = RandomInt(random, 10, max);
    if (n % 10 == 0) n += RandomInt(random, 1, 9);
    return n;
}

}  // namespace

// 0.02 .. 0.09 or 0.2 .. 0.9 into a dividend that is not whole; the
// quotient is a whole number.
void GenerateExactDecimalDivision1(QuestionSet& set, int i, Random& random) {
    Decimal divisor;
    Decimal quotient;
    Decimal dividend;
    do {
        int k = RandomInt(random, 2, 9);
        divisor = Decimal::fromScaled(k, WithHalfChance(random) ? 2 : 1);
        quotient = WithHalfChance(random) ? RandomInt(random, 2, 9) : RandomInt(random, 12, 99);
        dividend = quotient * divisor;
    } while (dividend.isWhole() || RepeatsPrevious(set, {dividend, divisor}));
    storeExactDivision(set, i, dividend, divisor, quotient);
}

// Two-digit divisor digits at one to three places, a whole quotient, and a
// dividend of at most five characters that is not whole.
void GenerateExactDecimalDivision2(QuestionSet& set, int i, Random& random) {
    Decimal divisor;
    int quotient;
    Decimal dividend;
    for (;;) {
        int d = RandomInt(random, 12, 99);
        if (isMultipleOfTen(d)) continue;
        divisor = Decimal::fromScaled(d, RandomInt(random, 1, 3));
        quotient = WithHalfChance(random) ? RandomInt(random, 12, 99) : RandomInt(random, 112, 999);
        if (isMultipleOfTen(quotient)) continue;
        dividend = divisor * quotient;
        if (dividend.textLength() > 5) continue;
        if (RepeatsPrevious(set, {dividend, divisor})) continue;
        if (dividend.isWhole()) continue;
        break;
    }
    storeExactDivision(set, i, dividend, divisor, quotient);
}

// Three-digit divisor digits and a decimal quotient; the dividend may have
// up to six decimals (0.999 × 0.999 = 0.998001).
void GenerateExactDecimalDivision3(QuestionSet& set, int i, Random& random) {
    Decimal divisor;
    Decimal quotient;
    Decimal dividend;
    for (;;) {
        int d = RandomInt(random, 112, 999);
        int k = RandomInt(random, 1, 3);
        int e = random.next() * 4 < 3 ? RandomInt(random, 12, 99) : RandomInt(random, 112, 999);
        int j = RandomInt(random, 1, 3);
        if (isMultipleOfTen(d) || isMultipleOfTen(e)) continue;
        divisor = Decimal::fromScaled(d, k);
        quotient = Decimal::fromScaled(e, j);
        dividend = quotient * divisor;
        if (RepeatsPrevious(set, {dividend, divisor})) continue;
        break;
    }
    storeExactDivision(set, i, dividend, divisor, quotient);
}

// A whole two-digit quotient and a remainder 0 < R < D with no more decimals
// than the divisor, e.g. 31.8 ÷ 0.7 = 45 remainder 0.3.
void GenerateDecimalDivisionWithRemainder1(QuestionSet& set, int i, Random& random) {
    Decimal divisor;
    Decimal remainder;
    int quotient;
    Decimal dividend;
    for (;;) {
        int d = random.next() > 0.7 ? RandomInt(random, 12, 99) : RandomInt(random, 2, 9);
        if (isMultipleOfTen(d)) continue;
        int places = TenOrHundred(random) == 10 ? 1 : 2;
        int t = RandomInt(random, 0, d - 1);
        if (t == 0) continue;
        divisor = Decimal::fromScaled(d, places);
        remainder = Decimal::fromScaled(t, places);
        quotient = RandomInt(random, 12, 99);
        if (isMultipleOfTen(quotient)) continue;
        dividend = remainder + divisor * quotient;
        if (dividend.textLength() > 5) continue;
        if (RepeatsPrevious(set, {dividend, divisor})) continue;
        break;
    }
    AssignText(set.ExplanationText[i], kInstructionWholeQuotientAndRemainder);
    storeDivision(set, i, dividend, divisor);
    AssignText(set.QuestionText[i], dividend, kTextDivide, divisor);
    SetDivisionAnswer(set, i, quotient, remainder, true);
}

void GenerateDecimalDivisionWithRemainder2(QuestionSet& set, int i, Random& random) { generateRemainderToLastPlace(set, i, random, 1); }

void GenerateDecimalDivisionWithRemainder3(QuestionSet& set, int i, Random& random) { generateRemainderToLastPlace(set, i, random, 2); }

void GenerateRoundedDecimalDivision1(QuestionSet& set, int i, Random& random) {
    generateRoundedQuotient(set, i, random, [](Random& r) {
        RoundingDraw x;
        x.divisor = WithHalfChance(r) ? RandomInt(r, 2, 9) : RandomInt(r, 11, 99);
        x.place = TenOrHundred(r);
        x.digits = digitsNotEndingInZero(r, 999);
        x.dividendPlaces = RandomInt(r, 0, 1);
        return x;
    });
}

void GenerateRoundedDecimalDivision2(QuestionSet& set, int i, Random& random) {
    generateRoundedQuotient(set, i, random, [](Random& r) {
        RoundingDraw x;
        x.divisor = WithHalfChance(r) ? RandomInt(r, 2, 89) : RandomInt(r, 11, 899);
        x.place = TenOrHundred(r);
        x.digits = digitsNotEndingInZero(r, 9999);
        x.dividendPlaces = RandomInt(r, 0, 2);
        return x;
    });
}

void GenerateRoundedDecimalDivision3(QuestionSet& set, int i, Random& random) {
    generateRoundedQuotient(set, i, random, [](Random& r) {
        RoundingDraw x;
        x.divisor = RandomInt(r, 11, 899);
        x.place = 100;
        x.digits = digitsNotEndingInZero(r, 9999);
        x.dividendPlaces = RandomInt(r, 0, 2);
        return x;
    });
}

}  // namespace tolvan
