// The class report: folders of records read and merged into a row per
// pupil, damaged or missing files reported and never fatal, the figures
// taken from the sets the counters count, the weakest families, the CSV,
// the command's words, and the class page of the records screens. Nothing
// is ever written into a records folder.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "core/files/settings_file.h"
#include "records/class_records.h"
#include "records/class_report.h"
#include "records/records_overview.h"
#include "support/fake_services.h"
#include "support/result_records.h"
#include "support/temp_folder.h"

namespace tolvan {
namespace {

using testing::Result;
using testing::TempFolder;
namespace fs = std::filesystem;

// Fields of PlayerRecord are 16-bit, so each count is narrowed. practicePasses defaults to 0.
PlayerRecord Player(const std::string& name, int laps, int position, int exams, int examPasses, int practice,
                    int practicePasses = 0) {
    PlayerRecord p;
    p.Name = name;
    p.Laps = static_cast<std::int16_t>(laps);
    p.Position = static_cast<std::int16_t>(position);
    p.ExamCount = static_cast<std::int16_t>(exams);
    p.ExamPassCount = static_cast<std::int16_t>(examPasses);
    p.PracticeCount = static_cast<std::int16_t>(practice);
    p.PracticePassCount = static_cast<std::int16_t>(practicePasses);
    return p;
}

// The set passes at 8 or more correct. The report scores correct in tenths of full marks: 6 gives
// 60 and 10 gives 100. The stamp is the day followed by a fixed time.
ResultRecord Set(int stage, int correct, const std::string& day = "20240512", int mode = 2) {
    return Result(mode, stage, 0, correct, 300, correct >= 8, day + " 090507 ");
}

// A records folder as the program leaves it.
struct RecordsFolder {
    std::string path;
    // Writes each record's encoding back to back into Player5.dat. tail appends loose bytes to
    // model a file that was cut off.
    void players(const std::vector<PlayerRecord>& table, const std::string& tail = "") const {
        std::string bytes;
        for (const PlayerRecord& p : table) bytes += EncodePlayerRecord(p);
        write("Player5.dat", bytes + tail);
    }
    // Slots count from 1 but file names from 0: slot 1 writes Kiroku50.dat and slot 2 writes
    // Kiroku51.dat.
    void results(int slot, const std::vector<ResultRecord>& sets, const std::string& tail = "") const {
        std::string bytes;
        for (const ResultRecord& r : sets) bytes += EncodeResultRecord(r);
        write("Kiroku5" + std::to_string(slot - 1) + ".dat", bytes + tail);
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path + "/" + name, std::ios::binary) << bytes;
    }
};

struct ClassWorld {
    TempFolder root;
    CityTable cities{};

    ClassWorld() {
        // Only entries 1 to 3 are set. Names padded with blanks come out trimmed in the report, as
        // "ソウル(韓国)" shows below.
        cities[1] = {0, "ソウル  ", 0, 0, " 韓国 ", 0};
        cities[2] = {0, "ペキン", 0, 0, "中国", 0};
        cities[3] = {0, "ハノイ", 0, 0, "ベトナム", 1};
    }
    RecordsFolder folder(const std::string& name) const {
        // create_directories does not fail on a folder that exists, so folder() can be called
        // again for the same name to add files.
        fs::create_directories(root.file(name));
        return {root.file(name)};
    }
    // Pairs the name shown in the report with the folder's path.
    ClassFolder named(const std::string& name) const { return {name, root.file(name)}; }
};

const PupilSummary* Row(const ClassReport& report, const std::string& name, const std::string& folder) {
    for (const PupilSummary& p : report.pupils)
        if (p.name == name && p.folder == folder) return &p;
    return nullptr;
}

// Every file under a folder with its bytes and modification time.
std::map<std::string, std::pair<std::string, long long>> Snapshot(const std::string& folder) {
    std::map<std::string, std::pair<std::string, long long>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // lstat reads the entry itself, so a symbolic link's own time is taken, not its target's.
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        std::string bytes;
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        // Time in nanoseconds, seconds × 10^9 plus the nanosecond part, so any write between two
        // snapshots shows up as a change.
        files[entry.path().string()] = {bytes, static_cast<long long>(st.st_mtim.tv_nsec) + st.st_mtim.tv_sec * 1000000000LL};
    }
    return files;
}

