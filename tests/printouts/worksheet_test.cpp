// Worksheets without a painter: which questions a sheet holds and how they
// are dealt, how each is shown and answered, the command line's words, and
// where everything goes on the pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/state/question_set.h"
#include "core/state/stage_table.h"
#include "drills/generators/questions_command.h"
#include "drills/generators/random_sources.h"
#include "printouts/worksheets/worksheet.h"
#include "printouts/worksheets/worksheet_arguments.h"
#include "printouts/worksheets/worksheet_layout.h"

namespace tolvan {
namespace {

// What the questions command's generation path makes for a stage and seed.
std::vector<WorksheetQuestion> RunOf(int stage, int count, std::uint64_t seed) {
    // Each call starts its own SeededRandom from the seed, so the run depends only on stage, count
    // and seed. The callback turns question i of each generated set into a WorksheetQuestion and
    // returns true every time.
    SeededRandom random(seed);
    std::vector<WorksheetQuestion> made;
    GenerateQuestionRun(stage, count, random, [&](const QuestionSet& set, int i) {
        made.push_back(QuestionOfSet(set, i));
        return true;
    });
    return made;
}

// The parts of a question that tell it apart on paper.
std::string Shown(const WorksheetQuestion& q) {
    // Joins instruction, text, each operand's whole, numerator and denominator, the operators and
    // the key into one string, so one comparison covers everything printed for a question. Number
    // and stage are left out, so a sheet question and a bare run question can match; the tests
    // check those two separately.
    std::string s = q.instruction + "|" + q.text + "|";
    for (const StackedFraction& f : q.operands) s += f.whole + " " + f.numerator + "/" + f.denominator + ";";
    for (const std::string& op : q.operators) s += op;
    return s + "|" + q.keyText();
}

// The seed defaults to 11, which the pagination test expects to find as "シード 11" on every page.
// The title defaults to empty.
WorksheetOrder Order(std::vector<int> stages, int count, std::uint64_t seed = 11, std::string title = {}) {
    WorksheetOrder order;
    order.stages = std::move(stages);
    order.count = count;
    order.seed = seed;
    order.title = std::move(title);
    return order;
}

TEST(WorksheetQuestions, OneStageIsTheQuestionsCommandsRunForTheSameSeed) {
    for (int stage : {1, 13, 53, 59, 78, 81, 86}) {
        // Both sides use seed 42 and 25 questions. With a single stage the sheet must be the
        // generator's run unchanged, in the same order.
        const std::vector<WorksheetQuestion> sheet = MakeWorksheetQuestions(Order({stage}, 25, 42));
        const std::vector<WorksheetQuestion> run = RunOf(stage, 25, 42);
        ASSERT_EQ(sheet.size(), 25u) << stage;
        for (std::size_t k = 0; k < sheet.size(); ++k) {
            // Numbers are positions on the sheet counted from 1.
            EXPECT_EQ(sheet[k].number, static_cast<int>(k) + 1);
            EXPECT_EQ(sheet[k].stage, stage) << "a mixed stage keeps its own number for the heading";
            EXPECT_EQ(Shown(sheet[k]), Shown(run[k])) << "stage " << stage << " question " << k + 1;
        }
    }
}

TEST(WorksheetQuestions, SeveralStagesTakeTurnsASetOfTenEachFromTheirOwnRuns) {
    // 13, 60, 81, then 13 and 60 again; the last page holds five.
    const std::vector<WorksheetQuestion> sheet = MakeWorksheetQuestions(Order({13, 60, 81}, 45, 5));
    ASSERT_EQ(sheet.size(), 45u);
    // Each stage's expected run is made exactly as long as its share of the sheet. In 45
    // questions, pages of ten cycle through 13, 60, 81, 13, 60. Stage 13 gets pages 1 and 4 (20),
    // stage 60 gets pages 2 and 5 (10 + 5 = 15), and stage 81 gets page 3 (10).
    const std::map<int, std::vector<WorksheetQuestion>> runs = {
        {13, RunOf(13, 20, 5)}, {60, RunOf(60, 15, 5)}, {81, RunOf(81, 10, 5)}};
    // The page a question sits on is (number - 1) / 10. Question 37 gives index 3, which is stage
    // 13's second page.
    const int pageStage[] = {13, 60, 81, 13, 60};
    // Counts how many questions of each stage's own run have been used. The k-th question a stage
    // puts on the sheet must therefore be the k-th of its run: each stage continues its own run
    // across pages rather than drawing from a shared one.
    std::map<int, std::size_t> taken;
    for (const WorksheetQuestion& q : sheet) {
        const int stage = pageStage[(q.number - 1) / 10];
        EXPECT_EQ(q.stage, stage) << q.number;
        EXPECT_EQ(Shown(q), Shown(runs.at(stage)[taken[stage]++])) << q.number;
    }
    // These totals show that no run was drawn past its share or left short of it.
    EXPECT_EQ(taken[13], 20u);
    EXPECT_EQ(taken[60], 15u);
    EXPECT_EQ(taken[81], 10u);
    // Another seed, another sheet; the same seed, the same sheet.
    EXPECT_NE(Shown(MakeWorksheetQuestions(Order({13, 60, 81}, 45, 6))[0]), Shown(sheet[0]));
    EXPECT_EQ(Shown(MakeWorksheetQuestions(Order({13, 60, 81}, 45, 5))[44]), Shown(sheet[44]));
}

// Question 1 of a set filled by hand, as a generator of each family leaves it.
class QuestionOfSetTest : public ::testing::Test {
public:
    QuestionSet set;
    // Every test starts from a freshly reset set and fills only the fields of slot 1 that its
    // family's generator would leave there.
    QuestionOfSetTest() { ResetQuestionSet(set); }
};

TEST_F(QuestionOfSetTest, RemainderQuestionsKeepTheirRemainderAndDecimalOnes) {
    set.QuestionStage[1] = 48;
    set.QuestionText[1] = "845.15 ÷ 0.85";
    set.ExplanationText[1] = "割られる数の末位まで商を求め、余りを出しなさい。";
    set.AnswerKind[1] = 1;
    set.HasRemainder[1] = true;
    // From the expected key, fromScaled's second argument counts decimal places: 99429 with 2
    // reads 994.29, and 35 with 4 reads 0.0035.
    set.CorrectAnswer[1][1] = Decimal::fromScaled(99429, 2);
    set.CorrectRemainder[1] = Decimal::fromScaled(35, 4);
    const WorksheetQuestion q = QuestionOfSet(set, 1);
    // HasRemainder chooses the WithRemainder form. Its key joins the quotient, "･･･", "余り" and the
    // remainder.
    EXPECT_EQ(q.form, AnswerForm::WithRemainder);
    EXPECT_EQ(q.text, "845.15 ÷ 0.85");
    EXPECT_EQ(q.keyText(), "994.29 ･･･ 余り 0.0035");
    // A remainder question that divides exactly still says so.
    set.CorrectRemainder[1] = Decimal(0);
    // The form follows HasRemainder, not the remainder's value, so a zero remainder is still
    // printed as "0".
    EXPECT_EQ(QuestionOfSet(set, 1).keyText(), "994.29 ･･･ 余り 0");
    // With the flag cleared, the form is a plain Number. The key shows only the quotient, although
    // CorrectRemainder is still set.
    set.HasRemainder[1] = false;
    EXPECT_EQ(QuestionOfSet(set, 1).form, AnswerForm::Number);
    EXPECT_EQ(QuestionOfSet(set, 1).keyText(), "994.29");
}

TEST_F(QuestionOfSetTest, FractionOperandsAndAnswersShowOnlyTheirParts) {
    // 8 11/19 + 2 1/10 - 6 1/10 = 4 11/19
    set.AnswerKind[1] = 2;
    // QuestionOperand slots come in denominator-then-numerator pairs per operand. Slots 1–2 give
    // 11/19, slots 3–4 give 1/10 and slots 5–6 give 1/10. OperandWholePart adds the whole part of
    // each operand.
    const int operands[] = {19, 11, 10, 1, 10, 1};
    for (int k = 0; k < 6; ++k) set.QuestionOperand[static_cast<std::size_t>(k + 1)][1] = Decimal(operands[k]);
    set.OperandWholePart[1][1] = 8;
    set.OperandWholePart[2][1] = 2;
    set.OperandWholePart[3][1] = 6;
    set.QuestionOperator[1][1] = " + ";
    set.QuestionOperator[2][1] = " - ";
    // For the answer, CorrectAnswer[1] is the denominator and CorrectAnswer[2] the numerator.
    // CorrectRemainder holds the whole part, which gives {"4", "11", "19"}.
    set.CorrectAnswer[1][1] = Decimal(19);
    set.CorrectAnswer[2][1] = Decimal(11);
    set.CorrectRemainder[1] = Decimal(4);
    WorksheetQuestion q = QuestionOfSet(set, 1);
    ASSERT_EQ(q.operands.size(), 3u);
    EXPECT_EQ(q.operands[0], (StackedFraction{"8", "11", "19"}));
    // The stored operators " + " and " - " come out without their surrounding blanks.
    EXPECT_EQ(q.operators, (std::vector<std::string>{"+", "-"}));
    EXPECT_EQ(q.fraction, (StackedFraction{"4", "11", "19"}));
    EXPECT_EQ(q.keyText(), "4 11/19");

    // Two proper fractions adding up to a whole number: the answer has no
    // fraction, and no third operand appears.
    for (int k = 5; k <= 6; ++k) set.QuestionOperand[static_cast<std::size_t>(k)][1] = Decimal(0);
    set.OperandWholePart = {};
    set.QuestionOperator[2][1] = "";
    set.CorrectAnswer[1][1] = Decimal(0);
    set.CorrectAnswer[2][1] = Decimal(0);
    set.CorrectRemainder[1] = Decimal(2);
    // The third operand's slots are 0 and the second operator is empty, so only two operands and
    // one operator come through. The answer's zero numerator and denominator leave a fraction with
    // only the whole part 2.
    q = QuestionOfSet(set, 1);
    EXPECT_EQ(q.operands.size(), 2u);
    EXPECT_EQ(q.operators.size(), 1u);
    // A zero whole part prints as an empty string, not "0".
    EXPECT_EQ(q.operands[0], (StackedFraction{"", "11", "19"}));
    EXPECT_EQ(q.fraction, (StackedFraction{"2", "", ""}));
    // The key for such an answer is a single Fraction piece carrying just the whole number.
    ASSERT_EQ(KeyPieces(q).size(), 1u);
    EXPECT_EQ(KeyPieces(q).front().kind, SheetPiece::Kind::Fraction);
    EXPECT_EQ(KeyPieces(q).front().fraction, (StackedFraction{"2", "", ""}));
    EXPECT_EQ(q.keyText(), "2");
}

TEST_F(QuestionOfSetTest, PartsKeepTheirUnitsAndTheKeyLeavesOutZeroParts) {
    set.AnswerKind[1] = 3;
    // The leading blank here and in the instruction is trimmed away in the question, as the
    // expectations below show.
    set.QuestionText[1] = " 10.8は 120の(  )割(  )分(  )厘";
    set.ExplanationText[1] = " かっこの中を歩合で答えなさい。";
    // Units are stored with a trailing blank, and the fields hold them trimmed.
    set.AnswerUnit[1][1] = "割 ";
    set.AnswerUnit[2][1] = "分 ";
    set.AnswerUnit[3][1] = "厘 ";
    // The first field's value comes from CorrectRemainder. The test below shows that the third
    // field (厘) comes from CorrectAnswer[2].
    set.CorrectRemainder[1] = Decimal(9);
    WorksheetQuestion q = QuestionOfSet(set, 1);
    EXPECT_EQ(q.instruction, "かっこの中を歩合で答えなさい。");
    EXPECT_EQ(q.text, "10.8は 120の(  )割(  )分(  )厘");
    EXPECT_EQ(q.fields, (std::vector<AnswerField>{{"割", "9"}, {"分", "0"}, {"厘", "0"}}));
    // The key leaves out fields whose value is 0: 9, 0, 0 prints "9割". With 厘 set to 7 it prints
    // "9割 7厘" and still skips 分.
    EXPECT_EQ(q.keyText(), "9割");
    set.CorrectAnswer[2][1] = Decimal(7);
    EXPECT_EQ(QuestionOfSet(set, 1).keyText(), "9割 7厘");

    // A percentage: one field with "％"; a number: one field without a unit.
    set.AnswerUnit[1][1] = "％";
    set.AnswerUnit[2][1] = "";
    set.AnswerUnit[3][1] = "";
    set.CorrectRemainder[1] = Decimal::fromScaled(352, 1);
    // Slots whose unit is empty after the first give no field. Only the ％ field remains, and
    // fromScaled(352, 1) shows as 35.2.
    q = QuestionOfSet(set, 1);
    EXPECT_EQ(q.fields, (std::vector<AnswerField>{{"％", "35.2"}}));
    EXPECT_EQ(q.keyText(), "35.2％");
    set.AnswerUnit[1][1] = "";
    EXPECT_EQ(QuestionOfSet(set, 1).keyText(), "35.2");
}

TEST(WorksheetText, TrimsAsciiAndFullWidthBlanks) {
    // Both the ASCII blank and the full-width blank are stripped at either end. Runs of blanks
    // inside the text are kept, and text that is all blanks becomes empty.
    EXPECT_EQ(TrimmedText("  計算をしなさい。　 "), "計算をしなさい。");
    EXPECT_EQ(TrimmedText("　"), "");
    EXPECT_EQ(TrimmedText(" 5割  1歩 "), "5割  1歩");
    EXPECT_EQ(TrimmedText(""), "");
}

TEST(WorksheetArguments, ReadsTheStagesAndOptionsInAnyOrder) {
    ParsedWorksheetArguments p =
        ParseWorksheetArguments({"--title", "  ５年２組 ", "13,60", "--count=35", "-o", "out.pdf", "--seed", "-1"});
    ASSERT_TRUE(p.arguments) << p.error;
    EXPECT_EQ(p.arguments->order.stages, (std::vector<int>{13, 60}));
    EXPECT_EQ(p.arguments->order.count, 35);
    // The value after --seed is taken even though it starts with '-'. -1 becomes the largest
    // 64-bit unsigned seed.
    EXPECT_EQ(p.arguments->order.seed, ~std::uint64_t{0});
    EXPECT_TRUE(p.arguments->seedGiven);
    // The full-width characters inside the title stay as they are; only the outer ASCII blanks go.
    EXPECT_EQ(p.arguments->order.title, "５年２組");
    EXPECT_EQ(p.arguments->output, "out.pdf");

    // "--output=" keeps a value containing a space.
    p = ParseWorksheetArguments({"7", "--output=a b.pdf"});
    ASSERT_TRUE(p.arguments) << p.error;
    // A single stage without --count gets kWorksheetDefaultCount. seedGiven tells a chosen seed
    // from the default one.
    EXPECT_EQ(p.arguments->order.count, kWorksheetDefaultCount);
    EXPECT_FALSE(p.arguments->seedGiven);
    EXPECT_EQ(p.arguments->output, "a b.pdf");
    // Without a count, every stage of several gets its page.
    p = ParseWorksheetArguments({"1,2,3,4", "-o", "x.pdf"});
    ASSERT_TRUE(p.arguments) << p.error;
    // Four stages without a count get 40, which is one page of ten each.
    EXPECT_EQ(p.arguments->order.count, 40);
}

TEST(WorksheetArguments, EveryMistakeIsOneLine) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // "13," reports an empty stage, so the message ends right after the colon. Several stages must
    // be one comma list, so a second positional argument is unexpected. Three stages need 21
    // questions because stages take pages of ten in turn: the third stage's first page starts at
    // question 2 × 10 + 1.
    const Case cases[] = {
        {{"-o", "x.pdf"}, "no stage"},
        {{"13"}, "no output file"},
        {{"0", "-o", "x.pdf"}, "from 1 to 86: 0"},
        {{"87", "-o", "x.pdf"}, "from 1 to 86: 87"},
        {{"13,", "-o", "x.pdf"}, "from 1 to 86: "},
        {{"13,abc", "-o", "x.pdf"}, "from 1 to 86: abc"},
        {{"13,13", "-o", "x.pdf"}, "stage 13 is given twice"},
        {{"13", "--count", "0", "-o", "x.pdf"}, "from 1 to 100: 0"},
        {{"13", "--count", "101", "-o", "x.pdf"}, "from 1 to 100: 101"},
        {{"13", "--count", "ten", "-o", "x.pdf"}, "from 1 to 100: ten"},
        {{"13", "--seed", "1.5", "-o", "x.pdf"}, "seed must be a whole number"},
        {{"13", "-o"}, "-o needs a value"},
        {{"13", "-o", ""}, "-o needs a file name"},
        {{"13", "--colour", "red", "-o", "x.pdf"}, "unknown option --colour"},
        {{"13", "14", "-o", "x.pdf"}, "unexpected argument 14"},
        {{"1,2,3", "--count", "20", "-o", "x.pdf"}, "3 stages need a count of at least 21"},
        {{"1,2,3,4,5,6,7,8,9,10,11", "-o", "x.pdf"}, "at most 10 stages"},
    };
    for (const Case& c : cases) {
        const ParsedWorksheetArguments p = ParseWorksheetArguments(c.args);
        EXPECT_FALSE(p.arguments) << c.says;
        // Each message only has to contain its phrase and must fit on one line.
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
        EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
    }
}

// Everything a page shows as text, in the order laid out.
std::vector<std::string> TextsOf(const WorksheetPage& page) {
    std::vector<std::string> texts;
    for (const SheetText& t : page.texts) texts.push_back(t.text);
    return texts;
}

// Matches a whole text item exactly, not a substring.
bool Shows(const WorksheetPage& page, const std::string& text) {
    const auto texts = TextsOf(page);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Edges may overshoot by 1e-9 so floating-point rounding on a shared border does not count as
// leaving the rectangle.
bool Inside(const SheetRect& inner, const SheetRect& outer) {
    return inner.x >= outer.x - 1e-9 && inner.y >= outer.y - 1e-9 && inner.right() <= outer.right() + 1e-9 &&
           inner.bottom() <= outer.bottom() + 1e-9;
}

TEST(WorksheetLayoutTest, TenQuestionsAPageThenTheKeyInTheSameNumbering) {
    struct Case {
        std::vector<int> stages;
        int count;
        int questionPages;
        int keyPages;
    };
    // Question pages are the count divided by ten, rounded up: 51 gives 6. Key pages depend on the
    // stage: 100 questions take 2 key pages for stage 13, 4 for stage 78 and 3 when the two are
    // mixed.
    const Case cases[] = {
        {{13}, 20, 2, 1},   {{13}, 1, 1, 1},    {{13}, 100, 10, 2},  {{13}, 51, 6, 2},
        {{78}, 100, 10, 4}, {{60}, 30, 3, 1},   {{13, 78}, 100, 10, 3},
    };
    for (const Case& c : cases) {
        const WorksheetOrder order = Order(c.stages, c.count);
        const WorksheetLayout layout = LayOutWorksheet(order, MakeWorksheetQuestions(order));
        ASSERT_EQ(static_cast<int>(layout.pages.size()), c.questionPages + c.keyPages) << c.count;
        EXPECT_EQ(layout.questionPages, c.questionPages);
        std::vector<int> asked, answered;
        for (std::size_t p = 0; p < layout.pages.size(); ++p) {
            const WorksheetPage& page = layout.pages[p];
            // All key pages come after all question pages.
            EXPECT_EQ(page.answerKey, static_cast<int>(p) >= c.questionPages);
            auto& list = page.answerKey ? answered : asked;
            list.insert(list.end(), page.questions.begin(), page.questions.end());
            if (!page.answerKey) {
                // Page p starts at p × 10 + 1 and holds min(10, count - first + 1) questions. With
                // 51 questions, page index 5 starts at 51 and holds 1.
                const int first = static_cast<int>(p) * 10 + 1;
                EXPECT_EQ(page.questions.front(), first);
                EXPECT_EQ(page.questions.size(), static_cast<std::size_t>(std::min(10, c.count - first + 1)));
            }
            // Every page, key pages included, shows "page / total", for example "3 / 3" for 20
            // questions of stage 13.
            EXPECT_TRUE(Shows(page, std::to_string(p + 1) + " / " + std::to_string(layout.pages.size())));
            EXPECT_TRUE(Shows(page, "シード 11"));
        }
        // Both the sheet and the key must list 1 to count in order, with none skipped, repeated or
        // moved.
        std::vector<int> all(static_cast<std::size_t>(c.count));
        for (int k = 0; k < c.count; ++k) all[static_cast<std::size_t>(k)] = k + 1;
        EXPECT_EQ(asked, all);
        EXPECT_EQ(answered, all);
    }
}

TEST(WorksheetLayoutTest, EveryPieceStaysOnThePaperAndInItsCell) {
    const SheetRect paper{0, 0, kA4Width, kA4Height};
    // The printable area leaves 10 on the left and right, 8 at the top and 3 at the bottom. Texts
    // and expressions must stay within it, while rules only need to stay on the paper.
    const SheetRect printable{10, 8, kA4Width - 20, kA4Height - 8 - 3};
    const WorksheetOrder order = Order({13, 78, 86}, 30, 3, "とても長い題名のプリント");
    const WorksheetLayout layout = LayOutWorksheet(order, MakeWorksheetQuestions(order));
    for (const WorksheetPage& page : layout.pages) {
        for (const SheetText& t : page.texts) EXPECT_TRUE(Inside(t.rect, printable)) << t.text;
        for (const SheetRule& r : page.rules) {
            // A rule becomes a rectangle from its two end points using min and abs, so a rule
            // drawn in either direction is checked the same way.
            EXPECT_TRUE(Inside({std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::abs(r.x2 - r.x1),
                                std::abs(r.y2 - r.y1)},
                               paper));
        }
        for (const SheetExpression& e : page.expressions) {
            EXPECT_TRUE(Inside(e.rect, printable));
            EXPECT_FALSE(e.pieces.empty());
        }
        // No two expressions overlap: each cell's question and answer field
        // have their own room.
        for (std::size_t a = 0; a < page.expressions.size(); ++a)
            for (std::size_t b = a + 1; b < page.expressions.size(); ++b) {
                const SheetRect& r = page.expressions[a].rect;
                const SheetRect& s = page.expressions[b].rect;
                // Two rectangles are apart if they are separated on either axis. Sharing an edge
                // counts as apart.
                const bool apart = r.right() <= s.x || s.right() <= r.x || r.bottom() <= s.y || s.bottom() <= r.y;
                EXPECT_TRUE(apart) << "expressions " << a << " and " << b;
            }
    }
}

TEST(WorksheetLayoutTest, HeadingsInstructionsAndAnswerFieldsFollowTheQuestions) {
    // Stage 86 mixes instructions on a page; stage 13 has one for all.
    const WorksheetOrder order = Order({13, 86}, 20, 8, "まとめ");
    const std::vector<WorksheetQuestion> questions = MakeWorksheetQuestions(order);
    const WorksheetLayout layout = LayOutWorksheet(order, questions);
    // Twenty questions of stages 13 and 86 fill two pages, one per stage in the order given.
    const WorksheetPage& division = layout.pages[0];
    const WorksheetPage& mixed = layout.pages[1];

    EXPECT_TRUE(Shows(division, "まとめ"));
    EXPECT_TRUE(Shows(division, StageName(13)));
    EXPECT_TRUE(Shows(mixed, StageName(86)));
    EXPECT_TRUE(Shows(division, "なまえ"));
    EXPECT_TRUE(Shows(division, "月"));
    EXPECT_TRUE(Shows(division, "日"));
    // One instruction in the heading for the division page ...
    const std::vector<std::string> divisionTexts = TextsOf(division);
    // On a page with a single instruction, that instruction appears exactly once, in the heading,
    // and not again in each cell.
    EXPECT_EQ(std::count(divisionTexts.begin(), divisionTexts.end(), questions[0].instruction), 1);
    // ... and each question's own in every cell of the mixed page.
    std::set<std::string> instructions;
    for (int k = 10; k < 20; ++k) {
        instructions.insert(questions[static_cast<std::size_t>(k)].instruction);
        EXPECT_TRUE(Shows(mixed, questions[static_cast<std::size_t>(k)].instruction));
    }
    // Without at least two different instructions, the per-cell check above would not tell the
    // mixed layout from the heading one.
    ASSERT_GT(instructions.size(), 1u) << "seed 8 should mix the instructions of stage 86";

    // Per cell: the label, the question with "=", the answer field with "答え".
    for (int k = 0; k < 10; ++k) {
        const WorksheetQuestion& q = questions[static_cast<std::size_t>(k)];
        EXPECT_TRUE(Shows(division, QuestionLabel(q.number)));
        // Each cell adds two expressions in turn: at 2k the question and at 2k + 1 its answer
        // field.
        const SheetExpression& asked = division.expressions[static_cast<std::size_t>(2 * k)];
        const SheetExpression& field = division.expressions[static_cast<std::size_t>(2 * k + 1)];
        ASSERT_EQ(asked.pieces.size(), 2u);
        EXPECT_EQ(asked.pieces[0].text, q.text);
        EXPECT_EQ(asked.pieces[1].text, "=");
        // Stage 13's field is the remainder form: a box for the quotient, "･･･", "余り", and a box
        // for the remainder.
        ASSERT_EQ(field.pieces.size(), 5u);
        EXPECT_EQ(field.pieces[0].text, "答え");
        EXPECT_EQ(field.pieces[1].kind, SheetPiece::Kind::Box);
        EXPECT_EQ(field.pieces[2].text, "･･･");
        EXPECT_EQ(field.pieces[3].text, "余り");
        EXPECT_EQ(field.pieces[4].kind, SheetPiece::Kind::Box);
        EXPECT_EQ(field.align, SheetAlign::Right);
        // The answer field must sit more than 15 sheet units below the bottom of the question.
        EXPECT_GT(field.rect.y, asked.rect.bottom() + 15) << "room to work between question and answer";
    }
}

TEST(WorksheetLayoutTest, FractionsAndRatioUnitsAreLaidOutAsTheirDrillsShowThem) {
    WorksheetQuestion fraction;
    fraction.form = AnswerForm::Fraction;
    fraction.operands = {{"8", "11", "19"}, {"", "1", "10"}};
    fraction.operators = {"+"};
    fraction.fraction = {"8", "21", "190"};
    // Hand-made questions check the pieces without a generator. The question reads operand,
    // operator, operand, "=".
    const std::vector<SheetPiece> asked = QuestionPieces(fraction);
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].kind, SheetPiece::Kind::Fraction);
    EXPECT_EQ(asked[0].fraction, fraction.operands[0]);
    EXPECT_EQ(asked[1].text, "+");
    EXPECT_EQ(asked[2].fraction, fraction.operands[1]);
    EXPECT_EQ(asked[3].text, "=");
    // A fraction answer is written into FractionBoxes at the end of the field.
    EXPECT_EQ(AnswerFieldPieces(fraction).back().kind, SheetPiece::Kind::FractionBoxes);
    ASSERT_EQ(KeyPieces(fraction).size(), 1u);
    // The key is one Fraction piece holding the whole answer fraction.
    EXPECT_EQ(KeyPieces(fraction)[0].fraction, fraction.fraction);

