#pragma once
// The world map screen without its widgets: the tour on the map picture,
// the legs the player has flown, where the player is and where the next
// exam leads, and before the exam of a review city the city the player
// would fall back to. It opens for one of three reasons (MapMode):
//
// - ExamStart: a timer tick half a second after opening draws the leg to
//   the next city and writes the texts; from then on the city markers blink
//   once a second and "スタート" opens the drill of the stage.
// - AfterPass: the same with the texts of an arrival, and "戻る" to the
//   menu. When the pass completed a lap (the player is back at position 0),
//   the plane flies round the world once for every lap completed and the
//   closing screen follows.
// - Viewing: the whole route and a button per player that marks where that
//   player is; "戻る" goes back to the records overview.

#include <array>
#include <string>

#include "core/screen_kit/screen_model.h"
#include "core/screen_kit/twips.h"
#include "tour/route.h"

namespace tolvan {

// Where the map picture sits on this screen, in twips.
// The map's help topic, "世界地図の見かた" (F1).
inline constexpr int kMapHelp = 361;

inline constexpr int kWorldMapLeft = 0;
inline constexpr int kWorldMapTop = 480;

// Sizes of the controls the model places, in twips; the view's layout
// table gives them the same sizes.
inline constexpr int kCityMarkerWidth = 300;    // lblcityn "●", LblCity_Modori "▲"
inline constexpr int kCityMarkerHeight = 300;
inline constexpr int kPlaneSize = 480;          // Image2, square
inline constexpr int kStartLabelWidth = 960;    // lblcity1 "スタート", lblcity2 "東京"
inline constexpr int kStartLabelHeight = 270;

// The timer: the first tick, the blink, the lap flight (milliseconds).
inline constexpr int kMapFirstTickInterval = 500;
inline constexpr int kMapBlinkInterval = 1000;
inline constexpr int kLapFlightInterval = 100;
// How far the plane flies in one tick of the lap flight, in twips.
inline constexpr int kLapFlightStep = kScreenWidthTwips / 40;
// The lap flight circles the world once for each lap the player has
// completed, but never more often than this: a garbled lap count would
// otherwise keep the pupil watching for hours on a screen without a button.
inline constexpr int kMostLapCircles = 10;

inline constexpr int kPlayerButtons = 5;   // cmdPlayer0 .. cmdPlayer4

struct WorldMapView {
    RouteLegs legs;           // Line1(0..86), with Line2(0..1) for the edge leg
    MapMark start;            // lblcity1 "スタート" at Tokyo
    MapMark tokyo;            // lblcity2 "東京" below it
    MapMark cityMarker;       // lblcityn "●"
    MapMark returnMarker;     // LblCity_Modori "▲"
    PlaneMark plane;          // Image2

    std::string name;                      // lblname
    std::string city;                      // lblcity
    MapColour cityColour = MapColour::Plain;
    std::string verb;                      // lbl1
    std::array<std::string, 3> next{};     // lblNext1 .. lblNext3
    MapColour nextColour = MapColour::Red; // lblNext2's colour
    std::array<std::string, 4> warning{};  // LblNext4 .. LblNext7 (LblNext6 red)

    std::string cancelCaption;             // cmdCancel: "スタート" or "戻る"
    ControlFlags cancel{false, true};
    std::array<std::string, kPlayerButtons> playerCaptions{};   // cmdPlayer0 .. 4
    std::array<ControlFlags, kPlayerButtons> players{
        {{false, true}, {false, true}, {false, true}, {false, true}, {false, true}}};
};

class WorldMapModel : public ScreenModelOf<WorldMapView> {
public:
    WorldMapModel(ProgramState& state, ScreenServices& services, MapMode mode);

    void open();                   // the screen loads
    void tick();                   // Timer1
    void pressCancel();            // cmdCancel
    void pressPlayer(int index);   // cmdPlayer(index), viewing only

    MapMode mode() const { return mode_; }
    const RouteGeometry& geometry() const { return geometry_; }
    // The leg the first tick draws, and the plane's leg after it.
    int drawn() const { return drawn_; }
    // 0 before the first tick, then 1 and 2 in turn as the markers blink.
    int phase() const { return phase_; }
    bool lapFlight() const { return lapFlight_; }
    // Times the lap flight has crossed the screen's left edge.
    int loops() const { return loops_; }

private:
    const PlayerRecord& player() const;
    const CityRecord* cityAt(int position) const;
    MapMark markerOn(const std::string& text, MapColour colour, int position) const;
    void firstTick();
    void blink();
    void fly();

    MapMode mode_;
    RouteGeometry geometry_;
    int drawn_ = 0;
    int phase_ = 0;
    bool lapFlight_ = false;
    int loops_ = 0;
};

}  // namespace tolvan
