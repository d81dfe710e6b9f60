// The closing screen: the summary of a player's record (dates across months
// and years, study time, counts and averages, modes without sets, empty,
// cut and garbled result files), the 31 firework ticks with their boxes, the
// values appearing one a tick, "戻る" at any moment and a file error.

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/files/data_files.h"
#include "core/files/file_layer.h"
#include "core/files/file_records.h"
#include "support/error_lines.h"
#include "support/fake_services.h"
#include "support/result_records.h"
#include "tour/closing.h"

namespace tolvan {
namespace {

using testing::FakeWorld;

// Draw n (counted from 0) is a fixed function of n, so a test can say what
// any box of any tick must be; the first draws hit the ends of [0, 1).
class PatternRandom : public Random {
public:
    // Draws 0 and 1 are pinned to 0.0 and 0.999999 so the first box reaches both ends of a colour
    // channel. Every later draw is (n × 7919) mod 10007 over 10007, which stays in [0, 1) because
    // the remainder is at most 10006. Example: n = 2 gives 15838 mod 10007 = 5831, so about
    // 0.5827. Being static, it lets a test recompute any draw without the object.
    static double draw(long long n) {
        if (n == 0) return 0.0;
        if (n == 1) return 0.999999;
        return static_cast<double>((n * 7919) % 10007) / 10007.0;
    }
    // Returns draw(used_) before incrementing, so call k (from 0) yields draw(k) and used() counts
    // the calls made so far.
    double next() override { return draw(used_++); }
    long long used() const { return used_; }

private:
    long long used_ = 0;
};

// The pass flag is set when correct is at least 8, and the stamp is the date followed by a fixed
// time part. Questions and Answered are both overwritten, so with the default 10 each right answer
// is worth 10 points in an average.
ResultRecord Result(std::int16_t mode, const std::string& date, std::int16_t correct, std::int16_t seconds,
                    std::int16_t questions = 10) {
    ResultRecord r = tolvan::testing::Result(mode, 1, 0, correct, seconds, correct >= 8, date + " 101500 ");
    r.Questions = r.Answered = questions;
    return r;
}
// Mode 1 is what the summary counts as an exam and mode 2 (Practice below) as practice. The
// defaults, 9 right in 100 seconds, matter only to tests that check neither.
ResultRecord Exam(const std::string& date, std::int16_t correct = 9, std::int16_t seconds = 100) {
    return Result(1, date, correct, seconds);
}
ResultRecord Practice(const std::string& date, std::int16_t correct = 9, std::int16_t seconds = 100) {
    return Result(2, date, correct, seconds);
}

// Indexes the nine summary cells by the enumerator's integer value, so these tests assume
// SummaryValue's enumerators follow the array's order.
std::string Value(const SummaryValues& values, SummaryValue which) {
    return values[static_cast<std::size_t>(which)];
}

// Only the four counts are set. The summary's set and pass cells are read from these fields rather
// than counted from the file.
PlayerRecord Counts(std::int16_t exams, std::int16_t examPasses, std::int16_t practices, std::int16_t practicePasses) {
    PlayerRecord p;
    p.ExamCount = exams;
    p.ExamPassCount = examPasses;
    p.PracticeCount = practices;
    p.PracticePassCount = practicePasses;
    return p;
}

// ---- the summary -----------------------------------------------------------

TEST(ClosingSummaryTest, FirstDateAndDaysCountedOnTheCalendar) {
    // Days counts both ends. 12 April to 16 May is 34 days apart, so 35 are shown, and the same
    // day gives 1.
    struct Case {
        const char* first;
        const char* last;
        const char* firstDate;
        const char* days;
    };
    const Case cases[] = {
        {"20240412", "20240516", "24/04/12", " 35日"},   // across a month of 30 days
        {"20240412", "20240412", "24/04/12", " 1日"},    // one day
        {"20231230", "20240102", "23/12/30", " 4日"},    // across the year's end
        {"20240228", "20240301", "24/02/28", " 3日"},    // a leap year's 29 February
        {"20230228", "20230301", "23/02/28", " 2日"},    // no 29 February
        {"19991231", "20000101", "99/12/31", " 2日"},    // the century: yy is two digits
        {"20050107", "20240106", "05/01/07", " 6939日"}, // long years of study
    };
    for (const Case& c : cases) {
        // The middle record is dated 2024-01-01, outside spans such as 1999-12-31 to 2000-01-01,
        // yet Days stays 2 there. So the span runs from the first to the last record in file
        // order, not from the earliest to the latest date.
        const SummaryValues v = SummariseResults({Exam(c.first), Practice("20240101"), Exam(c.last)}, {});
        EXPECT_EQ(Value(v, SummaryValue::FirstDate), c.firstDate) << c.first;
        EXPECT_EQ(Value(v, SummaryValue::Days), c.days) << c.first << " - " << c.last;
    }
}

TEST(ClosingSummaryTest, StudyTimeAddsBothModesInHoursMinutesAndSecondsWithoutPadding) {
    struct Case {
        std::vector<std::int16_t> examSeconds;
        std::vector<std::int16_t> practiceSeconds;
        const char* text;
    };
    // Seconds from both modes are summed before splitting: 3000 + 725 = 3725 s is 1 h, 2 min, 5 s.
    // The last case sums 4 × 32767 = 131068 s, which is 36 h (129600 s), 24 min (1440 s) and 28 s.
    const Case cases[] = {
        {{3000}, {725}, "1時間2分5秒"},
        {{}, {}, "0時間0分0秒"},
        {{59}, {}, "0時間0分59秒"},
        {{}, {3600}, "1時間0分0秒"},
        // Far more than one 16-bit number holds.
        {{32767, 32767, 32767}, {32767}, "36時間24分28秒"},
    };
    for (const Case& c : cases) {
        std::vector<ResultRecord> results;
        for (std::int16_t s : c.examSeconds) results.push_back(Exam("20240501", 9, s));
        for (std::int16_t s : c.practiceSeconds) results.push_back(Practice("20240502", 9, s));
        EXPECT_EQ(Value(SummariseResults(results, {}), SummaryValue::StudyTime), c.text);
    }
}

TEST(ClosingSummaryTest, CountsComeFromThePlayerAndAveragesFromTheFileOnWholeNumbers) {
    // 57 right of 100 questions: 0.57 x 100 is 56.999... in binary floating
    // point; the average must still be 57.
    std::vector<ResultRecord> results;
    // Seven exams with 6 right and three with 5 give 42 + 15 = 57 of 100 questions.
    for (int k = 0; k < 10; ++k) results.push_back(Exam("20240501", k < 7 ? 6 : 5));
    results.push_back(Practice("20240502", 10));
    results.push_back(Practice("20240503", 7));
    results.push_back(Practice("20240504", 8));
    // The player's counts (86 exams, 12 practices) differ from the ten exam and three practice
    // records in the file, so the set and pass cells must come from the player record.
    const SummaryValues v = SummariseResults(results, Counts(86, 80, 12, 9));
    EXPECT_EQ(Value(v, SummaryValue::ExamSets), "86");
    EXPECT_EQ(Value(v, SummaryValue::ExamPasses), "80");
    EXPECT_EQ(Value(v, SummaryValue::ExamAverage), " 57点");
    EXPECT_EQ(Value(v, SummaryValue::PracticeSets), "12");
    EXPECT_EQ(Value(v, SummaryValue::PracticePasses), "9");
    EXPECT_EQ(Value(v, SummaryValue::PracticeAverage), " 83点");   // 25 of 30, rounded down
}

TEST(ClosingSummaryTest, AModeWithoutSetsHasAnEmptyAverageAndNoDivision) {
    // A player who never practised.
    const SummaryValues exams = SummariseResults({Exam("20240412", 10), Exam("20240516", 8)}, Counts(2, 2, 0, 0));
    // 10 + 8 right of 20 questions is 90 points.
    EXPECT_EQ(Value(exams, SummaryValue::ExamAverage), " 90点");
    EXPECT_EQ(Value(exams, SummaryValue::PracticeSets), "0");
    EXPECT_EQ(Value(exams, SummaryValue::PracticePasses), "0");
    // With no practice record there are no questions to divide by, so the cell is empty instead of
    // 0.
    EXPECT_EQ(Value(exams, SummaryValue::PracticeAverage), "");

    // A result file holding no exam at all (edited, moved or cut short).
    const SummaryValues practice = SummariseResults({Practice("20240412", 4)}, Counts(86, 86, 1, 0));
    EXPECT_EQ(Value(practice, SummaryValue::ExamSets), "86");
    EXPECT_EQ(Value(practice, SummaryValue::ExamAverage), "");
    EXPECT_EQ(Value(practice, SummaryValue::PracticeAverage), " 40点");

    // Exam records that claim no questions.
    const SummaryValues none = SummariseResults({Result(1, "20240412", 0, 60, 0)}, {});
    EXPECT_EQ(Value(none, SummaryValue::ExamAverage), "");
    EXPECT_EQ(Value(none, SummaryValue::StudyTime), "0時間1分0秒");
}

TEST(ClosingSummaryTest, NoRecordsLeaveTheDatesAndAveragesEmpty) {
    const SummaryValues v = SummariseResults({}, Counts(3, 1, 2, 2));
    // The nine cells are first date, days, study time, exam sets, exam passes, exam average,
    // practice sets, practice passes and practice average. With no records only the zero time and
    // the player's counts are filled.
    const SummaryValues expected = {"", "", "0時間0分0秒", "3", "1", "", "2", "2", ""};
    EXPECT_EQ(v, expected);
}

TEST(ClosingSummaryTest, AStampThatIsNoDateLeavesItsCellsEmptyAndTheRestCounts) {
    struct Case {
        const char* first;
        const char* last;
        const char* firstDate;
        const char* days;
    };
    // A bad first stamp empties both date cells, while a bad or short last stamp empties only
    // Days. 2023-02-29 is rejected because 2023 has no 29 February.
    const Case cases[] = {
        {"2024O412", "20240516", "", ""},       // a letter among the digits
        {"20241312", "20240516", "", ""},       // month 13
        {"20230229", "20230301", "", ""},       // no 29 February that year
        {"20240412", "202405", "24/04/12", ""},   // the last stamp cut short
        {"20240412", "", "24/04/12", ""},
    };
    for (const Case& c : cases) {
        // The stamp is replaced outright, dropping the helper's time part, so each case tests
        // exactly the given text.
        ResultRecord first = Exam("", 8, 30);
        first.Stamp = c.first;
        ResultRecord last = Practice("", 6, 30);
        last.Stamp = c.last;
        const SummaryValues v = SummariseResults({first, last}, {});
        EXPECT_EQ(Value(v, SummaryValue::FirstDate), c.firstDate) << c.first;
        EXPECT_EQ(Value(v, SummaryValue::Days), c.days) << c.first << " - " << c.last;
        // Time and averages ignore the stamps: 30 + 30 s is one minute, 8 of 10 is 80 points and 6
        // of 10 is 60.
        EXPECT_EQ(Value(v, SummaryValue::StudyTime), "0時間1分0秒") << c.first;
        EXPECT_EQ(Value(v, SummaryValue::ExamAverage), " 80点") << c.first;
        EXPECT_EQ(Value(v, SummaryValue::PracticeAverage), " 60点") << c.first;
    }
}

// ---- the screen ------------------------------------------------------------

class ClosingTest : public ::testing::Test {
public:
    FakeWorld world;
    ProgramState& state = world.state;
    PatternRandom random;