    WorksheetQuestion ratio;
    ratio.form = AnswerForm::Parts;
    ratio.text = "75.4％";
    ratio.fields = {{"割", "7"}, {"歩", "5"}, {"厘", "4"}};
    std::vector<std::string> field;
    for (const SheetPiece& p : AnswerFieldPieces(ratio))
        field.push_back(p.kind == SheetPiece::Kind::Box ? "[]" : p.text);
    // A parts field alternates an empty box with each unit, in the order of the fields.
    EXPECT_EQ(field, (std::vector<std::string>{"答え", "[]", "割", "[]", "歩", "[]", "厘"}));
    // The key joins every field's value and unit with a blank. None of these values is 0, so none
    // is left out.
    EXPECT_EQ(KeyPieces(ratio)[0].text, "7割 5歩 4厘");
}

TEST(WorksheetLayoutTest, FillInQuestionsHaveNoEqualsSign) {
    // The percentage stages over several seeds: the sentences with blanks
    // (stages 82 to 86) end as they are, every other question in "=".
    int fillIns = 0, others = 0;
    // This covers 8 stages × 3 seeds × 20 questions = 480 questions.
    for (int stage = 79; stage <= 86; ++stage) {
        for (std::uint64_t seed : {1u, 7u, 2024u}) {
            for (const WorksheetQuestion& q : MakeWorksheetQuestions(Order({stage}, 20, seed))) {
                // For generated questions, a '(' in the text marks the blanks, and fillIn() must
                // agree with that.
                const bool blanks = q.text.find('(') != std::string::npos;
                EXPECT_EQ(q.fillIn(), blanks) << q.text;
                const std::vector<SheetPiece> asked = QuestionPieces(q);
                // The question pieces end in "=" exactly when the question is not a fill-in.
                EXPECT_EQ(asked.back().text == "=", !blanks) << stage << ": " << q.text;
                if (blanks) {
                    EXPECT_GE(stage, 82) << q.text;
                }
                (blanks ? fillIns : others) += 1;
            }
        }
    }
    // Both kinds must really have occurred for the checks above to mean anything.
    EXPECT_GT(fillIns, 200);
    EXPECT_GT(others, 100);
    WorksheetQuestion q;
    // A parenthesis alone does not make a fill-in: a grouped expression and a bracketed number are
    // not fill-ins.
    for (const char* text : {"(3+4)×2", "12 ÷ (2)"}) {
        q.text = text;
        EXPECT_FALSE(q.fillIn()) << text;
    }
}

