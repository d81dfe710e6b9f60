#pragma once
// Stands in for the main menu until it is built: the title and "終わり",
// which runs the exit sequence, as the menu's own close control will.

#include "app/screen_frame.h"

namespace tolvan {

class PendingMenu : public ScreenFrame {
    Q_OBJECT
public:
    explicit PendingMenu(ScreenContext& context);

protected:
    bool runCloseAction() override;
};

}  // namespace tolvan
