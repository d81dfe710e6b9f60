// Stage dispatch: every stage 1-58 reaches its generator, the mixed stages
// pick their stages evenly and record the pick, and the repeat guard holds
// across stages and sets.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

#include "core/state/stage_table.h"
#include "drills/generators/generate_question.h"
#include "drills/generator_test_support.h"
#include "drills/generators/random_sources.h"

namespace tolvan {
namespace {

using testing::ForEachQuestion;
using testing::GeneratedQuestion;
using testing::GeneratorPending;

// The stages whose repeat guard compares three key values.
int KeyCount(int stage) { return stage == 2 || stage == 57 ? 3 : 2; }

struct MixedCase {
    int stage;
    std::vector<int> picks;
    friend void PrintTo(const MixedCase& c, std::ostream* os) { *os << "stage " << c.stage; }
};

class MixedStage : public ::testing::TestWithParam<MixedCase> {};

TEST_P(MixedStage, PicksEachStageAboutEquallyAndRecordsThePick) {
    const MixedCase& c = GetParam();
    for (int p : c.picks)
        if (GeneratorPending(p)) GTEST_SKIP() << "stage " << p << " is not built yet";
    const int perPick = 3000;
    const int total = perPick * static_cast<int>(c.picks.size());
    std::map<int, int> seen;
    ForEachQuestion(c.stage, total, 400 + c.stage, [&](const GeneratedQuestion& q) {
        ++seen[q.pickedStage()];
        EXPECT_FALSE(q.set.ExplanationText[q.i].empty());
        EXPECT_EQ(q.set.AnswerKind[q.i], 1);
    });
    ASSERT_EQ(seen.size(), c.picks.size());
    for (int p : c.picks) EXPECT_NEAR(seen[p], perPick, perPick * 0.1) << "stage " << p;
}

INSTANTIATE_TEST_SUITE_P(Stages, MixedStage,
                         ::testing::Values(MixedCase{4, {1, 2, 3}}, MixedCase{10, {5, 6, 7, 8, 9}},
                                           MixedCase{19, {11, 12, 13, 14}}, MixedCase{20, {15, 16, 17, 18}},
                                           MixedCase{23, {21, 22}}, MixedCase{32, {26, 27, 28, 29, 30, 31}},
                                           MixedCase{36, {33, 34, 35}}, MixedCase{43, {37, 38, 39, 40, 41, 42}},
                                           MixedCase{53, {44, 45, 46, 47, 48, 49, 50, 51, 52}},
                                           MixedCase{58, {54, 55, 56, 57}}),
                         [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

TEST(GenerateQuestion, EveryOtherStageRecordsItself) {
    for (int stage = 1; stage < kFirstFractionStage; ++stage) {
        if (IsMixedStage(stage) || GeneratorPending(stage)) continue;
        ForEachQuestion(stage, 20, stage, [&](const GeneratedQuestion& q) {
            EXPECT_EQ(q.pickedStage(), stage);
            EXPECT_FALSE(q.text().empty());
            EXPECT_EQ(q.set.AnswerKind[q.i], 1);
        });
    }
}

TEST(GenerateQuestion, RejectsStagesAndQuestionNumbersOutsideItsRange) {
    SeededRandom random(1);
    QuestionSet set;
    set.QuestionIndex = 1;
    for (int stage : {0, -1, 59, 86, 87}) EXPECT_THROW(GenerateQuestion(set, stage, random), std::out_of_range);
    for (int index : {0, 11}) {
        set.QuestionIndex = static_cast<std::int16_t>(index);
        EXPECT_THROW(GenerateQuestion(set, 1, random), std::out_of_range);
    }
}

// A long run that changes stage at every question, across sets: no question
// repeats all key values of the one before, whatever stage made that one.
TEST(RepeatGuard, HoldsAcrossStagesAndSets) {
    std::vector<int> stages;
    for (int stage = 1; stage < kFirstFractionStage; ++stage)
        if (!GeneratorPending(stage)) stages.push_back(stage);
    SeededRandom pick(99);
    SeededRandom random(100);
    QuestionSet set;
    for (int n = 0; n < 20000; ++n) {
        int i = n % kQuestionsPerSet + 1;
        if (i == 1) ResetQuestionSet(set);
        set.QuestionIndex = static_cast<std::int16_t>(i);
        int stage = stages[static_cast<std::size_t>(pick.next() * stages.size())];
        auto before = set.PreviousOperand;
        GenerateQuestion(set, stage, random);
        int keys = KeyCount(set.QuestionStage[i]);
        bool allSame = true;
        for (int k = 1; k <= keys; ++k) {
            allSame = allSame && set.QuestionOperand[k][i] == before[k];
            ASSERT_EQ(set.PreviousOperand[k], set.QuestionOperand[k][i]) << "stage " << stage;
        }
        ASSERT_FALSE(allSame) << "stage " << stage << " repeated " << set.QuestionText[i];
    }
}

// The drill offers the paper of the question's stage; the long-division
// paper is the one for the questions that divide, the column paper for the
// rest, so the stage table and the questions must agree.
TEST(PaperOfAStage, AgreesWithTheOperatorOfItsQuestions) {
    SeededRandom random(7);
    QuestionSet set;
    for (int stage = 1; stage < kFirstFractionStage; ++stage) {
        if (GeneratorPending(stage)) continue;
        for (int n = 0; n < 200; ++n) {
            set.QuestionIndex = static_cast<std::int16_t>(n % kQuestionsPerSet + 1);
            GenerateQuestion(set, stage, random);
            const int i = set.QuestionIndex;
            const PaperKind paper = StageOf(set.QuestionStage[i]).paper;
            if (paper == PaperKind::None) continue;
            const bool divides = set.QuestionOperator[1][i].find("÷") != std::string::npos;
            ASSERT_EQ(divides, paper == PaperKind::LongDivision)
                << "stage " << stage << " (" << set.QuestionStage[i] << "): " << set.QuestionText[i];
        }
    }
}

}  // namespace
}  // namespace tolvan
