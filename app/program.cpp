#include "app/program.h"

#include <QCoreApplication>

#include "app/pending_menu.h"
#include "drills/frmSeishou.h"
#include "grading/frmSaiten1.h"

namespace tolvan {

void RegisterScreens(ScreenNavigator& navigator) {
    navigator.registerScreen(Screen::Seishou, [](ScreenContext& c) { return new frmSeishou(c); });
    navigator.registerScreen(Screen::Saiten1, [](ScreenContext& c) { return new frmSaiten1(c); });
    navigator.setFallback([](ScreenContext& c) { return new PendingMenu(c); });
}

ProgramServices::ProgramServices(ProgramState& state)
    : sounds(QString::fromStdString(state.AppPath)),
      help(QString::fromStdString(state.AppPath)),
      services{clock, sounds, dialogs, navigator, calculator},
      context{state, services, help} {
    navigator.setContext(&context);
    RegisterScreens(navigator);
}

namespace {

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
    for (std::size_t k = 0; k < args.size(); ++k) {
        const bool stage = args[k] == "--practice";
        const bool player = args[k] == "--player";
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
        ++k;
    }
    if (!haveStage || !havePlayer) {
        error = "--practice STAGE と --player N は一緒に指定してください。";
        return std::nullopt;
    }
    if (option.stage < 1 || option.stage > 86) {
        error = "ステージは 1 から 86 までです。";
        return std::nullopt;
    }
    return option;
}

bool StartPractice(ProgramState& state, const PracticeOption& option, std::string& error) {
    if (option.player < 1 || option.player > state.PlayerCount) {
        error = "プレーヤー " + std::to_string(option.player) + " は登録されていません (登録数 " +
                std::to_string(state.PlayerCount) + ")。";
        return false;
    }
    state.CurrentPlayer = static_cast<std::int16_t>(option.player);
    state.PlayerName = state.Players[static_cast<std::size_t>(option.player)].Name;
    state.CurrentStage = static_cast<std::int16_t>(option.stage);
    state.ReviewMode = 0;
    state.PlayMode = 2;
    return true;
}

}  // namespace tolvan
