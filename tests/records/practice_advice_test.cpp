// The marks of the practice chooser and the stage "苦手な問題" opens, from
// a table of result histories written into a player's result file and read
// back ten results at a time.

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "core/files/data_files.h"
#include "core/files/file_layer.h"
#include "core/files/file_records.h"
#include "records/practice_advice.h"
#include "support/fake_services.h"
#include "support/result_records.h"

namespace tolvan {
namespace {

using testing::FakeWorld;
using testing::Result;

// A set of a stage with so many right; passed from 8 right, as the default
// pass mark says. Exams and practice alike.
ResultRecord Practice(int stage, int correct) { return Result(2, stage, 0, correct, 200, correct >= 8); }
// Built like Practice, but with 1 as the first argument, and the stage number is passed as the
// third argument only when the set passes.
ResultRecord Exam(int stage, int correct) { return Result(1, stage, correct >= 8 ? stage : 0, correct, 200, correct >= 8); }

// Short aliases so each row of the case table fits on one line.
constexpr StageMark P = StageMark::Passed;
constexpr StageMark B = StageMark::BelowPassMark;

// One row of the table test: a history to write, a tour position, the expected marks, and the
// stage RecommendedStage must return.
struct Case {
    const char* what;
    std::vector<ResultRecord> history;   // in the order played
    int position;                        // the player's place on the tour
    std::map<int, StageMark> marks;      // stages not named are not tried
    int recommended;
};

// `count` passed practice sets of stage 50, then `tail`.
std::vector<ResultRecord> Padded(int count, std::vector<ResultRecord> tail) {
    // The passes on stage 50 only push the tail to a chosen place among the ten-result pages.
    // Padded(9, {x}) puts x tenth, last on the first page; Padded(10, {x}) puts it eleventh, alone
    // on the second page.
    std::vector<ResultRecord> history(static_cast<std::size_t>(count), Practice(50, 10));
    history.insert(history.end(), tail.begin(), tail.end());
    return history;
}

// The setup maps tour position k to stage k, so with nothing tried the recommendation is the stage
// at position plus one: 0 gives 1 and 17 gives 18. In "only the latest two sets count", stage 5
// averages 9 and 10 while stage 7 has 8, so stage 7 is the weakest. In the first tie, both stages
// average 6.5, and stage 20 was last played before stage 30, so stage 20 wins.
std::vector<Case> Cases() {
    return {
        {"no records: the stage of the first city", {}, 0, {}, 1},
        {"no records: the stage of the next city on the tour", {}, 17, {}, 18},
        {"one stage failed twice",
         {Practice(3, 9), Practice(12, 5), Practice(12, 6)},
         0,
         {{3, P}, {12, B}},
         12},
        {"one stage failed once, passed by another",
         {Practice(12, 7), Practice(3, 10)},
         40,
         {{3, P}, {12, B}},
         12},
        {"two stages tied: the one left longer goes first",
         {Practice(20, 6), Practice(30, 7), Practice(20, 7), Practice(30, 6)},
         0,
         {{20, B}, {30, B}},
         20},
        {"two stages tied the other way round",
         {Practice(30, 7), Practice(20, 6), Practice(30, 6), Practice(20, 7)},
         0,
         {{20, B}, {30, B}},
         30},
        {"a single set ties with the average of two",
         {Practice(40, 6), Practice(41, 5), Practice(41, 7)},
         0,
         {{40, B}, {41, B}},
         40},
        {"a stage passed after failing is marked passed, and still the weakest",
         {Practice(5, 5), Practice(7, 8), Practice(5, 9)},
         0,
         {{5, P}, {7, P}},
         5},
        {"only the latest two sets count",
         {Practice(5, 2), Practice(5, 9), Practice(5, 10), Practice(7, 8)},
         0,
         {{5, P}, {7, P}},
         7},
        {"a stage failed after passing is marked below the pass mark",
         {Practice(9, 10), Practice(9, 7), Practice(10, 8)},
         0,
         {{9, B}, {10, P}},
         10},
        {"records across several laps: the latest sets count, whatever the lap",
         {Exam(1, 6), Exam(1, 8), Exam(2, 9), Exam(3, 10), Practice(2, 4), Exam(1, 10), Exam(2, 7), Exam(3, 9)},
         2,
         {{1, P}, {2, B}, {3, P}},
         2},
        {"exams and practice of a stage together",
         {Exam(60, 4), Practice(60, 10), Practice(61, 9)},
         0,
         {{60, P}, {61, P}},
         60},
        {"records that name no stage or hold no questions are passed over",
         {Result(2, 0, 0, 1, 10, false), Result(2, 99, 0, 0, 10, false), Result(0, 4, 0, 2, 10, false),
          [] {
              // A set with zero questions must leave stage 6 unmarked, even though a stage is
              // named.
              ResultRecord r = Practice(6, 0);
              r.Questions = 0;
              return r;
          }(),
          Practice(8, 9)},
         0,
         {{8, P}},
         8},
        {"ten results: the tenth is read",
         Padded(9, {Practice(70, 3)}),
         0,
         {{50, P}, {70, B}},
         70},
        {"eleven results: the eleventh, on the second page, is read",
         Padded(10, {Practice(70, 3)}),
         0,
         {{50, P}, {70, B}},
         70},
        {"a stage's two sets on either side of a page's end",
         Padded(9, {Practice(71, 4), Practice(71, 9), Practice(72, 6)}),
         0,
         {{50, P}, {71, P}, {72, B}},
         72},
        {"many pages", Padded(95, {Practice(12, 7), Practice(13, 7)}), 0, {{12, B}, {13, B}, {50, P}}, 12},
    };
}

// FakeWorld supplies the program state and the folder that the result file is written to. Every
// test uses player slot 1.
class PracticeAdviceTest : public ::testing::Test {
public:
    FakeWorld world;
    ProgramState& state = world.state;

