// Integer multiplication: stages 5 to 9.
#include "drills/generators/generator_support.h"
#include "drills/generators/generators.h"

namespace tolvan {

namespace {

// Draws (a, b) until the pair differs from the previous question's, then
// stores a × b. The largest product (stage 9) is 890010000, so int holds it.
template <class Draw>
void generateProduct(QuestionSet& set, int i, Random& random, Draw draw) {
    int a;
    int b;
    do {
        draw(random, a, b);
    } while (RepeatsPrevious(set, {a, b}));
    StoreTwoOperands(set, i, a, b, kCodeTimes, kTextTimes);
    SetNumberAnswer(set, i, a * b);
}

// One significant digit followed by one or two zeros: 20 .. 90, 200 .. 900.
int oneDigitWithZeros(Random& random) {
    int d = RandomInt(random, 2, 9);
    return d * TenOrHundred(random);
}

}  // namespace

void GenerateMultiplyByTwoDigits(QuestionSet& set, int i, Random& random) {
    generateProduct(set, i, random, [](Random& r, int& a, int& b) {
        a = RandomInt(r, 101, 999);
        b = RandomInt(r, 11, 99);
    });
}

void GenerateMultiplyByThreeDigits(QuestionSet& set, int i, Random& random) {
    generateProduct(set, i, random, [](Random& r, int& a, int& b) {
        a = WithHalfChance(r) ? RandomInt(r, 101, 999) : RandomInt(r, 1001, 9999);
        b = RandomInt(r, 101, 999);
    });
}

void GenerateMultiplyByFourDigits(QuestionSet& set, int i, Random& random) {
    generateProduct(set, i, random, [](Random& r, int& a, int& b) {
        a = RandomInt(r, 1001, 9999);
        b = RandomInt(r, 1001, 9999);
    });
}

// Half the time two numbers like 30 × 400; otherwise 110 .. 990 times 100.
void GenerateMultiplyTrailingZeros1(QuestionSet& set, int i, Random& random) {
    generateProduct(set, i, random, [](Random& r, int& a, int& b) {
        if (WithHalfChance(r)) {
            a = oneDigitWithZeros(r);
            b = oneDigitWithZeros(r);
        } else {
            a = RandomInt(r, 11, 99) * 10;
            b = 100;
        }
    });
}

void GenerateMultiplyTrailingZeros2(QuestionSet& set, int i, Random& random) {
    generateProduct(set, i, random, [](Random& r, int& a, int& b) {
        int m = RandomInt(r, 11, 899);
        a = m * TenOrHundred(r);
        int n = RandomInt(r, 11, 99);
        b = n * TenOrHundred(r);
    });
}

}  // namespace tolvan
