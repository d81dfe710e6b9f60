// Least common multiple and greatest common divisor: stages 54 to 57. The
// numbers are products of small factors from fixed tables, so the pupil can
// find the answers by factoring.
#include "drills/generators/integers/lcm_gcd.h"

#include "drills/generators/generator_support.h"
#include "drills/generators/generators.h"

namespace tolvan {

namespace {

constexpr std::string_view kInstructionLcm = "最小公倍数を求めなさい。";
constexpr std::string_view kInstructionGcd = "最大公約数を求めなさい。";
constexpr std::string_view kTextAnd = " と ";
constexpr std::string_view kTextLcm = " の最小公倍数";
constexpr std::string_view kTextGcd = " の最大公約数";

// A column 1..8 with equal chance, so repeated factors weigh more.
template <std::size_t Rows>
int takeFactor(Random& random, const std::array<std::array<int, kFactorColumns + 1>, Rows>& table, int row) {
    return table[row][RandomInt(random, 1, kFactorColumns)];
}

struct Factored {
    int value = 1;
    int count = 0;
    std::array<int, 6> factors{};
};

// One factor from each of rows 1..rows of PrimeTable in order, while the
// product is still at most stopAbove.
Factored drawLcmOperand(Random& random, int minRows, int stopAbove) {
    Factored n;
    int rows = RandomInt(random, minRows, 5);
    for (int j = 1; j <= rows; ++j) {
        if (n.value > stopAbove) break;
        int f = takeFactor(random, PrimeTable, j);
        n.factors[n.count++] = f;
        n.value *= f;
    }
    return n;
}

struct LcmBounds {
    int minRows;      // the number of rows is minRows..5
    int stopAbove;    // no further factor once the product exceeds this
    int low;          // both numbers lie in low..high
    int high;
    int maxMultiple;  // the answer is at most this
};

void generateLcm(QuestionSet& set, int i, Random& random, const LcmBounds& k) {
    Factored b;
    int a;
    int l;
    while (true) {
        b = drawLcmOperand(random, k.minRows, k.stopAbove);
        if (b.value < k.low || b.value > k.high) continue;
        do {
            a = drawLcmOperand(random, k.minRows, k.stopAbove).value;
        } while (a < k.low || a > k.high || a % b.value == 0 || b.value % a == 0);
        if (RepeatsPrevious(set, {b.value, a})) continue;
        // What is left of a after dividing out b's factors is a / gcd(a, b).
        int rest = a;
        for (int f = 0; f < b.count; ++f)
            if (rest % b.factors[f] == 0) rest /= b.factors[f];
        l = b.value * rest;
        if (l > k.maxMultiple || l == a * b.value) continue;
        break;
    }
    AssignText(set.ExplanationText[i], kInstructionLcm);
    set.QuestionOperator[1][i].clear();
    set.QuestionOperand[1][i] = b.value;
    set.QuestionOperand[2][i] = a;
    AssignText(set.QuestionText[i], b.value, kTextAnd, a, kTextLcm);
    SetDivisionAnswer(set, i, l, 0, false);
    RememberKeyValues(set, {b.value, a});
}

// The common divisor: c factors from rows 1..c of DivisorFactorTable, except
// that once the product reaches the jump bound the next factor comes from
// row c and is the last.
int drawCommonDivisor(Random& random, bool jumpAtOrAbove, int jumpBound) {
    int c = RandomInt(random, 2, 4);
    int g = 1;
    for (int row = 1; row <= c; ++row) {
        bool jump = jumpAtOrAbove ? g >= jumpBound : g > jumpBound;
        if (jump) {
            g *= takeFactor(random, DivisorFactorTable, c);
            break;
        }
        g *= takeFactor(random, DivisorFactorTable, row);
    }
    return g;
}

}  // namespace

void GenerateLcmOfTwo1(QuestionSet& set, int i, Random& random) {
    generateLcm(set, i, random, {1, 50, 2, 100, 300});
}

void GenerateLcmOfTwo2(QuestionSet& set, int i, Random& random) {
    generateLcm(set, i, random, {2, 100, 10, 200, 500});
}

// Two numbers 2g and 3g.
void GenerateGcdOfTwo(QuestionSet& set, int i, Random& random) {
    int g;
    int m1;
    int m2;
    do {
        do {
            g = drawCommonDivisor(random, false, 25);
        } while (g < 2 || g > 50);
        do {
            m1 = g * takeFactor(random, DivisorFactorTable, 1);
            m2 = g * takeFactor(random, DivisorFactorTable, 1);
        } while (m1 == m2 || m1 % m2 == 0 || m2 % m1 == 0 || m1 >= 200 || m2 >= 200);
    } while (RepeatsPrevious(set, {m1, m2}));
    AssignText(set.ExplanationText[i], kInstructionGcd);
    set.QuestionOperand[1][i] = m1;
    set.QuestionOperand[2][i] = m2;
    set.QuestionOperand[3][i] = 0;
    AssignText(set.QuestionText[i], m1, kTextAnd, m2, kTextGcd);
    SetDivisionAnswer(set, i, g, 0, false);
    RememberKeyValues(set, {m1, m2, 0});
}

// Three numbers g × p for three different primes p.
void GenerateGcdOfThree(QuestionSet& set, int i, Random& random) {
    int g;
    int m1;
    int m2;
    int m3;
    do {
        do {
            g = drawCommonDivisor(random, true, 20);
        } while (g < 2 || g >= 40);
        do {
            m1 = g * takeFactor(random, DivisorFactorTable, 4);
            m2 = g * takeFactor(random, DivisorFactorTable, 4);
            m3 = g * takeFactor(random, DivisorFactorTable, 4);
        } while (m1 == m2 || m1 == m3 || m2 == m3 || m1 % m2 == 0 || m2 % m1 == 0 || m1 >= 200 ||
                 m2 >= 200 || m3 >= 200);
    } while (RepeatsPrevious(set, {m1, m2, m3}));
    AssignText(set.ExplanationText[i], kInstructionGcd);
    set.QuestionOperand[1][i] = m1;
    set.QuestionOperand[2][i] = m2;
    set.QuestionOperand[3][i] = m3;
    AssignText(set.QuestionText[i], m1, kTextAnd, m2, kTextAnd, m3, kTextGcd);
    SetDivisionAnswer(set, i, g, 0, false);
    RememberKeyValues(set, {m1, m2, m3});
}

}  // namespace tolvan
