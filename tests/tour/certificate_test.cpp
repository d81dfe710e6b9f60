// The certificate of a trip round the world: which records complete a lap
// and the figures of a lap, for a table of record histories; the date in
// its era; what the certificate says; which laps and players have one; the
// files read without a change; the command's words; and the closing
// screen's button, saving or printing through its output.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "support/fake_services.h"
#include "support/result_records.h"
#include "tour/certificate.h"
#include "tour/closing.h"

namespace tolvan {
namespace {

using testing::FakeWorld;

// An exam reaching `position` when passed; a practice set.
ResultRecord E(int stage, int position, int correct, bool passed, const std::string& date = "20240512") {
    // Builds an exam record (mode 1) taking 100 seconds, stamped with the given day at " 101500 ".
    // A failed exam keeps position 0 whatever position is passed, so only passed exams move the
    // player along the route.
    return testing::Result(1, stage, passed ? position : 0, correct, 100, passed, date + " 101500 ");
}
ResultRecord P(int stage, int correct, bool passed, const std::string& date = "20240512") {
    // Builds a practice set (mode 2): its position is always 0, so it can never sit at the last
    // position of the route.
    return testing::Result(2, stage, 0, correct, 100, passed, date + " 101500 ");
}

// Tokyo, city 86, is a review city as delivered, unless a test says not.
CityTable Cities(bool tokyoIsReview = true) {
    // Each city k gets the name "Cityk" and the map point (100k, 50k); city 86 therefore lies at
    // (8600, 4300).
    CityTable cities{};
    for (int k = 1; k <= kCityCount; ++k) {
        cities[static_cast<std::size_t>(k)].CityName = "City" + std::to_string(k);
        cities[static_cast<std::size_t>(k)].MapX = static_cast<std::int16_t>(100 * k);
        cities[static_cast<std::size_t>(k)].MapY = static_cast<std::int16_t>(50 * k);
    }
    // A nonzero ReturnCity on the last city is what makes Tokyo a review city in these tests; 0
    // makes it an ordinary city.
    cities[kCityCount].ReturnCity = tokyoIsReview ? 80 : 0;
    return cities;
}

ExamFigures Figures(long long taken, long long passed, std::optional<long long> average) {
    return {taken, passed, average};
}

TEST(CertificateLapTest, TheLapsOfARecordHistory) {
    struct Expected {
        ExamFigures lap;
        ExamFigures toDate;
        std::string stamp;
    };
    struct Case {
        const char* says;
        std::vector<ResultRecord> records;
        bool tokyoIsReview;
        int lap;
        std::optional<Expected> expected;
    };
    // A lap ended, a second one with a failure at a review city, a third begun.
    const std::vector<ResultRecord> threeLaps = {
        E(85, 85, 9, true, "20240401"), E(86, 86, 10, true, "20240402"),                                // lap 1
        E(1, 1, 7, true, "20240501"),   E(2, 0, 4, false, "20240502"), P(2, 3, false, "20240503"),
        E(86, 86, 9, true, "20240516"),                                                                  // lap 2
        E(1, 1, 10, true, "20240601"),
    };
    // Going by the cases below, a passed exam closes a lap either when its position is the last
    // one (86), or when its stage is 86 and Tokyo is a review city. Averages are ten times the
    // correct answers over the exams taken, rounded down. For lap 2 of threeLaps that is (7 + 4 +
    // 9) × 10 / 3 = 66; the figures to date are (9 + 10 + 7 + 4 + 9) × 10 / 5 = 78 over five
    // exams, four of them passed.
    const Case cases[] = {
        {"no records", {}, true, 1, std::nullopt},
        {"one lap with a failure and a practice set between: only exams count, floored",
         {E(1, 1, 9, true, "20240412"), P(3, 5, false), E(2, 0, 6, false), E(2, 2, 8, true),
          E(86, 86, 10, true, "20240516")},
         true, 1,
         Expected{Figures(4, 3, 82), Figures(4, 3, 82), "20240516 101500 "}},   // 330 / 4 = 82.5
        {"the first of three laps", threeLaps, true, 1,
         Expected{Figures(2, 2, 95), Figures(2, 2, 95), "20240402 101500 "}},
        {"the second lap: its own exams, and everything up to it", threeLaps, true, 2,
         Expected{Figures(3, 2, 66), Figures(5, 4, 78), "20240516 101500 "}},
        {"a lap begun but not completed", threeLaps, true, 3, std::nullopt},
        {"no lap 0", threeLaps, true, 0, std::nullopt},
        {"the lap rule: stage 86 passed before the last position (a changed order)",
         {E(12, 49, 8, true), E(86, 50, 9, true, "20240520")}, true, 1,
         Expected{Figures(2, 2, 85), Figures(2, 2, 85), "20240520 101500 "}},
        {"stage 86 passed early where Tokyo is no review city completes nothing",
         {E(86, 50, 9, true)}, false, 1, std::nullopt},
        {"the last position passed with another stage completes the lap",
         {E(12, 86, 7, true, "20240521")}, false, 1,
         Expected{Figures(1, 1, 70), Figures(1, 1, 70), "20240521 101500 "}},
        {"failed exams and practice sets of stage 86 complete nothing",
         {E(86, 86, 5, false), P(86, 10, true)}, true, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const std::optional<LapFigures> lap = LapFromRecords(c.records, Cities(c.tokyoIsReview), c.lap);
        // An ASSERT ends the whole test, not just this case, so the dereferences of lap and
        // expected below only run when both are present.
        ASSERT_EQ(lap.has_value(), c.expected.has_value());
        if (!lap) continue;
        EXPECT_EQ(lap->lap, c.lap);
        EXPECT_EQ(lap->lapExams, c.expected->lap);
        EXPECT_EQ(lap->toDate, c.expected->toDate);
        EXPECT_EQ(lap->stamp, c.expected->stamp);
    }
    // These are 0-based indices of the records that close each lap: the passed stage 86 exams at 1
    // and 5. The exam at 6 begins lap 3 and closes nothing.
    EXPECT_EQ(LapEnds(threeLaps, Cities()), (std::vector<std::size_t>{1, 5}));
}

TEST(CertificateLapTest, TheAverageIsTheClosingScreensOnTheSameRecords) {
    // The closing screen's exam average for a whole file that ends with a
    // completed lap is the certificate's figure up to that lap.
    const std::vector<ResultRecord> records = {E(1, 1, 9, true), E(2, 0, 3, false), P(2, 10, true),
                                               E(2, 2, 8, true), E(86, 86, 7, true)};
    // The counters agree with the records: 4 exams, 3 passed, and 1 practice set.
    PlayerRecord player;
    player.ExamCount = 4;
    player.ExamPassCount = 3;
    player.PracticeCount = 1;
    // The exam average here is (9 + 3 + 8 + 7) × 10 / 4 = 67.5, shown as 67. The practice set's 10
    // correct answers are left out.
    const SummaryValues shown = SummariseResults(records, player);
    const std::optional<LapFigures> lap = LapFromRecords(records, Cities(), 1);
    ASSERT_TRUE(lap);
    EXPECT_EQ(shown[static_cast<std::size_t>(SummaryValue::ExamSets)], std::to_string(lap->toDate.taken));
    EXPECT_EQ(shown[static_cast<std::size_t>(SummaryValue::ExamPasses)], std::to_string(lap->toDate.passed));
    // The screen writes the average with a leading space and the 点 suffix, while the certificate
    // keeps it as a plain number.
    EXPECT_EQ(shown[static_cast<std::size_t>(SummaryValue::ExamAverage)],
              " " + std::to_string(*lap->toDate.average) + "点");
    EXPECT_EQ(CountExams(records, 0, 0), ExamFigures{});   // no exams: no average
}

TEST(CertificateDateTest, WrittenInTheEraOfTheDay) {
    struct Case {
        CalendarDate date;
        const char* text;
    };
    // The Reiwa year is the calendar year minus 2018, and each era's first year is written 元年. The
    // first day of Heisei is 1989-01-08, and an earlier day is written with its Western year and
    // no era.
    const Case cases[] = {
        {{2024, 5, 16}, "令和6年5月16日"},   {{2026, 12, 13}, "令和8年12月13日"},
        {{2019, 5, 1}, "令和元年5月1日"},    {{2019, 4, 30}, "平成31年4月30日"},
        {{1989, 1, 8}, "平成元年1月8日"},    {{1989, 1, 7}, "1989年1月7日"},
    };
    for (const Case& c : cases) EXPECT_EQ(JapaneseDate(c.date), c.text);
    // The date comes from the stamp's first eight digits. A day that does not exist, such as the
    // 29th of February in 2023, gives no date, and so does a stamp in another layout.
    EXPECT_EQ(StampCalendarDate("20240229 120000 "), (CalendarDate{2024, 2, 29}));
    EXPECT_FALSE(StampCalendarDate("20230229 120000 "));
    EXPECT_FALSE(StampCalendarDate("2024-5-1"));
    EXPECT_FALSE(StampCalendarDate(""));
}

class CertificateOfPlayerTest : public ::testing::Test {
public:
    FakeWorld world;
    ProgramState& state = world.state;
    // Lap 1 is 8 and 10 correct, averaging 90. Lap 2 is 6 and 9, averaging 75. Up to lap 2, four
    // exams average 330 / 4 = 82.5, floored to 82. The practice set after lap 2 counts in no
    // figure.
    std::vector<ResultRecord> twoLaps = {
        E(1, 1, 8, true, "20240401"), E(86, 86, 10, true, "20240402"),
        E(1, 1, 6, true, "20240501"), E(86, 86, 9, true, "20240516"),
        P(5, 10, true, "20240520"),
    };

    CertificateOfPlayerTest() {
        state.Cities = Cities();
        state.AppPath = "/content";
        PlayerRecord& p = state.Players[1];
        p.Name = "はなこ      ";
        p.Laps = 2;
        p.ExamCount = 4;
        p.ExamPassCount = 4;
        p.PracticeCount = 1;
        p.PracticePassCount = 1;
    }
};

TEST_F(CertificateOfPlayerTest, TheLatestLapUnlessALapIsAsked) {
    // With no lap asked, the lap comes from the player's Laps counter, here 2. The date is that of
    // the exam that closed the lap, and the stored name loses its padding spaces.
    const CertificateResult latest = MakeCertificate(state, 1, twoLaps, std::nullopt);
    ASSERT_TRUE(latest.certificate) << latest.error;
    const Certificate& c = *latest.certificate;
    EXPECT_EQ(c.name, "はなこ");
    EXPECT_EQ(c.lap, 2);
    EXPECT_EQ(c.date, "令和6年5月16日");
    EXPECT_EQ(c.lapExams, Figures(2, 2, 75));
    EXPECT_EQ(c.toDate, Figures(4, 4, 82));
    EXPECT_EQ(c.pictureFolder, "/content");
    // The whole route: 86 legs, the edge leg in two halves; the plane home.
    EXPECT_EQ(c.route.size(), std::size_t{87});
    // The plane stands at city 86's map point, 100 × 86 by 50 × 86, as set by Cities.
    EXPECT_EQ(c.plane, (TwipPoint{8600, 4300}));

    const CertificateResult first = MakeCertificate(state, 1, twoLaps, 1);
    ASSERT_TRUE(first.certificate) << first.error;
    EXPECT_EQ(first.certificate->lap, 1);
    EXPECT_EQ(first.certificate->date, "令和6年4月2日");
    EXPECT_FALSE(first.certificate->lapExams);   // the first lap is everything so far
    EXPECT_EQ(first.certificate->toDate, Figures(2, 2, 90));
}

TEST_F(CertificateOfPlayerTest, NoCertificateWithoutThePlayerOrTheLap) {
    struct Case {
        int slot;
        std::optional<int> lap;
        int laps;
        const char* error;
    };
    // The fixture registers one player, which is why each unregistered-slot message shows a count
    // of 1. The last case asks for the latest lap by the counter, 3, which the two-lap records
    // cannot supply.
    const Case cases[] = {
        {2, std::nullopt, 2, "プレーヤー 2 は登録されていません (登録数 1)。"},
        {0, 1, 2, "プレーヤー 0 は登録されていません (登録数 1)。"},
        {1, 3, 2, "プレーヤー 1 の世界一周 3 回目はありません (世界一周 2 回)。"},
        {1, 0, 2, "プレーヤー 1 の世界一周 0 回目はありません (世界一周 2 回)。"},
        {1, std::nullopt, 0, "プレーヤー 1 はまだ世界一周をしていません。"},
        // The counters say three laps, the records hold two.
        {1, std::nullopt, 3, "プレーヤー 1 の記録ファイルに世界一周 3 回目の記録がありません。"},
    };
    for (const Case& c : cases) {
        // Only the Laps counter changes from case to case; the records stay the same two laps each
        // time.
        state.Players[1].Laps = static_cast<std::int16_t>(c.laps);
        const CertificateResult made = MakeCertificate(state, c.slot, twoLaps, c.lap);
        EXPECT_FALSE(made.certificate) << c.error;
        EXPECT_EQ(made.error, c.error);
    }
}

TEST_F(CertificateOfPlayerTest, TheWordsOfTheFirstAndOfALaterLap) {
    Certificate c = *MakeCertificate(state, 1, twoLaps, 1).certificate;
    CertificateWording w = WordCertificate(c);
    // The name line adds さん to the trimmed name. The first lap has a single figures line, because
    // its lap figures are left out.
    EXPECT_EQ(w.heading, "賞状");
    EXPECT_EQ(w.name, "はなこ さん");
    EXPECT_EQ(w.lap, "世界一周 1 回目");
    EXPECT_EQ(w.body.back(), "その努力をたたえ、ここに賞します。");
    EXPECT_EQ(w.figures, std::vector<std::string>{"これまでの記録　試験 2 回　合格 2 回　平均点 90 点"});
    EXPECT_EQ(w.date, "令和6年4月2日");
    EXPECT_EQ(w.program, "めざせ！　トルバン (５年用)");

    c = *MakeCertificate(state, 1, twoLaps, 2).certificate;
    w = WordCertificate(c);
    EXPECT_EQ(w.lap, "世界一周 2 回目");
    // A later lap lists this lap's figures first, then the figures to date. With no average,
    // FiguresText shows ― in place of a number.
    EXPECT_EQ(w.figures, (std::vector<std::string>{"この一周の記録　試験 2 回　合格 2 回　平均点 75 点",
                                                   "これまでの記録　試験 4 回　合格 4 回　平均点 82 点"}));
    EXPECT_EQ(FiguresText(Figures(0, 0, std::nullopt)), "試験 0 回　合格 0 回　平均点 ― 点");
    EXPECT_EQ(CertificateFileName(c), "賞状_はなこ_世界一周2回目.pdf");
    c.name = "a/b";
    // A slash in the name becomes an underscore, so the name cannot add a folder to the suggested
    // file name.
    EXPECT_EQ(CertificateFileName(c), "賞状_a_b_世界一周2回目.pdf");
}

TEST_F(CertificateOfPlayerTest, AtTheClosingScreenTheFiguresAreTheScreens) {
    state.CurrentPlayer = 1;
    const LocalDateTime today{2024, 6, 1, 10, 0, 0, 0};
    const std::vector<ResultRecord> records(twoLaps.begin(), twoLaps.begin() + 4);
    // Only the first four records are passed, so the records end with lap 2, and its figures and
    // date are the same as MakeCertificate's.
    std::optional<Certificate> c = ClosingCertificate(state, records, today);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->lap, 2);
    EXPECT_EQ(c->date, "令和6年5月16日");
    EXPECT_EQ(c->lapExams, Figures(2, 2, 75));
    EXPECT_EQ(c->toDate, Figures(4, 4, 82));

    // The counters, not the records, give the counts the screen shows; a
    // file without the lap takes today's date.
    state.Players[1].ExamCount = 7;
    state.Players[1].ExamPassCount = 5;
    // These records close no lap, so the date falls back to the given day. The counts come from
    // the counters (7 and 5), while the average comes from the one exam: 10 × 10 / 1 = 100.
    c = ClosingCertificate(state, {E(3, 3, 10, true)}, today);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->toDate, Figures(7, 5, 100));
    EXPECT_FALSE(c->lapExams);
    EXPECT_EQ(c->date, "令和6年6月1日");

