#pragma once
// The main menu: the title above the world map, the buttons below it, and
// on the map the tour animation (the route, the plane, the city it reaches,
// a review city's warning), the continents and the world clock, driven by
// MainMenuModel. The texts on the map are outlined so they read on sea and
// land alike, and let presses through to the map, where the geography quiz
// takes them.

#include <QPixmap>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "drills/generators/random_sources.h"
#include "menu/main_menu.h"
#include "ui/screen_view.h"

class QLabel;

namespace tolvan {

class TourBackdrop;

class MainMenuScreen : public ScreenView {
    Q_OBJECT
public:
    explicit MainMenuScreen(ScreenContext& context);

    MainMenuModel& model() { return *model_; }
    TourBackdrop& backdrop() { return *backdrop_; }

    void activated() override;
    bool hasCloseControl() const override { return true; }
    bool requestClose() override;
    void pixelRatioChanged() override;

private:
    // Loads the plane's and the sound button's pictures at the display's
    // present ratio and forgets which are shown, so apply() sets them again.
    void loadPictures();
    void buildMapLabels();
    QLabel* mapLabel(const char* name) const;
    void apply() override;

    SeededRandom random_;
    std::unique_ptr<MainMenuModel> model_;
    TourBackdrop* backdrop_ = nullptr;
    std::map<std::string, QLabel*> mapLabels_;
    QPixmap planeLeft_;
    QPixmap planeRight_;
    RouteLegs shownLegs_;
    int shownHeading_ = -1;
    QPixmap soundOnIcon_;
    QPixmap soundOffIcon_;
    std::optional<bool> shownSoundOn_;
};

}  // namespace tolvan
