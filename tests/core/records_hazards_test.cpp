// What a shared records folder can hold that the program did not put
// there: links, named pipes and folders where its temporary files go,
// journals that are not its own, damaged files. Nothing may be written
// through a link, nothing may wait on a pipe, nothing may act on a journal
// that does not prove itself, and every message names the file.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "core/files/cp932.h"
#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "core/files/player_changes.h"
#include "core/files/program_folders.h"
#include "core/files/startup.h"
#include "support/stored_players.h"
#include "support/temp_folder.h"

namespace tolvan {
namespace {

using testing::Stored;
using testing::TempFolder;
namespace fs = std::filesystem;

std::string Table(std::initializer_list<const char*> names) {
    std::string bytes;
    for (const char* name : names) {
        PlayerRecord p;
        p.Name = Stored(name);
        p.PracticeCount = 1;
        bytes += EncodePlayerRecord(p);
    }
    return bytes;
}

std::string OneResult() {
    ResultRecord r;
    r.Mode = 2;
    r.Stage = 7;
    r.Stamp = "20261213 101500 ";
    r.Questions = 10;
    return EncodeResultRecord(r);
}

// A whole operation must end by itself: a named pipe it waited on would
// hold it for ever, so it is given a few seconds before the test dies.
class NoWaiting {
public:
    NoWaiting() { ::alarm(20); }
    ~NoWaiting() { ::alarm(0); }
};

class RecordsFolder : public ::testing::Test {
protected:
    TempFolder content;
    TempFolder records;
    ProgramState state;

