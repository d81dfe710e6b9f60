// Decimal multiplication: a decimal times a whole number (stages 26 to 28),
// a whole number times a decimal (29 to 31), a decimal times a decimal
// (33 to 35). Every product fits the nine-character answer field: at most
// eight characters.
#include "drills/generators/generator_support.h"
#include "drills/generators/generators.h"

namespace tolvan {

namespace {

// Draws (a, b) until the draw is usable (draw returns false to draw again)
// and the pair differs from the previous question's, then stores a × b.
template <class Draw>
void generateProduct(QuestionSet& set, int i, Random& random, Draw draw) {
    Decimal a;
    Decimal b;
    bool usable;
    do {
        usable = draw(random, a, b);
    } while (!usable || RepeatsPrevious(set, {a, b}));
    StoreTwoOperands(set, i, a, b, kCodeTimes, kTextTimes);
    SetNumberAnswer(set, i, a * b);
}

// 11.10 .. 99.899: two whole digits and two or three decimals.
Decimal twoDigitDecimal(Random& random) {
    int n = RandomInt(random, 11, 99);
    return WithDecimalPart(n, RandomDecimalPartNumber(random));
}

// k / 10, k / 100 or k / 1000, each with chance 1/3.
Decimal overTenHundredOrThousand(Random& random, int k) {
    return Decimal::fromScaled(k, RandomInt(random, 1, 3));
}

// k / 100: 1.12 .. 9.99 for k from 112 to 999, 0.12 .. 0.99 for 12 to 99.
Decimal hundredths(Random& random, int m, int n) { return Decimal::fromScaled(RandomInt(random, m, n), 2); }

}  // namespace

void GenerateDecimalTimesOneDigit(QuestionSet& set, int i, Random& random) {
    generateProduct(set, i, random, [](Random& r, Decimal& a, Decimal& b) {
        a = twoDigitDecimal(r);
        b = RandomInt(r, 2, 9);
        return true;
    });
}

// Multipliers 20, 30, .., 90 belong to stage 28; they are drawn again here.
void GenerateDecimalTimesTwoDigits(QuestionSet& set, int i, Random& random) {
    generateProduct(set, i, random, [](Random& r, Decimal& a, Decimal& b) {
        a = twoDigitDecimal(r);
        int m = RandomInt(r, 11, 99);
        b = m;
        return !a.isWhole() && m % 10 != 0;
    });
}

// Multipliers ending in zeros: 110 .. 990 or 1100 .. 9900.
void GenerateDecimalTimesTrailingZeros(QuestionSet& set, int i, Random& random) {
    generateProduct(set, i, random, [](Random& r, Decimal& a, Decimal& b) {
        a = twoDigitDecimal(r);
        b = RandomInt(r, 11, 99) * TenOrHundred(r);
        return !a.isWhole();
    });
}

// A whole number times 0.2 .. 0.9 or 0.02 .. 0.09.
void GenerateWholeTimesOneDigitDecimal(QuestionSet& set, int i, Random& random) {
    generateProduct(set, i, random, [](Random& r, Decimal& a, Decimal& b) {
        a = RandomWholeOfThreeSizes(r);
        int k = RandomInt(r, 2, 9);
        b = Decimal::fromScaled(k, TenOrHundred(r) == 10 ? 1 : 2);
        return !b.isWhole();
    });
}

// A three-digit number times 1.2 .. 9.9, 0.12 .. 0.99 or 0.012 .. 0.099;
// 20 / 10 = 2 and the like are whole and drawn again.
void GenerateWholeTimesTwoDigitDecimal(QuestionSet& set, int i, Random& random) {
    generateProduct(set, i, random, [](Random& r, Decimal& a, Decimal& b) {
        a = RandomInt(r, 112, 999);
        b = overTenHundredOrThousand(r, RandomInt(r, 12, 99));
        return !b.isWhole();
    });
}

// A three-digit number times a decimal of three significant digits; 120 / 10
// and 300 / 100 are whole and drawn again.
void GenerateWholeTimesThreeDigitDecimal(QuestionSet& set, int i, Random& random) {
    generateProduct(set, i, random, [](Random& r, Decimal& a, Decimal& b) {
        a = RandomInt(r, 112, 999);
        b = overTenHundredOrThousand(r, RandomInt(r, 112, 999));
        return !b.isWhole();
    });
}

void GenerateDecimalTimesDecimal1(QuestionSet& set, int i, Random& random) {
    generateProduct(set, i, random, [](Random& r, Decimal& a, Decimal& b) {
        a = hundredths(r, 112, 999);
        b = hundredths(r, 12, 99);
        return !a.isWhole() && !b.isWhole();
    });
}

void GenerateDecimalTimesDecimal2(QuestionSet& set, int i, Random& random) {
    generateProduct(set, i, random, [](Random& r, Decimal& a, Decimal& b) {
        a = hundredths(r, 112, 999);
        b = hundredths(r, 112, 999);
        return !a.isWhole() && !b.isWhole();
    });
}

// 1.12 .. 9.99 times 1.112 .. 9.999: up to five decimals.
void GenerateDecimalTimesDecimal3(QuestionSet& set, int i, Random& random) {
    generateProduct(set, i, random, [](Random& r, Decimal& a, Decimal& b) {
        a = hundredths(r, 112, 999);
        b = Decimal::fromScaled(RandomInt(r, 1112, 9999), 3);
        return !a.isWhole() && !b.isWhole();
    });
}

}  // namespace tolvan