    PracticeAdviceTest() {
        // Makes the tour order the identity, so position k studies stage k, unless a test changes
        // it.
        for (int k = 1; k <= kStageCount; ++k) state.Order[static_cast<std::size_t>(k)].Stage = static_cast<std::int16_t>(k);
    }
    // Clears the injected fault so a failing read does not carry into the next test.
    ~PracticeAdviceTest() override { SetFaultInjector(nullptr); }

    void writeHistory(const std::vector<ResultRecord>& history) {
        std::string bytes;
        // The records are encoded one after another in the given order, so the first record in the
        // vector is the oldest in the file.
        for (const ResultRecord& r : history) bytes += EncodeResultRecord(r);
        world.folder.write("Kiroku50.dat", bytes);
    }
};

// Every case runs in one test. SCOPED_TRACE names the case whose expectation failed.
TEST_F(PracticeAdviceTest, MarksAndRecommendationFollowTheHistory) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        writeHistory(c.history);
        state.Players[1].Position = static_cast<std::int16_t>(c.position);
        PracticeAdvice advice;
        ASSERT_TRUE(ReadPracticeAdvice(state, 1, advice).ok());
        // Every stage is checked, so any stage the case does not list must read as NotTried.
        for (int stage = 1; stage <= kStageCount; ++stage) {
            const auto found = c.marks.find(stage);
            EXPECT_EQ(advice.mark(stage), found == c.marks.end() ? StageMark::NotTried : found->second)
                << "stage " << stage;
        }
        // anyTried must be true exactly when the case expects at least one stage to be marked.
        EXPECT_EQ(advice.anyTried(), !c.marks.empty());
        EXPECT_EQ(RecommendedStage(advice, state, 1), c.recommended);
    }
}

// The first set of stage 5 is dropped. The latest two, 9 and 6 right, count as 90 and 60, and
// their sum 150 is the doubled average, kept as an integer. Stage 6 has a single set of 70, which
// doubles to 140. Since 140 is less than 150, stage 6 is the weakest.
TEST_F(PracticeAdviceTest, TheRecentScoreIsTheAverageOfTheLatestTwoSets) {
    writeHistory({Practice(5, 2), Practice(5, 9), Practice(5, 6), Practice(6, 7)});
    PracticeAdvice advice;
    ASSERT_TRUE(ReadPracticeAdvice(state, 1, advice).ok());
    EXPECT_EQ(advice.doubledRecentScore(5), 90 + 60);
    EXPECT_EQ(advice.doubledRecentScore(6), 2 * 70);
    EXPECT_EQ(advice.weakestStage(), 6);
}

TEST_F(PracticeAdviceTest, WithNothingTriedTheTourOrderNamesTheStage) {
    // The order changed in the settings: position 4 studies stage 60.
    state.Order[4].Stage = 60;
    // Position 3 looks up the order entry at position 4, which now names stage 60.
    state.Players[1].Position = 3;
    writeHistory({});
    PracticeAdvice advice;
    ASSERT_TRUE(ReadPracticeAdvice(state, 1, advice).ok());
    EXPECT_EQ(RecommendedStage(advice, state, 1), 60);
    // Back at Tokyo after a lap, and a place past the last city.
    for (int position : {0, 86, 200, -3}) {
        state.Players[1].Position = static_cast<std::int16_t>(position);
        EXPECT_EQ(RecommendedStage(advice, state, 1), 1) << position;
    }
    // An order record that names no stage gives nothing to open.
    state.Players[1].Position = 0;
    // With the first order entry naming no stage, the result is 0 rather than a stage number.
    state.Order[1].Stage = 0;
    EXPECT_EQ(RecommendedStage(advice, state, 1), 0);
}

TEST_F(PracticeAdviceTest, MarksReadAsAChildReadsThem) {
    EXPECT_STREQ(MarkText(StageMark::Passed), "◎");
    EXPECT_STREQ(MarkText(StageMark::BelowPassMark), "△");
    EXPECT_STREQ(MarkText(StageMark::NotTried), "");
    EXPECT_STREQ(MarkMeaning(StageMark::NotTried), "まだ");
}

// A missing record folder gives error 71, and the advice is left with nothing tried.
TEST_F(PracticeAdviceTest, AFileErrorIsReturnedAndNothingIsMarked) {
    state.RecordPath = world.folder.path() + "/not-there";
    PracticeAdvice advice;
    EXPECT_EQ(ReadPracticeAdvice(state, 1, advice).error, 71);
    EXPECT_FALSE(advice.anyTried());

    state.RecordPath = world.folder.path();
    writeHistory({Practice(3, 9)});
    // Every read now fails with EIO, while other operations succeed. Only the failure is checked,
    // not its number.
    SetFaultInjector([](FileOp op, const std::string&) { return op == FileOp::Read ? EIO : 0; });
    PracticeAdvice unread;
    EXPECT_FALSE(ReadPracticeAdvice(state, 1, unread).ok());
}

}  // namespace
}  // namespace tolvan
