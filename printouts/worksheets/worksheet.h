#pragma once
// A printable worksheet: questions of one or more stages made by the drills'
// own generators, and their correct answers for the answer key.
//
// How the questions are dealt: every stage draws its questions from a
// random source of its own seeded with the sheet's seed, exactly as
// "tolvan5 questions STAGE --seed S" makes them, in sets of ten. The sets
// go to the sheet in turn, one set of each stage after the other (stages
// 13,60 with 30 questions: 13's first set, 60's first set, 13's second
// set), and each set fills one page. So a stage's questions on the sheet
// are always the first questions that command prints for the same stage
// and seed, whatever the other stages are.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/state/question_set.h"

namespace tolvan {

inline constexpr int kWorksheetDefaultCount = 20;
inline constexpr int kWorksheetMaxCount = 100;
// Questions a page: one set of ten, as the drill gives them.
inline constexpr int kWorksheetQuestionsPerPage = kQuestionsPerSet;
// Stages one sheet can mix: each needs a page of its own.
inline constexpr int kWorksheetMaxStages = kWorksheetMaxCount / kWorksheetQuestionsPerPage;

// What to print.
struct WorksheetOrder {
    std::vector<int> stages;   // 1..86, each at most once
    int count = kWorksheetDefaultCount;
    std::uint64_t seed = 0;
    std::string title;         // empty: each page is headed by its stage's name
};

// The number of questions a sheet of these many stages has when no count
// is given: 20, or ten for each stage when that is more.
int DefaultWorksheetCount(int stageCount);

// Why an order cannot be printed, in one line; nothing when it can.
std::optional<std::string> CheckWorksheetOrder(const WorksheetOrder& order);

// A seed for a sheet made without one: six digits, from the clock.
std::uint64_t WorksheetSeedFromClock(int hour, int minute, int second, int millisecond);

// A whole part beside a stacked fraction. Empty texts are not shown: a
// fraction without a whole part, a whole number without a fraction.
struct StackedFraction {
    std::string whole;
    std::string numerator;
    std::string denominator;
    bool hasFraction() const { return !numerator.empty(); }
    friend bool operator==(const StackedFraction&, const StackedFraction&) = default;
};

// How a question is answered, as its drill screen asks for it.
enum class AnswerForm {
    Number,          // one field
    WithRemainder,   // quotient "･･･" "余り" remainder
    Fraction,        // whole number, numerator and denominator
    Parts,           // up to three fields, each with its unit ("％", "割", "分", "厘")
};

// One field of a Parts answer.
struct AnswerField {
    std::string unit;    // trimmed; empty for a field without a unit
    std::string value;   // the correct value, plain text
    friend bool operator==(const AnswerField&, const AnswerField&) = default;
};

struct WorksheetQuestion {
    int number = 0;             // 1.. on the sheet
    int stage = 0;              // the stage asked for (a mixed stage, not its pick)
    std::string instruction;    // the question's instruction line, trimmed
    AnswerForm form = AnswerForm::Number;
    // Number, WithRemainder and Parts questions: the question text, trimmed.
    std::string text;
    // Fraction questions: the operands and the operators between them.
    std::vector<StackedFraction> operands;
    std::vector<std::string> operators;

    // The correct answer. Number: `answer`; WithRemainder: `answer` and
    // `remainder`; Fraction: `fraction`; Parts: `fields`.
    std::string answer;
    std::string remainder;
    StackedFraction fraction;
    std::vector<AnswerField> fields;

    // Whether the question is a sentence with blanks to fill in ("150の 6%
    // は(      )"): its answer goes into the blanks, so no "=" follows it.
    bool fillIn() const;

    // The answer as the key writes it on one line: "263 ･･･ 余り 53",
    // "5割 4歩 7厘" (parts that are 0 left out, as the grading screen does),
    // "2 11/24" for a fraction.
    std::string keyText() const;
};

// Question i of a set, as its drill shows it.
WorksheetQuestion QuestionOfSet(const QuestionSet& set, int i);

// The sheet's questions, numbered 1..count, in the order described above.
// The order must pass CheckWorksheetOrder. Throws what a generator throws.
std::vector<WorksheetQuestion> MakeWorksheetQuestions(const WorksheetOrder& order);

// Surrounding blanks (ASCII and full-width spaces) removed.
std::string TrimmedText(const std::string& text);

}  // namespace tolvan