    void SetUp() override {
        state.AppPath = content.path();
        state.UserPath = records.path();
        state.RecordPath = records.path();
        records.write("Player5.dat", Table({"HANAKO", "TARO"}));
        records.write("Kiroku50.dat", OneResult());
        records.write("Kiroku51.dat", OneResult());
    }
    void TearDown() override { SetFaultInjector(nullptr); }
    void pipeAt(const std::string& name) { ASSERT_EQ(::mkfifo(records.file(name).c_str(), 0644), 0); }
    void folderAt(const std::string& name) { fs::create_directory(records.file(name)); }
    FileOutcome recordOne() {
        state.CurrentPlayer = 1;
        return RecordResult(state, FinishedSet{12, PlayMode::Practice}, true, {2026, 12, 13, 11, 0, 0, 0});
    }
};

TEST_F(RecordsFolder, ALinkAtTheTemporaryTableIsNeverWrittenThrough) {
    ASSERT_TRUE(LoadDataFiles(state).ok());
    TempFolder elsewhere;
    elsewhere.write("victim.txt", "someone else's file");
    fs::create_symlink(elsewhere.file("victim.txt"), records.file("Player5.dat.new"));
    const std::string tableBefore = records.read("Player5.dat");

    const FileOutcome o = recordOne();
    EXPECT_EQ(o.error, 75);
    EXPECT_EQ(elsewhere.read("victim.txt"), "someone else's file");
    EXPECT_FALSE(fs::is_symlink(records.file("Player5.dat")));
    EXPECT_EQ(records.read("Player5.dat"), tableBefore);
    // The set that could not be counted leaves no record behind.
    EXPECT_EQ(records.read("Kiroku50.dat"), OneResult());
    const std::string message = SaveErrorMessage(o);
    EXPECT_NE(message.find(records.file("Player5.dat.new")), std::string::npos) << message;
    EXPECT_NE(message.find("取り除いて"), std::string::npos) << message;
}

TEST_F(RecordsFolder, NamedPipesWhereTemporaryFilesGoAreRefusedAtOnce) {
    NoWaiting guard;
    ASSERT_TRUE(LoadDataFiles(state).ok());
    pipeAt("Player5.dat.new");
    FileOutcome o = recordOne();
    EXPECT_EQ(o.error, 75);
    EXPECT_EQ(o.path, records.file("Player5.dat.new"));
    // The exit save with a change to write, and the next start.
    state.Players[2].Laps = 3;
    EXPECT_EQ(SavePlayers(state).path, records.file("Player5.dat.new"));
    ProgramState next = state;
    o = LoadDataFiles(next);
    EXPECT_EQ(o.error, 75);
    EXPECT_NE(LoadErrorMessage(o).find(records.file("Player5.dat.new")), std::string::npos);

    // The stage order of the settings screen.
    pipeAt("Order5.dat.new");
    o = ReplaceFile(records.file("Order5.dat"), std::string(344, '\1'));
    EXPECT_EQ(o.path, records.file("Order5.dat.new"));
    EXPECT_FALSE(records.exists("Order5.dat"));
}

TEST_F(RecordsFolder, SomethingElseWhereTheProgramKeepsItsFilesIsNamedInTheMessage) {
    struct Case {
        const char* name;
        bool folder;
    };
    for (const Case c : {Case{"Player5.dat.new", true}, Case{"Player5.dat.pending.new", true},
                         Case{"Player5.dat.new", false}}) {
        TempFolder fresh;
        ProgramState s = state;
        s.RecordPath = fresh.path();
        fresh.write("Player5.dat", Table({"HANAKO"}));
        if (c.folder) fs::create_directory(fresh.file(c.name));
        else ASSERT_EQ(::mkfifo(fresh.file(c.name).c_str(), 0644), 0);
        const FileOutcome o = LoadDataFiles(s);
        const std::string message = LoadErrorMessage(o);
        EXPECT_EQ(o.error, 75) << c.name;
        EXPECT_NE(message.find("ファイル: " + fresh.file(c.name)), std::string::npos) << message;
        EXPECT_NE(message.find("取り除いて"), std::string::npos) << message;
        EXPECT_EQ(message.rfind("\n処理を中止します。"), message.size() - std::string("\n処理を中止します。").size());
    }
}

// Records of an earlier version beside the program, moving into the
// user's folder, meet the same things.
class OldRecordsMove : public ::testing::Test {
protected:
    TempFolder program;
    TempFolder data;
    std::string user() const { return data.path() + "/tolvan5"; }
    void SetUp() override {
        program.write("Player5.dat", Table({"HANAKO"}));
        program.write("Kiroku50.dat", OneResult());
    }
    void TearDown() override { SetFaultInjector(nullptr); }
};

TEST_F(OldRecordsMove, WhatStandsWhereTheMovingFilesGoIsNamed) {
    NoWaiting guard;
    for (const char* name : {"Player5.dat.moving", "Kiroku50.dat.moving", "Kiroku50.dat.moving.new",
                             "Player5.dat.moving.new"}) {
        fs::remove_all(user());
        fs::create_directories(user());
        if (std::string(name) == "Player5.dat.moving.new") {
            ASSERT_EQ(::mkfifo((user() + "/" + name).c_str(), 0644), 0);
        } else {
            fs::create_directory(user() + "/" + name);
        }
        const RecordMove move = MoveOldRecords(program.path(), user());
        EXPECT_FALSE(move.moved) << name;
        EXPECT_EQ(move.outcome.path, user() + "/" + name);
        EXPECT_NE(LoadErrorMessage(move.outcome).find(user() + "/" + name), std::string::npos) << name;
        // Nothing of the old records was lost.
        EXPECT_EQ(program.read("Kiroku50.dat"), OneResult()) << name;
        EXPECT_EQ(program.read("Player5.dat"), Table({"HANAKO"})) << name;
    }
}

TEST_F(OldRecordsMove, AFolderOrPipeNamedLikeAKeptAsideFileIsLeftAlone) {
    NoWaiting guard;
    fs::create_directory(program.file("Kiroku52.dat.old-20261201-080000"));
    ASSERT_EQ(::mkfifo(program.file("Kiroku53.dat.old-20261201-080000").c_str(), 0644), 0);
    program.write("Kiroku54.dat.old-20261201-080000", OneResult());
    const RecordMove move = MoveOldRecords(program.path(), user());
    EXPECT_TRUE(move.outcome.ok()) << LoadErrorMessage(move.outcome);
    EXPECT_TRUE(move.moved);
    EXPECT_TRUE(fs::exists(user() + "/Kiroku54.dat.old-20261201-080000"));
    EXPECT_FALSE(fs::exists(user() + "/Kiroku52.dat.old-20261201-080000"));
    EXPECT_TRUE(fs::is_directory(program.file("Kiroku52.dat.old-20261201-080000")));
}

TEST_F(OldRecordsMove, AUserFolderThatCannotBeMadeSaysWhichAndWhy) {
    ProgramState state;
    state.AppPath = program.path();
    state.UserPath = user();
    state.RecordPath = user();
    SetFaultInjector([](FileOp, const std::string&) { return EROFS; });
    const FileOutcome o = PrepareUserFolder(state, program.path());
    SetFaultInjector(nullptr);
    EXPECT_EQ(o.error, 70);
    const std::string message = LoadErrorMessage(o);
    EXPECT_NE(message.find("フォルダー: " + user()), std::string::npos) << message;
    EXPECT_EQ(message.find("エラー 71"), std::string::npos) << message;
}

TEST_F(RecordsFolder, ADriveWithoutAFolderOrAFolderNotThereSaysWhatToDo) {
    state.RecordDrive = 2;
    state.IniFile = "Tolvan.Dat";
    state.RecordPath.clear();
    std::string message = LoadErrorMessage(LoadDataFiles(state));
    EXPECT_EQ(message.rfind("エラー 68: デバイスが準備されていません。\n", 0), 0u) << message;
    EXPECT_NE(message.find("Tolvan.Dat の [Kiroku] に DriveB="), std::string::npos) << message;
    state.RecordPath = records.path() + "/stick";
    message = LoadErrorMessage(LoadDataFiles(state));
    EXPECT_NE(message.find("フォルダー: " + records.path() + "/stick\n"), std::string::npos) << message;
    EXPECT_NE(message.find("USB メモリー"), std::string::npos) << message;
}

TEST_F(RecordsFolder, AJournalThatIsNotThisFoldersIsSetAsideUntouched) {
    struct Case {
        const char* what;
        std::string journal;
    };
    const Case cases[] = {
        // A slot number far past any player that a careless reader would
        // wrap round to 1.
        {"huge slot", "delete 4294967297 2\n" + Table({"TARO"})},
        // Made for a folder of three players: this one has two.
        {"another count", "delete 1 3\n" + Table({"HANAKO", "TARO"})},
        // The right count, but not this folder's players.
        {"another table", "delete 1 2\n" + Table({"JIRO"})},
        {"bad checksum", "delete 1 2 0123456789abcdef\n" + Table({"TARO"})},
    };
    for (const Case& c : cases) {
        TempFolder fresh;
        ProgramState s = state;
        s.RecordPath = fresh.path();
        fresh.write("Player5.dat", Table({"HANAKO", "TARO"}));
        fresh.write("Kiroku50.dat", OneResult());
        fresh.write("Kiroku51.dat", OneResult());
        fresh.write("Player5.dat.pending", c.journal);
        s.FileNotices.clear();
        ASSERT_TRUE(LoadDataFiles(s).ok()) << c.what;
        EXPECT_EQ(s.PlayerCount, 2) << c.what;
        EXPECT_EQ(fresh.read("Kiroku50.dat"), OneResult()) << c.what;
        EXPECT_EQ(fresh.read("Kiroku51.dat"), OneResult()) << c.what;
        EXPECT_FALSE(fresh.exists("Player5.dat.pending")) << c.what;
        EXPECT_EQ(fresh.read("Player5.dat.pending.rejected"), c.journal) << c.what;
        ASSERT_EQ(s.FileNotices.size(), 1u) << c.what;
        EXPECT_NE(s.FileNotices[0].find(fresh.file("Player5.dat.pending")), std::string::npos) << c.what;
    }
}

TEST_F(RecordsFolder, ADeletionJournalOfThisFolderStillFinishes) {
    // HANAKO's deletion stopped right after its journal was written.
    ASSERT_TRUE(LoadDataFiles(state).ok());
    SetFaultInjector([](FileOp op, const std::string& path) {
        return op == FileOp::Remove && path.ends_with("Kiroku50.dat") ? EIO : 0;
    });
    const PlayerChange change = DeletePlayer(state, 1);
    SetFaultInjector(nullptr);
    ASSERT_TRUE(change.unfinished);
    const std::string journal = records.read("Player5.dat.pending");
    EXPECT_EQ(journal.rfind("delete 1 2 ", 0), 0u) << journal;
    ProgramState next;
    next.AppPath = state.AppPath;
    next.RecordPath = state.RecordPath;
    ASSERT_TRUE(LoadDataFiles(next).ok());
    EXPECT_EQ(next.PlayerCount, 1);
    EXPECT_EQ(next.Players[1].Name, Stored("TARO"));
    EXPECT_TRUE(next.FileNotices.empty());
    EXPECT_FALSE(records.exists("Player5.dat.pending"));
}

TEST_F(RecordsFolder, ADamagedStageOrderIsReportedOnceSetAsideAndTheDeliveredOneUsed) {
    std::string delivered;
    for (int k = 1; k <= 86; ++k) delivered += EncodeOrderRecord({0, static_cast<std::int16_t>(k)});
    content.write("Order5.dat", delivered);
    records.write("Order5.dat", delivered.substr(0, 100));   // cut short
    ASSERT_TRUE(LoadDataFiles(state).ok());
    EXPECT_EQ(state.Order[86].Stage, 86);
    ASSERT_EQ(state.FileNotices.size(), 1u);
    EXPECT_NE(state.FileNotices[0].find(records.file("Order5.dat")), std::string::npos);
    EXPECT_NE(state.FileNotices[0].find("出題順"), std::string::npos);
    EXPECT_EQ(records.read("Order5.dat.damaged"), delivered.substr(0, 100));
    EXPECT_FALSE(records.exists("Order5.dat"));
    // Said once: the next start finds nothing to say.
    state.FileNotices.clear();
    ASSERT_TRUE(LoadDataFiles(state).ok());
    EXPECT_TRUE(state.FileNotices.empty());

    // A stage that does not exist is damage too.
    std::string wrong = delivered;
    wrong.replace(10 * 4 + 2, 2, std::string("\x63\x00", 2));   // stage 99 at position 11
    records.write("Order5.dat", wrong);
    ASSERT_TRUE(LoadDataFiles(state).ok());
    EXPECT_EQ(state.Order[11].Stage, 11);
    EXPECT_EQ(records.read("Order5.dat.damaged-2"), wrong);
}

TEST_F(RecordsFolder, NameBytesNobodyChangedAreWrittenBackAsRead) {
    // "ABCDEFGHIJK" and a lone lead byte: no character of its own.
    std::string table = Table({"HANAKO", "TARO"});
    table.replace(8, 12, std::string("ABCDEFGHIJK\x82"));
    records.write("Player5.dat", table);
    ASSERT_TRUE(LoadDataFiles(state).ok());
    ASSERT_TRUE(recordOne().ok());        // a set of this player
    state.CurrentPlayer = 2;
    ASSERT_TRUE(RecordResult(state, FinishedSet{12, PlayMode::Practice}, false, {}).ok());   // and of the other
    state.Players[2].Laps = 1;            // a change left for the exit save
    ASSERT_TRUE(SavePlayers(state).ok());
    EXPECT_EQ(records.read("Player5.dat").substr(8, 12), std::string("ABCDEFGHIJK\x82"));
    // A name the adult changes is written as typed.
    ASSERT_TRUE(RenamePlayer(state, 1, Stored("HANA")).ok());
    EXPECT_EQ(records.read("Player5.dat").substr(8, 12), Stored("HANA"));
}

}  // namespace
}  // namespace tolvan