    // With no completed lap on the counter, no certificate is made even though the records close
    // two laps.
    state.Players[1].Laps = 0;
    EXPECT_FALSE(ClosingCertificate(state, records, today));
}

// ---- the files -------------------------------------------------------------

class CertificateFilesTest : public ::testing::Test {
public:
    FakeWorld world;
    ProgramState& state = world.state;

    // Writes all kCityCount encoded city records one after another into city5.dat, in city order.
    void writeCities() const {
        std::string bytes;
        const CityTable cities = Cities();
        for (int k = 1; k <= kCityCount; ++k) bytes += EncodeCityRecord(cities[static_cast<std::size_t>(k)]);
        world.folder.write("city5.dat", bytes);
    }
    // Writes a player table holding a single player, with the given lap count and two exams, both
    // passed.
    void writePlayer(int laps) const {
        PlayerRecord p;
        p.Name = "はなこ      ";
        p.Laps = static_cast<std::int16_t>(laps);
        p.ExamCount = 2;
        p.ExamPassCount = 2;
        world.folder.write("Player5.dat", EncodePlayerRecord(p));
    }
    // Collects the file names in the folder. Comparing the sets before and after a read shows that
    // no file was created or removed; file contents are not compared.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(world.folder.path()))
            names.insert(entry.path().filename().string());
        return names;
    }
};

