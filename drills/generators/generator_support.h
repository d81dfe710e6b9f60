#pragma once
// What every question generator shares: the random draws, the repeat guard,
// the answer layout and the pieces of question text.
//
// A stage generator fills question i of the set:
//     void GenerateExactDivision(QuestionSet& set, int i, Random& random);
// It redraws until its conditions hold, checks the repeat guard, then writes
// its fields and remembers its key values.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/state/decimal.h"
#include "core/state/interfaces.h"
#include "core/state/question_set.h"

namespace tolvan {

using StageGenerator = void (*)(QuestionSet& set, int i, Random& random);

// Each integer of m..n with equal chance: floor(r × (n − m + 1)) + m.
inline int RandomInt(Random& random, int m, int n) {
    int span = n - m + 1;
    int k = static_cast<int>(random.next() * span);
    // r just below 1 times a large span can round up to the span itself.
    if (k >= span) k = span - 1;
    return k + m;
}

// "With probability 1/2": r × 2 < 1 on a fresh draw.
inline bool WithHalfChance(Random& random) { return random.next() * 2 < 1; }

// 10 or 100 with probability 1/2 each.
inline int TenOrHundred(Random& random) { return WithHalfChance(random) ? 10 : 100; }

// The decimal part number of a two- or three-place decimal: half the time
// 10..98 (two places), otherwise 10..899 (two places below 100, else three).
inline int RandomDecimalPartNumber(Random& random) {
    return WithHalfChance(random) ? RandomInt(random, 10, 98) : RandomInt(random, 10, 899);
}

// The number built from a whole part and a decimal part number: w / 100
// below 100, w / 1000 from 100 up (so 540 reads .54, never a whole number).
inline Decimal WithDecimalPart(int whole, int partNumber) {
    return partNumber < 100 ? Decimal::fromScaled(std::int64_t{whole} * 100 + partNumber, 2)
                            : Decimal::fromScaled(std::int64_t{whole} * 1000 + partNumber, 3);
}

// A whole number of one, two or three digits, each size with chance 1/3:
// 2..9, 12..99 or 112..999.
inline int RandomWholeOfThreeSizes(Random& random) {
    switch (RandomInt(random, 1, 3)) {
    case 1:
        return RandomInt(random, 2, 9);
    case 2:
        return RandomInt(random, 12, 99);
    default:
        return RandomInt(random, 112, 999);
    }
}

// The repeat guard: true when every key value equals the stored value of the
// previous question (PreviousOperand[1], [2], ... in order).
inline bool RepeatsPrevious(const QuestionSet& set, std::initializer_list<Decimal> keys) {
    int k = 1;
    for (const Decimal& key : keys)
        if (!(key == set.PreviousOperand[k++])) return false;
    return true;
}

// Stores the accepted question's key values for the next repeat guard.
inline void RememberKeyValues(QuestionSet& set, std::initializer_list<Decimal> keys) {
    int k = 1;
    for (const Decimal& key : keys) set.PreviousOperand[k++] = key;
}

// A number answer without a remainder field (AnswerKind 1, no HasRemainder).
inline void SetNumberAnswer(QuestionSet& set, int i, Decimal answer) {
    set.CorrectAnswer[1][i] = answer;
    set.AnswerKind[i] = 1;
    set.HasRemainder[i] = false;
}

// A division answer: the quotient and the remainder (0 for exact stages);
// withRemainderField when the pupil must key the remainder too.
inline void SetDivisionAnswer(QuestionSet& set, int i, Decimal quotient, Decimal remainder,
                              bool withRemainderField) {
    set.CorrectAnswer[1][i] = quotient;
    set.CorrectRemainder[i] = remainder;
    set.AnswerKind[i] = 1;
    set.HasRemainder[i] = withRemainderField;
}

namespace text_detail {
inline void appendPart(std::string& out, const Decimal& d) { d.appendText(out); }
inline void appendPart(std::string& out, std::string_view s) { out.append(s); }
inline void appendPart(std::string& out, const char* s) { out.append(s); }
template <std::integral T>
inline void appendPart(std::string& out, T v) { Decimal(v).appendText(out); }
}  // namespace text_detail

// Replaces `out` with the pieces joined; numbers in their plain text form.
// Reuses the string's buffer, so a set of questions allocates only once.
// Use it for fixed texts too: g++ 12 warns falsely (-Wrestrict) on
// assigning a string_view to a string element.
template <class... Parts>
void AssignText(std::string& out, const Parts&... parts) {
    out.clear();
    (text_detail::appendPart(out, parts), ...);
}

// Instruction lines.
inline constexpr std::string_view kInstructionCalculate = "計算をしなさい。";
inline constexpr std::string_view kInstructionQuotient = "商をもとめなさい。";
inline constexpr std::string_view kInstructionUntilEven = "割り切れるまで計算をしなさい。";

// Operator codes in QuestionOperator (the calculation papers read them).
inline constexpr std::string_view kCodePlus = "+";
inline constexpr std::string_view kCodeMinus = "-";
inline constexpr std::string_view kCodeTimes = "X";         // multiplication
inline constexpr std::string_view kCodeTimesSign = "×";     // moving the point by 10, 100, 1000
inline constexpr std::string_view kCodeDivide = "÷";

// Pieces of question text between operands.
inline constexpr std::string_view kTextPlusWide = " ＋ ";   // integer addition
inline constexpr std::string_view kTextMinusWide = " － ";  // integer subtraction
inline constexpr std::string_view kTextPlus = " + ";        // decimal addition
inline constexpr std::string_view kTextMinus = " - ";       // decimal subtraction
inline constexpr std::string_view kTextTimes = " × ";
inline constexpr std::string_view kTextDivide = " ÷ ";

// Stores a question of two operands written "a <between> b" with its
// operator code, and remembers the two as the repeat guard's key values.
inline void StoreTwoOperands(QuestionSet& set, int i, const Decimal& a, const Decimal& b, std::string_view code,
                             std::string_view between) {
    set.QuestionOperand[1][i] = a;
    set.QuestionOperand[2][i] = b;
    AssignText(set.QuestionOperator[1][i], code);
    AssignText(set.QuestionText[i], a, between, b);
    RememberKeyValues(set, {a, b});
}

}  // namespace tolvan
