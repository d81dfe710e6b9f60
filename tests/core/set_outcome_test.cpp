// The end of a set, in one place for every grading screen and review: what
// is recorded when, and where the pupil goes next.

#include <gtest/gtest.h>

#include <vector>

#include "core/screen_kit/program_flow.h"
#include "core/screen_kit/set_outcome.h"
#include "support/fake_services.h"

namespace tolvan {
namespace {

using testing::FakeWorld;

// Reaching the limit exactly counts as a pass, so 80 against 80 passes and 70 against 80 fails; a
// limit of zero lets a count of zero through.
TEST(PassRule, EqualityPasses) {
    EXPECT_TRUE(SetPasses(80, 80));
    EXPECT_TRUE(SetPasses(100, 80));
    EXPECT_FALSE(SetPasses(70, 80));
    EXPECT_TRUE(SetPasses(0, 0));
}

// One end of a set to check: its mode, correct count and stage, the request expected back, and
// whether a result record is written and how it is marked.
struct EndCase {
    const char* what;
    PlayMode mode;
    int correct;
    int stage;
    ScreenRequest afterGrading;
    int recordsAfterGrading;   // 0 none, 1 passed, -1 failed
};

TEST(EndOfGrading, RecordsWhenTheOutcomeIsKnownAndOpensTheNextScreen) {
    // The map request expected after a fully correct exam.
    const ScreenRequest map = MapRequest{MapMode::AfterPass};
    const EndCase cases[] = {
        {"exam all right", PlayMode::Exam, 10, 12, map, 1},
        {"practice all right", PlayMode::Practice, 10, 12, ScreenRequest{Screen::Menu}, 1},
        {"exam failed", PlayMode::Exam, 5, 12,
         DrillRequest{12, PlayMode::Exam, true}, -1},
        {"practice passed with wrong answers", PlayMode::Practice, 8, 80,
         DrillRequest{80, PlayMode::Practice, true}, 0},
        {"fraction exam passed with wrong answers", PlayMode::Exam, 9, 63,
         DrillRequest{63, PlayMode::Exam, true}, 0},
    };
    for (const EndCase& c : cases) {
        FakeWorld world;
        world.state.CorrectCount = static_cast<std::int16_t>(c.correct);
        const std::optional<ScreenRequest> next = EndOfGrading(world.state, world.services, {c.stage, c.mode});
        ASSERT_TRUE(next) << c.what;
        EXPECT_EQ(*next, c.afterGrading) << c.what;
        const std::vector<ResultRecord> records = world.results();
        // A case marked 0 expects no record at all; the others expect exactly one.
        ASSERT_EQ(records.size(), c.recordsAfterGrading == 0 ? 0u : 1u) << c.what;
        if (!records.empty()) {
            // A passed set is stored with Passed as -1 and a failed one as 0.
            EXPECT_EQ(records[0].Passed, c.recordsAfterGrading == 1 ? -1 : 0) << c.what;
            // Recorded as the finished set says, whatever the state holds.
            EXPECT_EQ(records[0].Stage, c.stage) << c.what;
            // An exam is stored as mode 1 and practice as mode 2.
            EXPECT_EQ(records[0].Mode, c.mode == PlayMode::Exam ? 1 : 2) << c.what;
        }
        // EndOfGrading only returns the next request and opens no screen itself.
        EXPECT_TRUE(world.navigator.shown.empty()) << c.what;
    }
}

// With 7 correct the review records nothing and goes to the menu. With 8 it records one result,
// moves the player to position 1 and opens the map.
TEST(EndOfReview, RecordsAPassOnlyAndFailsGoToTheMenu) {
    FakeWorld world;
    const FinishedSet exam{world.state.CurrentStage, PlayMode::Exam};
    world.state.CorrectCount = 7;
    EXPECT_EQ(EndOfReview(world.state, world.services, exam), ScreenRequest{Screen::Menu});
    EXPECT_TRUE(world.results().empty());
    EXPECT_FALSE(ReviewHoldsUnrecordedPass(world.state, exam));
    world.state.CorrectCount = 8;
    EXPECT_TRUE(ReviewHoldsUnrecordedPass(world.state, exam));
    EXPECT_EQ(EndOfReview(world.state, world.services, exam), ScreenRequest{MapRequest{MapMode::AfterPass}});
    ASSERT_EQ(world.results().size(), 1u);
    EXPECT_EQ(world.state.Players[1].Position, 1);
    // The same count in practice mode does not count as an unrecorded pass.
    EXPECT_FALSE(ReviewHoldsUnrecordedPass(world.state, {exam.stage, PlayMode::Practice}));
}

TEST(EndOfGrading, AResultThatCannotBeWrittenEndsTheProgramWithOneMessage) {
    FakeWorld world;
    // A record folder that does not exist makes the result impossible to write.
    world.state.RecordPath = world.folder.path() + "/missing-disk";
    world.state.CorrectCount = 10;
    // The open calculator lets the abort sequence be checked to close it exactly once.
    world.calculator.open = true;
    EXPECT_FALSE(EndOfGrading(world.state, world.services, {12, PlayMode::Practice}));
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_NE(world.dialogs.shown[0].find("処理を中止します。"), std::string::npos);
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::Abort}));
    // The failed write leaves the player's practice count at zero.
    EXPECT_EQ(world.state.Players[1].PracticeCount, 0);
    // The end after the error saves nothing, so the message is not shown a
    // second time, and it reports the failure in its status.
    EXPECT_EQ(RunAbortSequence(world.services), 1);
    EXPECT_EQ(world.calculator.closed, 1);
    EXPECT_EQ(world.dialogs.shown.size(), 1u);
}

}  // namespace
}  // namespace tolvan
