#pragma once
// The world map screen: the sky and the world map with the route flown so
// far (TourBackdrop), the texts above the map, the blinking city markers,
// the plane and the buttons, driven by WorldMapModel. It has no close
// control: the window stays until one of its buttons (or the end of the lap
// flight) opens the next screen.

#include <QString>

#include "tour/world_map.h"
#include "ui/screen_view.h"

class QLabel;

namespace tolvan {

class TourBackdrop;

class WorldMapScreen : public ScreenViewOf<WorldMapModel> {
    Q_OBJECT
public:
    WorldMapScreen(ScreenContext& context, MapMode mode);

    void pixelRatioChanged() override;

private:
    // Loads the plane's two pictures at the display's present ratio; the
    // plane shows the new one at the next applyPlane().
    void loadPictures();
    void apply() override;
    // A label the model moves: its text, place, colour and whether it shows.
    void applyMark(const char* name, const MapMark& mark);
    // A line of text above or below the map, on a panel that fits its text;
    // an empty line shows nothing.
    void applyText(const char* name, const std::string& text, MapColour colour);
    void applyPlane();

    TourBackdrop* backdrop_ = nullptr;
};

}  // namespace tolvan
