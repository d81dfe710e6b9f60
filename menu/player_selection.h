#pragma once
// Player selection: the pupil picks his or her name from the registered
// players and chooses an exam, which continues the tour on the world map,
// or practice, which opens the practice chooser.

#include <array>
#include <string>

#include "core/files/file_records.h"
#include "core/screen_kit/screen_model.h"

namespace tolvan {

// One of the five name buttons (optPlayer0 .. optPlayer4).
struct PlayerOption {
    std::string name;       // as stored, with its padding
    bool visible = false;   // only registered players' buttons show
    friend bool operator==(const PlayerOption&, const PlayerOption&) = default;
};

struct PlayerSelectionView {
    std::array<PlayerOption, kMaxPlayers> players{};
    int selected = -1;      // index of the chosen button, -1 for none
};

class PlayerSelectionModel : public ScreenModelOf<PlayerSelectionView> {
public:
    // Shows the registered players' names in slot order, none chosen.
    PlayerSelectionModel(ProgramState& state, ScreenServices& services);

    // A name button (0..4) was chosen; a button that is not shown is ignored.
    void choose(int index);
    void pressExam();       // "試験": the world map at the player's next stage
    void pressPractice();   // "練習", also the Escape key: the practice chooser
    void pressBack();       // "戻る": the main menu
    // The window's close control: as "戻る".
    void closeWindow() { pressBack(); }

    static constexpr const char* kChooseYourName = "勉強する人をえらんでください。";
    static constexpr const char* kBoxTitle = "Tolvan5";

private:
    // Makes the chosen player the current one; false (after saying so) when
    // no name is chosen.
    bool takeSelection();
    int registeredPlayers() const;
};

}  // namespace tolvan
