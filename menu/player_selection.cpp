#include "menu/player_selection.h"

#include <algorithm>

namespace tolvan {

PlayerSelectionModel::PlayerSelectionModel(ProgramState& state, ScreenServices& services)
    : ScreenModelOf(state, services) {
    for (int i = 0; i < registeredPlayers(); ++i) {
        PlayerOption& option = view_.players[static_cast<std::size_t>(i)];
        option.name = state_.Players[static_cast<std::size_t>(i + 1)].Name;
        option.visible = true;
    }
}

int PlayerSelectionModel::registeredPlayers() const {
    return std::clamp<int>(state_.PlayerCount, 0, kMaxPlayers);
}

void PlayerSelectionModel::choose(int index) {
    if (hasLeft() || index < 0 || index >= registeredPlayers()) return;
    view_.selected = index;
    changed();
}

bool PlayerSelectionModel::takeSelection() {
    if (view_.selected < 0 || view_.selected >= registeredPlayers()) {
        changed();
        services_.dialogs.informTitled(kBoxTitle, kChooseYourName);
        return false;
    }
    const int player = view_.selected + 1;
    const PlayerRecord& record = state_.Players[static_cast<std::size_t>(player)];
    state_.CurrentPlayer = static_cast<std::int16_t>(player);
    state_.PlayerName = record.Name;
    // The player at position p studies the stage of the order's record
    // p + 1. A position at or past the end of the tour (only a damaged
    // player file holds one) counts as the start of a new lap.
    const int next = record.Position >= 0 && record.Position < kStageCount ? record.Position + 1 : 1;
    state_.CurrentStage = state_.Order[static_cast<std::size_t>(next)].Stage;
    return true;
}

void PlayerSelectionModel::pressExam() {
    if (hasLeft() || !takeSelection()) return;
    state_.PlayMode = PlayMode::Exam;
    leaveTo(MapRequest{MapMode::ExamStart});
}

void PlayerSelectionModel::pressPractice() {
    if (hasLeft() || !takeSelection()) return;
    // The practice chooser decides the stage; the drill is opened for practice.
    state_.PlayMode = PlayMode::Choosing;
    leaveTo(Screen::PracticeChooser);
}

void PlayerSelectionModel::pressBack() {
    if (hasLeft()) return;
    leaveTo(Screen::Menu);
}

}  // namespace tolvan
