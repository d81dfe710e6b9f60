// One copy of the program's recording side, run as its own process by
// shared_records_test: it starts as the program does (settings file, record
// folder, LoadDataFiles), waits for the word "go" on its standard input,
// then records ROUNDS practice sets of STAGE for player SLOT, one after
// another as fast as a pupil never could, and ends with the exit save.
// After each set it prints "recorded N" once RecordResult has returned:
// the moment the pupil would be shown the score.
//
//   shared_records_worker SLOT STAGE ROUNDS

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/files/data_files.h"
#include "core/files/program_folders.h"
#include "core/screen_kit/set_outcome.h"
#include "core/files/settings_file.h"
#include "core/files/startup.h"

namespace {

// Nobody answers a box here: a message is printed and the change tried
// again, as the pupil pressing OK would.
class PrintingDialogs : public tolvan::Dialogs {
public:
    int busy = 0;
    void inform(const std::string& text) override {
        if (text.rfind("ほかのパソコン", 0) == 0) ++busy;
        else std::printf("message %s\n", text.c_str());
    }
    bool ask(const std::string& text) override {
        inform(text);
        return true;
    }
    void informTitled(const std::string&, const std::string& text) override { inform(text); }
    std::optional<std::string> chooseSaveFile(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const int slot = std::atoi(argv[1]);
    const int stage = std::atoi(argv[2]);
    const int rounds = std::atoi(argv[3]);
    const char* content = std::getenv("WORKER_CONTENT");

    tolvan::ProgramState state;
    tolvan::InitialiseProgramState(state, content ? content : ".", tolvan::UserDataFolder());
    tolvan::LoadSettings(state, tolvan::SettingsFile::Default());
    PrintingDialogs dialogs;
    tolvan::FileOutcome loaded = tolvan::RetryWhileBusy(dialogs, false, [&] {
        tolvan::FileOutcome o = tolvan::PrepareUserFolder(state, content ? content : ".");
        return o.ok() ? tolvan::LoadDataFiles(state) : o;
    });
    if (!loaded.ok()) {
        std::printf("failed %s\n", tolvan::LoadErrorMessage(loaded).c_str());
        return 3;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::string word;
    if (!(std::cin >> word) || word != "go") return 4;

    state.CurrentPlayer = static_cast<std::int16_t>(slot);
    state.PlayerName = state.Players[static_cast<std::size_t>(slot)].Name;
    for (int n = 1; n <= rounds; ++n) {
        state.AnsweredCount = 10;
        state.CorrectCount = static_cast<std::int16_t>(n % 11);
        state.ElapsedSeconds = static_cast<std::int16_t>(n);
        const tolvan::LocalDateTime now{2026, 12, 13, 10, n / 60 % 60, n % 60, 0};
        const tolvan::FileOutcome o = tolvan::RetryWhileBusy(
            dialogs, false, [&] { return tolvan::RecordResult(state, tolvan::FinishedSet{stage, tolvan::PlayMode::Practice}, tolvan::SetPasses(n % 11 * 10, 80), now); });
        if (!o.ok()) {
            std::printf("failed %s\n", tolvan::SaveErrorMessage(o).c_str());
            return 3;
        }
        std::printf("recorded %d\n", n);
        std::fflush(stdout);
    }
    const tolvan::FileOutcome saved = tolvan::RetryWhileBusy(dialogs, false, [&] { return tolvan::SavePlayers(state); });
    std::printf("busy %d\n", dialogs.busy);
    std::printf(saved.ok() ? "saved\n" : "failed save\n");
    return saved.ok() ? 0 : 3;
}
