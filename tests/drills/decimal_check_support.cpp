/*
 * Supplies helpers for the decimal-stage drill tests. Exact keeps a number as integer units at a
 * count of decimal places in __int128, and ReadPlain parses canonical text into it. The question
 * checkers read a generated question's text back into two Exact operands, check its answer field
 * widths, and measure how evenly a mixed stage picks its stages. Scripted and RecordingRandom feed
 * or capture the random draws, and the guard replay test builds on both.
 */
#include "drills/decimal_check_support.h"

#include <algorithm>
#include <map>

#include "drills/generators/generate_question.h"
#include "drills/generators/random_sources.h"

namespace tolvan::testing {

namespace {

// Multiplies up 10 to the power k; k at or below zero yields 1.
__int128 pow10w(int k) {
    __int128 p = 1;
    while (k-- > 0) p *= 10;
    return p;
}

// Both values at the finer of their two scales.
void align(Exact& a, Exact& b) {
    // Scales up the value with fewer places: 1.5 (15 at 1) and 0.25 (25 at 2) become 150 and 25,
    // both at 2.
    int p = std::max(a.places, b.places);
    a.units *= pow10w(p - a.places);
    b.units *= pow10w(p - b.places);
    a.places = b.places = p;
}

}  // namespace

// Whole when the fraction digits are all zero: 3.00 (300 at 2) is whole, 2.50 (250 at 2) is not.
bool Exact::isWhole() const { return units % pow10w(places) == 0; }

std::optional<std::int64_t> Exact::unitsAt(int p) const {
    if (p >= places) return static_cast<std::int64_t>(units * pow10w(p - places));
    __int128 unit = pow10w(places - p);
    if (units % unit != 0) return std::nullopt;
    return static_cast<std::int64_t>(units / unit);
}

// Builds the digits of the absolute value, then left-pads with zeros so one digit precedes the
// point: 5 at 2 places becomes "005", then "0.05". Trailing zeros are kept, so 250 at 2 prints
// "2.50".
std::string Exact::str() const {
    __int128 a = units < 0 ? -units : units;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(a % 10)));
        a /= 10;
    } while (a != 0);
    if (places > 0) {
        if (static_cast<int>(digits.size()) <= places) digits.insert(0, places + 1 - digits.size(), '0');
        digits.insert(digits.size() - places, ".");
    }
    return (units < 0 ? "-" : "") + digits;
}

// Sum and difference align first, while the product just adds the places: 0.5 times 0.4 is 20 at 2
// places, printed "0.20".
Exact operator+(Exact a, Exact b) {
    align(a, b);
    return {a.units + b.units, a.places};
}

Exact operator-(Exact a, Exact b) {
    align(a, b);
    return {a.units - b.units, a.places};
}

Exact operator*(Exact a, Exact b) { return {a.units * b.units, a.places + b.places}; }

// Compares after aligning, so 1.5 and 1.50 are equal.
std::strong_ordering operator<=>(Exact a, Exact b) {
    align(a, b);
    return a.units < b.units ? std::strong_ordering::less
                             : (a.units > b.units ? std::strong_ordering::greater : std::strong_ordering::equal);
}

// Only canonical unsigned text passes: a nonempty whole part with no leading zero unless it is
// "0", and a fraction, if a point appears, that is nonempty and ends in a nonzero digit. Thus
// "05", ".5", "1.", "1.50" and "-1" are rejected, and "12.34" gives 1234 at 2 places.
std::optional<Exact> ReadPlain(std::string_view text) {
    std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view frac = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    if (whole.empty() || (whole.size() > 1 && whole.front() == '0')) return std::nullopt;
    if (point != std::string_view::npos && (frac.empty() || frac.back() == '0')) return std::nullopt;
    Exact e;
    for (char c : whole) {
        if (c < '0' || c > '9') return std::nullopt;
        e.units = e.units * 10 + (c - '0');
    }
    for (char c : frac) {
        if (c < '0' || c > '9') return std::nullopt;
        e.units = e.units * 10 + (c - '0');
    }
    e.places = static_cast<int>(frac.size());
    return e;
}

// A malformed field records a gtest failure and returns a default-constructed Exact, so the
// calling test goes on.
Exact ReadField(const Decimal& d) {
    std::string t = d.text();
    std::optional<Exact> e = ReadPlain(t);
    if (!e) {
        ADD_FAILURE() << "not a plain number: \"" << t << "\"";
        return {};
    }
    return *e;
}

// For example, "3.25" has 2 places.
int DecimalsOf(const Decimal& d) { return ReadField(d).places; }

