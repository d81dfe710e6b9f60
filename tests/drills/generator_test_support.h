#pragma once
// Runs seeded sets of questions through a stage's generator, the way a drill
// screen does, and hands every question to a checker. Each family's property
// tests build on this.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "core/state/decimal.h"
#include "core/state/interfaces.h"
#include "core/state/question_set.h"

namespace tolvan::testing {

inline constexpr int kPropertyQuestions = 10000;

// One generated question as the checker sees it.
struct GeneratedQuestion {
    const QuestionSet& set;
    int i;                                   // question number 1..10
    int stage;                               // the stage asked for
    std::array<Decimal, 7> previousBefore;   // the repeat guard's values before generating
    std::uint64_t draws;                     // draws this question took

    int pickedStage() const { return set.QuestionStage[i]; }
    const Decimal& operand(int slot) const { return set.QuestionOperand[slot][i]; }
    const Decimal& answer() const { return set.CorrectAnswer[1][i]; }
    const Decimal& remainder() const { return set.CorrectRemainder[i]; }
    const std::string& text() const { return set.QuestionText[i]; }
    std::int64_t whole(int slot) const;      // an operand that must be whole
};

using QuestionMaker = std::function<void(QuestionSet&, int stage, Random&)>;
using QuestionChecker = std::function<void(const GeneratedQuestion&)>;

// The integer and decimal drill's GenerateQuestion.
QuestionMaker seishouMaker();

// Generates `count` questions of `stage` in sets of ten (ResetQuestionSet
// before each set, the repeat guard carried over) from one seeded source.
// Stops at the first checker failure so a broken stage reports once.
void ForEachQuestion(int stage, int count, std::uint64_t seed, const QuestionChecker& check,
                     const QuestionMaker& make = seishouMaker());

// True when the stage's generator is still a stand-in that throws.
bool GeneratorPending(int stage, const QuestionMaker& make = seishouMaker());

// The key values did not all equal the stored values of the previous question.
::testing::AssertionResult DiffersFromPrevious(const GeneratedQuestion& q, std::initializer_list<Decimal> keys);

// The repeat guard now holds these key values in PreviousOperand[1..].
::testing::AssertionResult RemembersKeys(const GeneratedQuestion& q, std::initializer_list<Decimal> keys);

// The fields every integer and decimal question writes: AnswerKind 1, the
// remainder flag, the instruction, operator slot 1.
::testing::AssertionResult HasNumberLayout(const GeneratedQuestion& q, std::string_view instruction,
                                           std::string_view operatorCode, bool withRemainder);

std::int64_t Gcd(std::int64_t a, std::int64_t b);

// The scripted draw that makes RandomInt(m, n) give k: the middle of k's
// share of [0, 1).
double DrawFor(int k, int m, int n);
bool IsPrime(std::int64_t n);

}  // namespace tolvan::testing
