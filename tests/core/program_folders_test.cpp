#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "core/files/data_files.h"
#include "core/files/program_folders.h"
#include "core/files/startup.h"
#include "support/temp_folder.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ProgramFolders, TheContentIsBesideABuiltProgramOrInTheInstallPrefixesShare) {
    TempFolder root;
    // A build tree: the tour file is beside the program.
    fs::create_directories(root.path() + "/build");
    root.write("build/city5.dat", "x");
    EXPECT_EQ(DataFolderFor(root.path() + "/build/"), root.path() + "/build");
    // An installed program: bin/ beside share/tolvan5.
    fs::create_directories(root.path() + "/usr/bin");
    fs::create_directories(root.path() + "/usr/share/tolvan5");
    EXPECT_EQ(DataFolderFor(root.path() + "/usr/bin"), fs::canonical(root.path() + "/usr/share/tolvan5").string());
    // Neither: the program's own folder, where the load then reports the
    // missing file.
    fs::create_directories(root.path() + "/loose");
    EXPECT_EQ(DataFolderFor(root.path() + "/loose"), root.path() + "/loose");
}

TEST(ProgramFolders, TheUserFolderFollowsTheDesktopsDataHome) {
    {
        ScopedVariable data("XDG_DATA_HOME", "/home/pupil/data/");
        EXPECT_EQ(UserDataFolder(), "/home/pupil/data/tolvan5");
    }
    for (const char* ignored : {"", "relative/data"}) {
        ScopedVariable data("XDG_DATA_HOME", ignored);
        ScopedVariable home("HOME", "/home/pupil");
        EXPECT_EQ(UserDataFolder(), "/home/pupil/.local/share/tolvan5") << ignored;
    }
}

// An earlier version's records beside the program, and the user's folder.
class OldRecordsTest : public ::testing::Test {
protected:
    TempFolder root;
    std::string oldFolder = root.path() + "/program";
    std::string userFolder = root.path() + "/home/.local/share/tolvan5";
    std::map<std::string, std::string> originals = {
        {"Player5.dat", std::string(56, 'P')},
        {"Kiroku50.dat", std::string(32 * 3, 'a')},
        {"Kiroku51.dat", std::string(32 * 700, 'b')},   // larger than any fixed read
        {"Kiroku52.dat.old-20260101-101010", std::string(32, 'c')},
    };

    void SetUp() override {
        fs::create_directories(oldFolder);
        for (const auto& [name, bytes] : originals) root.write("program/" + name, bytes);
        root.write("program/city5.dat", "the tour stays");
    }
    void TearDown() override { SetFaultInjector(nullptr); }

