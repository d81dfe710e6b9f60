#pragma once
// Stands in for the main menu until it is built: the title, how to open a
// drill from the command line, and "終わり", which runs the exit sequence,
// as the menu's own close control will.

#include "ui/screen_view.h"

namespace tolvan {

class StandInMenu : public ScreenView {
    Q_OBJECT
public:
    explicit StandInMenu(ScreenContext& context);

    bool hasCloseControl() const override { return true; }
    bool requestClose() override;

private:
    void apply() override {}
};

}  // namespace tolvan