TEST(ClassReport, MergesFoldersIntoOneRowAPupilSortedByName) {
    ClassWorld w;
    const RecordsFolder pc1 = w.folder("pc1");
    // The table's first player is slot 1 and reads Kiroku50.dat. The second is slot 2 and reads
    // Kiroku51.dat.
    pc1.players({Player("たろう      ", 1, 2, 3, 2, 1), Player("あきこ      ", 0, 0, 0, 0, 2, 1)});
    pc1.results(1, {Set(1, 10, "20240510", 1), Set(5, 6, "20240514", 1), Set(11, 8, "20240511", 1), Set(12, 4)});
    pc1.results(2, {Set(59, 7, "20240601"), Set(60, 9, "20240602")});
    const RecordsFolder stick = w.folder("stick");
    stick.players({Player("かずま", 0, 3, 1, 1, 0)});
    stick.results(1, {Set(3, 9, "20240420", 1)});

    const ClassReport report = ReadClassReport({w.named("pc1"), w.named("stick")}, w.cities);
    EXPECT_EQ(report.foldersRead, 2);
    EXPECT_TRUE(report.problems.empty());
    ASSERT_EQ(report.pupils.size(), 3u);
    // Kana in syllabary order, whichever folder and slot a pupil has.
    EXPECT_EQ(report.pupils[0].name, "あきこ");
    EXPECT_EQ(report.pupils[1].name, "かずま");
    EXPECT_EQ(report.pupils[2].name, "たろう");

    const PupilSummary& taro = report.pupils[2];
    EXPECT_EQ(taro.folder, "pc1");
    EXPECT_EQ(taro.slot, 1);
    // Position 2 picks cities[2]. The name is shown as city(country).
    EXPECT_EQ(taro.city, "ペキン(中国)");
    EXPECT_EQ(taro.laps, 1);
    EXPECT_EQ(taro.examCount, 3);
    EXPECT_EQ(taro.examPassCount, 2);
    EXPECT_EQ(taro.practiceCount, 1);
    // The counters give 3 exams + 1 practice = 4 sets, matching the four records in the file.
    EXPECT_EQ(taro.scoredSets, 4);
    EXPECT_EQ(taro.averageScore, 70);   // (100 + 60 + 80 + 40) / 4
    EXPECT_EQ(taro.lastDay, "2024/05/14");   // the latest day, not the last record's
    EXPECT_TRUE(taro.notes.empty());

    const PupilSummary& akiko = report.pupils[0];
    // Position 0 has no entry in this table, but the report still names it 東京(日本). The records
    // dated 0601 and 0602 score 70 and 90, which average to 80.
    EXPECT_EQ(akiko.city, "東京(日本)");
    EXPECT_EQ(akiko.averageScore, 80);
    EXPECT_EQ(akiko.lastDay, "2024/06/02");
    EXPECT_EQ(report.pupils[1].folder, "stick");
    EXPECT_EQ(report.pupils[1].city, "ハノイ(ベトナム)");
}