    // The name carries trailing padding spaces, which the screen's heading trims. Player 1's
    // counts (90 exams, 86 passed, 2 practices, 1 passed) are what the screen tests expect in the
    // set and pass cells.
    ClosingTest() {
        state.PlayerName = "たろう      ";
        state.Players[1] = Counts(90, 86, 2, 1);
        state.Players[1].Name = "たろう      ";
    }
    // Clears any fault injector a test left in place, so an injected error cannot reach a later
    // test.
    ~ClosingTest() override { SetFaultInjector(nullptr); }

    std::string resultFile() const { return ResultFilePath(state, 1); }
    // Writes the whole encoded records in order and then the raw tail, so a test can append a
    // partial record.
    void writeResults(const std::vector<ResultRecord>& results, const std::string& tail = {}) const {
        std::string bytes;
        for (const ResultRecord& r : results) bytes += EncodeResultRecord(r);
        world.folder.write("Kiroku50.dat", bytes + tail);
    }

    // Each call builds a fresh model and destroys the previous one, so a reference from an earlier
    // open() must not be used after the next.
    ClosingModel& open() {
        model_ = std::make_unique<ClosingModel>(state, world.services, random);
        model_->open();
        return *model_;
    }
    // Opens the screen and runs the whole firework.
    ClosingModel& openAfterFirework() {
        ClosingModel& closing = open();
        // After kFireworkTicks ticks the firework has ended and the reveal timer runs, but no
        // value is shown yet.
        for (int t = 0; t < kFireworkTicks; ++t) closing.tick();
        return closing;
    }

private:
    std::unique_ptr<ClosingModel> model_;
};

TEST_F(ClosingTest, TheFireworkDrawsAHundredBoxesATickForThirtyOneTicks) {
    writeResults({Exam("20240412"), Exam("20240516")});
    ClosingModel& closing = open();
    // Straight after open the firework timer runs but no tick has happened. So there are no boxes
    // yet, while the picture and a usable back button already show.
    EXPECT_EQ(closing.timer(), (TimerState{true, kFireworkInterval}));
    EXPECT_EQ(closing.view().fireworkTick, 0);
    EXPECT_TRUE(closing.view().boxes.empty());
    EXPECT_TRUE(closing.view().pictureShown);
    EXPECT_EQ(closing.view().back, (ControlFlags{true, true}));

    long long n = 0;   // the next draw
    for (int t = 1; t <= kFireworkTicks; ++t) {
        closing.tick();
        const ClosingView& v = closing.view();
        ASSERT_EQ(v.fireworkTick, t);
        // Each tick replaces the boxes rather than adding to them, so the count stays at
        // kBoxesPerTick.
        ASSERT_EQ(v.boxes.size(), std::size_t{kBoxesPerTick});
        for (const FireworkBox& box : v.boxes) {
            // Each box takes five consecutive draws: red, green, blue, left, top. A channel is 255
            // × draw rounded to nearest, and the position scales a draw by 9670 or 7270, keeping a
            // box inside 9720 by 7320.
            const auto channel = [](double r) { return static_cast<int>(std::lround(255 * r)); };
            EXPECT_EQ(box.red, channel(PatternRandom::draw(n)));
            EXPECT_EQ(box.green, channel(PatternRandom::draw(n + 1)));
            EXPECT_EQ(box.blue, channel(PatternRandom::draw(n + 2)));
            EXPECT_DOUBLE_EQ(box.left, 9670 * PatternRandom::draw(n + 3));
            EXPECT_DOUBLE_EQ(box.top, 7270 * PatternRandom::draw(n + 4));
            EXPECT_GE(box.left, 0);
            EXPECT_LE(box.left + kFireworkBoxSize, 9720);
            EXPECT_LE(box.top + kFireworkBoxSize, 7320);
            n += 5;
        }
        // Until the last tick the congratulations stay up and the summary cells stay empty. The
        // switch on the last tick is checked in the next screen test.
        if (t < kFireworkTicks) {
            EXPECT_EQ(closing.timer(), (TimerState{true, kFireworkInterval})) << t;
            EXPECT_EQ(v.name, "たろう      ");
            EXPECT_EQ(v.congratulation, "おめでとう！\nよくがんばったね。");
            EXPECT_EQ(v.cheer, "これで、君は小５のトルバンだ！");
            EXPECT_TRUE(v.congratulationsVisible);
            EXPECT_TRUE(v.pictureShown);
            EXPECT_FALSE(v.headingsVisible);
            EXPECT_EQ(v.values, SummaryValues{});
        }
    }
    // Only the boxes draw numbers: five per box, kBoxesPerTick boxes per tick, kFireworkTicks
    // ticks.
    EXPECT_EQ(random.used(), 5LL * kBoxesPerTick * kFireworkTicks);
    EXPECT_FALSE(closing.fireworkRunning());
}

TEST_F(ClosingTest, TheFirstBoxesReachTheEndsOfTheirRanges) {
    writeResults({Exam("20240412")});
    ClosingModel& closing = open();
    closing.tick();
    // Box 0 uses draws 0 and 1: 255 × 0.0 = 0, and 255 × 0.999999 ≈ 254.9997 rounds to 255.
    const FireworkBox& first = closing.view().boxes[0];
    EXPECT_EQ(first.red, 0);       // draw 0.0
    EXPECT_EQ(first.green, 255);   // draw 0.999999
}

TEST_F(ClosingTest, AfterTheFireworkTheRecordReplacesTheCongratulationsAndAppearsOneValueATick) {
    writeResults({Exam("20240412", 10, 1500), Practice("20240420", 7, 725), Exam("20240516", 8, 1500)});
    ClosingModel& closing = openAfterFirework();
    // v refers to the model's view, so it follows every later tick without being fetched again.
    const ClosingView& v = closing.view();
    EXPECT_FALSE(v.congratulationsVisible);
    EXPECT_FALSE(v.pictureShown);
    EXPECT_TRUE(v.headingsVisible);
    // The heading drops the name's trailing padding spaces.
    EXPECT_EQ(v.name, "たろうの、トルバンへの記録");
    // 12 April to 16 May is 35 days, and 1500 + 725 + 1500 = 3725 s is 1 h 2 min 5 s. Exams give
    // 10 + 8 of 20 = 90 points and the practice 7 of 10 = 70. The sets and passes are the fixture
    // player's 90, 86, 2 and 1.
    const SummaryValues expected = {"24/04/12", " 35日", "1時間2分5秒", "90", "86", " 90点", "2", "1", " 70点"};
    EXPECT_EQ(v.values, expected);
    EXPECT_EQ(v.valuesShown, 0);
    // All values are filled in at once but shown one per tick on the reveal timer.
    EXPECT_EQ(closing.timer(), (TimerState{true, kRevealInterval}));

    for (int k = 1; k <= kSummaryValues; ++k) {
        EXPECT_FALSE(v.closingLineVisible) << k;
        closing.tick();
        EXPECT_EQ(v.valuesShown, k);
        EXPECT_TRUE(v.back.visible && v.back.enabled);
        // The timer stops on the tick that shows the last value, and only then does the closing
        // line appear.
        EXPECT_EQ(closing.timer().running, k < kSummaryValues) << k;
    }
    EXPECT_TRUE(v.closingLineVisible);
    EXPECT_EQ(closing.timer().running, false);
    // A late tick changes nothing.
    closing.tick();
    EXPECT_EQ(v.valuesShown, kSummaryValues);
    // The reveal ticks use no random draws.
    EXPECT_EQ(random.used(), 5LL * kBoxesPerTick * kFireworkTicks);

    // Back leaves for the menu without a confirmation dialog.
    closing.pressBack();
    EXPECT_EQ(world.navigator.shown, std::vector<Screen>{Screen::Menu});
    EXPECT_TRUE(world.dialogs.shown.empty());
}

TEST_F(ClosingTest, BackLeavesForTheMenuDuringTheFireworkAndLateTicksAreIgnored) {
    writeResults({Exam("20240412")});
    ClosingModel& closing = open();
    for (int t = 0; t < 5; ++t) closing.tick();
    // Back stops the timer at once, so the later ticks leave the firework at tick 5 and the
    // summary never appears.
    closing.pressBack();
    EXPECT_FALSE(closing.timer().running);
    for (int t = 0; t < kFireworkTicks; ++t) closing.tick();
    // A second press after leaving adds no second navigation.
    closing.pressBack();
    EXPECT_EQ(world.navigator.shown, std::vector<Screen>{Screen::Menu});
    EXPECT_EQ(closing.view().fireworkTick, 5);
    EXPECT_FALSE(closing.view().headingsVisible);
}

TEST_F(ClosingTest, APlayerWhoNeverPractisedHasAnEmptyPracticeAverage) {
    // The file holds exams only: 10 + 9 of 20 give 95 points.
    state.Players[1] = Counts(86, 86, 0, 0);
    writeResults({Exam("20240412", 10, 3000), Exam("20240516", 9, 725)});
    const ClosingView& v = openAfterFirework().view();
    EXPECT_EQ(Value(v.values, SummaryValue::ExamAverage), " 95点");
    EXPECT_EQ(Value(v.values, SummaryValue::PracticeSets), "0");
    EXPECT_EQ(Value(v.values, SummaryValue::PracticePasses), "0");
    EXPECT_EQ(Value(v.values, SummaryValue::PracticeAverage), "");
}

TEST_F(ClosingTest, AFileWithoutExamSetsHasAnEmptyExamAverage) {
    // 10 + 5 of 20 practice questions give 75 points, and ExamSets still shows the fixture's 90.
    writeResults({Practice("20240412", 10, 30), Practice("20240413", 5, 30)});
    ClosingModel& closing = openAfterFirework();
    EXPECT_EQ(Value(closing.view().values, SummaryValue::ExamSets), "90");
    EXPECT_EQ(Value(closing.view().values, SummaryValue::ExamAverage), "");
    EXPECT_EQ(Value(closing.view().values, SummaryValue::PracticeAverage), " 75点");
    EXPECT_TRUE(world.dialogs.shown.empty());
}

TEST_F(ClosingTest, AnEmptyResultFileShowsNoDatesAndNoAverages) {
    // A zero-length file is read without error, unlike a missing one, and the reveal still starts.
    writeResults({});
    ClosingModel& closing = openAfterFirework();
    const SummaryValues expected = {"", "", "0時間0分0秒", "90", "86", "", "2", "1", ""};
    EXPECT_EQ(closing.view().values, expected);
    EXPECT_EQ(closing.timer(), (TimerState{true, kRevealInterval}));
    EXPECT_TRUE(world.navigator.shown.empty());
}

TEST_F(ClosingTest, ARecordCutShortAtTheEndIsNotRead) {
    // The fourth record is cut after 20 of its 32 bytes: its later date and
    // its time must not count.
    const std::string cut = EncodeResultRecord(Practice("20240601", 0, 3600)).substr(0, 20);
    writeResults({Exam("20240412", 10, 60), Exam("20240420", 8, 60), Practice("20240430", 6, 60)}, cut);
    const ClosingView& v = openAfterFirework().view();
    // Only the three whole records count. 12 to 30 April is 19 days inclusive, and 3 × 60 s is 3
    // minutes. Exams give 10 + 8 of 20 = 90 and the practice 6 of 10 = 60.
    const SummaryValues expected = {"24/04/12", " 19日", "0時間3分0秒", "90", "86", " 90点", "2", "1", " 60点"};
    EXPECT_EQ(v.values, expected);
    EXPECT_TRUE(world.dialogs.shown.empty());
}

TEST_F(ClosingTest, AGarbledFileShowsWhatItsWholeRecordsSay) {
    // Two records of 0xFF bytes (mode -1, no date) around one good record.
    const std::string garbage(kResultRecordLength, '\xff');
    // The garbage records are first and last in the file, so both date cells are empty. Only the
    // good record's 90 s and 9 of 10 reach the time and the practice average.
    world.folder.write("Kiroku50.dat", garbage + EncodeResultRecord(Practice("20240412", 9, 90)) + garbage);
    ClosingModel& closing = openAfterFirework();
    const SummaryValues expected = {"", "", "0時間1分30秒", "90", "86", "", "2", "1", " 90点"};
    EXPECT_EQ(closing.view().values, expected);
    EXPECT_TRUE(world.dialogs.shown.empty());
    // Garbled records raise no dialog, and the reveal timer starts as usual.
    EXPECT_EQ(closing.timer(), (TimerState{true, kRevealInterval}));
}

TEST_F(ClosingTest, AFileErrorShowsTheNumberedMessageAndEndsTheProgram) {
    struct Case {
        int error;   // errno of the failing call; 0 for a file that is not there
        FileOp op;
        const char* message;
    };
    const Case cases[] = {
        {0, FileOp::Open, "エラー 53: ファイルが見つかりません.\n処理を中止します。"},
        {ENOENT, FileOp::Open, "エラー 53: ファイルが見つかりません.\n処理を中止します。"},
        {ENOMEDIUM, FileOp::Open, "エラー 71: ディスクが準備されていません.\n処理を中止します。"},
        {EIO, FileOp::Read, "エラー 57 が発生しました.\n処理を中止します。"},
    };
    for (const Case& c : cases) {
        // Each case gets its own world, so files, dialogs and navigation cannot carry over. The
        // fixture's random is shared, but these checks never look at boxes.
        FakeWorld fresh;
        fresh.state.PlayerName = state.PlayerName;
        // With error 0 no file is written, so the open fails on a missing file without injection.
        // Otherwise a valid file exists and the injector fails the chosen operation.
        if (c.error != 0) {
            fresh.folder.write("Kiroku50.dat", EncodeResultRecord(Exam("20240412")));
            const std::string path = ResultFilePath(fresh.state, 1);
            // Returns the case's errno only for that operation on the result file's path, and 0
            // for every other call.
            SetFaultInjector([c, path](FileOp op, const std::string& at) { return op == c.op && at == path ? c.error : 0; });
        }
        ClosingModel closing(fresh.state, fresh.services, random);
        // The timer as the view would set it when each box opens.
        std::vector<std::pair<std::size_t, bool>> applied;
        // Each change notification records how many dialogs have been shown and whether the timer
        // runs, as a view applying the timer on each change would see them.
        closing.onChanged = [&] { applied.emplace_back(fresh.dialogs.shown.size(), closing.timer().running); };
        closing.open();
        for (int t = 0; t < kFireworkTicks; ++t) closing.tick();
        // Cleared before the assertions, so a failing ASSERT that returns early leaves no injector
        // for the next case.
        SetFaultInjector(nullptr);

        // Exactly one dialog appears for the failure, even though every firework tick is still
        // run.
        ASSERT_EQ(fresh.dialogs.shown.size(), 1u) << c.error;
        EXPECT_EQ(testing::ErrorLines(fresh.dialogs.shown[0]), c.message) << c.error;
        // After the message the program goes to the abort screen, not the menu.
        EXPECT_EQ(fresh.navigator.shown, std::vector<Screen>{Screen::Abort}) << c.error;
        EXPECT_TRUE(closing.hasLeft());
        EXPECT_FALSE(closing.timer().running);
        EXPECT_FALSE(closing.view().headingsVisible);
        // The timer was stopped before the box opened.
        std::pair<std::size_t, bool> beforeBox{0, true};
        for (const auto& a : applied)
            if (a.first == 0) beforeBox = a;
        EXPECT_FALSE(beforeBox.second) << c.error;
        // Nothing runs afterwards.
        closing.tick();
        closing.pressBack();
        EXPECT_EQ(fresh.navigator.shown.size(), 1u);
    }
}

}  // namespace
}  // namespace tolvan
