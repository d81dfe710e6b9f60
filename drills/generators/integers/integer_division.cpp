// Integer division: stages 11 to 18.
#include "drills/generators/generator_support.h"
#include "drills/generators/generators.h"

namespace tolvan {

namespace {

// The instruction for stages 12 to 16, which also ask for the remainder.
constexpr std::string_view kInstructionWithRemainder = "商を整数の位まで求め、余りも答えなさい。";

// Writes the instruction, then the operands, operator code, text and repeat-guard keys in the
// order dividend, divisor. Callers test RepeatsPrevious with {dividend, divisor} in that same
// order. The answer comes last.
void storeDivision(QuestionSet& set, int i, std::string_view instruction, int dividend, int divisor, int quotient,
                   int remainder, bool withRemainderField) {
    AssignText(set.ExplanationText[i], instruction);
    StoreTwoOperands(set, i, dividend, divisor, kCodeDivide, kTextDivide);
    SetDivisionAnswer(set, i, quotient, remainder, withRemainderField);
}

// Inclusive bounds, passed straight to RandomInt.
struct Range {
    int low;
    int high;
};

// Stages 12 to 16: a divisor from one range, a dividend from one of two
// ranges with equal chance; the remainder may come out 0.
void generateWithRemainder(QuestionSet& set, int i, Random& random, Range divisor, Range dividendA,
                           Range dividendB) {
    int c;
    int d;
    do {
        c = RandomInt(random, divisor.low, divisor.high);
        // Stage 14 passes the same range twice, so it draws once and spends no coin flip.
        if (dividendA.low == dividendB.low && dividendA.high == dividendB.high)
            d = RandomInt(random, dividendA.low, dividendA.high);  // a single range: no coin
        else
            d = WithHalfChance(random) ? RandomInt(random, dividendA.low, dividendA.high)
                                       : RandomInt(random, dividendB.low, dividendB.high);
    } while (RepeatsPrevious(set, {d, c}));
    // All values are positive, so integer division is floor division. For example, 1000 ÷ 37 gives
    // q = 27 and remainder 1000 − 999 = 1.
    int q = d / c;
    storeDivision(set, i, kInstructionWithRemainder, d, c, q, d - c * q, true);
}

// Stages 17 and 18: the dividend is built from the divisor and the quotient.
template <class Draw>
void generateExactWithZeros(QuestionSet& set, int i, Random& random, Draw draw) {
    int c;
    int q;
    do {
        // The lambda sets the divisor and quotient through references. The dividend is their
        // product, so the division is always exact.
        draw(random, c, q);
    } while (RepeatsPrevious(set, {c * q, c}));
    // The remainder is 0 and there is no remainder field.
    storeDivision(set, i, kInstructionQuotient, c * q, c, q, 0, false);
}

}  // namespace

// Exact division by a two-digit number with a quotient of at least 10.
void GenerateExactDivision(QuestionSet& set, int i, Random& random) {
    int c;
    int q;
    int a;
    do {
        c = RandomInt(random, 11, 99);
        // t is a trial dividend; q = t / c and a = c × q round it down to a multiple of c. For
        // example, c = 37 and t = 500 give q = 13 and a = 481. With c = 99 and t = 500, q is 5, so
        // the loop redraws.
        int t = WithHalfChance(random) ? RandomInt(random, 100, 999) : RandomInt(random, 1000, 9999);
        q = t / c;
        a = c * q;
    } while (q < 10 || RepeatsPrevious(set, {a, c}));
    storeDivision(set, i, kInstructionQuotient, a, c, q, 0, false);
}

void GenerateDivisionWithRemainder1(QuestionSet& set, int i, Random& random) {
    generateWithRemainder(set, i, random, {11, 99}, {10000, 99999}, {1000, 9999});
}

void GenerateDivisionWithRemainder2(QuestionSet& set, int i, Random& random) {
    generateWithRemainder(set, i, random, {11, 99}, {100000, 999999}, {10000, 99999});
}

void GenerateDivisionWithRemainder3(QuestionSet& set, int i, Random& random) {
    // Stage 14: the dividend is always four digits.
    generateWithRemainder(set, i, random, {111, 999}, {1000, 9999}, {1000, 9999});
}

void GenerateDivisionWithRemainder4(QuestionSet& set, int i, Random& random) {
    generateWithRemainder(set, i, random, {111, 999}, {10000, 99999}, {1000, 9999});
}

void GenerateDivisionWithRemainder5(QuestionSet& set, int i, Random& random) {
    generateWithRemainder(set, i, random, {111, 999}, {100000, 999999}, {10000, 99999});
}

// 20 .. 900 into a quotient of 2 .. 900.
void GenerateDivideTrailingZeros1(QuestionSet& set, int i, Random& random) {
    generateExactWithZeros(set, i, random, [](Random& r, int& c, int& q) {
        int d = RandomInt(r, 2, 9);
        c = d * TenOrHundred(r);
        int k = RandomInt(r, 2, 9);
        int place = RandomInt(r, 1, 3);
        // Each place has chance 1/3. For example, d = 3 with 100 gives c = 300, and k = 4 with
        // place 2 gives q = 40, so the dividend is 12000.
        q = k * (place == 1 ? 1 : place == 2 ? 10 : 100);
    });
}

// 1100 .. 99000 into a quotient of 11 .. 990.
void GenerateDivideTrailingZeros2(QuestionSet& set, int i, Random& random) {
    generateExactWithZeros(set, i, random, [](Random& r, int& c, int& q) {
        int d = RandomInt(r, 11, 99);
        // The divisor is 1100..9900 or 11000..99000.
        c = d * (WithHalfChance(r) ? 100 : 1000);
        int k = RandomInt(r, 11, 99);
        // Either k itself or k × 10, each with chance 1/2.
        q = k * (RandomInt(r, 1, 2) == 1 ? 1 : 10);
    });
}

}  // namespace tolvan
