// A records folder shared by several computers (a folder on a school's file
// server): two real processes, each a copy of the program's start-up and
// recording steps with its own settings folder, record sets into one folder
// at the same moment. Every set a pupil was shown as scored must be on the
// disk and counted, and no player's counters may ever go back.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "support/stored_players.h"
#include "support/temp_folder.h"
#include "support/build_paths.h"

namespace tolvan {
namespace {

using testing::Stored;
using testing::TempFolder;

constexpr int kRounds = 100;

// One copy of the program: its own settings (records on drive a:, the
// shared folder) and data folder; its standard input says "go", its
// standard output reports each set recorded.
class Copy {
public:
    Copy(const std::string& shared, int slot, int stage) {
        settings_.write("Tolvan.Dat", "[Kiroku]\r\nFILE=1\r\nDriveA=" + shared + "\r\n");
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) std::abort();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            ::setenv("TOLVAN5_CONFIG_DIR", settings_.path().c_str(), 1);
            ::setenv("XDG_DATA_HOME", data_.path().c_str(), 1);
            ::setenv("WORKER_CONTENT", data_.path().c_str(), 1);
            const std::string slotText = std::to_string(slot);
            const std::string stageText = std::to_string(stage);
            const std::string rounds = std::to_string(kRounds);
            ::execl(TOLVAN_RECORDS_WORKER, TOLVAN_RECORDS_WORKER, slotText.c_str(), stageText.c_str(),
                    rounds.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        toChild_ = in[1];
        fromChild_ = ::fdopen(out[0], "r");
    }
    ~Copy() {
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            finish();
        }
        if (fromChild_) std::fclose(fromChild_);
        if (toChild_ >= 0) ::close(toChild_);
    }

