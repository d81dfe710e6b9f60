#pragma once
// The player selection screen: the registered players' names as option
// buttons in their frame, "試験", "練習" (also the Escape key) and "戻る".

#include <array>
#include <memory>

#include "core/files/file_records.h"
#include "menu/player_selection.h"
#include "ui/screen_view.h"

class QRadioButton;

namespace tolvan {

class PlayerSelectionScreen : public ScreenView {
    Q_OBJECT
public:
    explicit PlayerSelectionScreen(ScreenContext& context);

    PlayerSelectionModel& model() { return *model_; }
    bool hasCloseControl() const override { return true; }
    bool requestClose() override;

protected:
    void apply() override;

private:
    template <class F>
    void onClick(const char* button, F&& event);

    std::unique_ptr<PlayerSelectionModel> model_;
    std::array<QRadioButton*, kMaxPlayers> options_{};
};

}  // namespace tolvan
