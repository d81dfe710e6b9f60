// The percentage generators: the ratio text forms, WriteRatio,
// DrawBaseAndRatio, every stage over many seeded questions (the question
// text read back into its numbers and the answer recomputed from them), the
// review stage's picks, and scripted exact paths.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "drills/fraction_percentage_test_support.h"
#include "drills/generators/generator_support.h"
#include "drills/generator_test_support.h"
#include "drills/generators/generators.h"
#include "drills/generators/percentages/percentage_generators.h"
#include "drills/generators/random_sources.h"

namespace tolvan {
namespace {

using namespace tolvan::testing;

// Each instruction starts with a space, and every check compares ExplanationText against one of
// these whole strings: stages 79 to 81 use the six conversion texts, stages 82 and 83 the two
// "answer in" texts, and stages 84 and 85 share kAnswerTheNumber.
constexpr std::string_view kDecimalToPercent = " 小数を百分率に変換しなさい。";
constexpr std::string_view kBuaiToPercent = " 歩合を百分率に変換しなさい。";
constexpr std::string_view kPercentToDecimal = " 百分率を小数に変換しなさい。";
constexpr std::string_view kBuaiToDecimal = " 歩合を小数に変換しなさい。";
constexpr std::string_view kPercentToBuai = " 百分率を歩合に変換しなさい。";
constexpr std::string_view kDecimalToBuai = " 小数を歩合に変換しなさい。";
constexpr std::string_view kAnswerInPercent = " かっこの中を百分率で答えなさい。";
constexpr std::string_view kAnswerInBuai = " かっこの中を歩合で答えなさい。";
constexpr std::string_view kAnswerTheNumber = " かっこの中の数を答えなさい。";

// Each question in the stage tests is generated through a BudgetRandom given this many draws.
constexpr std::uint64_t kDrawBudget = 1'000'000;

// Every question the property tests generate goes through this maker: the test's source is wrapped
// in a fresh BudgetRandom with kDrawBudget before GeneratePercentageQuestion runs.
QuestionMaker percentageMaker() {
    return [](QuestionSet& set, int stage, Random& random) {
        BudgetRandom budget(random, kDrawBudget);
        GeneratePercentageQuestion(set, stage, budget);
    };
}

// ---- The ratio texts, written here without the program's helpers ----

std::string DecimalText(int t) { return PlainText(t, 3); }
// A value is held in thousandths, so the decimal form has three places and the percent form one,
// e.g. 352 gives "0.352" and "35.2％", and 350 gives "0.35" and "35％" with the trailing zero
// dropped.
std::string PercentText(int t) { return PlainText(t, 1) + "％"; }
// The hundreds, tens and units digits of t are the 割, 歩 and 厘; 302 gives a=3, b=0, c=2 and " 3割
// 0歩  2厘". 歩 is still written when 厘 is nonzero, 厘 is left off when zero, and 1000 gives a=10, so
// " 10割 ".
std::string BuaiText(int t) {
    int a = t / 100;
    int b = t / 10 % 10;
    int c = t % 10;
    std::string s = " " + std::to_string(a) + "割 ";
    if (b != 0 || c != 0) s += " " + std::to_string(b) + "歩 ";
    if (c != 0) s += " " + std::to_string(c) + "厘";
    return s;
}

// One thousandths value with the exact texts it should give as a decimal, a percent and a 割・歩・厘
// ratio.
struct FormCase {
    int t;
    const char* decimal;
    const char* percent;
    const char* buai;
};

TEST(RatioTexts, WriteTheThreeFormsOfAThousandthsValue) {
    const FormCase cases[] = {
        {352, "0.352", "35.2％", " 3割  5歩  2厘"},
        {350, "0.35", "35％", " 3割  5歩 "},
        {5, "0.005", "0.5％", " 0割  0歩  5厘"},
        {300, "0.3", "30％", " 3割 "},
        {302, "0.302", "30.2％", " 3割  0歩  2厘"},
        {10, "0.01", "1％", " 0割  1歩 "},
        {999, "0.999", "99.9％", " 9割  9歩  9厘"},
        {1000, "1", "100％", " 10割 "},
    };
    // Each form is appended after "[" so a result that replaced the text instead of adding to it
    // would show.
    for (const FormCase& c : cases) {
        std::string decimal = "[";
        std::string percent = "[";
        std::string buai = "[";
        AppendDecimalForm(decimal, c.t);
        AppendPercentForm(percent, c.t);
        AppendBuaiForm(buai, c.t);
        EXPECT_EQ(decimal, std::string("[") + c.decimal) << c.t;
        EXPECT_EQ(percent, std::string("[") + c.percent) << c.t;
        EXPECT_EQ(buai, std::string("[") + c.buai) << c.t;
        // The index built for the stage tests uses BuaiText, so it is held to the same table as
        // AppendBuaiForm.
        EXPECT_EQ(BuaiText(c.t), c.buai) << "the tests' own form of " << c.t;
    }
}

TEST(RatioTexts, SplitIntoWariBuRin) {
    struct Case {
        int t, wari, bu, rin;
    };
    // SplitRatio must give the same three digits BuaiText writes; 90 is 0 割, 9 歩, 0 厘, and 1000
    // keeps all ten in 割.
    for (Case c : {Case{352, 3, 5, 2}, Case{302, 3, 0, 2}, Case{5, 0, 0, 5}, Case{1000, 10, 0, 0}, Case{90, 0, 9, 0}}) {
        RatioUnits u = SplitRatio(c.t);
        EXPECT_EQ(u.wari, c.wari) << c.t;
        EXPECT_EQ(u.bu, c.bu) << c.t;
        EXPECT_EQ(u.rin, c.rin) << c.t;
    }
}

// Slot 3 starts with a text, answer parts and units already set, so each test can see what
// WriteRatio overwrites and what it leaves alone.
class WriteRatioTest : public ::testing::Test {
protected:
    void SetUp() override {
        set.QuestionText[3] = "前";
        set.CorrectAnswer[1][3] = 9;
        set.CorrectAnswer[2][3] = 9;
        set.AnswerUnit[2][3] = "x";
        set.AnswerUnit[3][3] = "y";
    }
    QuestionSet set;
};

TEST_F(WriteRatioTest, AppendsTheFormToTheQuestionText) {
    // Writing to the question text appends the form, so two calls build up the text in order.
    WriteRatio(set, 3, RatioForm::Percent, RatioDestination::QuestionText, 352);
    EXPECT_EQ(set.QuestionText[3], "前35.2％");
    WriteRatio(set, 3, RatioForm::Buai, RatioDestination::QuestionText, 302);
    EXPECT_EQ(set.QuestionText[3], "前35.2％ 3割  0歩  2厘");
    EXPECT_EQ(set.CorrectAnswer[1][3], 9) << "the answer is left alone";
}

// A percent answer goes whole into CorrectRemainder, 5 thousandths as "0.5" with the unit ％, and
// the other two parts and units left from the fixture are cleared.
TEST_F(WriteRatioTest, PercentAnswerIsOnePartWithItsUnit) {
    WriteRatio(set, 3, RatioForm::Percent, RatioDestination::Answer, 5);
    EXPECT_EQ(set.CorrectRemainder[3].text(), "0.5");
    EXPECT_TRUE(set.CorrectAnswer[1][3].isZero());
    EXPECT_TRUE(set.CorrectAnswer[2][3].isZero());
    EXPECT_EQ(set.AnswerUnit[1][3], "％");
    EXPECT_EQ(set.AnswerUnit[2][3], "");
    EXPECT_EQ(set.AnswerUnit[3][3], "");
    EXPECT_EQ(set.AnswerKind[3], 3);
    EXPECT_EQ(set.QuestionText[3], "前");
}

// A 割・歩・厘 answer puts one digit in each part, 302 giving 3, 0 and 2, each with its own unit.
TEST_F(WriteRatioTest, BuaiAnswerIsThreeDigitsWithTheirUnits) {
    WriteRatio(set, 3, RatioForm::Buai, RatioDestination::Answer, 302);
    EXPECT_EQ(set.CorrectRemainder[3], 3);
    EXPECT_EQ(set.CorrectAnswer[1][3], 0);
    EXPECT_EQ(set.CorrectAnswer[2][3], 2);
    EXPECT_EQ(set.AnswerUnit[1][3], "割 ");
    EXPECT_EQ(set.AnswerUnit[2][3], "歩 ");
    EXPECT_EQ(set.AnswerUnit[3][3], "厘 ");
    EXPECT_EQ(set.AnswerKind[3], 3);
}

// ---- DrawRatioKind and DrawBaseAndRatio ----

struct KindRange {
    // For one kind, the grid of bases and of ratios it draws from: first value, last value and
    // step.
    int kind;
    int baseFrom, baseTo, baseStep;
    int ratioFrom, ratioTo, ratioStep;  // hundredths
};

// Kind 1 has bases 110 to 990 by 10 and ratios of 1 to 9 hundredths; kind 2 has bases 20 to 1000
// by 20 and ratios 5 to 100 by 5; kinds 3 and 4 both have bases 50 to 1000 by 50 and ratios 2 to
// 100 by 2.
constexpr KindRange kKinds[] = {
    {1, 110, 990, 10, 1, 9, 1},
    {2, 20, 1000, 20, 5, 100, 5},
    {3, 50, 1000, 50, 2, 100, 2},
    {4, 50, 1000, 50, 2, 100, 2},
};

// Twenty thousand draws per kind must all land on the kind's grid and between them hit every point
// of it: (to − from) / step + 1 values, e.g. 89 bases for kind 1.
TEST(DrawBaseAndRatio, EachKindCoversExactlyItsBasesAndRatios) {
    for (const KindRange& k : kKinds) {
        SCOPED_TRACE("kind " + std::to_string(k.kind));
        SeededRandom random(800 + k.kind);
        std::set<int> bases;
        std::set<int> ratios;
        for (int n = 0; n < 20000; ++n) {
            BaseAndRatio br = DrawBaseAndRatio(random, k.kind);
            ASSERT_GE(br.base, k.baseFrom);
            ASSERT_LE(br.base, k.baseTo);
            ASSERT_EQ((br.base - k.baseFrom) % k.baseStep, 0) << br.base;
            ASSERT_GE(br.ratioHundredths, k.ratioFrom);
            ASSERT_LE(br.ratioHundredths, k.ratioTo);
            ASSERT_EQ((br.ratioHundredths - k.ratioFrom) % k.ratioStep, 0) << br.ratioHundredths;
            bases.insert(br.base);
            ratios.insert(br.ratioHundredths);
        }
        EXPECT_EQ(static_cast<int>(bases.size()), (k.baseTo - k.baseFrom) / k.baseStep + 1);
        EXPECT_EQ(static_cast<int>(ratios.size()), (k.ratioTo - k.ratioFrom) / k.ratioStep + 1);
    }
}

// Forty thousand draws of DrawRatioKind should give the four kinds about ten thousand times each,
// within 500, and a kind outside 1 to 4 throws.
TEST(DrawBaseAndRatio, KindsComeWithEqualChanceAndOthersAreRefused) {
    SeededRandom random(84);
    std::map<int, int> kinds;
    for (int n = 0; n < 40000; ++n) ++kinds[DrawRatioKind(random)];
    ASSERT_EQ(kinds.size(), 4u);
    for (auto [kind, count] : kinds) EXPECT_NEAR(count, 10000, 500) << "kind " << kind;
    EXPECT_THROW(DrawBaseAndRatio(random, 0), std::out_of_range);
    EXPECT_THROW(DrawBaseAndRatio(random, 5), std::out_of_range);
}

// For kind 3 the first draw, 7 of 1 to 20, becomes the base 7 × 50 = 350 and the second, 20 of 1
// to 50, the ratio 20 × 2 = 40 hundredths.
TEST(DrawBaseAndRatio, DrawsTheBaseFirst) {
    ScriptedRandom random({DrawFor(7, 1, 20), DrawFor(20, 1, 50)});
    BaseAndRatio br = DrawBaseAndRatio(random, 3);
    EXPECT_EQ(br.base, 350);
    EXPECT_EQ(br.ratioHundredths, 40);
}

// ---- Every stage over many seeded questions ----

// Every question text a stage can write, mapped back to its numbers.
struct RatioQuestion {
    // The instruction the stage must write as ExplanationText for this question text.
    std::string_view instruction;
    int t = 0;         // stages 79 to 81: the value in thousandths
    int base = 0;      // stages 82 to 85
    int hundredths = 0;
    bool firstForm = false;  // the form drawn with r > 0.5 (or Int(2r) + 1 = 1)
};

using TextIndex = std::map<std::string, RatioQuestion>;

// The same text may be added twice only for the same numbers, and then the first entry is kept; a
// text that two different questions would write throws, since it could not be read back.
void AddText(TextIndex& index, const std::string& text, const RatioQuestion& q) {
    auto [it, added] = index.emplace(text, q);
    if (!added && (it->second.base != q.base || it->second.hundredths != q.hundredths || it->second.t != q.t))
        throw std::logic_error("two questions share the text " + text);
}

// Lists every question a stage can write, each in both of its forms: stages 79 to 81 every value
// from 1 to 999 thousandths, stages 82 to 85 every base and ratio of every kind.
TextIndex BuildTextIndex(int stage) {
    TextIndex index;
    if (stage <= 81) {
        for (int t = 1; t <= 999; ++t) {
            switch (stage) {
            case 79:
                AddText(index, DecimalText(t), {kDecimalToPercent, t, 0, 0, true});
                AddText(index, BuaiText(t), {kBuaiToPercent, t, 0, 0, false});
                break;
            case 80:
                AddText(index, PercentText(t), {kPercentToDecimal, t, 0, 0, true});
                AddText(index, BuaiText(t), {kBuaiToDecimal, t, 0, 0, false});
                break;
            case 81:
                AddText(index, PercentText(t), {kPercentToBuai, t, 0, 0, true});
                AddText(index, DecimalText(t), {kDecimalToBuai, t, 0, 0, false});
                break;
            }
        }
        return index;
    }
    for (const KindRange& k : kKinds) {
        for (int b = k.baseFrom; b <= k.baseTo; b += k.baseStep) {
            for (int h = k.ratioFrom; h <= k.ratioTo; h += k.ratioStep) {
                const std::string B = " " + std::to_string(b);
                // The part is base × ratio in hundredths written plainly, e.g. 350 × 40 = 14000
                // gives "140" and 990 × 9 = 8910 gives "89.1".
                const std::string P = " " + PlainText(std::int64_t{b} * h, 2);
                const std::string percent = std::to_string(h);
                switch (stage) {
                case 82:
                    AddText(index, P + "は" + B + "の(      )% ", {kAnswerInPercent, 0, b, h, true});
                    AddText(index, P + "は" + B + "の(  )割(  )分(  )厘", {kAnswerInBuai, 0, b, h, false});
                    break;
                case 83:
                    AddText(index, B + "の " + "(      )% は" + P, {kAnswerInPercent, 0, b, h, true});
                    AddText(index, B + "の(  )割(  )分(  )厘は" + P, {kAnswerInBuai, 0, b, h, false});
                    break;
                case 84:
                    AddText(index, B + "の " + percent + "％ は(      )", {kAnswerTheNumber, 0, b, h, true});
                    // Ten times the hundredths is the ratio in thousandths, so 26 hundredths
                    // becomes 260 and " 2割  6歩 ".
                    AddText(index, B + "の" + BuaiText(10 * h) + "は(    )", {kAnswerTheNumber, 0, b, h, false});
                    break;
                case 85:
                    AddText(index, P + "は(      )の " + percent + "% ", {kAnswerTheNumber, 0, b, h, true});
                    AddText(index, P + "は(      )の" + BuaiText(10 * h), {kAnswerTheNumber, 0, b, h, false});
                    break;
                }
            }
        }
    }
    return index;
}

// Each stage's index is built on first use and kept in a function-local static map for the rest of
// the run.
const TextIndex& TextIndexOf(int stage) {
    static std::map<int, TextIndex> indexes;
    auto it = indexes.find(stage);
    if (it == indexes.end()) it = indexes.emplace(stage, BuildTextIndex(stage)).first;
    return it->second;
}

// What one stage's questions covered: how many were seen, how many used the first form, the
// smallest and largest value or base, which ratios came up, and the draws used in all.
struct PercentCoverage {
    int questions = 0;
    int firstForm = 0;
    int smallest = INT_MAX;  // t, or the base
    int largest = 0;
    std::set<int> hundredths;
    std::uint64_t draws = 0;
};

// Checks the three answer parts by their text and the three units in order.
void ExpectAnswer(const QuestionSet& s, int i, const std::string& first, const std::string& second,
                  const std::string& third, std::string_view unit1, std::string_view unit2, std::string_view unit3) {
    EXPECT_EQ(s.CorrectRemainder[i].text(), first);
    EXPECT_EQ(s.CorrectAnswer[1][i].text(), second);
    EXPECT_EQ(s.CorrectAnswer[2][i].text(), third);
    EXPECT_EQ(s.AnswerUnit[1][i], unit1);
    EXPECT_EQ(s.AnswerUnit[2][i], unit2);
    EXPECT_EQ(s.AnswerUnit[3][i], unit3);
    // Each part fits the five characters of its answer field.
    for (const Decimal* part : {&s.CorrectRemainder[i], &s.CorrectAnswer[1][i], &s.CorrectAnswer[2][i]})
        EXPECT_LE(part->textLength(), 5) << part->text();
}

// Reads the question back from its text and checks instruction, answer and
// repeat guard against the numbers found there.
void CheckPercentageQuestion(const GeneratedQuestion& q, int stage, PercentCoverage& seen) {
    // Every percentage question answers in kind 3, has no remainder and records the stage that
    // made it.
    const QuestionSet& s = q.set;
    const int i = q.i;
    ++seen.questions;
    seen.draws += q.draws;
    EXPECT_EQ(s.AnswerKind[i], 3);
    EXPECT_FALSE(s.HasRemainder[i]);
    EXPECT_EQ(s.QuestionStage[i], stage);

    const TextIndex& index = TextIndexOf(stage);
    // A text missing from the index cannot be read back into numbers, so nothing further is
    // checked.
    auto found = index.find(s.QuestionText[i]);
    if (found == index.end()) {
        ADD_FAILURE() << "stage " << stage << " cannot write the question \"" << s.QuestionText[i] << "\"";
        return;
    }
    const RatioQuestion& r = found->second;
    EXPECT_EQ(s.ExplanationText[i], r.instruction);
    // The boolean adds 0 or 1, giving the count the stage test compares with half.
    seen.firstForm += r.firstForm;

    if (stage <= 81) {
        const int t = r.t;
        seen.smallest = std::min(seen.smallest, t);
        seen.largest = std::max(seen.largest, t);
        switch (stage) {
        case 79:
            // Stage 79 answers in percent, one tenth of the thousandths: 352 gives "35.2" with ％.
            ExpectAnswer(s, i, PlainText(t, 1), "0", "0", "％", "", "");
            break;
        case 80:
            // Stage 80 answers the value itself as a decimal, 5 giving "0.005", with no unit.
            ExpectAnswer(s, i, PlainText(t, 3), "0", "0", "", "", "");
            break;
        case 81:
            // Stage 81 answers digit by digit in 割, 歩 and 厘.
            ExpectAnswer(s, i, std::to_string(t / 100), std::to_string(t / 10 % 10), std::to_string(t % 10), "割 ",
                         "歩 ", "厘 ");
            break;
        }
        // The repeat key is the value as a three-place decimal; it must be stored as the first
        // previous operand and pass DiffersFromPrevious against the state the question began with.
        const Decimal key = Decimal::fromScaled(t, 3);
        EXPECT_EQ(s.PreviousOperand[1], key);
        EXPECT_TRUE(DiffersFromPrevious(q, {key}));
        return;
    }

    const int b = r.base;
    const int h = r.hundredths;
    const std::string part = PlainText(std::int64_t{b} * h, 2);
    seen.smallest = std::min(seen.smallest, b);
    seen.largest = std::max(seen.largest, b);
    seen.hundredths.insert(h);
    switch (stage) {
    case 82:
    case 83:
        // Stages 82 and 83 ask for the ratio: the first form answers h in percent, the other h /
        // 10 割 and h % 10 分 with 0 厘, so 40 hundredths is 4, 0, 0.
        if (r.firstForm)
            ExpectAnswer(s, i, std::to_string(h), "0", "0", "％", "", "");
        else
            ExpectAnswer(s, i, std::to_string(h / 10), std::to_string(h % 10), "0", "割 ", "分 ", "厘 ");
        break;
    case 84:
        // Stage 84 asks for the part, and stage 85 for the base.
        ExpectAnswer(s, i, part, "0", "0", "", "", "");
        break;
    case 85:
        ExpectAnswer(s, i, std::to_string(b), "0", "0", "", "", "");
        break;
    }
    // Both the base and the part are remembered as keys, but only the base must differ from the
    // previous question's.
    EXPECT_TRUE(RemembersKeys(q, {b, *Decimal::parse(part)}));
    EXPECT_TRUE(DiffersFromPrevious(q, {b})) << "the base repeats";
}

class PercentageStageTest : public ::testing::TestWithParam<int> {};

// Runs kPropertyQuestions seeded questions of one stage; the first form must come up half the time
// within a tenth of that half, and the smallest and largest value or base must both be reached.
TEST_P(PercentageStageTest, EveryQuestionKeepsTheStageRules) {
    const int stage = GetParam();
    PercentCoverage seen;
    ForEachQuestion(
        stage, kPropertyQuestions, 7900 + stage,
        [&](const GeneratedQuestion& q) { CheckPercentageQuestion(q, stage, seen); }, percentageMaker());
    ASSERT_EQ(seen.questions, kPropertyQuestions);
    // The mean draws per question go into the test's recorded properties, not into a pass or fail.
    RecordProperty("mean_draws", std::to_string(static_cast<double>(seen.draws) / seen.questions));
    EXPECT_NEAR(seen.firstForm, seen.questions / 2, seen.questions / 20);
    if (stage <= 81) {
        EXPECT_EQ(seen.smallest, 1);
        EXPECT_EQ(seen.largest, 999);
    } else {
        EXPECT_EQ(seen.smallest, 20);
        EXPECT_EQ(seen.largest, 1000);
        // Every ratio of every kind: 9 + 20 + 50, less 5 (kinds 1 and 2), 2, 4,
        // 6, 8 (kinds 1 and 3) and the ten multiples of 10 (kinds 2 and 3).
        EXPECT_EQ(seen.hundredths.size(), 64u);
    }
}

// Range stops before 86, so this runs stages 79 to 85, named Stage79 and so on.
INSTANTIATE_TEST_SUITE_P(Stages, PercentageStageTest, ::testing::Range(79, 86),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

// Stage 86 picks among 79 to 85; over 14000 questions each is expected about 2000 times, within
// 200, and each picked question is checked by the rules of the stage it was picked as.
TEST(PercentageReviewStage, PicksEachStageAboutEquallyAndKeepsItsRules) {
    std::map<int, int> picked;
    std::map<int, PercentCoverage> seen;
    ForEachQuestion(
        86, 14000, 8686,
        [&](const GeneratedQuestion& q) {
            int stage = q.pickedStage();
            ++picked[stage];
            ASSERT_GE(stage, 79);
            ASSERT_LE(stage, 85);
            CheckPercentageQuestion(q, stage, seen[stage]);
        },
        percentageMaker());
    for (int stage = 79; stage <= 85; ++stage) EXPECT_NEAR(picked[stage], 2000, 200) << "stage " << stage;
}

// Questions are made in sets of kQuestionsPerSet on one QuestionSet, reset when a set begins, so
// the repeat guard is checked both within a set and across stage changes.
TEST(PercentageRepeatGuard, HoldsAcrossStagesAndSets) {
    SeededRandom stages(86);
    SeededRandom seeded(8686);
    QuestionSet set;
    std::map<int, PercentCoverage> seen;
    for (int n = 0; n < 20000; ++n) {
        int i = n % kQuestionsPerSet + 1;
        if (i == 1) ResetQuestionSet(set);
        set.QuestionIndex = static_cast<std::int16_t>(i);
        // Mostly one stage of each group, so repeats would be likely.
        int stage = RandomInt(stages, 0, 3) == 0 ? RandomInt(stages, 79, 86) : (n / 100 % 2 ? 79 : 85);
        // The previous operands are copied before generating so the check can compare the new keys
        // with what came before.
        std::array<Decimal, 7> before = set.PreviousOperand;
        // The draw count goes to the check through GeneratedQuestion, while all questions share
        // one seeded sequence.
        CountingRandom random(seeded);
        GeneratePercentageQuestion(set, stage, random);
        // The stage the question was actually written for, which differs from the requested one
        // when stage 86 picked it.
        int picked = set.QuestionStage[i];
        CheckPercentageQuestion(GeneratedQuestion{set, i, stage, before, random.count()}, picked, seen[picked]);
        // Stops at the first failing question, so one bad question does not flood the output.
        if (HasFailure()) FAIL() << "question " << n + 1 << " of stage " << stage;
    }
}

// ---- Scripted exact paths ----

class ScriptedPercentage : public ::testing::Test {
protected:
    // Every question is written to slot 4, and all scripted draws must be used up, so a draw too
    // many or too few fails.
    void generate(int stage) {
        set.QuestionIndex = 4;
        GeneratePercentageQuestion(set, stage, random);
        EXPECT_EQ(random.remaining(), 0u) << "draws left over";
    }
    // Kind, base and ratio as DrawBaseAndRatio reads them.
    void pushBaseAndRatio(int kind, int base, int hundredths) {
        // The kind is drawn from 1 to 4 before the base and ratio.
        random.push(DrawFor(kind, 1, 4));
        pushBaseOnly(kind, base, hundredths);
    }
    void pushBaseOnly(int kind, int base, int hundredths) {
        // Turns the wanted base and ratio back into the draws DrawBaseAndRatio reads: kind 1 uses
        // base / 10 of 11 to 99 and the ratio of 1 to 9, kind 2 uses base / 20 and ratio / 5, and
        // kinds 3 and 4 use base / 50 and ratio / 2, so 350 and 40 become 7 and 20.
        switch (kind) {
        case 1:
            random.push(DrawFor(base / 10, 11, 99));
            random.push(DrawFor(hundredths, 1, 9));
            break;
        case 2:
            random.push(DrawFor(base / 20, 1, 50));
            random.push(DrawFor(hundredths / 5, 1, 20));
            break;
        default:
            random.push(DrawFor(base / 50, 1, 20));
            random.push(DrawFor(hundredths / 2, 1, 50));
            break;
        }
    }
    const std::string& text() const { return set.QuestionText[4]; }
    void expectAnswer(const std::string& first, const std::string& second, const std::string& third,
                      std::string_view unit1, std::string_view unit2, std::string_view unit3) {
        ExpectAnswer(set, 4, first, second, third, unit1, unit2, unit3);
    }
    // Hands out the pushed draws in the order they were pushed.
    ScriptedRandom random;
    QuestionSet set;
};

// 500 thousandths is 0.5, the previous value, so it is drawn again and 5 is kept; 0.25 is not
// above half, so the 割・歩・厘 form is written, and the new key is 0.005.
TEST_F(ScriptedPercentage, DecimalToPercentDrawsAValueOtherThanThePrevious) {
    set.PreviousOperand[1] = Decimal::fromScaled(5, 1);  // 0.5
    random.push(DrawFor(500, 1, 999));
    random.push(DrawFor(5, 1, 999));
    random.push(0.25);  // the 割・歩・厘 form
    generate(79);
    EXPECT_EQ(text(), " 0割  0歩  5厘");
    EXPECT_EQ(set.ExplanationText[4], kBuaiToPercent);
    expectAnswer("0.5", "0", "0", "％", "", "");
    EXPECT_EQ(set.PreviousOperand[1].text(), "0.005");
    EXPECT_EQ(set.QuestionStage[4], 79);
}

// 0.75 is above half, so the first form, the percent, is asked.
TEST_F(ScriptedPercentage, PercentToDecimal) {
    random.push(DrawFor(5, 1, 999));
    random.push(0.75);
    generate(80);
    EXPECT_EQ(text(), "0.5％");
    EXPECT_EQ(set.ExplanationText[4], kPercentToDecimal);
    expectAnswer("0.005", "0", "0", "", "", "");
}

// 302 thousandths is written as 30.2％ and answered 3 割 0 歩 2 厘.
TEST_F(ScriptedPercentage, PercentToBuaiAnswersDigitByDigit) {
    random.push(DrawFor(302, 1, 999));
    random.push(0.75);
    generate(81);
    EXPECT_EQ(text(), "30.2％");
    EXPECT_EQ(set.ExplanationText[4], kPercentToBuai);
    expectAnswer("3", "0", "2", "割 ", "歩 ", "厘 ");
}

// A draw of exactly 0.5 gives the second form, so stage 81 asks for the decimal.
TEST_F(ScriptedPercentage, HalfExactlyIsNotAboveHalf) {
    random.push(DrawFor(352, 1, 999));
    random.push(0.5);
    generate(81);
    EXPECT_EQ(text(), "0.352");
    EXPECT_EQ(set.ExplanationText[4], kDecimalToBuai);
}

// 350 × 40 hundredths is 140, asked in percent; the base and the part become the two previous
// operands.
TEST_F(ScriptedPercentage, FindRatioAsAPercent) {
    pushBaseAndRatio(3, 350, 40);
    random.push(0.75);
    generate(82);
    EXPECT_EQ(text(), " 140は 350の(      )% ");
    EXPECT_EQ(set.ExplanationText[4], kAnswerInPercent);
    expectAnswer("40", "0", "0", "％", "", "");
    EXPECT_EQ(set.PreviousOperand[1], 350);
    EXPECT_EQ(set.PreviousOperand[2], 140);
}

// 990 × 9 hundredths is 89.1, and 9 hundredths is 0 割 9 分 0 厘.
TEST_F(ScriptedPercentage, FindRatioInWariBunRinTheOtherWayRound) {
    pushBaseAndRatio(1, 990, 9);
    random.push(0.25);
    generate(83);
    EXPECT_EQ(text(), " 990の(  )割(  )分(  )厘は 89.1");
    EXPECT_EQ(set.ExplanationText[4], kAnswerInBuai);
    expectAnswer("0", "9", "0", "割 ", "分 ", "厘 ");
}

// 20 × 5 hundredths is 1, the smallest part kind 2 can give.
TEST_F(ScriptedPercentage, FindRatioOrderTwoAsAPercent) {
    pushBaseAndRatio(2, 20, 5);
    random.push(0.75);
    generate(83);
    EXPECT_EQ(text(), " 20の (      )% は 1");
    expectAnswer("5", "0", "0", "％", "", "");
}

// The kind is drawn once; the first base equals the previous one, so a base and ratio are drawn
// again for kind 3 without a new kind draw, giving 400 × 40 = 160 and 4 割.
TEST_F(ScriptedPercentage, TheBaseIsDrawnAgainWithTheSameKind) {
    set.PreviousOperand[1] = 350;
    random.push(DrawFor(3, 1, 4));
    pushBaseOnly(3, 350, 40);  // the previous base: drawn again
    pushBaseOnly(3, 400, 40);
    random.push(0.25);
    generate(82);
    EXPECT_EQ(text(), " 160は 400の(  )割(  )分(  )厘");
    expectAnswer("4", "0", "0", "割 ", "分 ", "厘 ");
}

// Stages 84 and 85 choose the form with a draw of 1 or 2, where 1 is the percent; 110 × 1
// hundredth is 1.1.
TEST_F(ScriptedPercentage, FindPartFromAPercent) {
    pushBaseAndRatio(1, 110, 1);
    random.push(DrawFor(1, 1, 2));
    generate(84);
    EXPECT_EQ(text(), " 110の 1％ は(      )");
    EXPECT_EQ(set.ExplanationText[4], kAnswerTheNumber);
    expectAnswer("1.1", "0", "0", "", "", "");
}

// 100 hundredths is 1000 thousandths, written " 10割 ", so the part is the whole base; this form's
// answer brackets are narrower.
TEST_F(ScriptedPercentage, FindPartFromTenWari) {
    pushBaseAndRatio(2, 1000, 100);
    random.push(DrawFor(2, 1, 2));
    generate(84);
    EXPECT_EQ(text(), " 1000の 10割 は(    )");
    expectAnswer("1000", "0", "0", "", "", "");
}

// 200 × 35 hundredths is 70, and the base 200 is the answer and the first previous operand.
TEST_F(ScriptedPercentage, FindBaseFromAPercent) {
    pushBaseAndRatio(2, 200, 35);
    random.push(DrawFor(1, 1, 2));
    generate(85);
    EXPECT_EQ(text(), " 70は(      )の 35% ");
    expectAnswer("200", "0", "0", "", "", "");
    EXPECT_EQ(set.PreviousOperand[1], 200);
    EXPECT_EQ(set.PreviousOperand[2], 70);
}

// Kind 4 draws like kind 3: 50 × 26 hundredths is 13, and 26 hundredths is written 2割 6歩 with no
// 厘.
TEST_F(ScriptedPercentage, FindBaseFromWariBu) {
    pushBaseAndRatio(4, 50, 26);
    random.push(DrawFor(2, 1, 2));
    generate(85);
    EXPECT_EQ(text(), " 13は(      )の 2割  6歩 ");
    expectAnswer("50", "0", "0", "", "", "");
}

// The review stage draws its stage first, the fourth of 79 to 85, before any kind, base or ratio.
TEST_F(ScriptedPercentage, ReviewStagePicksAStageFirst) {
    random.push(DrawFor(4, 1, 7));  // stage 82
    pushBaseAndRatio(3, 350, 40);
    random.push(0.75);
    generate(86);
    EXPECT_EQ(set.QuestionStage[4], 82);
    EXPECT_EQ(text(), " 140は 350の(      )% ");
}

// The slot starts with the parts and units of a three-part answer, which a one-part answer must
// clear.
TEST_F(ScriptedPercentage, WritesEveryAnswerPartAndUnit) {
    // A one-part answer after a three-part one in the same slot.
    set.CorrectAnswer[1][4] = 5;
    set.CorrectAnswer[2][4] = 2;
    set.AnswerUnit[2][4] = "歩 ";
    set.AnswerUnit[3][4] = "厘 ";
    random.push(DrawFor(5, 1, 999));
    random.push(0.75);
    generate(79);
    expectAnswer("0.5", "0", "0", "％", "", "");
}

// Stages 78 and 87 are outside the percentage range, and question index 11 is outside the set, so
// each call throws.
TEST(PercentageQuestion, RefusesStagesAndQuestionNumbersOutsideItsRange) {
    SeededRandom random(1);
    QuestionSet set;
    set.QuestionIndex = 1;
    EXPECT_THROW(GeneratePercentageQuestion(set, 78, random), std::out_of_range);
    EXPECT_THROW(GeneratePercentageQuestion(set, 87, random), std::out_of_range);
    set.QuestionIndex = 11;
    EXPECT_THROW(GeneratePercentageQuestion(set, 80, random), std::out_of_range);
    EXPECT_THROW(GenerateFindRatio(set, 1, random, 3), std::out_of_range);
}

}  // namespace
}  // namespace tolvan
