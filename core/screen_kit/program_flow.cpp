/*
 * Turns the command line into a practice start and runs the program's two endings.
 * ParsePracticeOption reads flag and value pairs into a PracticeOption and checks the stage
 * against the catalogue. StartPractice then checks the player against the state, makes that player
 * current and gets its request from PracticeDrill, so the chooser and the command line share one
 * stage check through FindStage. Both endings close the calculator first; only the exit sequence
 * saves the player table.
 */
#include "core/screen_kit/program_flow.h"

#include "core/files/data_files.h"
#include "core/state/stage_table.h"

namespace tolvan {

namespace {

// Accepts one to four ASCII digits and nothing else, so the value stays within 0..9999 and no sign
// or blank gets through; "0042" gives 42.
bool WholeNumberArg(const std::string& text, int& value) {
    if (text.empty() || text.size() > 4) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::optional<PracticeOption> ParsePracticeOption(const std::vector<std::string>& args, std::string& error) {
    error.clear();
    if (args.empty()) return std::nullopt;
    PracticeOption option;
    bool haveStage = false, havePlayer = false;
    // Options come in flag and value pairs. A flag given twice keeps its last value: "--player 2
    // --player 3" gives player 3.
    for (std::size_t k = 0; k < args.size(); ++k) {
        const bool stage = args[k] == "--practice";
        const bool player = args[k] == "--player";
        // An unknown word, or a known flag with no word after it, stops parsing with an error that
        // names that word.
        if ((!stage && !player) || k + 1 >= args.size()) {
            error = "わからないオプションです: " + args[k];
            return std::nullopt;
        }
        int value = 0;
        if (!WholeNumberArg(args[k + 1], value)) {
            error = args[k] + " には数を指定してください: " + args[k + 1];
            return std::nullopt;
        }
        (stage ? option.stage : option.player) = value;
        (stage ? haveStage : havePlayer) = true;
        // Steps past the value just read, so the loop's own increment lands on the next flag.
        ++k;
    }
    if (!haveStage || !havePlayer) {
        error = "--practice STAGE と --player N は一緒に指定してください。";
        return std::nullopt;
    }
    if (!FindStage(option.stage)) {
        error = "ステージは 1 から " + std::to_string(kStageCount) + " までです。";
        return std::nullopt;
    }
    return option;
}

// std::erase removes every occurrence and returns how many it removed, so a repeated flag also
// counts as given.
bool TakeFullScreenOption(std::vector<std::string>& args) { return std::erase(args, "--fullscreen") > 0; }

std::optional<DrillRequest> PracticeDrill(int stage) {
    if (!FindStage(stage)) return std::nullopt;
    return DrillRequest{stage, PlayMode::Practice, false};
}

std::optional<DrillRequest> StartPractice(ProgramState& state, const PracticeOption& option, std::string& error) {
    // Player numbers are checked against 1..PlayerCount because they index Players directly. When
    // the stage is unknown, the stage message replaces the player message.
    if (option.player < 1 || option.player > state.PlayerCount || !FindStage(option.stage)) {
        error = "プレーヤー " + std::to_string(option.player) + " は登録されていません (登録数 " +
                std::to_string(state.PlayerCount) + ")。";
        if (!FindStage(option.stage)) error = "ステージ " + std::to_string(option.stage) + " はありません。";
        return std::nullopt;
    }
    state.CurrentPlayer = static_cast<std::int16_t>(option.player);
    state.PlayerName = state.Players[static_cast<std::size_t>(option.player)].Name;
    return PracticeDrill(option.stage);
}

int RunExitSequence(ProgramState& state, ScreenServices& services) {
    services.calculator.close();
    // Saving goes through RetryWhileBusy, and the exit status is 0 only when the save finally
    // reports ok.
    const FileOutcome saved = RetryWhileBusy(services.dialogs, false, [&] { return SavePlayers(state); });
    if (saved.ok()) return 0;
    services.dialogs.inform(SaveErrorMessage(saved));
    return 1;
}

int RunAbortSequence(ScreenServices& services) {
    services.calculator.close();
    return 1;
}

}  // namespace tolvan
