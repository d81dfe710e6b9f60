#pragma once
// Questions whose answers the drill tests know: stage 12 asks "(100 + i) ÷ 7"
// with a remainder (remainder 0 for question 6), every other stage a sum
// "i ＋ 100" without one; QuestionStage is the stage asked for.

#include <string>

#include "core/state/interfaces.h"
#include "core/state/question_set.h"

namespace tolvan::testing {

inline void KnownQuestion(QuestionSet& set, int stage, Random&) {
    const int i = set.QuestionIndex;
    const auto q = static_cast<std::size_t>(i);
    set.ExplanationText[q] = "計算をしなさい。";
    set.QuestionStage[q] = static_cast<std::int16_t>(stage);
    set.AnswerKind[q] = 1;
    if (stage == 12) {
        const int dividend = i == 6 ? 105 : 100 + i;
        set.QuestionText[q] = std::to_string(dividend) + " ÷ 7";
        set.QuestionOperator[1][q] = "÷";
        set.CorrectAnswer[1][q] = dividend / 7;
        set.CorrectRemainder[q] = dividend % 7;
        set.HasRemainder[q] = true;
    } else {
        set.QuestionText[q] = std::to_string(i) + " ＋ 100";
        set.QuestionOperator[1][q] = "+";
        set.CorrectAnswer[1][q] = i + 100;
        set.CorrectRemainder[q] = 0;
        set.HasRemainder[q] = false;
    }
}

// Percentage questions whose answers the drill tests know, in thousandths t
// from a fixed list (question 1 is t = 352, question 3 t = 302 with a 0 in
// the middle): stages 81 to 83 ask for 割・歩・厘 (81) or 割・分・厘 in
// three parts, stage 79 for a percent with "％", every other stage for a
// decimal without a unit. QuestionStage is the stage asked for.
inline void KnownPercentageQuestion(QuestionSet& set, int stage, Random&) {
    static constexpr int kThousandths[] = {352, 125, 302, 40, 999, 5, 610, 87, 450, 203};
    const int i = set.QuestionIndex;
    const auto q = static_cast<std::size_t>(i);
    const int t = kThousandths[(i + 9) % 10];
    set.QuestionStage[q] = static_cast<std::int16_t>(stage);
    set.AnswerKind[q] = 3;
    set.HasRemainder[q] = false;
    const Decimal percent = Decimal::fromScaled(t, 1);
    const Decimal fraction = Decimal::fromScaled(t, 3);
    if (stage >= 81 && stage <= 83) {
        set.QuestionText[q] = percent.text() + "％";
        set.ExplanationText[q] = " 百分率を歩合に変換しなさい。";
        set.CorrectRemainder[q] = t / 100;
        set.CorrectAnswer[1][q] = t / 10 % 10;
        set.CorrectAnswer[2][q] = t % 10;
        set.AnswerUnit[1][q] = "割 ";
        set.AnswerUnit[2][q] = stage == 81 ? "歩 " : "分 ";
        set.AnswerUnit[3][q] = "厘 ";
        return;
    }
    set.CorrectAnswer[1][q] = 0;
    set.CorrectAnswer[2][q] = 0;
    set.AnswerUnit[2][q].clear();
    set.AnswerUnit[3][q].clear();
    if (stage == 79) {
        set.QuestionText[q] = fraction.text();
        set.ExplanationText[q] = " 小数を百分率に変換しなさい。";
        set.CorrectRemainder[q] = percent;
        set.AnswerUnit[1][q] = "％";
    } else {
        set.QuestionText[q] = percent.text() + "％";
        set.ExplanationText[q] = " 百分率を小数に変換しなさい。";
        set.CorrectRemainder[q] = fraction;
        set.AnswerUnit[1][q].clear();
    }
}

// Fraction questions whose answers the drill tests know, the same for every
// stage (QuestionStage is the stage asked for). Each operand is {whole,
// numerator, denominator}; the answer {whole, numerator, denominator}.
// Question 1 is 5/12 + 1/4 = 2/3, question 2 2/3 + 1/2 = 1 1/6, question 4
// a whole number, question 9 starts with the whole number 2 (numerator 0, no
// fraction), question 10 has a denominator of three digits. QuestionText
// (which the fraction drill does not show) spells the question as
// KnownFractionText does.
struct KnownOperand {
    int whole, numerator, denominator;
};
struct KnownFraction {
    KnownOperand operands[3];
    const char* operators[2];
    KnownOperand answer;
};
inline constexpr KnownFraction kKnownFractions[10] = {
    {{{0, 5, 12}, {0, 1, 4}, {}}, {" + ", ""}, {0, 2, 3}},
    {{{0, 2, 3}, {0, 1, 2}, {}}, {" + ", ""}, {1, 1, 6}},
    {{{1, 1, 2}, {2, 1, 3}, {}}, {" + ", ""}, {3, 5, 6}},
    {{{0, 1, 2}, {0, 1, 3}, {0, 1, 6}}, {" + ", " + "}, {1, 0, 0}},
    {{{2, 3, 4}, {1, 1, 6}, {3, 2, 3}}, {" + ", " + "}, {7, 7, 12}},
    {{{0, 7, 10}, {0, 1, 5}, {}}, {" - ", ""}, {0, 1, 2}},
    {{{5, 1, 3}, {2, 3, 4}, {}}, {" - ", ""}, {2, 7, 12}},
    {{{9, 7, 9}, {8, 9, 10}, {5, 13, 15}}, {" + ", " - "}, {12, 73, 90}},
    {{{2, 0, 0}, {0, 3, 4}, {}}, {" + ", ""}, {2, 3, 4}},
    {{{0, 1, 12}, {0, 1, 25}, {}}, {" + ", ""}, {0, 37, 300}},
};

// "2 3/4 + 1/6": each operand as its whole part and "n/d", joined by the
// operators.
inline std::string KnownFractionText(const std::string (&wholes)[3], const std::string (&numerators)[3],
                                     const std::string (&denominators)[3], const std::string (&operators)[2]) {
    std::string text;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) text += operators[k - 1];
        text += wholes[k];
        if (!wholes[k].empty() && !numerators[k].empty()) text += ' ';
        if (!numerators[k].empty()) text += numerators[k] + "/" + denominators[k];
    }
    return text;
}

