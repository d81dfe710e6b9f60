#pragma once
// The player selection screen: the registered players' names as option
// buttons in their frame, "試験", "練習" (also the Escape key) and "戻る".

#include <array>

#include "core/files/file_records.h"
#include "menu/player_selection.h"
#include "ui/screen_view.h"

class QRadioButton;

namespace tolvan {

class PlayerSelectionScreen : public ScreenViewOf<PlayerSelectionModel> {
    Q_OBJECT
public:
    explicit PlayerSelectionScreen(ScreenContext& context);

protected:
    void apply() override;

private:
    std::array<QRadioButton*, kMaxPlayers> options_{};
};

}  // namespace tolvan
