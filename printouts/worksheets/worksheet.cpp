/*
 * Turns a worksheet order into numbered questions. CheckWorksheetOrder first rejects orders that
 * cannot be dealt. Each stage's questions are then drawn through GenerateQuestionRun from a random
 * source seeded with the sheet's seed. QuestionOfSet converts each one from the drill's
 * QuestionSet arrays into a WorksheetQuestion with trimmed texts and stacked fractions.
 * MakeWorksheetQuestions then deals them onto pages of ten, one stage after another. It needs an
 * order that passed the check: at least one stage, and a count whose pages give every stage at
 * least one page.
 */
#include "printouts/worksheets/worksheet.h"

#include <algorithm>
#include <cstddef>
#include <set>

#include "core/state/stage_table.h"
#include "drills/generators/questions_command.h"
#include "drills/generators/random_sources.h"

namespace tolvan {

namespace {

// Three bytes in UTF-8, so trimming steps over it by its size rather than one char at a time.
constexpr std::string_view kFullWidthSpace = "\xE3\x80\x80";   // "　"

// A whole part beside a fraction; a part that is 0 is not shown, and a
// value that is 0 altogether shows as "0".
StackedFraction Stacked(const Decimal& whole, const Decimal& numerator, const Decimal& denominator) {
    StackedFraction f;
    if (!whole.isZero()) f.whole = whole.text();
    if (!numerator.isZero()) {
        f.numerator = numerator.text();
        f.denominator = denominator.text();
    }
    // Whole 0 with numerator 0 becomes just "0"; whole 2 with numerator 0 becomes "2", and the
    // denominator is dropped with the numerator.
    if (f.whole.empty() && !f.hasFraction()) f.whole = std::string(1, '0');
    return f;
}

// Whole 2 with 11/24 gives "2 11/24"; a bare fraction gives "11/24" with no leading space; a whole
// alone gives just its text.
std::string FractionKeyText(const StackedFraction& f) {
    std::string text = f.whole;
    if (f.hasFraction()) {
        if (!text.empty()) text += ' ';
        text += f.numerator + "/" + f.denominator;
    }
    return text;
}

}  // namespace

// Blanks of either kind may be mixed in any order at each end; the back loop never passes `begin`,
// so an all-blank text trims to empty.
std::string TrimmedText(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    for (;;) {
        if (begin < end && (text[begin] == ' ' || text[begin] == '\t')) {
            ++begin;
        } else if (text.compare(begin, kFullWidthSpace.size(), kFullWidthSpace) == 0 &&
                   begin + kFullWidthSpace.size() <= end) {
            begin += kFullWidthSpace.size();
        } else {
            break;
        }
    }
    for (;;) {
        if (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
            --end;
        } else if (end >= begin + kFullWidthSpace.size() &&
                   text.compare(end - kFullWidthSpace.size(), kFullWidthSpace.size(), kFullWidthSpace) == 0) {
            end -= kFullWidthSpace.size();
        } else {
            break;
        }
    }
    return text.substr(begin, end - begin);
}

// One stage gives max(20, 10) = 20; three stages give 30; twelve would give 120, capped at 100.
int DefaultWorksheetCount(int stageCount) {
    return std::min(kWorksheetMaxCount, std::max(kWorksheetDefaultCount, stageCount * kWorksheetQuestionsPerPage));
}

std::optional<std::string> CheckWorksheetOrder(const WorksheetOrder& order) {
    if (order.stages.empty()) return "no stage given";
    std::set<int> seen;
    for (int stage : order.stages) {
        // FindStage decides which numbers exist; a stage given twice is refused because each stage
        // needs its own pages.
        if (!FindStage(stage)) return "the stage must be a number from 1 to 86: " + std::to_string(stage);
        if (!seen.insert(stage).second) return "stage " + std::to_string(stage) + " is given twice";
    }
    if (order.count < 1 || order.count > kWorksheetMaxCount)
        return "the count must be a number from 1 to " + std::to_string(kWorksheetMaxCount) + ": " +
               std::to_string(order.count);
    const int stages = static_cast<int>(order.stages.size());
    if (stages > kWorksheetMaxStages)
        return "at most " + std::to_string(kWorksheetMaxStages) + " stages fit on one sheet";
    // Pages are the count rounded up to tens, and each stage needs one. For example, 21 questions
    // make 3 pages, so four stages need at least (4 - 1) * 10 + 1 = 31.
    const int pages = (order.count + kWorksheetQuestionsPerPage - 1) / kWorksheetQuestionsPerPage;
    if (pages < stages)
        return std::to_string(order.count) + " questions fill only " + std::to_string(pages) +
               " pages of ten; " + std::to_string(stages) + " stages need a count of at least " +
               std::to_string((stages - 1) * kWorksheetQuestionsPerPage + 1);
    return std::nullopt;
}

std::uint64_t WorksheetSeedFromClock(int hour, int minute, int second, int millisecond) {
    // Milliseconds since midnight. For example, 00:00:01.000 is 1000, and 1000 * 7919 = 7919000;
    // modulo 999999 that is 919007, plus 1 gives seed 919008, always in 1..999999.
    const long long ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    // Spread over six digits, and never 0 (which reads like "no seed").
    return static_cast<std::uint64_t>((ms * 7919) % 999999 + 1);
}

// Each "(" is tried in turn, so "(3) ... (  )" still counts, while "(3)" alone or "(" with no ")"
// does not.
bool WorksheetQuestion::fillIn() const {
    // A blank: "(" and ")" with nothing but spaces between them.
    for (std::size_t open = text.find('('); open != std::string::npos; open = text.find('(', open + 1)) {
        std::size_t k = open + 1;
        while (k < text.size() && text[k] == ' ') ++k;
        if (k < text.size() && text[k] == ')') return true;
    }
    return false;
}

std::string WorksheetQuestion::keyText() const {
    switch (form) {
    case AnswerForm::Number:
        return answer;
    case AnswerForm::WithRemainder:
        return answer + " ･･･ 余り " + remainder;
    case AnswerForm::Fraction:
        return FractionKeyText(fraction);
    case AnswerForm::Parts: {
        std::string text;
        for (const AnswerField& field : fields) {
            // Only a value that is exactly "0" is left out, so "5割 0分 7厘" keys as "5割 7厘".
            if (field.value == "0") continue;
            if (!text.empty()) text += ' ';
            text += field.value + field.unit;
        }
        // All parts zero still key as "0" with the first field's unit rather than an empty text.
        if (text.empty() && !fields.empty()) text = "0" + fields.front().unit;
        return text;
    }
    }
    // Reached only for a form value outside the four cases.
    return answer;
}

WorksheetQuestion QuestionOfSet(const QuestionSet& set, int i) {
    const auto q = static_cast<std::size_t>(i);
    WorksheetQuestion question;
    question.stage = set.QuestionStage[q];
    question.instruction = TrimmedText(set.ExplanationText[q]);
    // Kind 2 is a fraction drill, kind 3 a parts drill; any other kind is a plain number, with a
    // remainder when the set says so.
    switch (set.AnswerKind[q]) {
    case 2:
        question.form = AnswerForm::Fraction;
        for (std::size_t k = 1; k <= 3; ++k) {
            // Operand k keeps its numerator at QuestionOperand[2k], its denominator at [2k-1] and
            // its whole part at OperandWholePart[k].
            const Decimal& numerator = set.QuestionOperand[2 * k][q];
            const Decimal whole(set.OperandWholePart[k][q]);
            if (numerator.isZero() && whole.isZero()) break;   // no third operand
            question.operands.push_back(Stacked(whole, numerator, set.QuestionOperand[2 * k - 1][q]));
            // Operator k sits between operands k and k+1, so there is no third operator.
            if (k < 3) {
                const std::string op = TrimmedText(set.QuestionOperator[k][q]);
                if (!op.empty()) question.operators.push_back(op);
            }
        }
        // Keeps exactly one operator fewer than operands, so QuestionPieces can alternate them.
        question.operators.resize(question.operands.empty() ? 0 : question.operands.size() - 1);
        // The answer's whole part comes from CorrectRemainder, its numerator from CorrectAnswer[2]
        // and its denominator from CorrectAnswer[1].
        question.fraction = Stacked(set.CorrectRemainder[q], set.CorrectAnswer[2][q], set.CorrectAnswer[1][q]);
        break;
    case 3: {
        question.form = AnswerForm::Parts;
        question.text = TrimmedText(set.QuestionText[q]);
        // The parts' values in field order: remainder, then answers 1 and 2.
        const Decimal* values[3] = {&set.CorrectRemainder[q], &set.CorrectAnswer[1][q], &set.CorrectAnswer[2][q]};
        for (std::size_t k = 1; k <= 3; ++k) {
            const std::string unit = TrimmedText(set.AnswerUnit[k][q]);
            // The first field is kept even without a unit; later fields end at the first empty
            // unit.
            if (k > 1 && unit.empty()) break;
            question.fields.push_back({unit, values[k - 1]->text()});
        }
        break;
    }
    default:
        question.form = set.HasRemainder[q] ? AnswerForm::WithRemainder : AnswerForm::Number;
        question.text = TrimmedText(set.QuestionText[q]);
        question.answer = set.CorrectAnswer[1][q].text();
        if (set.HasRemainder[q]) question.remainder = set.CorrectRemainder[q].text();
        break;
    }
    return question;
}

std::vector<WorksheetQuestion> MakeWorksheetQuestions(const WorksheetOrder& order) {
    const int stageCount = static_cast<int>(order.stages.size());
    const int pages = (order.count + kWorksheetQuestionsPerPage - 1) / kWorksheetQuestionsPerPage;

    // How many questions each stage gives: its pages in turn, the last page
    // of the sheet holding what is left of the count.
    std::vector<int> counts(order.stages.size(), 0);
    // Stages 13,60 with 25 questions make three pages: 13 gets 10, 60 gets 10, and 13 gets the
    // last 5, so the counts are 15 and 10.
    for (int page = 0; page < pages; ++page)
        counts[static_cast<std::size_t>(page % stageCount)] +=
            std::min(kWorksheetQuestionsPerPage, order.count - page * kWorksheetQuestionsPerPage);

    // Each stage's questions from its own source, as the questions command
    // makes them for that stage and seed.
    std::vector<std::vector<WorksheetQuestion>> made(order.stages.size());
    for (std::size_t s = 0; s < order.stages.size(); ++s) {
        const int stage = order.stages[s];
        // A fresh source per stage, seeded alike, so a stage's questions do not depend on which
        // other stages share the sheet.
        SeededRandom random(order.seed);
        made[s].reserve(static_cast<std::size_t>(counts[s]));
        GenerateQuestionRun(stage, counts[s], random, [&](const QuestionSet& set, int i) {
            WorksheetQuestion question = QuestionOfSet(set, i);
            // Overrides the set's own stage with the stage asked for, so a mixed stage stays
            // labelled as ordered.
            question.stage = stage;
            made[s].push_back(std::move(question));
            return true;
        });
    }

    std::vector<WorksheetQuestion> sheet;
    sheet.reserve(static_cast<std::size_t>(order.count));
    std::vector<std::size_t> taken(order.stages.size(), 0);
    for (int page = 0; page < pages; ++page) {
        const auto s = static_cast<std::size_t>(page % stageCount);
        const int onPage = std::min(kWorksheetQuestionsPerPage, order.count - page * kWorksheetQuestionsPerPage);
        for (int k = 0; k < onPage; ++k) {
            // taken[s] walks each stage's list in order; the same page loop set counts[s], so it
            // never goes past what was made.
            WorksheetQuestion question = made[s][taken[s]++];
            question.number = static_cast<int>(sheet.size()) + 1;
            sheet.push_back(std::move(question));
        }
    }
    return sheet;
}

}  // namespace tolvan
