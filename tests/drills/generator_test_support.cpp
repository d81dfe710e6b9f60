/*
 * Drives a question generator through seeded sets of questions, checks each one, and supplies the
 * assertion and arithmetic helpers the property tests share. ForEachQuestion owns one source, a
 * SeededRandom wrapped in a CountingRandom, and one QuestionSet. For every question it saves the
 * repeat guard, resets the draw count, calls the maker and passes a GeneratedQuestion to the
 * checker. That GeneratedQuestion refers to the set, so it is valid only during the checker call.
 * DiffersFromPrevious, RemembersKeys and HasNumberLayout read such a question and return gtest
 * assertion results.
 */
#include "drills/generator_test_support.h"

#include <stdexcept>

#include "drills/generators/generate_question.h"
#include "drills/generators/random_sources.h"

namespace tolvan::testing {

std::int64_t GeneratedQuestion::whole(int slot) const {
    const Decimal& d = operand(slot);
    // ADD_FAILURE is non-fatal, so the check goes on with the whole part of a fractional operand.
    if (!d.isWhole()) ADD_FAILURE() << "operand " << slot << " is not whole: " << d.text();
    return d.wholePart();
}

QuestionMaker seishouMaker() {
    // Adapts GenerateQuestion to the QuestionMaker signature so the drill's own dispatcher is the
    // default maker.
    return [](QuestionSet& set, int stage, Random& random) { GenerateQuestion(set, stage, random); };
}

void ForEachQuestion(int stage, int count, std::uint64_t seed, const QuestionChecker& check,
                     const QuestionMaker& make) {
    SeededRandom seeded(seed);
    CountingRandom random(seeded);
    QuestionSet set;
    for (int n = 0; n < count; ++n) {
        // Question numbers run from 1 to kQuestionsPerSet and then restart; with ten per set, n =
        // 13 gives question 4, and every n that gives 1 starts a fresh set.
        int i = n % kQuestionsPerSet + 1;
        if (i == 1) ResetQuestionSet(set);
        set.QuestionIndex = static_cast<std::int16_t>(i);
        // Copied before the maker runs, because the maker overwrites PreviousOperand with this
        // question's keys.
        std::array<Decimal, 7> before = set.PreviousOperand;
        // Reset here so that draws counts only this question's calls.
        random.resetCount();
        make(set, stage, random);
        GeneratedQuestion q{set, i, stage, before, random.count()};
        check(q);
        // HasFailure covers the whole current test, not just this question, so any earlier failure
        // in the same test also ends the loop here.
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "stage " << stage << ", seed " << seed << ", question " << n + 1 << ": "
                          << set.QuestionText[i];
            return;
        }
    }
}

bool GeneratorPending(int stage, const QuestionMaker& make) {
    SeededRandom random(1);
    QuestionSet set;
    // A fresh set at question 1 with seed 1 is enough to reach the generator's first statement.
    set.QuestionIndex = 1;
    // Only a logic_error whose message contains "not built yet" counts as pending; any other
    // exception reaches the caller, and a normal return means false.
    try {
        make(set, stage, random);
    } catch (const std::logic_error& e) {
        if (std::string(e.what()).find("not built yet") != std::string::npos) return true;
        throw;
    }
    return false;
}

::testing::AssertionResult DiffersFromPrevious(const GeneratedQuestion& q, std::initializer_list<Decimal> keys) {
    // Keys pair with slots 1, 2, … of the saved guard; one differing key is enough for success,
    // and an empty list fails.
    int k = 1;
    for (const Decimal& key : keys)
        if (!(key == q.previousBefore[k++])) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "repeats the previous question's key values";
}

::testing::AssertionResult RemembersKeys(const GeneratedQuestion& q, std::initializer_list<Decimal> keys) {
    int k = 1;
    for (const Decimal& key : keys) {
        // Reports the first slot that does not hold its key; an empty list succeeds.
        if (!(q.set.PreviousOperand[k] == key))
            return ::testing::AssertionFailure() << "PreviousOperand" << k << " is " << q.set.PreviousOperand[k].text()
                                                 << ", expected " << key.text();
        ++k;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult HasNumberLayout(const GeneratedQuestion& q, std::string_view instruction,
                                           std::string_view operatorCode, bool withRemainder) {
    const QuestionSet& s = q.set;
    int i = q.i;
    if (s.AnswerKind[i] != 1) return ::testing::AssertionFailure() << "AnswerKind " << s.AnswerKind[i];
    if (s.HasRemainder[i] != withRemainder)
        return ::testing::AssertionFailure() << "HasRemainder " << s.HasRemainder[i];
    if (s.ExplanationText[i] != instruction)
        return ::testing::AssertionFailure() << "instruction " << s.ExplanationText[i];
    if (s.QuestionOperator[1][i] != operatorCode)
        return ::testing::AssertionFailure() << "operator code " << s.QuestionOperator[1][i];
    // Operator slot 1 and answer slot 1 are used; answer slot 2 must stay zero on these questions.
    if (!s.CorrectAnswer[2][i].isZero()) return ::testing::AssertionFailure() << "answer slot 2 is not 0";
    if (!withRemainder && !s.CorrectRemainder[i].isZero())
        return ::testing::AssertionFailure() << "remainder " << s.CorrectRemainder[i].text();
    return ::testing::AssertionSuccess();
}

std::int64_t Gcd(std::int64_t a, std::int64_t b) {
    while (b != 0) {
        std::int64_t t = a % b;
        a = b;
        b = t;
    }
    // The result is never negative: Gcd(-12, 8) ends with a = -4 and returns 4, and Gcd(0, 0)
    // returns 0.
    return a < 0 ? -a : a;
}

bool IsPrime(std::int64_t n) {
    // Trial division up to the square root; 0, 1 and negatives are not prime.
    if (n < 2) return false;
    for (std::int64_t d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

double DrawFor(int k, int m, int n) {
    if (k < m || k > n) throw std::out_of_range("value outside the draw's range");
    // RandomInt(1, 9) giving 5 needs (4 + 0.5) / 9 = 0.5.
    return (k - m + 0.5) / (n - m + 1);
}

}  // namespace tolvan::testing
