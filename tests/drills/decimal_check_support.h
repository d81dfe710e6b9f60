#pragma once
// Reading the numbers of a decimal question back from its text and checking
// them with exact arithmetic of the tests' own (scaled 128-bit integers), so
// the checks do not lean on the Decimal arithmetic the generators use.

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/state/decimal.h"
#include "drills/generator_test_support.h"

namespace tolvan::testing {

// units / 10^places.
struct Exact {
    __int128 units = 0;
    int places = 0;

    static Exact whole(std::int64_t v) { return {v, 0}; }
    static Exact scaled(std::int64_t units, int places) { return {units, places}; }

    bool isWhole() const;
    // The value as a count of 10^-p units; nullopt when it has finer digits.
    std::optional<std::int64_t> unitsAt(int p) const;
    // Plain text, for messages.
    std::string str() const;

    friend Exact operator+(Exact a, Exact b);
    friend Exact operator-(Exact a, Exact b);
    friend Exact operator*(Exact a, Exact b);
    friend std::strong_ordering operator<=>(Exact a, Exact b);
    friend bool operator==(Exact a, Exact b) { return (a <=> b) == 0; }
};

inline void PrintTo(const Exact& e, std::ostream* os) { *os << e.str(); }

// The plain form of a number: digits, and for a non-whole value a point and
// decimals that do not end in 0; exactly "0" before the point below 1; no
// sign, no blanks. Anything else is nullopt.
std::optional<Exact> ReadPlain(std::string_view text);

// A stored field read through its text, which must be in the plain form.
Exact ReadField(const Decimal& d);

// Number of decimals of a plain number text (0 for a whole number).
int DecimalsOf(const Decimal& d);

// The question text "left<between>right" with both numbers in the plain form
// and operand slots 1 and 2 equal to them; slots 3 to 6 stay 0.
struct TwoNumbers {
    Exact left;
    Exact right;
};
::testing::AssertionResult ReadTwoNumbers(const GeneratedQuestion& q, std::string_view between, TwoNumbers& out);

// The answer and the remainder fit the drill's fields: 9 and 7 characters.
::testing::AssertionResult FitsAnswerFields(const GeneratedQuestion& q);

inline bool In(std::int64_t v, std::int64_t low, std::int64_t high) { return v >= low && v <= high; }

// A checker per stage, for property runs and for mixed stages, which check
// every question by the stage it picked.
struct StageCheck {
    int stage;
    void (*check)(const GeneratedQuestion&);
};

inline std::ostream& operator<<(std::ostream& os, const StageCheck& s) { return os << "stage " << s.stage; }

// The repeat guard keyed on operands 1 and 2: they differ from the previous
// question's and are remembered for the next.
void ExpectKeysAreOperands(const GeneratedQuestion& q);

// Checks every question of a mixed stage by the stage it picked, and that
// each of `picks` comes up about equally often.
void CheckMixedStage(int mixed, const std::vector<StageCheck>& picks, int count, std::uint64_t seed);

inline constexpr double kHalfYes = 0.25;
inline constexpr double kHalfNo = 0.75;

// Question 1 of the stage made through GenerateQuestion from exactly these
// draws (running out, or leaving some unused, fails the test).
QuestionSet Scripted(int stage, const std::vector<double>& draws);

// With the repeat guard holding a question's key values, the same draws are
// rejected and generation goes on from the first draw with fresh ones.
void ExpectGuardRedrawsFromStart(int stage, std::uint64_t seed);

}  // namespace tolvan::testing