    // The next line the copy printed ("" at its end).
    std::string line() {
        char buffer[4096];
        if (!std::fgets(buffer, sizeof buffer, fromChild_)) return "";
        std::string text = buffer;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (text.rfind("recorded ", 0) == 0) recorded_ = std::stoi(text.substr(9));
        lines_.push_back(text);
        return text;
    }
    void go() {
        const char word[] = "go\n";
        ASSERT_EQ(::write(toChild_, word, sizeof word - 1), static_cast<ssize_t>(sizeof word - 1));
    }
    void kill() { ::kill(pid_, SIGKILL); }
    // Reads what is left and waits for the end; the exit status, or -signal.
    int finish() {
        while (!line().empty()) {
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    // The last set this copy reported as recorded (shown to the pupil).
    int recorded() const { return recorded_; }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    TempFolder settings_;
    TempFolder data_;
    pid_t pid_ = -1;
    int toChild_ = -1;
    FILE* fromChild_ = nullptr;
    bool waited_ = false;
    int recorded_ = 0;
    std::vector<std::string> lines_;
};

struct SharedFolder {
    TempFolder folder;
    SharedFolder() {
        std::string table;
        for (const char* name : {"HANAKO", "TARO"}) {
            PlayerRecord p;
            p.Name = Stored(name);
            table += EncodePlayerRecord(p);
        }
        folder.write("Player5.dat", table);
    }
    ProgramState restarted() const {
        ProgramState state;
        state.AppPath = folder.path();
        state.RecordPath = folder.path();
        EXPECT_TRUE(LoadDataFiles(state).ok());
        return state;
    }
};

// The sets of a player's result file are the rounds 1, 2, ... of one copy,
// in order, each whole.
void ExpectRounds(const ProgramState& state, int slot, int stage, int rounds, const std::string& who) {
    std::vector<ResultRecord> results;
    ASSERT_TRUE(ReadResults(ResultFilePath(state, slot), results).ok());
    ASSERT_EQ(results.size(), static_cast<std::size_t>(rounds)) << who;
    for (int n = 1; n <= rounds; ++n) {
        const ResultRecord& r = results[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(r.Stage, stage) << who << " set " << n;
        EXPECT_EQ(r.Seconds, n) << who << " set " << n;
        EXPECT_EQ(r.Correct, n % 11) << who << " set " << n;
    }
    const PlayerRecord& p = state.Players[static_cast<std::size_t>(slot)];
    EXPECT_EQ(p.PracticeCount, rounds) << who;
    int passes = 0;
    for (int n = 1; n <= rounds; ++n) passes += n % 11 >= 8 ? 1 : 0;
    EXPECT_EQ(p.PracticePassCount, passes) << who;
}

TEST(SharedRecordFolder, TwoComputersRecordingAtOnceLoseNothing) {
    SharedFolder shared;
    Copy first(shared.folder.path(), 1, 12);
    Copy second(shared.folder.path(), 2, 13);
    ASSERT_EQ(first.line(), "ready");
    ASSERT_EQ(second.line(), "ready");
    first.go();
    second.go();
    EXPECT_EQ(first.finish(), 0);
    EXPECT_EQ(second.finish(), 0);
    EXPECT_EQ(first.recorded(), kRounds);
    EXPECT_EQ(second.recorded(), kRounds);

    const ProgramState state = shared.restarted();
    ASSERT_EQ(state.PlayerCount, 2);
    ExpectRounds(state, 1, 12, kRounds, "first copy");
    ExpectRounds(state, 2, 13, kRounds, "second copy");
}

TEST(SharedRecordFolder, ACopyKilledAtAnyMomentTakesNoOtherSetWithIt) {
    std::mt19937 random(20261213);
    for (int trial = 0; trial < 3; ++trial) {
        SharedFolder shared;
        Copy killed(shared.folder.path(), 1, 12);
        Copy survivor(shared.folder.path(), 2, 13);
        ASSERT_EQ(killed.line(), "ready");
        ASSERT_EQ(survivor.line(), "ready");
        killed.go();
        survivor.go();
        // Killed somewhere in its sets: after a random number of them,
        // plus a random fraction of a millisecond into the next.
        const int after = std::uniform_int_distribution<int>(1, kRounds / 2)(random);
        while (killed.recorded() < after && !killed.line().empty()) {
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 800)(random)));
        killed.kill();
        EXPECT_EQ(killed.finish(), -SIGKILL);
        EXPECT_EQ(survivor.finish(), 0);
        const std::string context = "trial " + std::to_string(trial);

        // The next start finds every set either copy showed as scored, and
        // counters that count exactly the sets on the disk.
        const ProgramState state = shared.restarted();
        ExpectRounds(state, 2, 13, kRounds, context + ", survivor");
        const int onDisk = state.Players[1].PracticeCount;
        EXPECT_GE(onDisk, killed.recorded()) << context;
        EXPECT_LE(onDisk, killed.recorded() + 1) << context;   // the set being written may have landed
        ExpectRounds(state, 1, 12, onDisk, context + ", killed copy");
    }
}

// Another computer holding the folder's lock, as a second process would.
class ForeignLock {
public:
    explicit ForeignLock(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_len = 1;
        held_ = ::fcntl(fd_, F_OFD_SETLK, &fl) == 0;
    }
    ~ForeignLock() { release(); }
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// The pupil is told, presses OK, and the set is written once the other
// computer is done; the adult changing players may also give up.
class WaitingDialogs : public Dialogs {
public:
    ForeignLock* other = nullptr;
    std::vector<std::string> shown;
    bool answer = true;
    void inform(const std::string& text) override {
        shown.push_back(text);
        if (shown.size() == 2 && other) other->release();
    }
    bool ask(const std::string& text) override {
        inform(text);
        return answer;
    }
    void informTitled(const std::string&, const std::string& text) override { inform(text); }
    std::optional<std::string> chooseSaveFile(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

TEST(SharedRecordFolder, ASetWaitsForAnotherComputerAndIsNeverDropped) {
    SharedFolder shared;
    ProgramState state = shared.restarted();
    state.CurrentPlayer = 2;
    SetRecordLockPatience(50);
    ForeignLock other(RecordsLockPath(state));
    ASSERT_TRUE(other.held());

    const auto started = std::chrono::steady_clock::now();
    const FileOutcome busy = RecordResult(state, FinishedSet{12, PlayMode::Practice}, true, {});
    EXPECT_TRUE(busy.busy);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(state.Players[2].PracticeCount, 0);

    WaitingDialogs dialogs;
    dialogs.other = &other;
    EXPECT_TRUE(RetryWhileBusy(dialogs, false, [&] { return RecordResult(state, FinishedSet{12, PlayMode::Practice}, true, {}); }).ok());
    SetRecordLockPatience(kRecordLockPatienceMs);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].rfind("ほかのパソコンが記録を書いています…", 0), 0u) << dialogs.shown[0];
    EXPECT_EQ(shared.restarted().Players[2].PracticeCount, 1);
}

TEST(SharedRecordFolder, AnotherComputersSetsAreNeverWrittenBack) {
    // This copy started, then the other computer recorded two sets of
    // HANAKO; this copy records one of TARO and saves at its exit.
    SharedFolder shared;
    ProgramState here = shared.restarted();
    ProgramState there = shared.restarted();
    there.CurrentPlayer = 1;
    ASSERT_TRUE(RecordResult(there, FinishedSet{1, PlayMode::Exam}, true, {}).ok());
    ASSERT_TRUE(RecordResult(there, FinishedSet{1, PlayMode::Exam}, true, {}).ok());
    here.CurrentPlayer = 2;
    ASSERT_TRUE(RecordResult(here, FinishedSet{40, PlayMode::Practice}, false, {}).ok());
    // This copy now knows the other's sets too.
    EXPECT_EQ(here.Players[1].ExamCount, 2);
    ASSERT_TRUE(SavePlayers(here).ok());
    ASSERT_TRUE(SavePlayers(there).ok());
    const ProgramState after = shared.restarted();
    EXPECT_EQ(after.Players[1].ExamCount, 2);
    EXPECT_EQ(after.Players[1].Position, 2);
    EXPECT_EQ(after.Players[2].PracticeCount, 1);
}

TEST(SharedRecordFolder, APlayerDeletedElsewhereIsFoundByName) {
    // Another computer deleted HANAKO: TARO moved to slot 1. A set of TARO
    // recorded here still lands in TARO's own file.
    SharedFolder shared;
    ProgramState here = shared.restarted();
    std::string table = shared.folder.read("Player5.dat").substr(kPlayerRecordLength);
    shared.folder.write("Player5.dat", table);
    std::rename(shared.folder.file("Kiroku51.dat").c_str(), shared.folder.file("Kiroku50.dat").c_str());
    here.CurrentPlayer = 2;
    ASSERT_TRUE(RecordResult(here, FinishedSet{40, PlayMode::Practice}, true, {}).ok());
    EXPECT_EQ(here.CurrentPlayer, 1);
    EXPECT_EQ(here.PlayerCount, 1);
    const ProgramState after = shared.restarted();
    EXPECT_EQ(after.Players[1].Name, Stored("TARO"));
    EXPECT_EQ(after.Players[1].PracticeCount, 1);
}

}  // namespace
}  // namespace tolvan
