// An adult looks at the records: the overview lists the players, a click on
// a player's row opens that player's results, the pupil pages through them,
// opens the progress chart and comes back to the same page, then goes back
// to the overview, the map and the menu. Every button and every grid cell
// reaches a screen reader. The spreadsheet export writes its file where the
// save dialog says, and a result file that cannot be read ends the program.
//
// With TOLVAN_SCREENSHOT_DIR set, the three screens are saved as PNGs there.

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "app/program.h"
#include "core/files/data_files.h"
#include "core/files/file_layer.h"
#include "core/files/file_records.h"
#include "support/error_lines.h"
#include "support/fake_services.h"
#include "support/qt_test_support.h"
#include "support/result_records.h"
#include "support/screen_program.h"
#include "views/records/progress_chart_screen.h"
#include "views/records/record_list_screen.h"
#include "views/records/records_overview_screen.h"
#include "views/tour/world_map_screen.h"

using namespace tolvan;
using namespace tolvan::testing;

namespace {

// Twenty-three sets of "たろう" over four days: exams along the tour and
// practice of other stages between them.
std::string TwentyThreeSets() {
    // Concatenates the encoded records into one result-file image; the same string is built again
    // at the end of the adult test to prove the file was left unchanged.
    std::string bytes;
    int position = 0;
    for (int k = 1; k <= 23; ++k) {
        // The day part is 10 + k / 6, so k = 1..5 fall on the first day and k = 18..23 on the
        // fourth, and the hour digit follows k % 10.
        const std::string stamp = "202405" + std::to_string(10 + k / 6) + " 1" + std::to_string(k % 10) + "0000 ";
        ResultRecord r;
        // Every third set is a practice set (mode 2, shown as 練習) of stage 59 + k with k % 11
        // right answers, passed from 8 upward; for example, k = 9 gives stage 68 with 9 right and
        // a pass.
        if (k % 3 == 0) {
            r = Result(2, 59 + k, 0, k % 11, 100 + 20 * k, k % 11 >= 8, stamp.c_str());
        } else {
            // Exams fail when k % 4 == 1 (k = 1, 5, 13, 17). A failed exam retries position + 1
            // with city 0, and a passed one first advances the position, so the 12 passes leave it
            // at 12.
            const bool passed = k % 4 != 1;
            if (passed) ++position;
            // For k = 1 this is stage 1 with city 0, which leaves the list's 場所 cell empty; for k
            // = 2 it is a pass at position 1, shown as ソウル.
            r = Result(1, position + (passed ? 0 : 1), passed ? position : 0, passed ? 8 + k % 3 : 6, 300 + k,
                       passed, stamp.c_str());
        }
        bytes += EncodeResultRecord(r);
    }
    return bytes;
}

// Positions start at 1, so cities[k] goes to Cities[k + 1]; the city names get two trailing
// spaces, which the overview's "バンコク(タイ)" does not show.
void GiveTour(ProgramState& state) {
    const char* const cities[][2] = {{"ソウル", "韓国"}, {"ペキン", "中国"}, {"ハノイ", "ベトナム"},
                                     {"バンコク", "タイ"}, {"デリー", "インド"}};
    for (std::size_t k = 0; k < 5; ++k) {
        state.Cities[k + 1].CityName = std::string(cities[k][0]) + "  ";
        state.Cities[k + 1].CountryName = cities[k][1];
    }
}

// Both the overview and the record list use a grid named msgSeiseki.
QTableWidget* Grid(QWidget* screen) { return Child<QTableWidget>(screen, "msgSeiseki"); }
// Expects an item to exist at that cell.
QString Cell(QWidget* screen, int row, int column) { return Grid(screen)->item(row, column)->text(); }

// visualItemRect is in viewport coordinates, so the click goes to the viewport at the centre of
// the row's column-3 cell.
void ClickRow(QWidget* screen, int row) {
    QTableWidget* grid = Grid(screen);
    const QRect cell = grid->visualItemRect(grid->item(row, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Every button the pupil sees, found by its caption through the
// accessibility tree, and the texts given.
void CheckReachable(QWidget* screen, const QStringList& texts) {
    const QStringList names = AccessibleNames(screen);
    for (QPushButton* button : screen->findChildren<QPushButton*>()) {
        // Buttons hidden from the screen are skipped; every visible one must have a caption that
        // reaches the tree, and a failure is reported under the button's object name.
        if (!button->isVisibleTo(screen)) continue;
        QVERIFY2(!button->text().isEmpty(), qPrintable(button->objectName()));
        QVERIFY2(names.contains(button->text()), qPrintable(button->text()));
    }
    for (const QString& text : texts) QVERIFY2(names.contains(text), qPrintable(text));
}

// Rows of the record list that show a result.
int ShownRows(QWidget* list) {
    // Row 0 is the header, so data rows 1 to 10 are counted, and a row counts when its number cell
    // is not empty.
    int rows = 0;
    for (int r = 1; r <= 10; ++r) rows += Cell(list, r, 0).isEmpty() ? 0 : 1;
    return rows;
}

}  // namespace

class RecordsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallScreenFont(); }
    // Runs after every slot, so the EIO injector of the last slot does not reach any test that
    // runs after it.
    void cleanup() { SetFaultInjector(nullptr); }
    void adultLooksThroughThePlayersResultsAndTheirChart();
    void exportWritesTheSpreadsheetFileWhereTheDialogSays();
    void anUnreadableResultFileEndsTheProgram();
    void theChartsDaysColoursAndLegendCanBeRead();
};

// Twenty sets on twenty days (a stage of every family and one outside
// them), then twenty sets on three days: the days fit their boxes in the
// chart's font, the family names their legend lines, and multiplication
// and division are far apart in colour.
void RecordsTest::theChartsDaysColoursAndLegendCanBeRead() {
    // Scanning stages in order keeps the first stage met for each family; 0 is then added as a
    // stage outside every family, making 11 stages and 11 legend lines.
    std::vector<int> stages;   // the first stage of each family, and 0
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const StageFacts* facts = FindStage(stage);
        const bool seen = std::any_of(stages.begin(), stages.end(),
                                      [&](int s) { return FindStage(s)->family == facts->family; });
        if (!seen) stages.push_back(stage);
    }
    QCOMPARE(stages.size(), std::size_t{10});
    stages.push_back(0);

