// The questions command: JSON lines from the drill's own generators, in
// sets of ten, and its usage errors.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "drills/generators/generate_question.h"
#include "drills/generator_test_support.h"
#include "drills/generators/generators.h"
#include "core/state/question_set.h"
#include "drills/generators/questions_command.h"
#include "drills/generators/random_sources.h"

namespace tolvan {
namespace {

// The exit status and everything the command wrote to each stream.
struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the command with string streams in place of standard output and error.
CommandRun RunCommand(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = RunQuestionsCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// Splits the output at newlines; a final newline adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A line is a flat JSON object whose values are strings or arrays of
// strings; this reads exactly that and fails on anything else.
using Value = std::variant<std::string, std::vector<std::string>>;
using Object = std::map<std::string, Value>;
using Keys = std::vector<std::string>;

class LineReader {
public:
    explicit LineReader(const std::string& s) : s_(s) {}

    // Keys are also pushed into order as they come, so a test can check the order fields were
    // printed in; a repeated key overwrites its value but appears twice in order.
    bool read(Object& object, Keys& order) {
        if (!eat('{')) return false;
        do {
            std::string key;
            if (!string(key) || !eat(':')) return false;
            order.push_back(key);
            // An array needs at least one string, since an empty array fails at the first item.
            if (peek() == '[') {
                std::vector<std::string> items;
                eat('[');
                do {
                    std::string item;
                    if (!string(item)) return false;
                    items.push_back(item);
                } while (eat(','));
                if (!eat(']')) return false;
                object[key] = items;
            } else {
                std::string value;
                if (!string(value)) return false;
                object[key] = value;
            }
        } while (eat(','));
        // The whole line must be used up, so trailing characters fail the parse.
        return eat('}') && pos_ == s_.size();
    }

private:
    // Past the end it returns '\0', which no eat call asks for, so reading stops cleanly.
    char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
    bool eat(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    bool string(std::string& out) {
        if (!eat('"')) return false;
        while (pos_ < s_.size() && s_[pos_] != '"') {
            char c = s_[pos_++];
            // A raw control character inside a string fails, so a newline in a value must come
            // escaped.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c == '\\') {
                if (pos_ >= s_.size()) return false;
                char e = s_[pos_++];
                if (e == 'n') c = '\n';
                else if (e == '"' || e == '\\') c = e;
                else return false;
            }
            out.push_back(c);
        }
        return eat('"');
    }
    // Only a reference is kept, so the line must outlive the reader.
    const std::string& s_;
    std::size_t pos_ = 0;
};

// A line that does not parse fails the test but still returns whatever was read before the
// failure.
Object Parse(const std::string& line, Keys* order = nullptr) {
    Object object;
    Keys keys;
    EXPECT_TRUE(LineReader(line).read(object, keys)) << line;
    if (order) *order = keys;
    return object;
}

// Str and List throw when the key is missing or holds the other kind of value, which ends that
// test.
const std::string& Str(const Object& o, const char* key) { return std::get<std::string>(o.at(key)); }
const std::vector<std::string>& List(const Object& o, const char* key) {
    return std::get<std::vector<std::string>>(o.at(key));
}

// One question of stage 12 shows the fixed field order and list lengths: six operands, two
// operators, three whole parts, two answers and three units; a false HasRemainder is printed as
// "-1".
TEST(QuestionsCommand, PrintsTheFieldsByNameInOrder) {
    CommandRun run = RunCommand({"12", "--seed", "3", "--count", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u);
    Keys order;
    Object o = Parse(lines[0], &order);
    EXPECT_EQ(order, (Keys{"QuestionStage", "ExplanationText", "QuestionText", "QuestionOperand", "QuestionOperator",
                           "OperandWholePart", "HasRemainder", "AnswerKind", "CorrectAnswer", "CorrectRemainder",
                           "AnswerUnit"}));
    EXPECT_EQ(List(o, "QuestionOperand").size(), 6u);
    EXPECT_EQ(List(o, "QuestionOperator").size(), 2u);
    EXPECT_EQ(List(o, "OperandWholePart").size(), 3u);
    EXPECT_EQ(List(o, "CorrectAnswer").size(), 2u);
    EXPECT_EQ(List(o, "AnswerUnit").size(), 3u);
    EXPECT_EQ(Str(o, "QuestionStage"), "12");
    EXPECT_EQ(Str(o, "HasRemainder"), "-1");
    EXPECT_EQ(Str(o, "ExplanationText"), "商を整数の位まで求め、余りも答えなさい。");
}

// The lines are what the drill's own code makes: the same seed through
// GenerateQuestion in sets of ten, the repeat guard carried over.
TEST(QuestionsCommand, LinesAreTheDrillsQuestionsInSetsOfTen) {
    // Each stage's 25 lines are compared with questions rebuilt through GenerateQuestion from the
    // same seed, resetting the set every ten questions.
    for (int stage : {4, 13, 58}) {
        CommandRun run = RunCommand({std::to_string(stage), "--count", "25", "--seed", "9"});
        ASSERT_EQ(run.status, 0) << run.err;
        auto lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 25u);
        SeededRandom random(9);
        QuestionSet set;
        for (int n = 0; n < 25; ++n) {
            int i = n % 10 + 1;
            if (i == 1) ResetQuestionSet(set);
            set.QuestionIndex = static_cast<std::int16_t>(i);
            GenerateQuestion(set, stage, random);
            Object o = Parse(lines[n]);
            EXPECT_EQ(Str(o, "QuestionStage"), std::to_string(set.QuestionStage[i]));
            EXPECT_EQ(Str(o, "QuestionText"), set.QuestionText[i]);
            EXPECT_EQ(Str(o, "ExplanationText"), set.ExplanationText[i]);
            for (int s = 1; s <= 6; ++s) EXPECT_EQ(List(o, "QuestionOperand")[s - 1], set.QuestionOperand[s][i].text());
            for (int s = 1; s <= 2; ++s) {
                EXPECT_EQ(List(o, "QuestionOperator")[s - 1], set.QuestionOperator[s][i]);
                EXPECT_EQ(List(o, "CorrectAnswer")[s - 1], set.CorrectAnswer[s][i].text());
            }
            EXPECT_EQ(Str(o, "CorrectRemainder"), set.CorrectRemainder[i].text());
            // These stages are all expected to answer in kind 1.
            EXPECT_EQ(Str(o, "AnswerKind"), "1");
        }
    }
}

// Without --count ten lines are printed; the --seed=N form and a different argument order give the
// same lines, and a different seed gives different ones.
TEST(QuestionsCommand, SameSeedSameLinesAndTenByDefault) {
    CommandRun a = RunCommand({"7", "--seed", "123"});
    CommandRun b = RunCommand({"--seed=123", "7"});
    CommandRun c = RunCommand({"7", "--seed", "124"});
    ASSERT_EQ(a.status, 0);
    EXPECT_EQ(Lines(a.out).size(), 10u);
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
    EXPECT_EQ(RunCommand({"7", "--seed", "-5"}).status, 0) << "a negative whole number is a seed too";
}

// Every number field must parse as a Decimal, print back the same text and not be negative.
TEST(QuestionsCommand, NumbersArePlainTextStrings) {
    CommandRun run = RunCommand({"20", "--count", "40", "--seed", "1"});
    ASSERT_EQ(run.status, 0);
    for (const auto& line : Lines(run.out)) {
        Object o = Parse(line);
        std::vector<std::string> numbers = List(o, "QuestionOperand");
        for (const char* key : {"CorrectAnswer", "OperandWholePart"})
            numbers.insert(numbers.end(), List(o, key).begin(), List(o, key).end());
        numbers.push_back(Str(o, "CorrectRemainder"));
        for (const auto& n : numbers) {
            auto d = Decimal::parse(n);
            ASSERT_TRUE(d.has_value()) << n;
            EXPECT_EQ(d->text(), n) << "not in plain form";
            EXPECT_FALSE(d->isNegative()) << n;
        }
    }
}

// Prints a case as the command line it stands for, so a failing parameter is readable.
struct ErrorCase {
    std::vector<std::string> args;
    friend void PrintTo(const ErrorCase& c, std::ostream* os) {
        *os << "questions";
        for (const auto& a : c.args) *os << " '" << a << "'";
    }
};

class QuestionsCommandError : public ::testing::TestWithParam<ErrorCase> {};

// A usage error prints nothing on standard output and exactly one line on standard error: its
// first newline must be its last character.
TEST_P(QuestionsCommandError, OneLineOnStandardErrorAndStatusTwo) {
    CommandRun run = RunCommand(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

// Cases include stages outside 1 to 86, a stage that is not a number or missing, counts of zero,
// negative or not a number, seeds that are not whole numbers, empty or too large, an unknown
// option and an extra stage.
INSTANTIATE_TEST_SUITE_P(
    Usage, QuestionsCommandError,
    ::testing::Values(ErrorCase{{"0"}}, ErrorCase{{"87"}}, ErrorCase{{"-1"}}, ErrorCase{{"abc"}}, ErrorCase{{}},
                      ErrorCase{{"5", "--count", "0"}}, ErrorCase{{"5", "--count", "-2"}},
                      ErrorCase{{"5", "--count", "x"}}, ErrorCase{{"5", "--seed", "x"}},
                      ErrorCase{{"5", "--seed", "1.5"}}, ErrorCase{{"5", "--seed"}}, ErrorCase{{"5", "--bogus", "1"}},
                      ErrorCase{{"5", "6"}}, ErrorCase{{"5", "--count=0"}}, ErrorCase{{"5", "--seed", ""}},
                      ErrorCase{{"5", "--seed", "99999999999999999999999"}}));

// An output that takes a few kilobytes and then fails, as a full disk or a
// closed pipe does; it counts what it was offered.
class FailingOutput : public std::streambuf {
public:
    // room is how many bytes the sink takes in total before every write fails.
    explicit FailingOutput(std::size_t room) : room_(room) {}
    std::size_t offered = 0;

protected:
    // Each offer is counted even after the sink is full; once the total passes room it returns 0,
    // which the stream treats as a failed write.
    std::streamsize xsputn(const char*, std::streamsize n) override {
        offered += static_cast<std::size_t>(n);
        if (offered > room_) return 0;
        return n;
    }
    // Single characters go through the same counting, failing with eof once the room is gone.
    int overflow(int c) override { return xsputn(nullptr, 1) == 1 ? c : traits_type::eof(); }

private:
    std::size_t room_;
};

// A hundred million questions would far overrun the 4096 bytes of room, so status 1, an offered
// total under 8192 bytes and the error message show the command stopped soon after the first
// failed write.
TEST(QuestionsCommand, StopsAtTheFirstFailedWrite) {
    FailingOutput sink(4096);
    std::ostream out(&sink);
    std::ostringstream err;
    EXPECT_EQ(RunQuestionsCommand({"12", "--count", "100000000", "--seed", "1"}, out, err), 1);
    EXPECT_LT(sink.offered, 8192u);   // it stopped right after the failure
    EXPECT_NE(err.str().find("could not be written"), std::string::npos);
}

// Stages 60 and 78 go to the fraction drill and answer in kind 2 with an empty question text,
// stages 79 and 86 to the percentage drill in kind 3; stages whose generator is pending are
// skipped.
TEST(QuestionsCommand, FractionAndPercentageStagesGoToTheirDrills) {
    struct Case {
        int stage;
        const char* kind;
    };
    for (Case c : {Case{60, "2"}, Case{78, "2"}, Case{79, "3"}, Case{86, "3"}}) {
        if (testing::GeneratorPending(c.stage, c.stage < kFirstPercentageStage
                                                   ? testing::QuestionMaker(GenerateFractionQuestion)
                                                   : testing::QuestionMaker(GeneratePercentageQuestion)))
            continue;
        CommandRun run = RunCommand({std::to_string(c.stage), "--count", "12", "--seed", "4"});
        ASSERT_EQ(run.status, 0) << run.err;
        auto lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 12u);
        for (const auto& line : lines) {
            Object o = Parse(line);
            EXPECT_EQ(Str(o, "AnswerKind"), c.kind) << c.stage;
            if (c.stage < kFirstPercentageStage) {
                EXPECT_EQ(Str(o, "QuestionText"), "");
            }
        }
    }
}

// The generation path the command shares with the worksheets: sets of ten,
// each begun afresh, and a visitor that can stop the run.
TEST(QuestionsCommand, TheSharedRunMakesSetsOfTenAndStopsWhenAsked) {
    SeededRandom random(21);
    std::vector<int> indices;
    std::vector<std::string> texts;
    // The visitor receives the set and the slot; over 23 questions the slots run 1 to 10 twice and
    // then 1 to 3, and the set's QuestionIndex always matches the slot.
    GenerateQuestionRun(13, 23, random, [&](const QuestionSet& set, int i) {
        indices.push_back(i);
        texts.push_back(set.QuestionText[static_cast<std::size_t>(i)]);
        EXPECT_EQ(set.QuestionIndex, i);
        return true;
    });
    ASSERT_EQ(indices.size(), 23u);
    EXPECT_EQ(indices[9], 10);
    EXPECT_EQ(indices[10], 1);
    EXPECT_EQ(indices[22], 3);
    // The command prints the same questions for the same seed.
    CommandRun run = RunCommand({"13", "--count", "23", "--seed", "21"});
    auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 23u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const Object o = Parse(lines[k]);
        EXPECT_EQ(Str(o, "QuestionText"), texts[k]);
    }

    int made = 0;
    SeededRandom again(21);
    // A visitor returning false ends the run; the fourth call returns false, so exactly four
    // questions are made out of fifty.
    GenerateQuestionRun(13, 50, again, [&](const QuestionSet&, int) { return ++made < 4; });
    EXPECT_EQ(made, 4);
    // Stages 0 and 87 are outside the drill's range and throw before any question is made.
    EXPECT_THROW(GenerateQuestionRun(0, 1, again, [](const QuestionSet&, int) { return true; }), std::out_of_range);
    EXPECT_THROW(GenerateQuestionRun(87, 1, again, [](const QuestionSet&, int) { return true; }), std::out_of_range);
}

}  // namespace
}  // namespace tolvan