TEST(ClassReport, TheSameNameInSeveralFoldersStaysARowPerFolderAndIsMarked) {
    ClassWorld w;
    w.folder("a").players({Player("たろう", 0, 1, 1, 1, 0)});
    w.folder("a").results(1, {Set(1, 10, "20240501", 1)});
    w.folder("b").players({Player("はなこ", 0, 0, 0, 0, 0), Player("たろう", 0, 2, 2, 2, 0)});
    // In folder b, たろう is the second player, so its sets go to slot 2. Its average is (80 + 60) /
    // 2 = 70.
    w.folder("b").results(2, {Set(1, 8, "20240501", 1), Set(2, 6, "20240502", 1)});

    const ClassReport report = ReadClassReport({w.named("a"), w.named("b")}, w.cities);
    ASSERT_EQ(report.pupils.size(), 3u);
    const PupilSummary* inA = Row(report, "たろう", "a");
    const PupilSummary* inB = Row(report, "たろう", "b");
    ASSERT_TRUE(inA && inB);
    // Next to each other, in the order the folders were given; nothing added together.
    EXPECT_EQ(&report.pupils[0], inA);
    EXPECT_EQ(&report.pupils[1], inB);
    EXPECT_EQ(inA->averageScore, 100);
    EXPECT_EQ(inB->averageScore, 70);
    EXPECT_EQ(inB->examCount, 2);
    // Both rows with the same name get the note. The other pupil in b, with a unique name, gets
    // none.
    EXPECT_EQ(inA->notes, std::vector<std::string>{"同じ名前が2行あります"});
    EXPECT_EQ(inB->notes, std::vector<std::string>{"同じ名前が2行あります"});
    EXPECT_TRUE(Row(report, "はなこ", "b")->notes.empty());
}

// Folders that cannot be read are named with the reason and skipped; the
// others are read all the same.
struct BadFolderCase {
    // make creates "bad" as the case needs. reason is the required start of the problem text.
    // skipped tells whether the folder's pupils are left out entirely.
    const char* what;
    std::function<void(const ClassWorld&)> make;   // makes "bad"
    const char* reason;
    bool skipped;
};

class BadFolders : public ::testing::TestWithParam<BadFolderCase> {};