    const struct {
        const char* shot;
        int days;
    } charts[] = {{"records_chart_20_days.png", 20}, {"records_chart_3_days.png", 3}};
    for (const auto& c : charts) {
        // A fresh program is used for each chart; as player 1, it reads its sets from
        // Kiroku50.dat.
        PupilAtScreens p;
        p.state.CurrentPlayer = 1;
        std::string bytes;
        for (int k = 0; k < 20; ++k) {
            // For the 3-day chart, k * 3 / 20 puts k = 0..6 on day 0, 7..13 on day 1 and 14..19 on
            // day 2.
            const int day = c.days == 20 ? k : k * 3 / 20;
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "202612%02d 1%d0000 ", 12 + day, k % 10);
            // The stages cycle through all 11, so each family and the outside stage appear at
            // least once.
            const int stage = stages[static_cast<std::size_t>(k) % stages.size()];
            // Modes alternate, and the right answers run from 4 to 10 (4 + k % 7), with a pass
            // from 4 + 4 upward.
            bytes += EncodeResultRecord(Result(k % 2 == 0 ? 1 : 2, stage, 0, 4 + k % 7, 300, k % 7 >= 4, stamp));
        }
        p.records.write("Kiroku50.dat", bytes);
        p.navigator.open(ProgressChartRequest{});
        auto* chart = qobject_cast<ProgressChartScreen*>(p.navigator.current());
        QVERIFY(chart);
        QVERIFY(QTest::qWaitForWindowExposed(chart));
        // The bars are polled with QTRY, since they may appear after the screen is exposed.
        QTRY_COMPARE(chart->model().view().bars.size(), std::size_t{20});
        const ProgressChartView& v = chart->model().view();
        QCOMPARE(v.days.size(), std::size_t(c.days));