TEST_F(CertificateFilesTest, ReadsTheRecordsAndChangesNothing) {
    writeCities();
    writePlayer(1);
    world.folder.write("Kiroku50.dat", EncodeResultRecord(E(1, 1, 8, true)) +
                                           EncodeResultRecord(E(86, 86, 10, true, "20241105")));
    // The average to date is (8 + 10) × 10 / 2 = 90, and the lap's date comes from the stamp
    // 20241105.
    const std::set<std::string> before = files();
    const CertificateFromFiles read = ReadCertificate(state, 1, std::nullopt);
    ASSERT_TRUE(read.result.certificate) << read.result.error;
    EXPECT_EQ(read.result.certificate->name, "はなこ");
    EXPECT_EQ(read.result.certificate->toDate, Figures(2, 2, 90));
    EXPECT_EQ(read.result.certificate->date, "令和6年11月5日");
    EXPECT_EQ(files(), before);
}

TEST_F(CertificateFilesTest, MissingFilesAreNoPlayerOrAFileErrorNamingTheFile) {
    writeCities();
    // No player table: nobody is registered, and none is made.
    CertificateFromFiles read = ReadCertificate(state, 1, std::nullopt);
    // A missing player table counts as nobody registered, not as a file error, and the reader
    // creates no table.
    EXPECT_FALSE(read.result.certificate);
    EXPECT_FALSE(read.fileError);
    EXPECT_EQ(read.result.error, "プレーヤー 1 は登録されていません (登録数 0)。");
    EXPECT_EQ(files(), std::set<std::string>{"city5.dat"});

    // A registered player without a result file.
    writePlayer(1);
    read = ReadCertificate(state, 1, std::nullopt);
    // A registered player without a result file gives a file error. Its message carries the error
    // number and the full path, and the reader leaves the file uncreated.
    EXPECT_TRUE(read.fileError);
    EXPECT_EQ(read.result.error, "エラー 53: ファイルが見つかりません。 (" + world.folder.file("Kiroku50.dat") + ")");
    EXPECT_FALSE(world.folder.exists("Kiroku50.dat"));

    // Without the city table the read also fails as a file error, and the message names the city
    // file.
    std::filesystem::remove(world.folder.file("city5.dat"));
    read = ReadCertificate(state, 1, std::nullopt);
    EXPECT_TRUE(read.fileError);
    EXPECT_NE(read.result.error.find(world.folder.file("city5.dat")), std::string::npos) << read.result.error;
}