inline void KnownFractionQuestion(QuestionSet& set, int stage, Random&) {
    const int i = set.QuestionIndex;
    const auto q = static_cast<std::size_t>(i);
    const KnownFraction& f = kKnownFractions[(i + 9) % 10];
    set.QuestionStage[q] = static_cast<std::int16_t>(stage);
    set.ExplanationText[q] = "計算をしなさい。";
    set.AnswerKind[q] = 2;
    set.HasRemainder[q] = false;
    std::string wholes[3], numerators[3], denominators[3], operators[2];
    for (std::size_t k = 1; k <= 3; ++k) {
        const KnownOperand& o = f.operands[k - 1];
        set.OperandWholePart[k][q] = static_cast<std::int16_t>(o.whole);
        set.QuestionOperand[2 * k - 1][q] = o.denominator;
        set.QuestionOperand[2 * k][q] = o.numerator;
        if (o.whole != 0) wholes[k - 1] = std::to_string(o.whole);
        if (o.numerator != 0) {
            numerators[k - 1] = std::to_string(o.numerator);
            denominators[k - 1] = std::to_string(o.denominator);
        }
    }
    for (std::size_t k = 1; k <= 2; ++k) {
        set.QuestionOperator[k][q] = f.operators[k - 1];
        operators[k - 1] = f.operators[k - 1];
    }
    set.QuestionText[q] = KnownFractionText(wholes, numerators, denominators, operators);
    set.CorrectRemainder[q] = f.answer.whole;
    set.CorrectAnswer[1][q] = f.answer.denominator;
    set.CorrectAnswer[2][q] = f.answer.numerator;
}

}  // namespace tolvan::testing