        const QFontMetrics metrics(chart->scale().screenFont(kChartFontSize));
        for (const ChartDayLabel& day : v.days) {
            const QString text = QString::fromStdString(day.text);
            // The box width is taken as the difference of the two converted edges, so rounding
            // matches where the box is drawn; each day label's text must fit inside that width.
            QVERIFY2(metrics.horizontalAdvance(text) <= chart->px(day.left + day.width) - chart->px(day.left),
                     qPrintable(text));
        }
        if (c.days == 20) {
            QCOMPARE(v.legend.size(), std::size_t{11});
            for (std::size_t k = 0; k < v.legend.size(); ++k) {
                auto* line = Child<QLabel>(chart, QStringLiteral("lblLegend%1").arg(k).toLatin1().constData());
                QVERIFY(line->isVisible());
                // Whole on one line, or broken after its "・" into two that
                // each fit: no character is left alone on a line of its own.
                const QFontMetrics metrics(line->font());
                const QStringList lines = line->text().split(QLatin1Char('\n'));
                // Joining the lines gives back the family name, so a break only inserts a newline.
                QCOMPARE(lines.join(QString()), QString::fromStdString(v.legend[k].name));
                QVERIFY(lines.size() <= 2);
                if (lines.size() == 2) QVERIFY2(lines[0].endsWith(QStringLiteral("・")), qPrintable(line->text()));
                for (const QString& text : lines)
                    QVERIFY2(metrics.horizontalAdvance(text) <= line->contentsRect().width(), qPrintable(text));
                // The label must be tall enough to show all of its lines.
                QVERIFY(line->height() >= static_cast<int>(lines.size()) * metrics.height());
                // Entries do not run into each other or off the chart's height.
                if (k > 0) {
                    auto* above = Child<QLabel>(chart, QStringLiteral("lblLegend%1").arg(k - 1).toLatin1().constData());
                    QVERIFY(line->geometry().top() >= above->geometry().bottom());
                }
                // Every entry ends above the top of cmdCancel.
                QVERIFY(line->geometry().bottom() <= Child<QWidget>(chart, "cmdCancel")->geometry().top());
            }
        }
        Screenshot(chart, c.shot);
    }

    // CIE L*a*b* distance of two colours.
    const auto lab = [](const QColor& colour) {
        // Converts a gamma-encoded sRGB channel to linear light.
        const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        const double r = linear(colour.redF()), g = linear(colour.greenF()), b = linear(colour.blueF());
        // Standard CIE cube-root function with its linear segment near black; the X and Z sums are
        // divided by the D65 white point.
        const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        const double x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
        const double y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
        const double z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
        // Returns L*, a* and b*.
        return std::array<double, 3>{116 * y - 16, 500 * (x - y), 200 * (y - z)};
    };
    const auto distance = [&lab](const QColor& a, const QColor& b) {
        const auto p = lab(a), q = lab(b);
        // The plain Euclidean distance in Lab (CIE76), using C++17's three-argument hypot.
        return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
    };
    const QColor multiplication = FamilyColour(StageFamily::IntegerMultiplication);
    // Multiplication and division must be at least 60 apart; every other family and the outside
    // stage (nullopt) must be at least 35 from multiplication.
    QVERIFY(distance(multiplication, FamilyColour(StageFamily::IntegerDivision)) >= 60);
    for (int stage : stages) {
        const std::optional<StageFamily> family =
            stage == 0 ? std::nullopt : std::optional<StageFamily>(FindStage(stage)->family);
        if (family == StageFamily::IntegerMultiplication) continue;
        QVERIFY2(distance(multiplication, FamilyColour(family)) >= 35, qPrintable(QString::number(stage)));
    }
}