TEST(WorksheetLayoutTest, TheKeyHeadingNamesEveryStageAtAReadableSize) {
    // One to ten stages with the longest names: every name whole on a line
    // of the heading above the key's rule, at 10 points or more, the lines
    // within the page, and the first block below the rule.
    std::vector<int> stages;
    for (int stage = 1; stage <= kStageCount; ++stage) stages.push_back(stage);
    // Stages are ordered by the byte length of their names, longest first. stable_sort keeps stage
    // order among names of equal length.
    std::stable_sort(stages.begin(), stages.end(),
                     [](int a, int b) { return StageName(a).size() > StageName(b).size(); });
    for (std::size_t count = 1; count <= 10; ++count) {
        const std::vector<int> chosen(stages.begin(), stages.begin() + static_cast<long>(count));
        // Count × 10 questions gives each chosen stage exactly one question page.
        const WorksheetOrder order = Order(chosen, static_cast<int>(count) * 10, 3);
        const WorksheetLayout layout = LayOutWorksheet(order, MakeWorksheetQuestions(order));
        for (int p = layout.questionPages; p < static_cast<int>(layout.pages.size()); ++p) {
            const WorksheetPage& page = layout.pages[static_cast<std::size_t>(p)];
            // The key page's first rule separates the heading from the answers.
            const SheetRule& rule = page.rules.front();
            std::string heading;
            for (const SheetText& t : page.texts) {
                // Only texts ending above the rule count as heading lines. The "こたえ" title is
                // excluded.
                if (t.rect.bottom() > rule.y1 || t.text == "こたえ") continue;
                EXPECT_GE(t.points, 10.0) << t.text;
                EXPECT_LE(t.rect.right(), kA4Width - 14.0);
                // A full-width character is an em: the line fits its box.
                EXPECT_LE(static_cast<double>(t.text.size()) / 3 * t.points * 25.4 / 72, t.rect.width + 0.01)
                    << t.text;
                heading += t.text;
            }
            // Each chosen stage's name must appear in the joined heading text.
            for (int stage : chosen) EXPECT_NE(heading.find(StageName(stage)), std::string::npos) << StageName(stage);
            for (const SheetText& t : page.texts)
                if (t.rect.y > rule.y1) {
                    // Everything below the rule starts at least 2 below it.
                    EXPECT_GE(t.rect.y, rule.y1 + 2.0) << t.text;
                }
        }
    }
}

}  // namespace
}  // namespace tolvan
