/*
 * Tests the progress chart model, which reads a player's results and lays them out as bars, day
 * labels, a legend, score lines and a pass line. Each test adds a player to a RecordsTest world,
 * writes that player's results, makes the player current and calls open(), then inspects the view.
 * pressOlder and pressNewer move the shown window by twenty sets. pressBack and closeWindow ask
 * the navigator for the record list. A file error shows a numbered dialog and aborts the program.
 * ChartDaysTest checks that day labels stay inside the chart and never overlap, at several
 * character widths.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "records/progress_chart.h"
#include "records_fixture.h"
#include "support/error_lines.h"

namespace tolvan {
namespace {

using testing::PracticeResult;
using testing::RecordsTest;
using testing::Result;

class ProgressChartTest : public RecordsTest {
public:
    // The 3 is the value that comes back in the RecordListRequest issued by pressBack, as the back
    // test checks.
    ProgressChartModel chart{world.state, world.services, 3};
    const ProgressChartView& v() const { return chart.view(); }

    void openWith(const std::vector<ResultRecord>& results) {
        // The name is padded with spaces, but the chart title shows it without them.
        const int slot = addPlayer("たろう      ");
        writeResults(slot, results);
        world.state.CurrentPlayer = static_cast<std::int16_t>(slot);
        chart.open();
    }
    // These are 1-based set numbers, oldest first, for the bars now shown.
    std::vector<int> numbers() const {
        std::vector<int> shown;
        for (const ChartBar& bar : v().bars) shown.push_back(bar.number);
        return shown;
    }
};

std::vector<int> Range(int first, int last) {
    std::vector<int> numbers;
    for (int k = first; k <= last; ++k) numbers.push_back(k);
    return numbers;
}

TEST_F(ProgressChartTest, WithoutResultsTheChartSaysSoAndOffersNoOtherSets) {
    openWith({});
    EXPECT_TRUE(v().bars.empty());
    EXPECT_TRUE(v().legend.empty());
    EXPECT_EQ(v().empty, "まだ成績がないよ。問題をといてみよう！");
    EXPECT_EQ(v().name, "たろう の 成績グラフ");
    EXPECT_FALSE(v().older.enabled);
    EXPECT_FALSE(v().newer.enabled);
}

TEST_F(ProgressChartTest, ShowsTheNewestTwentySetsAndMovesByTwenty) {
    std::vector<ResultRecord> results;
    // k % 11 cycles the right answers through 0 to 10. Only the count of 45 matters here.
    for (int k = 1; k <= 45; ++k) results.push_back(PracticeResult(12, k % 11));
    openWith(results);
    // With 45 sets, the newest twenty are sets 26 to 45.
    EXPECT_EQ(numbers(), Range(26, 45));
    EXPECT_EQ(v().range, "26回目から45回目まで（ぜんぶで45回）");
    EXPECT_TRUE(v().older.enabled);
    EXPECT_FALSE(v().newer.enabled);

    chart.pressOlder();
    EXPECT_EQ(numbers(), Range(6, 25));
    // A step of twenty from sets 6 to 25 would reach back before set 1, so the window stops at
    // sets 1 to 20.
    chart.pressOlder();
    EXPECT_EQ(numbers(), Range(1, 20));   // never before the first set
    EXPECT_FALSE(v().older.enabled);
    EXPECT_TRUE(v().newer.enabled);
    chart.pressOlder();
    // firstShown is a 0-based index into the results, and it stays 0 when pressOlder is pressed at
    // the start.
    EXPECT_EQ(chart.firstShown(), 0);

    // From sets 1 to 20, a step forward gives 21 to 40. The next step stops at the newest set, 45.
    chart.pressNewer();
    EXPECT_EQ(numbers(), Range(21, 40));
    chart.pressNewer();
    EXPECT_EQ(numbers(), Range(26, 45));  // never past the newest
    EXPECT_FALSE(v().newer.enabled);
}

TEST_F(ProgressChartTest, BarsStandOnThePlotAtTheHeightOfTheirScore) {
    // A record holding no questions gets a zero-height bar with no score text, unlike a real score
    // of 0, which shows "0".
    ResultRecord noQuestions = PracticeResult(12, 3);
    noQuestions.Questions = 0;
    // The exam record has all 10 right, so it scores 100.
    openWith({PracticeResult(12, 7), Result(1, 1, 1, 10, 60, true), PracticeResult(12, 0), noQuestions});
    ASSERT_EQ(v().bars.size(), 4u);
    const int bottom = kPlotTop + kPlotHeight;
    struct Expected {
        int score;
        std::string text;
    };
    const Expected expected[] = {{70, "70"}, {100, "100"}, {0, "0"}, {0, ""}};
    for (std::size_t k = 0; k < 4; ++k) {
        const ChartBar& bar = v().bars[k];
        EXPECT_EQ(bar.score, expected[k].score) << k;
        EXPECT_EQ(bar.scoreText, expected[k].text) << k;
        // Every bar stands on the bottom of the plot, so its top plus its height is the same for
        // all bars.
        EXPECT_EQ(bar.top + bar.height, bottom) << k;
        EXPECT_EQ(bar.height, expected[k].score * kPlotHeight / 100) << k;
        // Side by side, each in the middle of its own slot.
        EXPECT_EQ(bar.left, kPlotLeft + static_cast<int>(k) * kChartSlot + (kChartSlot - kChartBarWidth) / 2) << k;
        EXPECT_EQ(bar.width, kChartBarWidth);
    }
    EXPECT_EQ(v().bars[0].top, 1680);   // 70 points: 30 % of 4000 twips below the top at 480
    EXPECT_LE(v().bars.back().left + kChartBarWidth, kPlotLeft + kPlotWidth);
}

TEST_F(ProgressChartTest, ThePassMarkIsALineAcrossThePlot) {
    world.state.LimitScore = 70;
    openWith({PracticeResult(12, 7)});
    // The pass mark is 70, so the pass line is at the same height as the top of the 70-point bar.
    EXPECT_EQ(v().passLineY, v().bars[0].top);
    EXPECT_EQ(v().passLabel, "合格点 70");
    // There are six score lines, from 0 at the bottom of the plot to 100 at its top.
    ASSERT_EQ(v().scoreLines.size(), 6u);
    EXPECT_EQ(v().scoreLines.front().score, 0);
    EXPECT_EQ(v().scoreLines.front().y, kPlotTop + kPlotHeight);
    EXPECT_EQ(v().scoreLines.back().score, 100);
    EXPECT_EQ(v().scoreLines.back().y, kPlotTop);
}

TEST_F(ProgressChartTest, ExamAndPracticeFamiliesAndDaysAreToldApart) {
    openWith({
        Result(1, 60, 0, 4, 300, false, "20240512 090000 "),   // fractions, exam
        PracticeResult(12, 8),                                   // integer division, 12 May
        Result(2, 2, 0, 9, 100, true, "20240513 100000 "),     // integer addition
        Result(2, 61, 0, 9, 100, true, "20240513 110000 "),    // fractions again
        Result(2, 0, 0, 9, 100, true, "garbled"),              // no such stage
    });
    // The last record names stage 0 and has a garbled stamp, so it gets no family and no day
    // label.
    ASSERT_EQ(v().bars.size(), 5u);
    EXPECT_TRUE(v().bars[0].exam);
    EXPECT_FALSE(v().bars[0].passed);
    EXPECT_FALSE(v().bars[1].exam);
    EXPECT_TRUE(v().bars[1].passed);
    EXPECT_EQ(v().bars[0].family, StageFamily::Fraction);
    EXPECT_EQ(v().bars[1].family, StageFamily::IntegerDivision);
    EXPECT_EQ(v().bars[4].family, std::nullopt);
    // The day shows under the first set of each day.
    ASSERT_EQ(v().days.size(), 2u);
    EXPECT_EQ(v().days[0].bar, 0);
    EXPECT_EQ(v().days[0].text, "5/12");
    EXPECT_EQ(v().days[1].bar, 2);
    EXPECT_EQ(v().days[1].text, "5/13");
    // The legend names the families shown, in the order of the curriculum.
    std::vector<std::string> legend;
    for (const ChartLegendEntry& entry : v().legend) legend.push_back(entry.name);
    // The four entries match the four kinds of bar shown: addition, division, fraction, and the
    // stage-less bar.
    EXPECT_EQ(legend, (std::vector<std::string>{"整数の足し算・引き算", "整数のわり算", "分数", "その他"}));
    // Set 1 is the exam with 4 right, 40 points, not passed, and it opens the summary.
    EXPECT_EQ(v().summary.substr(0, v().summary.find("、")), "1回目 試験 40点 不合格");
}

// ---- the days under the bars ------------------------------------------------

std::string Stamp(int year, int month, int day) {
    char text[32];
    // This matches the stamp form used above: an 8-digit date, a time, and a trailing space.
    std::snprintf(text, sizeof text, "%04d%02d%02d 090000 ", year, month, day);
    return text;
}

// `count` days in a row from a date, `perDay` sets each.
std::vector<std::string> Days(int year, int month, int day, int count, int perDay = 1) {
    std::vector<std::string> stamps;
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    // Noon keeps the date itself when mktime adjusts for daylight saving. mktime also carries an
    // overflowing tm_mday into the next month or year, so 30 December plus 2 becomes 1 January.
    date.tm_hour = 12;
    for (int k = 0; k < count; ++k) {
        std::tm d = date;
        d.tm_mday += k;
        std::mktime(&d);
        for (int n = 0; n < perDay; ++n) stamps.push_back(Stamp(d.tm_year + 1900, d.tm_mon + 1, d.tm_mday));
    }
    return stamps;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One day-label scenario. The days are checked against the newest twenty, or the twenty before
// them when older is set.
struct DaysCase {
    const char* what;
    std::vector<std::string> stamps;           // one a set, oldest first
    std::vector<std::string> days;             // the days written under the newest twenty
    bool older = false;                        // look at the twenty before them
};

class ChartDaysTest : public ProgressChartTest, public ::testing::WithParamInterface<DaysCase> {};

// Labels of the form "month/day", with no year.
std::vector<std::string> MonthDays(int month, int first, int last) {
    std::vector<std::string> days;
    for (int d = first; d <= last; ++d) days.push_back(std::to_string(month) + "/" + std::to_string(d));
    return days;
}

TEST_P(ChartDaysTest, EveryNewDayIsWrittenUnderItsFirstSetAndNoTwoDaysOverlap) {
    const DaysCase& c = GetParam();
    std::vector<ResultRecord> results;
    // Every set has the same stage and score, so only the stamps differ between cases.
    for (const std::string& stamp : c.stamps) results.push_back(Result(2, 12, 0, 8, 300, true, stamp));
    // At the width the chart's font has at 96 dpi, and at a much wider one.
    for (int charWidth : {kChartDayCharWidth, 90, 140}) {
        SCOPED_TRACE(charWidth);
        // A separate world for each width, so each model reads only its own player's file.
        RecordsWorld fresh;
        const int slot = fresh.addPlayer("たろう      ");
        fresh.writeResults(slot, results);
        fresh.world.state.CurrentPlayer = static_cast<std::int16_t>(slot);
        ProgressChartModel model{fresh.world.state, fresh.world.services, 1, charWidth};
        model.open();
        if (c.older) model.pressOlder();
        const ProgressChartView& view = model.view();
        const std::vector<ChartDayLabel>& days = view.days;

        std::vector<std::string> texts;
        for (const ChartDayLabel& day : days) texts.push_back(day.text);
        if (charWidth <= kChartDayCharWidth) {
            EXPECT_EQ(texts, c.days) << c.what;
        }

        for (std::size_t a = 0; a < days.size(); ++a) {
            const ChartDayLabel& day = days[a];
            // Under a set that starts a day, as wide as its text, inside the chart.
            ASSERT_GE(day.bar, 0);
            ASSERT_LT(day.bar, static_cast<int>(view.bars.size()));
            // day.bar counts from the first bar shown, and adding firstShown gives the index into
            // results.
            const auto first = static_cast<std::size_t>(model.firstShown() + day.bar);
            // A label may sit only on the first bar shown, or on a bar whose day differs from that
            // of the result just before it.
            EXPECT_TRUE(day.bar == 0 || StampDay(results[first]) != StampDay(results[first - 1])) << day.text;
            const std::optional<StampParts> stamp = ParseStamp(results[first].Stamp);
            ASSERT_TRUE(stamp);
            const std::string monthDay = std::to_string(stamp->month) + "/" + std::to_string(stamp->day);
            EXPECT_TRUE(day.text == monthDay || day.text == std::to_string(stamp->year) + "/" + monthDay) << day.text;
            // text.size() counts bytes, so this sets a lower bound on width from the text length.
            EXPECT_GE(day.width, static_cast<int>(day.text.size()) * charWidth);
            EXPECT_GE(day.left, kPlotLeft - 60);
            EXPECT_LE(day.left + day.width, kChartWidth);
            EXPECT_GE(day.top, kChartNumberTop + kChartTextHeight);
            EXPECT_LE(day.top + day.height, kChartHeight);
            if (a > 0) {
                EXPECT_GT(day.bar, days[a - 1].bar);
            }
            // No two boxes share a point.
            for (std::size_t b = a + 1; b < days.size(); ++b) {
                const ChartDayLabel& other = days[b];
                // Two boxes that only touch at an edge still count as apart.
                const bool apartAcross = day.left + day.width <= other.left || other.left + other.width <= day.left;
                const bool apartDown = day.top + day.height <= other.top || other.top + other.height <= day.top;
                EXPECT_TRUE(apartAcross || apartDown) << c.what << ": " << day.text << " and " << other.text;
            }
        }
    }
}

// In the older case, 45 days from 1 March put the newest twenty on 3/26 to 4/14, so the twenty
// before are 3/6 to 3/25. The garbled stamp breaks the run of days, so the third set gets 5/12
// again.
INSTANTIATE_TEST_SUITE_P(
    Days, ChartDaysTest,
    ::testing::Values(
        DaysCase{"20 sets on 20 days", Days(2026, 1, 10, 20), MonthDays(1, 10, 29)},
        DaysCase{"20 sets on 3 days", Join(Days(2026, 5, 12, 2, 7), Days(2026, 5, 14, 1, 6)), {"5/12", "5/13", "5/14"}},
        DaysCase{"1 set", {Stamp(2026, 5, 12)}, {"5/12"}},
        DaysCase{"many sets on one day", Days(2026, 5, 12, 1, 33), {"5/12"}},
        DaysCase{"the month changes", Days(2026, 1, 28, 6), {"1/28", "1/29", "1/30", "1/31", "2/1", "2/2"}},
        DaysCase{"the year changes, with room for it",
                 Days(2026, 12, 30, 4, 2),
                 {"12/30", "12/31", "2027/1/1", "1/2"}},
        DaysCase{"the year changes on 20 days: no room for it", Days(2026, 12, 22, 20),
                 Join(MonthDays(12, 22, 31), MonthDays(1, 1, 10))},
        DaysCase{"the twenty before the newest", Days(2026, 3, 1, 45), MonthDays(3, 6, 25), true},
        DaysCase{"a garbled stamp between two days",
                 {Stamp(2026, 5, 12), "garbled", Stamp(2026, 5, 12), Stamp(2026, 5, 13)},
                 {"5/12", "5/12", "5/13"}}));

TEST_F(ProgressChartTest, BackGoesToThePageTheChartWasOpenedFrom) {
    openWith({PracticeResult(12, 8)});
    // pressBack issues exactly one request, the record list, carrying the 3 the chart was built
    // with.
    chart.pressBack();
    ASSERT_EQ(world.navigator.requests.size(), 1u);
    EXPECT_EQ(world.navigator.requests[0], ScreenRequest{RecordListRequest{3}});

    // A world with no player added shows that closeWindow also asks for the record list, carrying
    // this chart's 1.
    testing::FakeWorld fresh;
    ProgressChartModel closed{fresh.state, fresh.services, 1};
    closed.open();
    closed.closeWindow();
    EXPECT_EQ(fresh.navigator.requests.at(0), ScreenRequest{RecordListRequest{1}});
}

TEST_F(ProgressChartTest, AFileErrorShowsItsNumberedMessageAndEndsTheProgram) {
    // Every read fails with ENOSPC, and the dialog shows it as error 61.
    SetFaultInjector([](FileOp op, const std::string&) { return op == FileOp::Read ? ENOSPC : 0; });
    openWith({PracticeResult(12, 8)});
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_EQ(testing::ErrorLines(world.dialogs.shown[0]), "エラー 61: ディスクの空き容量が不足です.\n処理を中止します。");
    EXPECT_NE(world.dialogs.shown[0].find("Kiroku50.dat"), std::string::npos);
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::Abort}));
    // After the abort, pressBack shows no further screen.
    chart.pressBack();
    EXPECT_EQ(world.navigator.shown.size(), 1u);
}

}  // namespace
}  // namespace tolvan
