/*
 * Checks the stage table's public lookups. StageName gives a name only for stages 1 to 86, and
 * IsReviewStage must agree with those names. Boundary stages of each family get their expected
 * screens, paper and calculator. Every lookup outside the tour fails, and ScreenOf maps each kind
 * of request to the screen that serves it. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "core/screen_kit/navigation.h"
#include "core/state/stage_table.h"

namespace tolvan {
namespace {

// Out-of-range stages yield an empty name instead of throwing, unlike StageOf below; the spot
// checks sit on family edges (1 is the first, 58 and 59 straddle a family change, 86 is the last).
TEST(StageTable, NamesCoverOneToEightySixOnly) {
    EXPECT_EQ(StageName(0), "");
    EXPECT_EQ(StageName(87), "");
    EXPECT_EQ(StageName(-1), "");
    EXPECT_EQ(StageName(1), "桁の多い整数の足し算１");
    EXPECT_EQ(StageName(58), "最大公約数・最小公倍数の復習");
    EXPECT_EQ(StageName(59), "真分数の約分");
    EXPECT_EQ(StageName(86), "百分率、小数、歩合の復習");
    for (int s = 1; s <= 86; ++s) EXPECT_FALSE(StageName(s).empty()) << s;
}

// The names are the only reference here, so a review stage with a name lacking the review word, or
// a plain stage whose name gains it, fails this; the total must be 13.
TEST(StageTable, ReviewStagesAreThoseNamedAsReviews) {
    int reviews = 0;
    for (int s = 1; s <= 86; ++s) {
        const bool named = StageName(s).find("復習") != std::string::npos;
        EXPECT_EQ(IsReviewStage(s), named) << s;
        reviews += IsReviewStage(s) ? 1 : 0;
    }
    EXPECT_EQ(reviews, 13);
}

// The cases sit on the edges of the ranges: 10 to 11 switches Column to LongDivision, 21 to 23
// have no paper, 24 returns to Column, 54 to 58 get the calculator, 59 to 78 use both fraction
// screens, and 79 to 86 pair PercentageDrill with the ordinary Grading screen.
TEST(StageTable, ScreensPaperAndCalculatorByStage) {
    struct Case { int stage; Screen drill; Screen grading; PaperKind paper; bool calculator; };
    const Case cases[] = {
        {1, Screen::IntegerDrill, Screen::Grading, PaperKind::Column, false},
        {4, Screen::IntegerDrill, Screen::Grading, PaperKind::Column, false},
        {10, Screen::IntegerDrill, Screen::Grading, PaperKind::Column, false},
        {11, Screen::IntegerDrill, Screen::Grading, PaperKind::LongDivision, false},
        {20, Screen::IntegerDrill, Screen::Grading, PaperKind::LongDivision, false},
        {21, Screen::IntegerDrill, Screen::Grading, PaperKind::None, false},
        {22, Screen::IntegerDrill, Screen::Grading, PaperKind::None, false},
        {23, Screen::IntegerDrill, Screen::Grading, PaperKind::None, false},
        {24, Screen::IntegerDrill, Screen::Grading, PaperKind::Column, false},
        {36, Screen::IntegerDrill, Screen::Grading, PaperKind::Column, false},
        {37, Screen::IntegerDrill, Screen::Grading, PaperKind::LongDivision, false},
        {53, Screen::IntegerDrill, Screen::Grading, PaperKind::LongDivision, false},
        {54, Screen::IntegerDrill, Screen::Grading, PaperKind::None, true},
        {58, Screen::IntegerDrill, Screen::Grading, PaperKind::None, true},
        {59, Screen::FractionDrill, Screen::FractionGrading, PaperKind::Fraction, false},
        {78, Screen::FractionDrill, Screen::FractionGrading, PaperKind::Fraction, false},
        {79, Screen::PercentageDrill, Screen::Grading, PaperKind::None, true},
        {86, Screen::PercentageDrill, Screen::Grading, PaperKind::None, true},
    };
    for (const Case& c : cases) {
        const StageFacts& f = StageOf(c.stage);
        EXPECT_EQ(f.stage, c.stage);
        EXPECT_EQ(f.drill, c.drill) << c.stage;
        EXPECT_EQ(f.grading, c.grading) << c.stage;
        EXPECT_EQ(f.paper, c.paper) << c.stage;
        EXPECT_EQ(f.calculator, c.calculator) << c.stage;
    }
}

// FindStage reports an unknown stage as nullptr, while StageOf and every stage-based ScreenOf
// throw std::out_of_range, so each caller picks one of the two behaviours.
TEST(StageTable, OutsideTheTourThereIsNoStage) {
    for (int stage : {-1, 0, 87, 1000}) {
        EXPECT_EQ(FindStage(stage), nullptr) << stage;
        EXPECT_THROW(StageOf(stage), std::out_of_range) << stage;
        EXPECT_THROW(ScreenOf(DrillRequest{stage, PlayMode::Exam, false}), std::out_of_range) << stage;
        EXPECT_THROW(ScreenOf(GradingRequest{{stage, PlayMode::Exam}}), std::out_of_range) << stage;
    }
    // PaperKind::None has no screen, whether asked directly or through a PaperRequest.
    EXPECT_THROW(ScreenOfPaper(PaperKind::None), std::out_of_range);
    EXPECT_THROW(ScreenOf(PaperRequest{PaperKind::None}), std::out_of_range);
}

// Drill and grading requests resolve through their stage's row: grading of 78 gives
// FractionGrading but 80 gives Grading, and the third DrillRequest field does not change the
// screen for 63; plain ScreenRequests return the screen they carry.
TEST(StageTable, EveryRequestNamesTheScreenThatServesIt) {
    struct Case { ScreenRequest request; Screen screen; };
    const Case cases[] = {
        {DrillRequest{12, PlayMode::Exam, false}, Screen::IntegerDrill},
        {DrillRequest{63, PlayMode::Exam, true}, Screen::FractionDrill},
        {DrillRequest{86, PlayMode::Practice, false}, Screen::PercentageDrill},
        {GradingRequest{{12, PlayMode::Exam}}, Screen::Grading},
        {GradingRequest{{78, PlayMode::Practice}}, Screen::FractionGrading},
        {GradingRequest{{80, PlayMode::Practice}}, Screen::Grading},
        {MapRequest{MapMode::AfterPass}, Screen::Map},
        {RecordListRequest{3}, Screen::RecordList},
        {ProgressChartRequest{2}, Screen::ProgressChart},
        {PaperRequest{PaperKind::Column}, Screen::ColumnPaper},
        {PaperRequest{PaperKind::LongDivision}, Screen::LongDivisionPaper},
        {PaperRequest{PaperKind::Fraction}, Screen::FractionPaper},
        {ScreenRequest{Screen::Menu}, Screen::Menu},
        {ScreenRequest{Screen::Settings}, Screen::Settings},
        {ScreenRequest{Screen::Abort}, Screen::Abort},
    };
    for (const Case& c : cases) EXPECT_EQ(ScreenOf(c.request), c.screen);
    // Requests are equal only when of one kind with equal fields.
    EXPECT_EQ(ScreenRequest{RecordListRequest{2}}, ScreenRequest{RecordListRequest{2}});
    EXPECT_NE(ScreenRequest{RecordListRequest{2}}, ScreenRequest{ProgressChartRequest{2}});
    // Equality needs the same alternative and the same fields, so a RecordList and a ProgressChart
    // request for the same 2 differ.
    EXPECT_NE(ScreenRequest{Screen::Menu}, ScreenRequest{Screen::Closing});
}

}  // namespace
}  // namespace tolvan