    static std::optional<std::string> contents(const std::string& path) {
        if (!fs::exists(path)) return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every original is whole in one folder or the other.
    void expectNothingLost(const std::string& when) {
        for (const auto& [name, bytes] : originals) {
            const bool inOld = contents(oldFolder + "/" + name) == bytes;
            const bool inNew = contents(userFolder + "/" + name) == bytes;
            EXPECT_TRUE(inOld || inNew) << name << " " << when;
        }
    }
    void expectMovedWhole() {
        for (const auto& [name, bytes] : originals) {
            EXPECT_EQ(contents(userFolder + "/" + name), bytes) << name;
            EXPECT_FALSE(fs::exists(oldFolder + "/" + name)) << name;
        }
        // Besides the records, only the folder's lock file (the move is a
        // change of the folder like any other).
        for (const fs::directory_entry& e : fs::directory_iterator(userFolder))
            if (e.path().filename() != "Player5.dat.lock") {
                EXPECT_EQ(originals.count(e.path().filename().string()), 1u) << "left over: " << e.path();
            }
        EXPECT_TRUE(fs::exists(oldFolder + "/city5.dat"));
    }
};

TEST_F(OldRecordsTest, TheRecordsMoveIntoTheUserFolderOnce) {
    const RecordMove first = MoveOldRecords(oldFolder, userFolder);
    ASSERT_TRUE(first.outcome.ok());
    EXPECT_TRUE(first.moved);
    expectMovedWhole();
    // A table found beside the program again later (another copy put
    // there) never replaces the user's own.
    root.write("program/Player5.dat", "another");
    const RecordMove second = MoveOldRecords(oldFolder, userFolder);
    EXPECT_TRUE(second.outcome.ok());
    EXPECT_FALSE(second.moved);
    EXPECT_EQ(contents(userFolder + "/Player5.dat"), originals["Player5.dat"]);
}

TEST_F(OldRecordsTest, AUserFolderWithRecordsOfItsOwnIsNeverWrittenOver) {
    fs::create_directories(userFolder);
    root.write("home/.local/share/tolvan5/Kiroku50.dat", "mine");
    const RecordMove move = MoveOldRecords(oldFolder, userFolder);
    EXPECT_TRUE(move.outcome.ok());
    EXPECT_FALSE(move.moved);
    EXPECT_EQ(contents(userFolder + "/Kiroku50.dat"), "mine");
    EXPECT_EQ(contents(oldFolder + "/Player5.dat"), originals["Player5.dat"]);
}

// The move stopped by a failing disk at each of its calls in turn, and
// started again: nothing is lost at any point, and the second start
// finishes it.
TEST_F(OldRecordsTest, AMoveStoppedAtAnyCallLosesNothingAndFinishesNextTime) {
    for (int failAt = 1;; ++failAt) {
        int calls = 0;
        SetFaultInjector([&](FileOp, const std::string&) { return ++calls == failAt ? EIO : 0; });
        const RecordMove stopped = MoveOldRecords(oldFolder, userFolder);
        SetFaultInjector(nullptr);
        const bool reachedTheEnd = calls < failAt;
        expectNothingLost("after a failure at call " + std::to_string(failAt));
        if (!reachedTheEnd) {
            EXPECT_FALSE(stopped.outcome.ok() && !stopped.moved) << failAt;
            const RecordMove again = MoveOldRecords(oldFolder, userFolder);
            ASSERT_TRUE(again.outcome.ok()) << failAt;
        }
        expectNothingLost("after the next start, failure at call " + std::to_string(failAt));
        for (const auto& [name, bytes] : originals)
            EXPECT_EQ(contents(userFolder + "/" + name), bytes) << name << " failure at call " << failAt;
        if (reachedTheEnd) break;
        // Back to the earlier version's layout for the next round.
        fs::remove_all(userFolder);
        for (const auto& [name, bytes] : originals) root.write("program/" + name, bytes);
    }
}

TEST_F(OldRecordsTest, OldFilesThatCannotBeRemovedStayAndTheMoveIsNotRepeated) {
    SetFaultInjector([](FileOp op, const std::string&) { return op == FileOp::Remove ? EACCES : 0; });
    const RecordMove move = MoveOldRecords(oldFolder, userFolder);
    SetFaultInjector(nullptr);
    EXPECT_TRUE(move.outcome.ok());
    EXPECT_TRUE(move.moved);
    for (const auto& [name, bytes] : originals) {
        EXPECT_EQ(contents(userFolder + "/" + name), bytes) << name;
        EXPECT_EQ(contents(oldFolder + "/" + name), bytes) << name;
    }
    EXPECT_FALSE(MoveOldRecords(oldFolder, userFolder).moved);
}

TEST_F(OldRecordsTest, StartUpMovesTheRecordsOnlyWhenTheyLiveInTheUserFolder) {
    ProgramState state;
    InitialiseProgramState(state, oldFolder, userFolder);
    TempFolder settingsFolder;
    settingsFolder.write("Tolvan.Dat", "[Kiroku]\nFILE=1\nDriveA=" + root.path() + "/usb\n");
    LoadSettings(state, SettingsFile(settingsFolder.file("Tolvan.Dat")));
    // Records on a drive: the user folder is made for the stage order, and
    // the old records stay where they are.
    ASSERT_TRUE(PrepareUserFolder(state, oldFolder).ok());
    EXPECT_TRUE(fs::is_directory(userFolder));
    EXPECT_TRUE(fs::exists(oldFolder + "/Player5.dat"));

    settingsFolder.write("Tolvan.Dat", "");
    LoadSettings(state, SettingsFile(settingsFolder.file("Tolvan.Dat")));
    ASSERT_TRUE(PrepareUserFolder(state, oldFolder).ok());
    expectMovedWhole();
}

TEST(UserStageOrder, TheDeliveredOrderIsReadUntilTheUserHasOneOfTheirOwn) {
    TempFolder data, user;
    ProgramState state;
    InitialiseProgramState(state, data.path(), user.path());
    EXPECT_EQ(OrderFilePath(state), data.file("Order5.dat"));
    EXPECT_EQ(UserOrderFilePath(state), user.file("Order5.dat"));
    user.write("Order5.dat", std::string(4, '\0'));
    EXPECT_EQ(OrderFilePath(state), user.file("Order5.dat"));
}

}  // namespace
}  // namespace tolvan