void RecordsTest::adultLooksThroughThePlayersResultsAndTheirChart() {
    PupilAtScreens p;
    GiveTour(p.state);
    p.state.PlayerCount = 2;
    // The overview shows this player in row 2 as " 1周", "  4", the city at tour position 4, and
    // 15.
    p.state.Players[2] = {0, 1, 4, "たろう      ", 8, 3, 15, 11};
    // Player 2's sets are read from Kiroku51.dat.
    p.records.write("Kiroku51.dat", TwentyThreeSets());
    MapMode mapOpenedFor = MapMode::ExamStart;
    // The replacement factory notes the requested mode and still builds the real map screen.
    p.navigator.registerScreen<Screen::Map>([&mapOpenedFor](ScreenContext& c, const MapRequest& r) {
        mapOpenedFor = r.mode;
        return new WorldMapScreen(c, r.mode);
    });

    // The overview.
    p.navigator.open(ScreenRequest{Screen::RecordsOverview});
    QPointer<QWidget> overview = p.navigator.current();
    QVERIFY(qobject_cast<RecordsOverviewScreen*>(overview));
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    QCOMPARE(overview->window()->windowTitle(), QStringLiteral("トルバン５"));
    // The grid has 6 rows and 8 columns, although only two players exist.
    QCOMPARE(Grid(overview)->rowCount(), 6);
    QCOMPARE(Grid(overview)->columnCount(), 8);
    QCOMPARE(Grid(overview)->columnWidth(3), p.scale.px(3147));
    QCOMPARE(Cell(overview, 1, 0), QStringLiteral("はなこ      "));
    // A player who has not yet moved shows the starting city, marked (スタート).
    QCOMPARE(Cell(overview, 1, 3), QStringLiteral("東京(日本)\n(スタート)"));
    QCOMPARE(Cell(overview, 2, 1), QStringLiteral(" 1周"));
    QCOMPARE(Cell(overview, 2, 2), QStringLiteral("  4"));
    QCOMPARE(Cell(overview, 2, 3), QStringLiteral("バンコク(タイ)"));
    QCOMPARE(Cell(overview, 2, 4), QStringLiteral("15"));
    CheckReachable(overview, {"めざせ!  トルバン", "成績表", "名前をマウスで押すと、もっと詳しい成績を見られるよ。", "CSVで保存",
                              "地図を表示", "戻る", "名前", "周回数", "ﾚﾍﾞﾙ", "現在地", "試験回数", "練習回数", "はなこ      ",
                              "バンコク(タイ)", " 1周", "全員の成績表"});
    Screenshot(overview, "records_overview.png");

    // A click below the last player does nothing; on たろう's row it opens his list.
    ClickRow(overview, 4);
    QCOMPARE(p.navigator.current(), overview.data());
    ClickRow(overview, 2);
    QWidget* list = p.navigator.current();
    QVERIFY(qobject_cast<RecordListScreen*>(list));
    QCOMPARE(p.state.CurrentPlayer, 2);
    QCOMPARE(Text(list, "lblName"), QStringLiteral("たろう の 成績表"));
    // The list has a header row plus 10 result rows, numbered right-aligned in a width of four ("
    // 1", "  11").
    QCOMPARE(Grid(list)->rowCount(), 11);
    QCOMPARE(Cell(list, 0, 1), QStringLiteral("問題の種類"));
    QCOMPARE(ShownRows(list), 10);
    QCOMPARE(Cell(list, 1, 0), QStringLiteral("   1"));
    QCOMPARE(Cell(list, 1, 2), QString());           // a failed exam reached no city
    QCOMPARE(Cell(list, 2, 2), QStringLiteral("ソウル\n(韓国)"));
    QCOMPARE(Cell(list, 2, 3), QStringLiteral("試験"));
    QCOMPARE(Cell(list, 3, 3), QStringLiteral("練習"));
    QVERIFY(Shown(list, "cmdNext"));
    QVERIFY(!Shown(list, "cmdPrev"));
    CheckReachable(list, {"めざせ！　トルバン", "たろう の 成績表", "次のページ", "グラフ", "戻る", "No", "場所", "勉強した日",
                          "○×", "ソウル\n(韓国)", "20240510", "成績の一覧"});
    QVERIFY(!AccessibleNames(list).contains(QStringLiteral("前のページ")));
    Screenshot(list, "records_list.png");

    // Pages of 10, 10 and 3.
    Click(list, "cmdNext");
    QCOMPARE(ShownRows(list), 10);
    QCOMPARE(Cell(list, 1, 0), QStringLiteral("  11"));
    QVERIFY(Shown(list, "cmdPrev"));
    Click(list, "cmdNext");
    QCOMPARE(ShownRows(list), 3);
    QCOMPARE(Cell(list, 3, 0), QStringLiteral("  23"));
    QVERIFY(!Shown(list, "cmdNext"));
    Click(list, "cmdPrev");
    QCOMPARE(Cell(list, 1, 0), QStringLiteral("  11"));

    // The chart of all 23 sets shows the newest twenty; back on page 2.
    Click(list, "cmdGraph");
    QWidget* chart = p.navigator.current();
    QVERIFY(qobject_cast<ProgressChartScreen*>(chart));
    QCOMPARE(Text(chart, "lblName"), QStringLiteral("たろう の 成績グラフ"));
    QCOMPARE(Text(chart, "lblRange"), QStringLiteral("4回目から23回目まで（ぜんぶで23回）"));
    QVERIFY(Child<QPushButton>(chart, "cmdOlder")->isEnabled());
    QVERIFY(!Child<QPushButton>(chart, "cmdNewer")->isEnabled());
    QVERIFY(!Shown(chart, "lblEmpty"));
    QVERIFY(Shown(chart, "picGraph"));
    CheckReachable(chart, {"成績グラフ", "前の20回", "次の20回", "戻る", "試験", "練習", "合格点 80", "整数の足し算・引き算",
                           "分数"});
    Screenshot(chart, "records_chart.png");
    Click(chart, "cmdOlder");
    QCOMPARE(Text(chart, "lblRange"), QStringLiteral("1回目から20回目まで（ぜんぶで23回）"));
    QVERIFY(Child<QPushButton>(chart, "cmdNewer")->isEnabled());
    // Cancelling the chart returns to the list on page 2, with both paging buttons shown.
    Click(chart, "cmdCancel");

    list = p.navigator.current();
    QVERIFY(qobject_cast<RecordListScreen*>(list));
    QCOMPARE(Cell(list, 1, 0), QStringLiteral("  11"));
    QVERIFY(Shown(list, "cmdPrev"));
    QVERIFY(Shown(list, "cmdNext"));

    // Back to a fresh overview, then the map to look at, then the menu.
    Click(list, "cmdCancel");
    overview = p.navigator.current();
    QVERIFY(qobject_cast<RecordsOverviewScreen*>(overview));
    Click(overview, "cmdMap");
    QCOMPARE(p.navigator.currentScreen(), Screen::Map);
    QCOMPARE(mapOpenedFor, MapMode::Viewing);
    // The map screen is left by reopening the overview, whose 戻る leads to the menu.
    p.navigator.open(ScreenRequest{Screen::RecordsOverview});
    Click(p.navigator.current(), "cmdCancel");
    QCOMPARE(p.navigator.currentScreen(), Screen::Menu);
    QCOMPARE(p.exits, 0);
    // Nothing was written.
    QVERIFY(!p.records.exists("Player5.dat"));
    QCOMPARE(p.records.read("Kiroku51.dat"), TwentyThreeSets());
}

