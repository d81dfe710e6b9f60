// Moving the decimal point (stages 21, 22) and decimal addition and
// subtraction (stages 24, 25).
#include "drills/generators/generator_support.h"
#include "drills/generators/generators.h"

namespace tolvan {

namespace {

// 10, 100 or 1000, each with chance 1/3.
Decimal tenHundredOrThousand(Random& random) { return Decimal(pow10(RandomInt(random, 1, 3))); }

// Adds or subtracts the operands the draw gives, keeping the operation
// chosen once for the question across redraws.
template <class Draw>
void generateSumOrDifference(QuestionSet& set, int i, Random& random, Draw draw) {
    bool addition = WithHalfChance(random);
    Decimal a;
    Decimal b;
    do {
        draw(random, addition, a, b);
    } while (RepeatsPrevious(set, {a, b}));
    if (addition) {
        StoreTwoOperands(set, i, a, b, kCodePlus, kTextPlus);
        SetNumberAnswer(set, i, a + b);
    } else {
        StoreTwoOperands(set, i, a, b, kCodeMinus, kTextMinus);
        SetNumberAnswer(set, i, a - b);
    }
}

}  // namespace

// 0.001 .. 8.999 times 10, 100 or 1000.
void GenerateMovePointTimesTenPowers(QuestionSet& set, int i, Random& random) {
    Decimal x;
    Decimal p;
    do {
        x = Decimal::fromScaled(RandomInt(random, 1, 8999), 3);
        p = tenHundredOrThousand(random);
    } while (RepeatsPrevious(set, {x, p}));
    StoreTwoOperands(set, i, x, p, kCodeTimesSign, kTextTimes);
    SetNumberAnswer(set, i, x * p);
}

// The dividend is built from the quotient (1.001 .. 9.999), so the
// division by 10, 100 or 1000 always has that quotient.
void GenerateMovePointOverTenPowers(QuestionSet& set, int i, Random& random) {
    Decimal p;
    Decimal q;
    Decimal b;
    do {
        p = tenHundredOrThousand(random);
        q = Decimal::fromScaled(RandomInt(random, 1001, 9999), 3);
        b = q * p;
    } while (RepeatsPrevious(set, {b, p}));
    AssignText(set.ExplanationText[i], kInstructionQuotient);
    StoreTwoOperands(set, i, b, p, kCodeDivide, kTextDivide);
    SetDivisionAnswer(set, i, q, 0, false);
}

// One-digit whole parts and two decimals. The sum of the whole parts stays
// at most 9 (10 from 9 + 1); the difference never borrows from the whole part.
void GenerateDecimalAddSubtract1(QuestionSet& set, int i, Random& random) {
    generateSumOrDifference(set, i, random, [](Random& r, bool addition, Decimal& a, Decimal& b) {
        int c = RandomInt(r, 1, 9);
        int d;
        int e;
        int f;
        if (addition) {
            d = c == 9 ? 1 : RandomInt(r, 1, 9 - c);
            e = RandomInt(r, 10, 98);
            f = RandomInt(r, 10, 98);
        } else {
            d = RandomInt(r, 0, c - 1);
            e = RandomInt(r, 12, 99);
            f = RandomInt(r, 11, e);
        }
        a = Decimal::fromScaled(c * 100 + e, 2);
        b = Decimal::fromScaled(d * 100 + f, 2);
    });
}

// Two-digit whole parts and two or three decimals. The sum of the whole
// parts stays at most 99; the difference may borrow from the whole part.
void GenerateDecimalAddSubtract2(QuestionSet& set, int i, Random& random) {
    generateSumOrDifference(set, i, random, [](Random& r, bool addition, Decimal& a, Decimal& b) {
        if (addition) {
            int d = RandomInt(r, 10, 98);
            int e = d >= 89 ? 1 : RandomInt(r, 1, 89 - d);
            a = WithDecimalPart(d, RandomDecimalPartNumber(r));
            b = WithDecimalPart(e, RandomDecimalPartNumber(r));
        } else {
            int d = RandomInt(r, 11, 99);
            int e = RandomInt(r, 10, d - 1);
            int f = RandomDecimalPartNumber(r);
            int h = RandomInt(r, 10, f + 9);
            a = WithDecimalPart(d, f);
            b = WithDecimalPart(e, h);
        }
    });
}

}  // namespace tolvan
