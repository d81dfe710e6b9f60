// Deleting, renaming and adding players touch Player5.dat and the result
// files in several steps. The program may be stopped between any two of
// them (a kill, a power cut) or a step may fail (a disk pulled out): the
// next start must find every remaining player with exactly their own
// results and counters, and never a player holding another's results.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "core/files/player_changes.h"
#include "support/stopped_program.h"
#include "support/stored_players.h"
#include "support/temp_folder.h"

namespace tolvan {
namespace {

using testing::PlayerOf;
using testing::RecordsDisk;
using testing::ResultsOf;
using testing::RunAndStopAt;
using testing::Stored;
using testing::TempFolder;

constexpr int kCompleted = 42;
constexpr int kPlayers = 4;

// The four players of PlayerOf with their results.
struct Disk : RecordsDisk {
    void prepare() {
        std::string table;
        for (int p = 1; p <= kPlayers; ++p) {
            table += EncodePlayerRecord(PlayerOf(p));
            std::string bytes;
            for (const ResultRecord& r : ResultsOf(p)) bytes += EncodeResultRecord(r);
            records.write("Kiroku5" + std::to_string(p - 1) + ".dat", bytes);
        }
        records.write("Player5.dat", table);
    }
    std::vector<std::string> leftovers() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(records.path())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".new") != std::string::npos || name.find(".pending") != std::string::npos)
                found.push_back(name);
        }
        return found;
    }
};

// Starts the program again and checks that every player is one of the
// four with exactly their own counters and results, in their old order.
// Returns the names found, in slot order.
std::vector<std::string> CheckEveryoneHasTheirOwn(const Disk& disk, const std::string& context) {
    std::vector<std::string> names;
    ProgramState state = disk.freshState();
    const FileOutcome loaded = LoadDataFiles(state);
    EXPECT_TRUE(loaded.ok()) << context << ": " << loaded.error;
    int lastOriginal = 0;
    for (int slot = 1; slot <= state.PlayerCount; ++slot) {
        const PlayerRecord& p = state.Players[static_cast<std::size_t>(slot)];
        names.push_back(p.Name);
        std::vector<ResultRecord> results;
        EXPECT_TRUE(ReadResults(ResultFilePath(state, slot), results).ok()) << context;
        int original = 0;
        for (int q = 1; q <= kPlayers; ++q) {
            PlayerRecord renamed = PlayerOf(q);
            renamed.Name = p.Name;
            if (renamed == p) original = q;
        }
        if (original == 0) {
            // A player added in the new slot: nothing of anyone else's.
            EXPECT_EQ(p, (PlayerRecord{0, 0, 0, p.Name, 0, 0, 0, 0})) << context << ", slot " << slot;
            EXPECT_TRUE(results.empty()) << context << ", slot " << slot;
            continue;
        }
        EXPECT_GT(original, lastOriginal) << context << ": players out of order";
        lastOriginal = original;
        EXPECT_EQ(results, ResultsOf(original)) << context << ", slot " << slot << " holds player " << original;
    }
    EXPECT_EQ(disk.leftovers(), std::vector<std::string>{}) << context;
    return names;
}

const std::vector<std::string> kAllFour = {Stored("P1"), Stored("P2"), Stored("P3"), Stored("P4")};
const std::vector<std::string> kWithoutTwo = {Stored("P1"), Stored("P3"), Stored("P4")};

bool DeleteTheSecond(ProgramState& state) {
    DeletePlayer(state, 2);
    return true;
}

TEST(PlayerChangesStopped, DeletingTheSecondOfFourStoppedAtAnyStep) {
    bool completed = false;
    int before = 0, after = 0;
    for (int stopAt = 1; !completed && stopAt < 100; ++stopAt) {
        Disk disk;
        disk.prepare();
        completed = RunAndStopAt(disk, stopAt, DeleteTheSecond);
        const std::string context = "stopped at call " + std::to_string(stopAt);
        const std::vector<std::string> names = CheckEveryoneHasTheirOwn(disk, context);
        if (names == kAllFour) ++before;
        else if (names == kWithoutTwo) ++after;
        else ADD_FAILURE() << context << ": " << names.size() << " players";
        // Once the journal is down, the deletion always completes.
        if (names == kAllFour) { EXPECT_TRUE(disk.records.exists("Kiroku53.dat")) << context; }
        EXPECT_FALSE(disk.records.exists("Kiroku53.dat") && names == kWithoutTwo) << context;
    }
    EXPECT_TRUE(completed);
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 1);   // stops among the steps, finished at the next start
}

