// Long integer addition and subtraction: stages 1 to 3.
#include "drills/generators/generator_support.h"
#include "drills/generators/generators.h"

namespace tolvan {

namespace {

// Two operands and one operator: stages 1 and 3.
void storeTwoOperands(QuestionSet& set, int i, int a, int b, std::string_view code, std::string_view between,
                      int answer) {
    StoreTwoOperands(set, i, a, b, code, between);
    SetNumberAnswer(set, i, answer);
}

}  // namespace

// Two addends: a five-digit number plus a number of at least four digits,
// the sum staying within five digits.
void GenerateLongAddition1(QuestionSet& set, int i, Random& random) {
    int a;
    int b;
    do {
        a = RandomInt(random, 11111, 99999);
        b = RandomInt(random, 1111, 99999);
    } while (a + b > 99999 || RepeatsPrevious(set, {a, b}));
    storeTwoOperands(set, i, a, b, kCodePlus, kTextPlusWide, a + b);
}

// Three addends of six, at least five and at least four digits; the sum
// stays within six digits.
void GenerateLongAddition2(QuestionSet& set, int i, Random& random) {
    int a;
    int b;
    int c;
    do {
        a = RandomInt(random, 111111, 999999);
        b = RandomInt(random, 11111, 999999);
        c = RandomInt(random, 1111, 999999);
    } while (a + b + c > 999999 || RepeatsPrevious(set, {a, b, c}));
    set.QuestionOperand[1][i] = a;
    set.QuestionOperand[2][i] = b;
    set.QuestionOperand[3][i] = c;
    AssignText(set.QuestionOperator[1][i], kCodePlus);
    AssignText(set.QuestionOperator[2][i], kCodePlus);
    AssignText(set.QuestionText[i], a, kTextPlusWide, b, kTextPlusWide, c);
    SetNumberAnswer(set, i, a + b + c);
    RememberKeyValues(set, {a, b, c});
}

// A five-digit difference: minuend a, subtrahend b.
void GenerateLongSubtraction(QuestionSet& set, int i, Random& random) {
    int a;
    int b;
    do {
        a = RandomInt(random, 11111, 99999);
        b = RandomInt(random, 1111, 99999);
    } while (a - b < 10000 || a - b > 99999 || RepeatsPrevious(set, {a, b}));
    storeTwoOperands(set, i, a, b, kCodeMinus, kTextMinusWide, a - b);
}

}  // namespace tolvan
