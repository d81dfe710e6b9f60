#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "records/progress_chart.h"
#include "records_fixture.h"

namespace tolvan {
namespace {

using testing::PracticeResult;
using testing::RecordsTest;
using testing::Result;

class ProgressChartTest : public RecordsTest {
public:
    ProgressChartModel chart{world.state, world.services, 3};
    const ProgressChartView& v() const { return chart.view(); }

    void openWith(const std::vector<ResultRecord>& results) {
        const int slot = addPlayer("たろう      ");
        writeResults(slot, results);
        world.state.CurrentPlayer = static_cast<std::int16_t>(slot);
        chart.open();
    }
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
    for (int k = 1; k <= 45; ++k) results.push_back(PracticeResult(12, k % 11));
    openWith(results);
    EXPECT_EQ(numbers(), Range(26, 45));
    EXPECT_EQ(v().range, "26回目から45回目まで（ぜんぶで45回）");
    EXPECT_TRUE(v().older.enabled);
    EXPECT_FALSE(v().newer.enabled);

    chart.pressOlder();
    EXPECT_EQ(numbers(), Range(6, 25));
    chart.pressOlder();
    EXPECT_EQ(numbers(), Range(1, 20));   // never before the first set
    EXPECT_FALSE(v().older.enabled);
    EXPECT_TRUE(v().newer.enabled);
    chart.pressOlder();
    EXPECT_EQ(chart.firstShown(), 0);

    chart.pressNewer();
    EXPECT_EQ(numbers(), Range(21, 40));
    chart.pressNewer();
    EXPECT_EQ(numbers(), Range(26, 45));  // never past the newest
    EXPECT_FALSE(v().newer.enabled);
}

TEST_F(ProgressChartTest, BarsStandOnThePlotAtTheHeightOfTheirScore) {
    ResultRecord noQuestions = PracticeResult(12, 3);
    noQuestions.Questions = 0;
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
    EXPECT_EQ(v().passLineY, v().bars[0].top);
    EXPECT_EQ(v().passLabel, "合格点 70");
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
    ASSERT_EQ(v().bars.size(), 5u);
    EXPECT_TRUE(v().bars[0].exam);
    EXPECT_FALSE(v().bars[0].passed);
    EXPECT_FALSE(v().bars[1].exam);
    EXPECT_TRUE(v().bars[1].passed);
    EXPECT_EQ(v().bars[0].family, StageFamily::Fraction);
    EXPECT_EQ(v().bars[1].family, StageFamily::IntegerDivision);
    EXPECT_EQ(v().bars[4].family, std::nullopt);
    // The day shows under the first set of each day.
    EXPECT_EQ(v().bars[0].dayText, "5/12");
    EXPECT_EQ(v().bars[1].dayText, "");
    EXPECT_EQ(v().bars[2].dayText, "5/13");
    EXPECT_EQ(v().bars[3].dayText, "");
    EXPECT_EQ(v().bars[4].dayText, "");
    // The legend names the families shown, in the order of the curriculum.
    std::vector<std::string> legend;
    for (const ChartLegendEntry& entry : v().legend) legend.push_back(entry.name);
    EXPECT_EQ(legend, (std::vector<std::string>{"整数の足し算・引き算", "整数のわり算", "分数", "その他"}));
    EXPECT_EQ(v().summary.substr(0, v().summary.find("、")), "1回目 試験 40点 不合格");
}

TEST_F(ProgressChartTest, BackGoesToThePageTheChartWasOpenedFrom) {
    openWith({PracticeResult(12, 8)});
    chart.pressBack();
    ASSERT_EQ(world.navigator.requests.size(), 1u);
    EXPECT_EQ(world.navigator.requests[0].screen, Screen::RecordList);
    EXPECT_EQ(world.navigator.requests[0].recordPage, 3);

    testing::FakeWorld fresh;
    ProgressChartModel closed{fresh.state, fresh.services, 1};
    closed.open();
    closed.closeWindow();
    EXPECT_EQ(fresh.navigator.requests.at(0).screen, Screen::RecordList);
    EXPECT_EQ(fresh.navigator.requests.at(0).recordPage, 1);
}

TEST_F(ProgressChartTest, AFileErrorShowsItsNumberedMessageAndEndsTheProgram) {
    SetFaultInjector([](FileOp op, const std::string&) { return op == FileOp::Read ? ENOSPC : 0; });
    openWith({PracticeResult(12, 8)});
    EXPECT_EQ(world.dialogs.shown,
              (std::vector<std::string>{"エラー 61: ディスクの空き容量が不足です.\n処理を中止します。"}));
    EXPECT_EQ(world.navigator.shown, (std::vector<Screen>{Screen::Abort}));
    chart.pressBack();
    EXPECT_EQ(world.navigator.shown.size(), 1u);
}

}  // namespace
}  // namespace tolvan
