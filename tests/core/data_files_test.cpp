/*
 * Checks the byte layouts of the city, order, result and player records, and the loading,
 * recording and saving of the files built from them. The records are sequences of two-byte
 * little-endian integers with length-prefixed CP932 text, and decoding tolerates any bytes. The
 * DataFilesTest fixture gives each test its own empty program folder (city5.dat, Order5.dat) and
 * records folder (Player5.dat and the Kiroku5N.dat result files). SetFaultInjector makes a chosen
 * file operation fail with a chosen errno, so disk errors can be produced on demand. Error numbers
 * and the two message sets are checked on their own, as is the partial file read.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/files/cp932.h"
#include "core/files/data_files.h"
#include "core/files/file_layer.h"
#include "core/files/file_records.h"
#include "support/temp_folder.h"

namespace tolvan {
namespace {

using testing::TempFolder;

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// Low byte first, so a negative value comes out in two's complement: -120 gives the bytes 0x88 and
// 0xFF.
std::string Int16(int v) { return Bytes({v & 0xFF, (v >> 8) & 0xFF}); }

TEST(RecordFormats, CityRecordMatchesItsByteLayout) {
    // The layout is the first field, the name length 8 (four double-byte CP932 characters), the
    // name, MapX, MapY, the country length and country, then ReturnCity: 28 bytes, zero-filled to
    // the 48-byte slot.
    CityRecord city{7, "ロンドン", -120, 1350, "イギリス", 4};
    std::string expected = Int16(7) + Int16(8) + *Utf8ToCp932("ロンドン") + Int16(-120) + Int16(1350) +
                           Int16(8) + *Utf8ToCp932("イギリス") + Int16(4);
    expected.resize(48, '\0');
    EXPECT_EQ(EncodeCityRecord(city), expected);
    EXPECT_EQ(DecodeCityRecord(expected), city);
}

TEST(RecordFormats, OrderAndResultRecordsMatchTheirByteLayout) {
    EXPECT_EQ(EncodeOrderRecord({-2, 86}), Int16(-2) + Int16(86));
    EXPECT_EQ(DecodeOrderRecord(Int16(5) + Int16(12)), (OrderRecord{5, 12}));

    // The 32 bytes are three integers, the 16-byte "YYYYMMDD HHMMSS " stamp, then five integers (6
    // + 16 + 10).
    ResultRecord r{1, 19, 19, "20261212 090507 ", 10, 10, 8, 301, -1};
    std::string expected = Int16(1) + Int16(19) + Int16(19) + "20261212 090507 " + Int16(10) + Int16(10) +
                           Int16(8) + Int16(301) + Int16(-1);
    ASSERT_EQ(expected.size(), 32u);
    EXPECT_EQ(EncodeResultRecord(r), expected);
    EXPECT_EQ(DecodeResultRecord(expected), r);
}

TEST(RecordFormats, PlayerNameIsTwelveSpacePaddedBytes) {
    PlayerRecord p{0, 2, 33, "はなこ", 4, 3, 40, 35};
    // The name is always 12 bytes: "はなこ" is 6 CP932 bytes plus 6 spaces, and the length field says
    // 12. That makes 8 + 12 + 8 = 28 bytes.
    std::string expected = Int16(0) + Int16(2) + Int16(33) + Int16(12) + *Utf8ToCp932("はなこ      ") +
                           Int16(4) + Int16(3) + Int16(40) + Int16(35);
    ASSERT_EQ(expected.size(), 28u);
    EXPECT_EQ(EncodePlayerRecord(p), expected);
    PlayerRecord back = DecodePlayerRecord(expected);
    EXPECT_EQ(back.Name, "はなこ      ");  // kept as stored, padded
    EXPECT_EQ(back.Position, 33);
    EXPECT_EQ(back.ExamPassCount, 35);
    // A name longer than 12 bytes is cut at a character boundary.
    p.Name = "ながいながいなまえ";
    // The nine characters take 18 bytes; the cut keeps 12 bytes, six whole characters, and never
    // half of a double-byte character.
    EXPECT_EQ(DecodePlayerRecord(EncodePlayerRecord(p)).Name, "ながいながい");
}

TEST(RecordFormats, DecodersAcceptAnyBytes) {
    // A text length that runs past the slot is cut; missing fields are 0.
    CityRecord c = DecodeCityRecord(Int16(1) + Int16(30000) + "ABC");
    EXPECT_EQ(c.CityName, "ABC");
    EXPECT_EQ(c.MapX, 0);
    EXPECT_EQ(DecodeCityRecord(""), CityRecord{});
    EXPECT_EQ(DecodeResultRecord(Int16(2)).Mode, 2);
    // A garbled position is no city: the player restarts from Tokyo.
    std::string player = EncodePlayerRecord({0, 0, 40, "A", 0, 0, 0, 0});
    // Bytes 4 and 5 hold the third integer, the position; 300 is beyond the 86 cities, so decoding
    // turns it into 0.
    player.replace(4, 2, Int16(300));
    EXPECT_EQ(DecodePlayerRecord(player).Position, 0);
    // Bytes that are not CP932 decode with a replacement character.
    EXPECT_EQ(DecodeCityRecord(Int16(0) + Int16(2) + Bytes({0x82, 0xFF})).CityName.find("\xEF\xBF\xBD") !=
                  std::string::npos,
              true);
}

class DataFilesTest : public ::testing::Test {
protected:
    TempFolder program;
    TempFolder records;
    ProgramState state;

    void SetUp() override {
        state.AppPath = program.path();
        state.RecordPath = records.path();
    }
    // The injector is global, so it is cleared after every test to stop it from leaking into the
    // next one, even when a test fails half-way.
    void TearDown() override { SetFaultInjector(nullptr); }

    // Player p is named "P" followed by p and sits at position p; each record is 28 bytes, so
    // Players(3) is 84 bytes.
    static std::string Players(int count) {
        std::string bytes;
        for (int p = 1; p <= count; ++p) {
            bytes += EncodePlayerRecord({0, 0, static_cast<std::int16_t>(p), "P" + std::to_string(p), 0, 0, 0, 0});
        }
        return bytes;
    }

    // A small tour: city k at (k, k); city 4 a review city falling back to
    // 1; city 86 Tokyo falling back to 78.
    void givenTour() {
        // Cities sit at (k, k) and every order record studies stage k. Only city 4 (back to 1) and
        // Tokyo at 86 (back to 78) have a ReturnCity.
        std::string cities;
        std::string order;
        for (int k = 1; k <= 86; ++k) {
            std::int16_t back = k == 4 ? 1 : k == 86 ? 78 : 0;
            cities += EncodeCityRecord({0, k == 86 ? "東京" : "C" + std::to_string(k), static_cast<std::int16_t>(k),
                                        static_cast<std::int16_t>(k), "国", back});
            order += EncodeOrderRecord({0, static_cast<std::int16_t>(k)});
        }
        program.write("city5.dat", cities);
        program.write("Order5.dat", order);
    }

    // In the tests that use it, slot 1 is player 1, whose results are in Kiroku50.dat.
    std::vector<ResultRecord> results(int slot) {
        std::vector<ResultRecord> out;
        EXPECT_TRUE(ReadResults(ResultFilePath(state, slot), out).ok());
        return out;
    }
};

TEST_F(DataFilesTest, PlayerCountFollowsTheWholeRecordsOfPlayer5) {
    struct Case { std::string bytes; int count; };
    // Only whole 28-byte records count, up to five. Seven records give 5, 84 + 10 bytes give 3,
    // and 27 bytes give none.
    const Case cases[] = {
        {"", 0},
        {Players(3), 3},
        {Players(5), 5},
        {Players(5) + Players(2), 5},            // oversized: the first five
        {Players(3) + std::string(10, '\x7F'), 3},  // a cut-off fourth record is no player
        {std::string(27, '\xFF'), 0},
    };
    for (const Case& c : cases) {
        records.write("Player5.dat", c.bytes);
        ASSERT_TRUE(LoadDataFiles(state).ok());
        EXPECT_EQ(state.PlayerCount, c.count) << c.bytes.size();
        // A loaded name keeps its space padding to 12 bytes, and a player slot beyond the count
        // stays empty.
        EXPECT_EQ(state.Players[4].Name, c.count >= 4 ? "P4          " : "") << c.bytes.size();
    }
}

TEST_F(DataFilesTest, MissingFilesAreCreatedEmptyWithTheResultFilesOfEveryPlayer) {
    // With nothing in either folder, loading creates the three files empty, finds no players and
    // sets the map scale to 1.
    ASSERT_TRUE(LoadDataFiles(state).ok());
    EXPECT_EQ(state.PlayerCount, 0);
    EXPECT_EQ(state.MapScaleX, 1);
    EXPECT_EQ(state.MapScaleY, 1);
    EXPECT_TRUE(program.exists("city5.dat"));
    EXPECT_TRUE(program.exists("Order5.dat"));
    EXPECT_TRUE(records.exists("Player5.dat"));

    records.write("Player5.dat", Players(2));
    // Forty-five bytes is neither a whole number of 32-byte records nor anything the zero counters
    // account for.
    records.write("Kiroku50.dat", std::string(45, 'x'));  // a garbled result file still loads
    ASSERT_TRUE(LoadDataFiles(state).ok());
    // A city file that was created empty stays empty when it is loaded again; loading does not
    // fill in a tour.
    EXPECT_EQ(program.read("city5.dat"), "");
    // What the player's counters (no sets yet) do not count is what a set
    // stopped half-way left behind: it is cut off.
    EXPECT_EQ(records.read("Kiroku50.dat").size(), 0u);
    // Player k's results are in Kiroku5(k-1).dat: two players give 50 and 51 but not 52.
    EXPECT_TRUE(records.exists("Kiroku51.dat"));
    EXPECT_FALSE(records.exists("Kiroku52.dat"));
}

TEST_F(DataFilesTest, AShortCityFileLeavesTheRemainingCitiesEmpty) {
    std::string cities;
    for (int k = 1; k <= 3; ++k) cities += EncodeCityRecord({0, "C", 100, 200, "X", 0});
    // Three whole 48-byte records and two stray bytes: cities 1 to 3 load, the stray bytes make no
    // fourth city, and 4 to 86 stay default.
    program.write("city5.dat", cities + "\x01\x02");
    ASSERT_TRUE(LoadDataFiles(state).ok());
    EXPECT_EQ(state.Cities[3].MapY, 200);
    EXPECT_EQ(state.Cities[4], CityRecord{});
    EXPECT_EQ(state.Cities[86], CityRecord{});
}

TEST_F(DataFilesTest, LoadErrorsAreTheSystemsErrorsByNumber) {
    // Only reads of Player5.dat fail, with EIO, which the program reports as error 57 and names
    // the file in the message.
    SetFaultInjector([](FileOp op, const std::string& path) {
        return op == FileOp::Read && path.ends_with("Player5.dat") ? EIO : 0;
    });
    records.write("Player5.dat", Players(1));
    FileOutcome o = LoadDataFiles(state);
    EXPECT_EQ(o.error, 57);
    EXPECT_EQ(LoadErrorMessage(o), "以下のエラーが発生しました.エラー 57: デバイス I/O エラーです。\nファイル: " +
                                       records.file("Player5.dat") + "\n処理を中止します。");
    // A records folder that does not exist is reported as 71, not as a missing file (53).
    state.RecordPath = records.path() + "/gone";
    SetFaultInjector(nullptr);
    EXPECT_EQ(LoadDataFiles(state).error, 71);
}

TEST_F(DataFilesTest, RecordResultFollowsTheTourRules) {
    givenTour();
    records.write("Player5.dat", "");
    ASSERT_TRUE(LoadDataFiles(state).ok());
    state.PlayerCount = 1;
    PlayerRecord& p = state.Players[1];
    p.Name = "たろう      ";
    state.CurrentPlayer = 1;
    state.AnsweredCount = 10;
    state.ElapsedSeconds = 250;
    const LocalDateTime morning{2026, 12, 3, 9, 5, 7, 0};

    struct Step {
        const char* what;
        int mode, stage, position, pass, correct;
        int positionAfter, lapsAfter, recordPosition;
    };
    // Mode 1 is an exam and 2 practice; Passed is -1 for a pass and 0 for a fail. Worked case: an
    // exam fail of stage 4 (a review city) moves the player to city 4's ReturnCity, 1. Passing
    // stage 86 from position 85 wraps to 0 and adds a lap.
    const Step steps[] = {
        {"exam pass of an ordinary city", 1, 3, 2, -1, 9, 3, 0, 3},
        {"exam fail of an ordinary city", 1, 3, 3, 0, 5, 3, 0, 0},
        {"exam fail of a review city falls back", 1, 4, 3, 0, 6, 1, 0, 0},
        {"practice pass changes no position", 2, 40, 1, -1, 10, 1, 0, 0},
        {"practice fail", 2, 40, 1, 0, 2, 1, 0, 0},
        {"exam pass of a review city", 1, 4, 3, -1, 10, 4, 0, 4},
        {"exam pass of stage 86 completes a lap", 1, 86, 85, -1, 10, 0, 1, 86},
    };
    int n = 0;
    for (const Step& s : steps) {
        p.Position = static_cast<std::int16_t>(s.position);
        state.CorrectCount = static_cast<std::int16_t>(s.correct);
        // The pass flag comes from the table's -1; the stage and mode come from the finished set,
        // not from the player's position.
        ASSERT_TRUE(RecordResult(state, FinishedSet{s.stage, s.mode == 1 ? PlayMode::Exam : PlayMode::Practice}, s.pass == -1, morning).ok()) << s.what;
        ++n;
        EXPECT_EQ(p.Position, s.positionAfter) << s.what;
        EXPECT_EQ(p.Laps, s.lapsAfter) << s.what;
        std::vector<ResultRecord> all = results(1);
        // Each result is appended, so after the n-th step the file holds exactly n records.
        ASSERT_EQ(all.size(), static_cast<std::size_t>(n)) << s.what;  // the n-th set is record n
        const ResultRecord& r = all.back();
        EXPECT_EQ(r.Mode, s.mode) << s.what;
        EXPECT_EQ(r.Stage, s.stage) << s.what;
        EXPECT_EQ(r.Position, s.recordPosition) << s.what;
        EXPECT_EQ(r.Passed, s.pass) << s.what;
        EXPECT_EQ(r.Correct, s.correct) << s.what;
        EXPECT_EQ(r.Questions, 10) << s.what;
        EXPECT_EQ(r.Answered, 10) << s.what;
        EXPECT_EQ(r.Seconds, 250) << s.what;
        EXPECT_EQ(r.Stamp, "20261203 090507 ") << s.what;
    }
    // Five exams, passes at steps 1, 6 and 7; two practices with one pass.
    EXPECT_EQ(p.ExamCount, 5);
    EXPECT_EQ(p.ExamPassCount, 3);
    EXPECT_EQ(p.PracticeCount, 2);
    EXPECT_EQ(p.PracticePassCount, 1);

    // The counters reached Player5.dat with every result.
    ProgramState reloaded;
    // A fresh state loaded from disk must equal the in-memory player, so each RecordResult also
    // rewrote Player5.dat.
    reloaded.AppPath = state.AppPath;
    reloaded.RecordPath = state.RecordPath;
    ASSERT_TRUE(LoadDataFiles(reloaded).ok());
    EXPECT_EQ(reloaded.Players[1], p);
}

TEST_F(DataFilesTest, APassAtTheLastPositionEndsTheTripWhateverItsStage) {
    givenTour();
    ASSERT_TRUE(LoadDataFiles(state).ok());
    state.PlayerCount = 1;
    state.CurrentPlayer = 1;
    // The order was changed: position 86 studies stage 12.
    state.Players[1].Position = 85;
    ASSERT_TRUE(RecordResult(state, FinishedSet{12, PlayMode::Exam}, true, {2026, 1, 2, 3, 4, 5, 0}).ok());
    EXPECT_EQ(state.Players[1].Position, 0);
    EXPECT_EQ(state.Players[1].Laps, 1);
    EXPECT_EQ(results(1).back().Position, 86);
}

TEST_F(DataFilesTest, AResultThatCannotBeWrittenChangesNothing) {
    givenTour();
    records.write("Player5.dat", Players(1));
    ASSERT_TRUE(LoadDataFiles(state).ok());
    state.CurrentPlayer = 1;
    ASSERT_TRUE(RecordResult(state, FinishedSet{2, PlayMode::Exam}, true, {}).ok());
    const std::string resultsBefore = records.read("Kiroku50.dat");
    const std::string playersBefore = records.read("Player5.dat");
    const PlayerRecord before = state.Players[1];

    // Every write fails with ENOSPC, which becomes 61; the player in memory and Player5.dat must
    // keep their earlier contents.
    SetFaultInjector([](FileOp op, const std::string&) { return op == FileOp::Write ? ENOSPC : 0; });
    FileOutcome o = RecordResult(state, FinishedSet{2, PlayMode::Exam}, true, {});
    EXPECT_EQ(o.error, 61);
    EXPECT_EQ(SaveErrorMessage(o), "エラー 61: ディスクの空き容量が不足です.\nファイル: " + ResultFilePath(state, 1) +
                                       "\nディスクの空きを増やしてから、もう一度始めてください。\n処理を中止します。");
    EXPECT_EQ(state.Players[1], before);
    EXPECT_EQ(records.read("Player5.dat"), playersBefore);
    // Only the first 32 bytes, the record from before, are compared; the test allows bytes after
    // it.
    EXPECT_EQ(records.read("Kiroku50.dat").substr(0, 32), resultsBefore);
}

TEST_F(DataFilesTest, ARecordWhoseTableCannotBeSavedIsCutOffAgain) {
    givenTour();
    records.write("Player5.dat", Players(1));
    ASSERT_TRUE(LoadDataFiles(state).ok());
    state.CurrentPlayer = 1;
    ASSERT_TRUE(RecordResult(state, FinishedSet{2, PlayMode::Practice}, true, {}).ok());
    const std::string resultsBefore = records.read("Kiroku50.dat");
    const std::string playersBefore = records.read("Player5.dat");
    const PlayerRecord before = state.Players[1];
    // The record still fits the disk; the new player table does not.
    SetFaultInjector([](FileOp op, const std::string& path) {
        // The result record is written, but the new player table, written as Player5.dat.new,
        // fails; the result file must be cut back to its old length and the temporary file
        // removed.
        return op == FileOp::Write && path.ends_with("Player5.dat.new") ? ENOSPC : 0;
    });
    EXPECT_EQ(RecordResult(state, FinishedSet{2, PlayMode::Practice}, true, {}).error, 61);
    SetFaultInjector(nullptr);
    EXPECT_EQ(records.read("Kiroku50.dat"), resultsBefore);
    EXPECT_EQ(records.read("Player5.dat"), playersBefore);
    EXPECT_EQ(state.Players[1], before);
    EXPECT_FALSE(records.exists("Player5.dat.new"));
}

TEST_F(DataFilesTest, ACounterAtItsLimitHoldsAndTheNewestSetTakesTheLastPlace) {
    givenTour();
    // The counters start at the two-byte maximum 32767, and the result file already holds 32767
    // records.
    PlayerRecord full{0, 32767, 5, "P1", 32767, 32767, 0, 0};
    records.write("Player5.dat", EncodePlayerRecord(full));
    ResultRecord old;
    old.Mode = 2;
    old.Stage = 7;
    std::string file;
    for (int k = 0; k < 32767; ++k) file += EncodeResultRecord(old);
    records.write("Kiroku50.dat", file);
    ASSERT_TRUE(LoadDataFiles(state).ok());
    state.CurrentPlayer = 1;
    ASSERT_TRUE(RecordResult(state, FinishedSet{12, PlayMode::Practice}, true, {}).ok());
    EXPECT_EQ(state.Players[1].PracticeCount, 32767);
    EXPECT_EQ(state.Players[1].PracticePassCount, 32767);
    EXPECT_EQ(state.Players[1].Laps, 32767);
    const std::vector<ResultRecord> all = results(1);
    // The practice counter cannot grow past 32767, and the file keeps 32767 records with the
    // newest last.
    ASSERT_EQ(all.size(), 32767u);
    EXPECT_EQ(all.back().Stage, 12);
    EXPECT_EQ(all[all.size() - 2].Stage, 7);
    // An exam at the lap limit still moves the player on.
    state.Players[1].Position = 85;
    // The lap counter stays at 32767, but the position still wraps to 0. The new exam counter
    // makes room for one more record: 32767 + 1 = 32768.
    ASSERT_TRUE(RecordResult(state, FinishedSet{86, PlayMode::Exam}, true, {}).ok());
    EXPECT_EQ(state.Players[1].Laps, 32767);
    EXPECT_EQ(state.Players[1].Position, 0);
    EXPECT_EQ(state.Players[1].ExamCount, 1);
    EXPECT_EQ(results(1).size(), 32768u);
}

TEST_F(DataFilesTest, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    givenTour();
    // A named pipe in place of Player5.dat must be refused as error 75 rather than opened.
    ASSERT_EQ(::mkfifo(records.file("Player5.dat").c_str(), 0644), 0);
    EXPECT_EQ(LoadDataFiles(state).error, 75);   // a named pipe would block a plain open for ever
    std::filesystem::remove(records.file("Player5.dat"));
    // The directory is made under another name and then renamed, so a directory takes the place of
    // city5.dat.
    std::filesystem::create_directory(program.file("city5.dat.dir"));
    std::filesystem::remove(program.file("city5.dat"));
    std::filesystem::rename(program.file("city5.dat.dir"), program.file("city5.dat"));
    const FileOutcome o = LoadDataFiles(state);
    EXPECT_EQ(o.error, 75);
    // The message names the file and says what to do about it.
    EXPECT_EQ(LoadErrorMessage(o), "以下のエラーが発生しました.エラー 75: "
                                   "ふつうのファイルではないもの（フォルダー、リンク、パイプなど）があります。\nファイル: " +
                                       program.file("city5.dat") +
                                       "\nこの名前のものを取り除いてから、もう一度始めてください。\n処理を中止します。");
}

TEST_F(DataFilesTest, HugeFilesAreReadOnlyAsFarAsTheirRecordsGo) {
    givenTour();
    records.write("Player5.dat", Players(1));
    // Four gigabytes that take no room: start-up must neither read them
    // nor keep them in memory.
    for (const char* name : {"Kiroku50.dat"}) {
        std::ofstream(records.file(name)).close();
        // A resize with no writes makes a sparse file: 4 GiB would be 134217728 records of 32
        // bytes.
        std::filesystem::resize_file(records.file(name), 4LL << 30);
    }
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(LoadDataFiles(state).ok());
    std::vector<ResultRecord> all;
    ASSERT_TRUE(ReadResults(ResultFilePath(state, 1), all).ok());
    const auto took = std::chrono::steady_clock::now() - start;
    // Two counters of at most 32767 sets each bound the records read to 65534, whatever the file's
    // size.
    EXPECT_EQ(all.size(), 2u * 32767u);   // no player can have more sets than that
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 5000);
    // Out of step beyond what a stop can leave: the file is not cut.
    EXPECT_EQ(std::filesystem::file_size(records.file("Kiroku50.dat")), 4ULL << 30);
}

TEST_F(DataFilesTest, SavePlayersWritesThePlayersAndAnEmptyFileForNone) {
    records.write("Player5.dat", Players(3));
    ASSERT_TRUE(LoadDataFiles(state).ok());
    // Lowering the count is enough to drop the last player from the saved file.
    state.PlayerCount = 2;  // the third was deleted
    ASSERT_TRUE(SavePlayers(state).ok());
    EXPECT_EQ(records.read("Player5.dat"), Players(2));
    state.PlayerCount = 0;
    ASSERT_TRUE(SavePlayers(state).ok());
    EXPECT_EQ(records.read("Player5.dat"), "");
    EXPECT_FALSE(records.exists("Player5.dat.new"));
}

// Failures of the exit save, as the system reports them: each leaves the
// old Player5.dat whole.
TEST_F(DataFilesTest, SavePlayersFailuresKeepTheOldFile) {
    // Each errno is injected at one step of the save: opening, writing, the rename of
    // Player5.dat.new, or the flush. Each must map to its number and leave the old file and no
    // temporary file.
    struct Case { const char* what; FileOp op; int injected; int error; };
    const Case cases[] = {
        {"write-protected disk", FileOp::Open, EROFS, 70},
        {"permission denied", FileOp::Open, EACCES, 70},
        {"disk full", FileOp::Write, ENOSPC, 61},
        {"crash between write and rename", FileOp::Rename, EIO, 57},
        {"flush fails", FileOp::Sync, EIO, 57},
    };
    for (const Case& c : cases) {
        records.write("Player5.dat", Players(3));
        ASSERT_TRUE(LoadDataFiles(state).ok());
        // A change is made so that the save has something to write and reaches the failing step.
        state.Players[1].Laps = 9;
        SetFaultInjector([&c](FileOp op, const std::string&) { return op == c.op ? c.injected : 0; });
        FileOutcome o = SavePlayers(state);
        SetFaultInjector(nullptr);
        EXPECT_EQ(o.error, c.error) << c.what;
        EXPECT_EQ(records.read("Player5.dat"), Players(3)) << c.what;
        EXPECT_FALSE(records.exists("Player5.dat.new")) << c.what;
    }
    state.RecordPath = records.path() + "/gone";
    EXPECT_EQ(SavePlayers(state).error, 71);
}

TEST_F(DataFilesTest, AReadOnlyRecordFolderFailsTheExitSaveWithError70) {
    records.write("Player5.dat", Players(2));
    ASSERT_TRUE(LoadDataFiles(state).ok());
    // With nothing of its own to write, the exit save writes nothing.
    ASSERT_TRUE(SavePlayers(state).ok());
    state.Players[2].Laps = 4;
    // The folder is made read-only, and so is the file. The folder's permissions are restored
    // before any check, so the temporary folder can still be removed.
    std::filesystem::permissions(records.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::filesystem::permissions(records.file("Player5.dat"), std::filesystem::perms::owner_read);
    // A still-writable file means the test runs as the superuser, so the open failure is injected
    // instead.
    if (::access(records.file("Player5.dat").c_str(), W_OK) == 0) {
        // Permission bits stop nothing for the superuser: make the system's
        // answer the one a read-only folder gives.
        SetFaultInjector([](FileOp op, const std::string&) { return op == FileOp::Open ? EACCES : 0; });
    }
    FileOutcome o = SavePlayers(state);
    SetFaultInjector(nullptr);
    std::filesystem::permissions(records.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(o.error, 70);
    const std::string message = SaveErrorMessage(o);
    // An rfind at position 0 that returns 0 checks that the message starts with this text; the
    // file name after the folder is left open.
    EXPECT_EQ(message.rfind("エラー 70: 書き込みできません.\nファイル: " + records.path() + "/", 0), 0u) << message;
    EXPECT_NE(message.find("書きこみが許可されているか"), std::string::npos) << message;
    EXPECT_EQ(records.read("Player5.dat"), Players(2));
}

TEST(ErrorMessages, BothSetsWordEveryNumber) {
    struct Case { int error; const char* load; const char* save; };
    // Numbers 53, 61, 68, 70 and 71 read the same in both sets, except for the final stop. For 57,
    // 67, 75 and 76 the load text gets a prefix while the save text is generic. An unknown number
    // such as 5 gets the generic wording in both.
    const Case cases[] = {
        {53, "エラー 53: ファイルが見つかりません。", "エラー 53: ファイルが見つかりません."},
        {61, "エラー 61: ディスクの空き容量が不足です。", "エラー 61: ディスクの空き容量が不足です."},
        {68, "エラー 68: デバイスが準備されていません。", "エラー 68: デバイスが準備されていません."},
        {70, "エラー 70: 書き込みできません。", "エラー 70: 書き込みできません."},
        {71, "エラー 71: ディスクが準備されていません。", "エラー 71: ディスクが準備されていません."},
        {57, "以下のエラーが発生しました.エラー 57: デバイス I/O エラーです。", "エラー 57 が発生しました."},
        {67, "以下のエラーが発生しました.エラー 67: 開いているファイルが多すぎます。", "エラー 67 が発生しました."},
        {75, "以下のエラーが発生しました.エラー 75: パス名またはファイル名が無効です。", "エラー 75 が発生しました."},
        {76, "以下のエラーが発生しました.エラー 76: パスが見つかりません。", "エラー 76 が発生しました."},
        {5, "以下のエラーが発生しました.エラー 5 が発生しました。", "エラー 5 が発生しました."},
    };
    for (const Case& c : cases) {
        FileOutcome o = Failure(c.error);
        EXPECT_EQ(LoadErrorMessage(o), std::string(c.load) + "\n処理を中止します。");
        EXPECT_EQ(SaveErrorMessage(o), std::string(c.save) + "\n処理を中止します。");
    }
}

TEST(ErrorNumbers, SystemErrorsMapToTheProgramsNumbers) {
    struct Case { int e; int number; };
    // EDQUOT maps to 61 like ENOSPC, so a full quota reads as a full disk.
    const Case cases[] = {{ENOENT, 53}, {ENOSPC, 61}, {EDQUOT, 61}, {ENODEV, 68}, {ENXIO, 68},
                          {EACCES, 70}, {EPERM, 70},  {EROFS, 70},  {ENOMEDIUM, 71}, {EIO, 57}};
    for (const Case& c : cases) EXPECT_EQ(ErrorNumberFor(c.e), c.number) << c.e;
}

TEST(FileLayer, APartOfAFileIsReadFromItsOffset) {
    TempFolder folder;
    folder.write("part.dat", "0123456789");
    const std::string path = folder.path() + "/part.dat";
    struct Case { long long offset; std::size_t most; const char* expected; };
    // Reads past the end give an empty result, a negative offset reads from the start, and a limit
    // of 0 reads nothing.
    const Case cases[] = {{0, 4, "0123"}, {3, 4, "3456"}, {8, 4, "89"}, {10, 4, ""}, {25, 4, ""}, {-5, 2, "01"},
                          {2, 0, ""}};
    for (const Case& c : cases) {
        // The starting text checks that each read replaces the output rather than appending to it.
        std::string bytes = "left over";
        EXPECT_TRUE(ReadFilePart(path, c.offset, bytes, false, c.most).ok()) << c.offset;
        EXPECT_EQ(bytes, c.expected) << c.offset << " " << c.most;
    }
    std::string bytes;
    EXPECT_EQ(ReadFilePart(folder.path() + "/none.dat", 4, bytes, false, 4).error, 53);
    // With the create flag, a missing file is created and read as empty instead of giving 53.
    EXPECT_TRUE(ReadFilePart(folder.path() + "/made.dat", 4, bytes, true, 4).ok());
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "/made.dat"));
    SetFaultInjector([](FileOp op, const std::string&) { return op == FileOp::Read ? EIO : 0; });
    EXPECT_FALSE(ReadFilePart(path, 4, bytes, false, 4).ok());
    SetFaultInjector(nullptr);
}

}  // namespace
}  // namespace tolvan