void RecordsTest::exportWritesTheSpreadsheetFileWhereTheDialogSays() {
    ScreensOnFakes p;
    // The stored name is padded, and the CSV shows it with the padding dropped.
    p.world.state.Players[1].Name = "はなこ      ";
    // One practice set of stage 12 with 7 right, 605 seconds and no pass appears as 70 points and
    // 不合格, with an empty 場所.
    p.world.folder.write("Kiroku50.dat",
                         EncodeResultRecord(Result(2, 12, 0, 7, 605, false, "20240512 090507 ")));
    const std::string target = p.world.folder.file("export.csv");
    // The queued save path answers the save dialog.
    p.world.dialogs.savePaths.push_back(target);
    p.navigator.open(ScreenRequest{Screen::RecordsOverview});
    QWidget* overview = p.navigator.current();
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    Click(overview, "cmdSaveCsv");
    // Exactly one box is shown: the confirmation, which names the saved path.
    QCOMPARE(p.world.dialogs.shown.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(p.world.dialogs.shown[0]),
             QStringLiteral("全員の成績をCSVファイルに保存しました。\n") + QString::fromStdString(target));
    // The file begins with the UTF-8 byte order mark, has CRLF line ends, and splits the record's
    // stamp into a slash-separated date and a colon-separated time.
    QCOMPARE(p.world.folder.read("export.csv"),
             std::string("\xEF\xBB\xBF名前,日付,時刻,モード,ステージ,問題の種類,場所,点数,かかった時間(秒),結果\r\n"
                         "はなこ,2024/05/12,09:05:07,練習,12,余りのある整数のわり算１,,70,605,不合格\r\n"));
    // After exporting, the overview stays the current screen.
    QCOMPARE(p.navigator.current(), overview);
}

void RecordsTest::anUnreadableResultFileEndsTheProgram() {
    ScreensOnFakes p;
    p.world.folder.write("Kiroku50.dat", EncodeResultRecord(Result(2, 12, 0, 7, 605, false, "20240512 090507 ")));
    p.navigator.open(ScreenRequest{Screen::RecordsOverview});
    // The injector is set only after the overview is open, so the failing read falls on the click
    // that opens player 1's list.
    SetFaultInjector([](FileOp op, const std::string& path) {
        return op == FileOp::Read && path.ends_with("Kiroku50.dat") ? EIO : 0;
    });
    ClickRow(p.navigator.current(), 1);
    QCOMPARE(p.world.dialogs.shown.size(), std::size_t{1});
    // ErrorLines extracts the lines of the box text that are compared here.
    QCOMPARE(tolvan::testing::ErrorLines(p.world.dialogs.shown[0]), std::string("エラー 57 が発生しました.\n処理を中止します。"));
    // The program exits with code 1 and writes no player file.
    QCOMPARE(p.exitCode, 1);
    QVERIFY(!p.world.folder.exists("Player5.dat"));
}

QTEST_MAIN(RecordsTest)
#include "records_qtest.moc"