TEST(PlayerChangesStopped, ADeletionFinishedAtStartUpSurvivesAStopThereToo) {
    // Stopped during the deletion, then again while the next start finishes
    // it, then started once more.
    for (int stopAt = 1; stopAt < 100; ++stopAt) {
        Disk disk;
        disk.prepare();
        if (RunAndStopAt(disk, stopAt, DeleteTheSecond)) break;
        bool finished = false;
        for (int startStop = 1; !finished && startStop < 100; ++startStop) {
            Disk again;
            std::filesystem::copy(disk.records.path(), again.records.path(),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
            const pid_t child = ::fork();
            if (child == 0) {
                ProgramState state = again.freshState();
                int calls = 0;
                SetFaultInjector([&](FileOp, const std::string&) {
                    if (++calls == startStop) ::_exit(0);
                    return 0;
                });
                ::_exit(LoadDataFiles(state).ok() ? kCompleted : 1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_NE(WEXITSTATUS(status), 1);
            finished = WEXITSTATUS(status) == kCompleted;
            const std::string context =
                "stopped at call " + std::to_string(stopAt) + ", then at start-up call " + std::to_string(startStop);
            const std::vector<std::string> names = CheckEveryoneHasTheirOwn(again, context);
            EXPECT_TRUE(names == kAllFour || names == kWithoutTwo) << context;
        }
    }
}

TEST(PlayerChangesFailing, ADiskFailingAtAnyStepOfADeletion) {
    // The call fails as the system would (EIO) and the program goes on: the
    // state it keeps and the next start agree on who holds what.
    bool completed = false;
    for (int failAt = 1; !completed && failAt < 100; ++failAt) {
        Disk disk;
        disk.prepare();
        ProgramState state = disk.freshState();
        ASSERT_TRUE(LoadDataFiles(state).ok());
        int calls = 0;
        SetFaultInjector([&](FileOp, const std::string&) { return ++calls == failAt ? EIO : 0; });
        const PlayerChange change = DeletePlayer(state, 2);
        SetFaultInjector(nullptr);
        completed = change.ok();
        const std::string context = "failed at call " + std::to_string(failAt);
        if (!change.ok()) { EXPECT_EQ(change.outcome.error, 57) << context; }
        // Refused before anything changed: the state keeps all four;
        // otherwise it shows the deletion, which the next start finishes.
        const int expected = change.ok() || change.unfinished ? 3 : 4;
        EXPECT_EQ(state.PlayerCount, expected) << context;
        const std::vector<std::string> names = CheckEveryoneHasTheirOwn(disk, context);
        EXPECT_EQ(names, expected == 3 ? kWithoutTwo : kAllFour) << context;
    }
    EXPECT_TRUE(completed);
}

TEST(PlayerChangesStopped, RenamingStoppedAtAnyStep) {
    bool completed = false;
    for (int stopAt = 1; !completed && stopAt < 100; ++stopAt) {
        Disk disk;
        disk.prepare();
        completed = RunAndStopAt(disk, stopAt, [](ProgramState& state) {
            RenamePlayer(state, 3, Stored("NEW"));
            return true;
        });
        const std::string context = "stopped at call " + std::to_string(stopAt);
        ProgramState state = disk.freshState();
        ASSERT_TRUE(LoadDataFiles(state).ok());
        const std::string third = state.Players[3].Name;
        EXPECT_TRUE(third == Stored("P3") || third == Stored("NEW")) << context;
        // Whatever the name, the third player keeps their own results.
        std::vector<ResultRecord> results;
        ASSERT_TRUE(ReadResults(ResultFilePath(state, 3), results).ok());
        EXPECT_EQ(results, ResultsOf(3)) << context;
        PlayerRecord expected = PlayerOf(3);
        expected.Name = third;
        EXPECT_EQ(state.Players[3], expected) << context;
        for (int p : {1, 2, 4}) EXPECT_EQ(state.Players[static_cast<std::size_t>(p)], PlayerOf(p)) << context;
        EXPECT_EQ(disk.leftovers(), std::vector<std::string>{}) << context;
        if (completed) { EXPECT_EQ(third, Stored("NEW")); }
    }
    EXPECT_TRUE(completed);
}

TEST(PlayerChangesStopped, AddingOverALeftOverResultFileStoppedAtAnyStep) {
    // Kiroku54.dat of the free fifth slot holds three records nobody owns.
    bool completed = false;
    const std::vector<ResultRecord> leftover = ResultsOf(2);
    for (int stopAt = 1; !completed && stopAt < 100; ++stopAt) {
        Disk disk;
        disk.prepare();
        std::string bytes;
        for (const ResultRecord& r : leftover) bytes += EncodeResultRecord(r);
        disk.records.write("Kiroku54.dat", bytes);
        completed = RunAndStopAt(disk, stopAt, [](ProgramState& state) {
            AddPlayer(state, Stored("P5"), {2026, 12, 13, 10, 15, 0, 0});
            return true;
        });
        const std::string context = "stopped at call " + std::to_string(stopAt);
        const std::vector<std::string> names = CheckEveryoneHasTheirOwn(disk, context);
        ASSERT_TRUE(names.size() == 4 || names.size() == 5) << context;
        // The left-over records are never inherited and never lost.
        std::vector<ResultRecord> aside;
        const bool movedAside = disk.records.exists("Kiroku54.dat.old-20261213-101500");
        ReadResults(disk.records.file(movedAside ? "Kiroku54.dat.old-20261213-101500" : "Kiroku54.dat"), aside);
        EXPECT_EQ(aside, leftover) << context;
        if (names.size() == 5) { EXPECT_TRUE(movedAside) << context; }
    }
    EXPECT_TRUE(completed);
}

TEST(PlayerChangesJournal, AJournalThatDoesNotReadIsSetAsideWithoutAStep) {
    Disk disk;
    disk.prepare();
    disk.records.write("Player5.dat.pending", "delete 2 4\ngarbled");
    disk.records.write("Player5.dat.pending.new", "delete 1");
    ProgramState state = disk.freshState();
    ASSERT_TRUE(LoadDataFiles(state).ok());
    EXPECT_EQ(state.FileNotices.size(), 1u);
    EXPECT_EQ(disk.records.read("Player5.dat.pending.rejected"), "delete 2 4\ngarbled");
    std::filesystem::remove(disk.records.file("Player5.dat.pending.rejected"));
    EXPECT_EQ(CheckEveryoneHasTheirOwn(disk, "garbled journal"), kAllFour);
}

TEST(PlayerChangesJournal, StartUpOnAWriteProtectedDiskOnlyLooksForAJournal) {
    Disk disk;
    disk.prepare();
    SetFaultInjector([](FileOp op, const std::string&) {
        return op == FileOp::Open || op == FileOp::Read ? 0 : EROFS;
    });
    ProgramState state = disk.freshState();
    const FileOutcome loaded = LoadDataFiles(state);
    SetFaultInjector(nullptr);
    EXPECT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(state.PlayerCount, kPlayers);
}

TEST(PlayerChangesJournal, KeptAsideNamesNeverReplaceAFile) {
    TempFolder folder;
    const std::string path = folder.file("Kiroku52.dat");
    const LocalDateTime at{2026, 12, 13, 10, 15, 0, 0};
    EXPECT_EQ(KeptAsideName(path, at), path + ".old-20261213-101500");
    folder.write("Kiroku52.dat.old-20261213-101500", "x");
    folder.write("Kiroku52.dat.old-20261213-101500-2", "x");
    EXPECT_EQ(KeptAsideName(path, at), path + ".old-20261213-101500-3");
}

}  // namespace
}  // namespace tolvan