TEST_P(BadFolders, AreReportedAndTheOthersStillRead) {
    ClassWorld w;
    w.folder("good").players({Player("たろう", 0, 0, 0, 0, 0)});
    GetParam().make(w);
    // Timed because one case puts a FIFO where Player5.dat goes, and opening it for reading would
    // block until a writer appears.
    const auto started = std::chrono::steady_clock::now();
    const ClassReport report = ReadClassReport({w.named("good"), w.named("bad")}, w.cities);
    // Nothing waits on a pipe.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].folder, "bad");
    // rfind with position 0 succeeds only when the reason begins with the expected text.
    EXPECT_EQ(report.problems[0].reason.rfind(GetParam().reason, 0), 0u) << report.problems[0].reason;
    EXPECT_EQ(report.problems[0].skipped, GetParam().skipped);
    // A folder with a cut-short table is still read, so it counts among the folders read.
    EXPECT_EQ(report.foldersRead, GetParam().skipped ? 1 : 2);
    // The printed problem line gives the folder's full path, not just its report name.
    EXPECT_NE(FolderProblemLine(report.problems[0]).find(w.root.file("bad")), std::string::npos);
    EXPECT_NE(Row(report, "たろう", "good"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    ClassReport, BadFolders,
    ::testing::Values(
        BadFolderCase{"missing", [](const ClassWorld&) {}, "フォルダがありません", true},
        BadFolderCase{"file", [](const ClassWorld& w) { w.root.write("bad", "x"); }, "フォルダではありません", true},
        BadFolderCase{"no table", [](const ClassWorld& w) { w.folder("bad"); }, "Player5.dat がありません", true},
        BadFolderCase{"table is a folder",
                      [](const ClassWorld& w) { fs::create_directories(w.root.file("bad/Player5.dat")); },
                      "Player5.dat がふつうのファイルではありません", true},
        BadFolderCase{"table is a pipe",
                      [](const ClassWorld& w) {
                          w.folder("bad");
                          ::mkfifo(w.root.file("bad/Player5.dat").c_str(), 0644);
                      },
                      "Player5.dat がふつうのファイルではありません", true},
        BadFolderCase{"same folder again",
                      [](const ClassWorld& w) { fs::create_directory_symlink(w.root.file("good"), w.root.file("bad")); },
                      "good と同じフォルダです", true},
        BadFolderCase{"table cut short",
                      [](const ClassWorld& w) {
                          // Eleven loose bytes follow one whole record. Exactly that one pupil is
                          // read, and the folder is kept.
                          w.folder("bad").players({Player("じろう", 0, 0, 0, 0, 0)}, std::string(11, 'x'));
                      },
                      "Player5.dat の終わりが欠けています（1人分だけ読みました）", false}),
    [](const ::testing::TestParamInfo<BadFolderCase>& info) {
        // Spaces become underscores so each case name can be part of a test name.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(ClassReport, DamagedFilesNeverStopTheReport) {
    ClassWorld w;
    const RecordsFolder f = w.folder("f");
    // Garbage for names and counters, a negative counter, a position beyond the tour.
    PlayerRecord garbled = Player("", -3, 200, -5, 7, 2);
    std::string table = EncodePlayerRecord(garbled);
    // The second player's record is all 0xFF bytes.
    table += std::string(kPlayerRecordLength, '\xFF');
    f.write("Player5.dat", table);
    // Records full of garbage: scores beyond 100 and unknown stages.
    f.results(1, {Set(300, 30000), Set(2, 5)});
    // Slot 2's result file is 64 bytes of 0x81.
    f.write("Kiroku51.dat", std::string(64, '\x81'));

    const ClassReport report = ReadClassReport({w.named("f")}, w.cities);
    ASSERT_EQ(report.pupils.size(), 2u);
    // Picks slot 1's row whichever way the two rows were sorted.
    const PupilSummary& first = report.pupils[0].slot == 1 ? report.pupils[0] : report.pupils[1];
    // Negative counters are shown as 0.
    EXPECT_EQ(first.laps, 0);
    EXPECT_EQ(first.examCount, 0);
    EXPECT_EQ(first.city, "東京(日本)");   // a position beyond the tour starts again at Tokyo
    EXPECT_EQ(first.averageScore, 75);   // 100 (clamped) and 50
    ASSERT_EQ(first.weakest.size(), 1u);
    // Only stage 2's family counts; stage 300 belongs to none.
    EXPECT_EQ(first.weakest[0].family, StageFamily::IntegerAddition);
    // Formatting rows and the CSV from garbled data must not fail either.
    for (const PupilSummary& p : report.pupils) ClassReportRow(p);
    ClassReportCsv(report);
}

// The counters of the player table count the sets; the result file holds
// them. The figures come from the records the counters count, and every
// disagreement is told in the row's notes.
struct CountersCase {
    const char* what;
    int exams, practice;            // counters
    int records;                    // whole records in the file (stage 1, scores 10, 20, ...)
    std::string tail;               // bytes after them
    bool fileThere;
    int scored;                     // records the figures use
    std::vector<std::string> notes;
};

class CountersAndRecords : public ::testing::TestWithParam<CountersCase> {};

TEST_P(CountersAndRecords, FiguresUseTheCountedRecords) {
    const CountersCase& c = GetParam();
    ClassWorld w;
    const RecordsFolder f = w.folder("f");
    f.players({Player("たろう", 0, 0, c.exams, 0, c.practice)});
    std::vector<ResultRecord> sets;
    // Record k is stage 1 with k correct, scoring 10k on 2024/05/(10 + k). The first n records
    // average 5(n + 1): for n = 3, (10 + 20 + 30) / 3 = 20.
    for (int k = 1; k <= c.records; ++k) sets.push_back(Set(1, k, "202405" + std::to_string(10 + k)));
    if (c.fileThere) f.results(1, sets, c.tail);

    const ClassReport report = ReadClassReport({w.named("f")}, w.cities);
    ASSERT_EQ(report.pupils.size(), 1u);
    const PupilSummary& p = report.pupils[0];
    EXPECT_EQ(p.examCount, c.exams);
    EXPECT_EQ(p.practiceCount, c.practice);
    EXPECT_EQ(p.scoredSets, c.scored);
    if (c.scored > 0) {
        EXPECT_EQ(p.averageScore, (c.scored + 1) * 5);   // the average of 10, 20, ...
        // The last day is that of the last record used, so records past the counters have no
        // effect on it.
        EXPECT_EQ(p.lastDay, "2024/05/" + std::to_string(10 + c.scored));
    } else {
        // With no scored sets, the average is empty and the day blank.
        EXPECT_FALSE(p.averageScore);
        EXPECT_EQ(p.lastDay, "");
    }
    EXPECT_EQ(p.notes, c.notes);
}

INSTANTIATE_TEST_SUITE_P(
    ClassReport, CountersAndRecords,
    ::testing::Values(CountersCase{"in_step", 2, 1, 3, "", true, 3, {}},
                      CountersCase{"short_file", 3, 2, 3, "", true, 3, {"記録が2回分ありません"}},
                      CountersCase{"cut_record", 1, 2, 2, std::string(7, 'x'), true, 2, {"記録が1回分ありません"}},
                      CountersCase{"uncounted_records", 1, 1, 5, "", true, 2, {"数えられていない記録があります"}},
                      CountersCase{"interrupted_set", 1, 1, 2, std::string(9, 'x'), true, 2,
                                   {"数えられていない記録があります"}},
                      CountersCase{"no_file_no_sets", 0, 0, 0, "", false, 0, {}},
                      CountersCase{"no_file_with_sets", 2, 0, 0, "", false, 0, {"Kiroku50.dat がありません"}}),
    [](const ::testing::TestParamInfo<CountersCase>& info) { return std::string(info.param.what); });

TEST(ClassReport, AResultFileThatIsNotAFileIsNotedNotWaitedOn) {
    ClassWorld w;
    const RecordsFolder f = w.folder("f");
    f.players({Player("たろう", 0, 0, 1, 0, 0), Player("じろう", 0, 0, 1, 0, 0)});
    ::mkfifo((f.path + "/Kiroku50.dat").c_str(), 0644);
    fs::create_directories(f.path + "/Kiroku51.dat");
    const ClassReport report = ReadClassReport({w.named("f")}, w.cities);
    ASSERT_EQ(report.pupils.size(), 2u);
    for (const PupilSummary& p : report.pupils) {
        ASSERT_EQ(p.notes.size(), 1u);
        EXPECT_NE(p.notes[0].find("がふつうのファイルではありません"), std::string::npos);
    }
}

TEST(ClassReport, WeakestFamiliesAreTheLowestTwoBelowFullMarks) {
    const CityTable cities{};
    struct Case {
        std::vector<ResultRecord> sets;
        std::vector<FamilyScore> weakest;
    };
    const std::vector<Case> cases = {
        // Lowest first.
        {{Set(1, 9), Set(12, 4), Set(12, 6), Set(60, 7), Set(80, 10)},
         {{StageFamily::IntegerDivision, 50, 2}, {StageFamily::Fraction, 70, 1}}},
        // Equal averages: the earlier family of the curriculum first; only two.
        {{Set(86, 6), Set(5, 6), Set(21, 6)},
         {{StageFamily::IntegerMultiplication, 60, 1}, {StageFamily::DecimalPointAddition, 60, 1}}},
        // Full marks everywhere: nothing to work on.
        {{Set(1, 10), Set(59, 10)}, {}},
        // A stage outside the curriculum counts in the average only.
        {{Set(0, 0), Set(87, 1), Set(44, 9)}, {{StageFamily::DecimalDivision, 90, 1}}},
        // Families by their stages: 25 is the decimal point's, 26 multiplication, 43 and 37 division by an integer.
        {{Set(25, 3), Set(26, 5), Set(43, 1), Set(37, 3)},
         {{StageFamily::DecimalIntegerDivision, 20, 2}, {StageFamily::DecimalPointAddition, 30, 1}}},
        {{}, {}},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const PupilSummary p = SummarisePupil(Player("x", 0, 0, 0, 0, 0), cases[k].sets, cities);
        EXPECT_EQ(p.weakest, cases[k].weakest) << "case " << k;
    }
    // Each family's name is followed by its average in brackets, and entries are joined with "、".
    EXPECT_EQ(WeakestText({{StageFamily::IntegerDivision, 50, 2}, {StageFamily::Fraction, 70, 1}}),
              "整数のわり算(50)、分数(70)");
}

TEST(ClassReport, AveragesRoundHalvesUpAndSkipRecordsWithoutQuestions) {
    const CityTable cities{};
    // A set with zero questions adds nothing to the sets or the average, leaving (70 + 80) / 2 =
    // 75.
    ResultRecord noQuestions = Set(1, 5);
    noQuestions.Questions = 0;
    const PupilSummary p = SummarisePupil(Player("x", 0, 0, 0, 0, 0), {Set(1, 7), Set(1, 8), noQuestions}, cities);
    EXPECT_EQ(p.scoredSets, 2);
    EXPECT_EQ(p.averageScore, 75);
    const PupilSummary q = SummarisePupil(Player("x", 0, 0, 0, 0, 0), {Set(1, 7), Set(1, 8), Set(1, 8)}, cities);
    EXPECT_EQ(q.averageScore, 77);   // 76.67
    ResultRecord undated = Set(1, 5);
    // A stamp that cannot be read as a date gives no last day.
    undated.Stamp = "garbled stamp   ";
    EXPECT_EQ(SummarisePupil(Player("x", 0, 0, 0, 0, 0), {undated}, cities).lastDay, "");
}

TEST(ClassReport, ReadingNeverWritesIntoAFolder) {
    ClassWorld w;
    const RecordsFolder f = w.folder("f");
    // A player whose result file is missing, one with a cut-off record after
    // the counted ones, and a half-written table the program would finish.
    f.players({Player("たろう", 0, 0, 0, 0, 2), Player("じろう", 0, 0, 1, 0, 0)});
    f.results(2, {Set(1, 5)}, "abc");
    // Player5.dat.new lies beside the table and must stay untouched.
    f.write("Player5.dat.new", "pending");
    const auto before = Snapshot(w.root.path());
    // The same folder is given twice, so the duplicate path is read as well.
    ReadClassReport({w.named("f"), w.named("f")}, w.cities);
    EXPECT_EQ(Snapshot(w.root.path()), before);
    // A missing result file is noted, not created.
    EXPECT_FALSE(fs::exists(f.path + "/Kiroku50.dat"));
}

TEST(ClassReport, CsvHasTheRecordsCsvFormAndQuotesItsFields) {
    ClassWorld w;
    const RecordsFolder f = w.folder("f");
    f.players({Player("a,b\"c", 0, 1, 1, 1, 0), Player("=1+2", 0, 0, 0, 0, 0)});
    f.results(1, {Set(12, 4, "20240512", 1)});
    ClassReport report = ReadClassReport({{"組,1", f.path}}, w.cities);
    const std::string csv = ClassReportCsv(report);
    // The file starts with the UTF-8 byte order mark, ends each line with CRLF and has eleven
    // columns. A field with a comma or quote is quoted with the quote doubled, so "組,1" stays one
    // field. A name starting with "=" gets a leading apostrophe. A pupil with no sets leaves
    // average, day and weakest empty.
    const std::string expected =
        "\xEF\xBB\xBF"
        "名前,フォルダ,現在地,周回数,試験回数,試験合格,練習回数,平均点,最後に勉強した日,苦手な分野,備考\r\n"
        "'=1+2,\"組,1\",東京(日本),0,0,0,0,,,,\r\n"
        "\"a,b\"\"c\",\"組,1\",ソウル(韓国),0,1,1,0,40,2024/05/12,整数のわり算(40),\r\n";
    EXPECT_EQ(csv, expected);
}

TEST(ClassReport, CommandWords) {
    struct Case {
        std::vector<std::string> args;
        std::string error;   // empty: accepted
        std::vector<std::string> folders;
        std::string output;
        ReportFormat format = ReportFormat::Pdf;
    };
    // Extensions are matched without regard to case, so .CSV chooses CSV. "--" ends the options,
    // so "-odd" is a folder. Errors must match exactly, not just contain the text.
    const std::vector<Case> cases = {
        {{"a", "b", "-o", "x.pdf"}, "", {"a", "b"}, "x.pdf", ReportFormat::Pdf},
        {{"-o", "class.CSV", "a"}, "", {"a"}, "class.CSV", ReportFormat::Csv},
        {{"a", "--output=r.csv"}, "", {"a"}, "r.csv", ReportFormat::Csv},
        {{"--output", "r.pdf", "--", "-odd", "b"}, "", {"-odd", "b"}, "r.pdf", ReportFormat::Pdf},
        {{"-o", "x.pdf"}, "no records folder given", {}, "", {}},
        {{"a"}, "no output file given (-o FILE.pdf or -o FILE.csv)", {}, "", {}},
        {{"a", "-o"}, "-o needs a value", {}, "", {}},
        {{"a", "-o", ""}, "-o needs a file name", {}, "", {}},
        {{"a", "-o", "x.txt"}, "the output file must end in .pdf or .csv: x.txt", {}, "", {}},
        {{"a", "-o", "x.pdf/y"}, "the output file must end in .pdf or .csv: x.pdf/y", {}, "", {}},
        {{"a", "-o", "x.pdf", "-o", "y.pdf"}, "more than one output file given", {}, "", {}},
        {{"a", "--seed", "3", "-o", "x.pdf"}, "unknown option --seed", {}, "", {}},
    };
    for (const Case& c : cases) {
        const ParsedReportArguments parsed = ParseReportArguments(c.args);
        EXPECT_EQ(parsed.error, c.error) << c.args[0];
        if (!c.error.empty()) {
            EXPECT_FALSE(parsed.arguments);
            continue;
        }
        ASSERT_TRUE(parsed.arguments);
        EXPECT_EQ(parsed.arguments->folders, c.folders);
        EXPECT_EQ(parsed.arguments->output, c.output);
        EXPECT_EQ(parsed.arguments->format, c.format);
    }
}

// The class page of the records screens.
struct ClassPageWorld : testing::FakeWorld {
    TempFolder config;
    SettingsFile settings{config.file("Tolvan.Dat")};
    // Each folder is written under the Kiroku section as DriveA, DriveB and DriveC in turn.
    void drives(const std::vector<std::string>& folders) {
        for (std::size_t k = 0; k < folders.size(); ++k)
            ASSERT_TRUE(settings.write("Kiroku", kDriveNames[k], folders[k]).ok());
    }
    // Three names, so at most three drives can be set.
    static constexpr const char* kDriveNames[3] = {"DriveA", "DriveB", "DriveC"};
};

TEST(ClassRecordsPage, IsOfferedOnlyWhenTheDrivesNameSeveralFolders) {
    struct Case {
        std::vector<std::string> drives;
        bool offered;
    };
    // A trailing slash names the same folder, and an empty drive is ignored. At least two
    // different folders are needed.
    const std::vector<Case> cases = {
        {{}, false},
        {{"/srv/pc1"}, false},
        {{"/srv/pc1", "/srv/pc1/"}, false},   // one folder, named twice
        {{"/srv/pc1", "", "/srv/pc2"}, true},
        {{"/srv/pc1", "/srv/pc2"}, true},
    };
    for (const Case& c : cases) {
        ClassPageWorld w;
        w.drives(c.drives);
        // Checked three ways: the function's answer, the overview button's visibility, and whether
        // pressing it opens the class page.
        EXPECT_EQ(OffersClassRecords(w.state, w.settings), c.offered) << c.drives.size();
        RecordsOverviewModel overview(w.state, w.services, w.settings);
        overview.open();
        EXPECT_EQ(overview.view().classRecords.visible, c.offered);
        overview.pressClassRecords();
        EXPECT_EQ(w.navigator.shown, c.offered ? std::vector<Screen>{Screen::ClassRecords} : std::vector<Screen>{});
    }
}

TEST(ClassRecordsPage, PagesThroughThePupilsOfTheDrivesFolders) {
    ClassPageWorld w;
    w.state.Cities[1] = {0, "ソウル", 0, 0, "韓国", 0};
    std::vector<std::string> folders;
    for (int pc = 0; pc < 3; ++pc) {
        const std::string folder = w.folder.file("pc" + std::to_string(pc));
        fs::create_directories(folder);
        std::vector<PlayerRecord> table;
        for (int k = 0; k < 5; ++k) table.push_back(Player("p" + std::to_string(pc) + std::to_string(k), 0, 1, 1, 1, 0));
        RecordsFolder{folder}.players(table);
        RecordsFolder{folder}.results(1, {Set(12, 6, "20240512", 1)});
        folders.push_back(folder);
    }
    // The third drive points at a folder that does not exist. It is listed as a problem under its
    // drive's name, leaving ten pupils.
    folders[2] = w.folder.file("gone");
    w.drives(folders);

    ClassRecordsModel page(w.state, w.services, w.settings);
    page.open();
    const ClassRecordsView& v = page.view();
    EXPECT_EQ(v.range, "1人目から10人目まで（ぜんぶで10人）");
    EXPECT_EQ(v.cells[0][0], "名前");
    EXPECT_EQ(v.cells[1][0], "p00");
    EXPECT_EQ(v.cells[1][1], "ドライブA");
    EXPECT_EQ(v.cells[1][2], "ソウル(韓国)");
    // Only slot 1 (p00, p10, ...) has a set: stage 12 with 6 correct, which is 60 and also the
    // weakest family.
    EXPECT_EQ(v.cells[1][7], "60");
    EXPECT_EQ(v.cells[1][9], "整数のわり算(60)");
    // Row 10, the page's last, holds p14. Sorting by name puts all of pc0's pupils before pc1's.
    EXPECT_EQ(v.cells[10][0], "p14");
    EXPECT_EQ(v.cells[10][1], "ドライブB");
    EXPECT_NE(v.problems.find("ドライブC"), std::string::npos);
    EXPECT_NE(v.problems.find("フォルダがありません"), std::string::npos);
    EXPECT_FALSE(v.previous.enabled);
    EXPECT_FALSE(v.next.enabled);

    // Eleven pupils: a second page of one.
    fs::create_directories(folders[2]);
    RecordsFolder{folders[2]}.players({Player("zz", 0, 0, 0, 0, 0)});
    // open() reads the folders again, so the new folder's pupil and the cleared problem show up.
    page.open();
    EXPECT_TRUE(page.view().problems.empty());
    EXPECT_TRUE(page.view().next.enabled);
    page.pressNext();
    EXPECT_EQ(page.view().range, "11人目から11人目まで（ぜんぶで11人）");
    EXPECT_EQ(page.view().cells[1][0], "zz");
    // Rows past the last pupil on a short page are blank.
    EXPECT_EQ(page.view().cells[2][0], "");
    EXPECT_FALSE(page.view().next.enabled);
    EXPECT_TRUE(page.view().previous.enabled);
    page.pressNext();
    // Pages count from 1. Pressing next on the last page stays on page 2.
    EXPECT_EQ(page.page(), 2);
    page.pressPrevious();
    EXPECT_EQ(page.view().cells[1][0], "p00");
    page.pressClose();
    ASSERT_EQ(w.navigator.shown.size(), 1u);
    // Closing goes back to the records overview.
    EXPECT_EQ(w.navigator.shown[0], Screen::RecordsOverview);
}

}  // namespace
}  // namespace tolvan