// ---- the command's words -----------------------------------------------------

TEST(CertificateArgumentsTest, TheWordsOfTheCommand) {
    struct Case {
        std::vector<std::string> args;
        const char* error;   // empty: accepted
        int player;
        std::optional<int> lap;
    };
    // Options may come in any order, as "--opt value" or "--opt=value", with -o and --output for
    // the file. In rejected cases the player and lap fields are unused.
    const Case cases[] = {
        {{"--player", "2", "-o", "a.pdf"}, "", 2, std::nullopt},
        {{"--player=3", "--lap", "2", "--output=b.pdf"}, "", 3, 2},
        {{"-o", "a.pdf", "--lap=1", "--player", "5"}, "", 5, 1},
        {{"-o", "a.pdf"}, "プレーヤーの番号がありません (--player N)", 0, std::nullopt},
        {{"--player", "1"}, "出力するファイルがありません (-o FILE.pdf)", 0, std::nullopt},
        {{"--player", "6", "-o", "a.pdf"}, "プレーヤーは 1 から 5 の番号で指定します: 6", 0, std::nullopt},
        {{"--player", "x", "-o", "a.pdf"}, "プレーヤーは 1 から 5 の番号で指定します: x", 0, std::nullopt},
        {{"--player", "1", "--lap", "0", "-o", "a.pdf"}, "世界一周の回目は 1 以上の数で指定します: 0", 0,
         std::nullopt},
        {{"--player", "1", "--lap", "-2", "-o", "a.pdf"}, "世界一周の回目は 1 以上の数で指定します: -2", 0,
         std::nullopt},
        {{"--player", "1", "--lap"}, "--lap の値がありません", 0, std::nullopt},
        {{"--player", "1", "-o", ""}, "-o にファイル名がありません", 0, std::nullopt},
        {{"--player", "1", "--seed", "3", "-o", "a.pdf"}, "知らないオプションです: --seed", 0, std::nullopt},
        {{"--player", "1", "extra", "-o", "a.pdf"}, "余計な引数です: extra", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const ParsedCertificateArguments parsed = ParseCertificateArguments(c.args);
        EXPECT_EQ(parsed.error, c.error);
        // An empty error text marks an accepted case, so only then are the parsed arguments
        // checked.
        if (*c.error != '\0') {
            EXPECT_FALSE(parsed.arguments) << c.error;
            continue;
        }
        ASSERT_TRUE(parsed.arguments);
        EXPECT_EQ(parsed.arguments->player, c.player);
        EXPECT_EQ(parsed.arguments->lap, c.lap);
    }
}

// ---- the closing screen's button ---------------------------------------------

class RecordingCertificates : public CertificateOutput {
public:
    // Every call is recorded. savePdf returns failure, where an empty text means the save worked
    // and any other text is shown to the pupil as the reason.
    std::vector<std::pair<Certificate, std::string>> saved;
    std::vector<Certificate> printed;
    std::string failure;   // what savePdf answers

    std::string savePdf(const Certificate& c, const std::string& path) override {
        saved.emplace_back(c, path);
        return failure;
    }
    bool print(const Certificate& c) override {
        printed.push_back(c);
        return true;
    }
};

class HalfRandom : public Random {
public:
    // Every draw returns 0.5, so the closing screen draws the same values on every run.
    double next() override { return 0.5; }
};

class ClosingCertificateTest : public ::testing::Test {
public:
    FakeWorld world;
    ProgramState& state = world.state;
    HalfRandom random;
    RecordingCertificates certificates;

    ClosingCertificateTest() {
        state.Cities = Cities();
        state.PlayerName = "はなこ      ";
        PlayerRecord& p = state.Players[1];
        p.Name = "はなこ      ";
        p.Laps = 1;
        p.ExamCount = 2;
        p.ExamPassCount = 2;
        // The result file holds one completed lap: (9 + 10) × 10 / 2 = 95 with two passes, which
        // matches the saved certificate's figures.
        world.folder.write("Kiroku50.dat", EncodeResultRecord(E(1, 1, 9, true)) +
                                               EncodeResultRecord(E(86, 86, 10, true, "20241105")));
    }

    // Builds the closing screen's model and opens it. A null output stands for a program that can
    // neither save nor print certificates.
    std::unique_ptr<ClosingModel> closing(CertificateOutput* output) {
        auto model = std::make_unique<ClosingModel>(state, world.services, random, output);
        model->open();
        return model;
    }
    // Each tick first checks that the button is still hidden, so the loop covers every state
    // before the last tick. The state after the last tick is left for the caller to check.
    static void tickUntilTheEnd(ClosingModel& model) {
        for (int t = 0; t < kFireworkTicks + kSummaryValues; ++t) {
            EXPECT_FALSE(model.view().certificate.visible) << t;
            model.tick();
        }
    }
};

TEST_F(ClosingCertificateTest, TheButtonComesAtTheEndAndSavesOrPrints) {
    auto model = closing(&certificates);
    tickUntilTheEnd(*model);
    ASSERT_TRUE(model->view().closingLineVisible);
    EXPECT_EQ(model->view().certificate, (ControlFlags{true, true}));

    // はい, then a place: the certificate of lap 1 is saved there.
    world.dialogs.answers = {true};
    world.dialogs.savePaths = {std::string("/tmp/x.pdf")};
    model->pressCertificate();
    ASSERT_EQ(certificates.saved.size(), std::size_t{1});
    EXPECT_EQ(certificates.saved[0].second, "/tmp/x.pdf");
    EXPECT_EQ(certificates.saved[0].first.lap, 1);
    EXPECT_EQ(certificates.saved[0].first.toDate, Figures(2, 2, 95));
    // The save dialog offers the file name from CertificateFileName, and the message after a save
    // gives the path on a new line.
    EXPECT_EQ(world.dialogs.saveSuggestions, std::vector<std::string>{"賞状_はなこ_世界一周1回目.pdf"});
    EXPECT_EQ(world.dialogs.shown,
              (std::vector<std::string>{"PDFに保存しますか？（いいえ：印刷する）",
                                        "賞状をPDFファイルに保存しました。\n/tmp/x.pdf"}));

    // いいえ: printed.
    world.dialogs.answers = {false};
    model->pressCertificate();
    EXPECT_EQ(certificates.printed.size(), std::size_t{1});

    // はい, then cancelled: nothing; a failure: said, and not saved.
    world.dialogs.shown.clear();
    // With no save path queued, the save dialog is cancelled: nothing is saved, and only the
    // question is shown.
    world.dialogs.answers = {true};
    model->pressCertificate();
    EXPECT_EQ(certificates.saved.size(), std::size_t{1});
    EXPECT_EQ(world.dialogs.shown.size(), std::size_t{1});
    // The output's failure text is shown, followed by a line saying no PDF was saved.
    certificates.failure = "cannot write /nowhere/x.pdf: No such file or directory";
    world.dialogs.answers = {true};
    world.dialogs.savePaths = {std::string("/nowhere/x.pdf")};
    model->pressCertificate();
    EXPECT_EQ(world.dialogs.shown.back(),
              "cannot write /nowhere/x.pdf: No such file or directory\nPDFファイルは保存されませんでした。");
    // No answer at the button leaves the closing screen.
    EXPECT_FALSE(model->hasLeft());
}

TEST_F(ClosingCertificateTest, NoButtonWithoutAnOutputOrACompletedLap) {
    // Without an output the button never shows, and pressing it opens no dialog.
    auto model = closing(nullptr);
    tickUntilTheEnd(*model);
    EXPECT_FALSE(model->view().certificate.visible);
    model->pressCertificate();   // ignored
    EXPECT_TRUE(world.dialogs.shown.empty());

    // With an output but no completed lap on the counter, the button stays hidden as well.
    state.Players[1].Laps = 0;
    model = closing(&certificates);
    tickUntilTheEnd(*model);
    EXPECT_FALSE(model->view().certificate.visible);
    model->pressCertificate();
    EXPECT_TRUE(world.dialogs.shown.empty());
    EXPECT_TRUE(certificates.saved.empty());
}

}  // namespace
}  // namespace tolvan
