// The file errors of real disks: a tiny disk that fills up and a disk
// mounted read-only. They need the right to mount (CI runs as root); where
// the machine refuses, the injected failures of data_files_test cover the
// same paths.

#include <gtest/gtest.h>

#include <sys/mount.h>

#include "core/files/data_files.h"
#include "support/temp_folder.h"

namespace tolvan {
namespace {

using testing::TempFolder;

class RealDiskTest : public ::testing::Test {
protected:
    TempFolder program;
    TempFolder disk;
    bool mounted = false;
    ProgramState state;

    void SetUp() override {
        mounted = ::mount("tolvan-test", disk.path().c_str(), "tmpfs", 0, "size=16k") == 0;
        if (!mounted) GTEST_SKIP() << "this machine does not let the tests mount a disk";
        state.AppPath = program.path();
        state.RecordPath = disk.path();
        state.PlayerCount = 2;
        state.Players[1].Name = "いちろう";
        state.Players[2].Name = "じろう";
        ASSERT_TRUE(SavePlayers(state).ok());
    }
    void TearDown() override {
        if (mounted) ::umount2(disk.path().c_str(), MNT_DETACH);
    }
};

TEST_F(RealDiskTest, AFullDiskGivesError61AndKeepsThePlayers) {
    const std::string before = disk.read("Player5.dat");
    disk.write("filler", std::string(64 * 1024, 'x'));  // fills the disk
    state.Players[1].Laps = 3;
    EXPECT_EQ(SavePlayers(state).error, 61);
    EXPECT_EQ(disk.read("Player5.dat"), before);

    state.CurrentPlayer = 1;
    FileOutcome o = RecordResult(state, FinishedSet{5, PlayMode::Practice}, true, {2026, 12, 1, 10, 0, 0, 0});
    EXPECT_EQ(o.error, 61);
    EXPECT_EQ(state.Players[1].PracticeCount, 0);
}

TEST_F(RealDiskTest, ARecordThatFitsAFullDiskIsUndoneWhenItsTableDoesNot) {
    state.CurrentPlayer = 1;
    ASSERT_TRUE(RecordResult(state, FinishedSet{5, PlayMode::Practice}, true, {2026, 12, 1, 10, 0, 0, 0}).ok());
    const std::string results = disk.read("Kiroku50.dat");
    const std::string players = disk.read("Player5.dat");
    disk.write("filler", std::string(64 * 1024, 'x'));  // fills the disk
    // The next record fits the block the result file already has; the new
    // player table needs a block of its own and fails.
    EXPECT_EQ(RecordResult(state, FinishedSet{5, PlayMode::Practice}, true, {2026, 12, 1, 10, 5, 0, 0}).error, 61);
    EXPECT_EQ(disk.read("Kiroku50.dat"), results);
    EXPECT_EQ(disk.read("Player5.dat"), players);
    EXPECT_EQ(state.Players[1].PracticeCount, 1);
}

TEST_F(RealDiskTest, AReadOnlyDiskGivesError70AtTheExitSave) {
    const std::string before = disk.read("Player5.dat");
    ASSERT_EQ(::mount("tolvan-test", disk.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=16k"), 0);
    state.Players[2].Laps = 1;
    FileOutcome o = SavePlayers(state);
    EXPECT_EQ(o.error, 70);
    const std::string message = SaveErrorMessage(o);
    EXPECT_EQ(message.rfind("エラー 70: 書き込みできません.\nファイル: " + disk.path() + "/", 0), 0u) << message;
    EXPECT_EQ(disk.read("Player5.dat"), before);
}

}  // namespace
}  // namespace tolvan