::testing::AssertionResult ReadTwoNumbers(const GeneratedQuestion& q, std::string_view between, TwoNumbers& out) {
    // Splits at the first separator. The question must hold exactly two numbers, and both sides
    // must be canonical and equal operands 1 and 2 as text. Operands 3 to 6 must be zero and
    // operator slot 2 empty; out is written only on success.
    std::string_view text = q.text();
    std::size_t at = text.find(between);
    if (at == std::string_view::npos)
        return ::testing::AssertionFailure() << "no \"" << between << "\" in \"" << text << "\"";
    std::string_view left = text.substr(0, at);
    std::string_view right = text.substr(at + between.size());
    std::optional<Exact> a = ReadPlain(left);
    std::optional<Exact> b = ReadPlain(right);
    if (!a || !b) return ::testing::AssertionFailure() << "numbers not in plain form: \"" << text << "\"";
    if (q.operand(1).text() != left || q.operand(2).text() != right)
        return ::testing::AssertionFailure() << "operands " << q.operand(1).text() << ", " << q.operand(2).text()
                                             << " differ from the text \"" << text << "\"";
    for (int s = 3; s <= 6; ++s)
        if (!q.operand(s).isZero()) return ::testing::AssertionFailure() << "operand " << s << " is not 0";
    if (!q.set.QuestionOperator[2][q.i].empty()) return ::testing::AssertionFailure() << "operator slot 2 is set";
    out = {*a, *b};
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult FitsAnswerFields(const GeneratedQuestion& q) {
    // Widths count characters of the text, so a decimal point uses one of the 9 answer or 7
    // remainder places.
    std::string answer = q.answer().text();
    std::string remainder = q.remainder().text();
    if (answer.size() > 9) return ::testing::AssertionFailure() << "answer " << answer << " is over 9 characters";
    if (remainder.size() > 7)
        return ::testing::AssertionFailure() << "remainder " << remainder << " is over 7 characters";
    if (q.answer().isNegative() || q.remainder().isNegative())
        return ::testing::AssertionFailure() << "negative answer or remainder";
    return ::testing::AssertionSuccess();
}

// Both the repeat guard and the remembered keys must use operands 1 and 2.
void ExpectKeysAreOperands(const GeneratedQuestion& q) {
    EXPECT_TRUE(DiffersFromPrevious(q, {q.operand(1), q.operand(2)}));
    EXPECT_TRUE(RemembersKeys(q, {q.operand(1), q.operand(2)}));
}

// A question whose picked stage is not listed fails the ASSERT, which only leaves the lambda, so
// the loop goes on. Each pick's count must then lie strictly within 15% of an even share: 1000
// over 4 picks needs 213 to 287.
void CheckMixedStage(int mixed, const std::vector<StageCheck>& picks, int count, std::uint64_t seed) {
    std::map<int, int> seen;
    ForEachQuestion(mixed, count, seed, [&](const GeneratedQuestion& q) {
        auto it = std::find_if(picks.begin(), picks.end(), [&](const StageCheck& s) { return s.stage == q.pickedStage(); });
        ASSERT_NE(it, picks.end()) << "picked stage " << q.pickedStage();
        ++seen[q.pickedStage()];
        it->check(q);
    });
    double expected = static_cast<double>(count) / static_cast<double>(picks.size());
    for (const StageCheck& s : picks) {
        EXPECT_GT(seen[s.stage], expected * 0.85) << "stage " << s.stage << " picked too rarely";
        EXPECT_LT(seen[s.stage], expected * 1.15) << "stage " << s.stage << " picked too often";
    }
}

// Generates the first question from exactly the given draws; any draws left over are reported.
QuestionSet Scripted(int stage, const std::vector<double>& draws) {
    QuestionSet set;
    set.QuestionIndex = 1;
    ScriptedRandom random(draws);
    GenerateQuestion(set, stage, random);
    EXPECT_EQ(random.remaining(), 0u) << "draws left unused";
    return set;
}

namespace {

// Passes draws through and keeps them for a replay.
class RecordingRandom final : public Random {
public:
    explicit RecordingRandom(Random& inner) : inner_(inner) {}
    // emplace_back returns the stored element, so each draw is handed on as it is recorded.
    double next() override { return seen.emplace_back(inner_.next()); }
    std::vector<double> seen;

private:
    Random& inner_;
};

}  // namespace

void ExpectGuardRedrawsFromStart(int stage, std::uint64_t seed) {
    // A first question from a guard that matches nothing: every rejected
    // attempt among its draws failed the stage's own conditions.
    QuestionSet first;
    first.QuestionIndex = 1;
    SeededRandom seededFirst(seed);
    RecordingRandom drawsFirst(seededFirst);
    GenerateQuestion(first, stage, drawsFirst);

    // The question that follows it.
    QuestionSet second = first;
    // A different seed gives the second question its own draws, starting from the state the first
    // question left.
    SeededRandom seededSecond(seed + 1);
    RecordingRandom drawsSecond(seededSecond);
    GenerateQuestion(second, stage, drawsSecond);

    // Replaying the first draws after the first question repeats it, which
    // the guard rejects; the second draws then give the second question.
    QuestionSet replay = first;
    // The first draws come first, so they rebuild the first question on top of itself.
    std::vector<double> script = drawsFirst.seen;
    script.insert(script.end(), drawsSecond.seen.begin(), drawsSecond.seen.end());
    ScriptedRandom random(script);
    GenerateQuestion(replay, stage, random);
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_EQ(replay.QuestionText[1], second.QuestionText[1]);
    EXPECT_NE(replay.QuestionText[1], first.QuestionText[1]);
    // Equal PreviousOperand shows that the rejected attempt left nothing in the guard's memory.
    EXPECT_EQ(replay.PreviousOperand, second.PreviousOperand);
}

}  // namespace tolvan::testing
