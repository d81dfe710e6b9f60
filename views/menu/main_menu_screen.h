#pragma once
// The main menu: the title above the world map, the buttons below it, and
// on the map the tour animation (the route, the plane, the city it reaches,
// a review city's warning), the continents and the world clock, driven by
// MainMenuModel. The texts on the map are outlined so they read on sea and
// land alike, and let presses through to the map, where the geography quiz
// takes them.

#include <QPixmap>

#include <optional>
#include <string>

#include "drills/generators/random_sources.h"
#include "menu/main_menu.h"
#include "ui/screen_view.h"

class QLabel;

namespace tolvan {

class TourBackdrop;

class MainMenuScreen : public ScreenViewOf<MainMenuModel> {
    Q_OBJECT
public:
    explicit MainMenuScreen(ScreenContext& context);

    TourBackdrop& backdrop() { return *backdrop_; }

    void activated() override;
    void pixelRatioChanged() override;

private:
    // Loads the plane's and the sound button's pictures at the display's
    // present ratio and forgets which are shown, so apply() sets them again.
    void loadPictures();
    // Gives the map's labels their letters' and outline's colours.
    void showMapLabels();
    QLabel* mapLabel(const char* name) const;
    void apply() override;

    SeededRandom random_;
    TourBackdrop* backdrop_ = nullptr;
    RouteLegs shownLegs_;
    QPixmap soundOnIcon_;
    QPixmap soundOffIcon_;
    std::optional<bool> shownSoundOn_;
};

}  // namespace tolvan
