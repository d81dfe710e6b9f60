#pragma once
// The tour's route on a world map picture: where each city is drawn, the
// leg between two cities, and which legs a screen has drawn so far. The
// main menu (map top 720) and the world map (map top 480) draw the same
// route; only the picture's place differs.

#include <bitset>
#include <string>
#include <vector>

#include "core/files/file_records.h"

namespace tolvan {

// A point on the screen, in twips.
struct TwipPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TwipPoint&, const TwipPoint&) = default;
};

struct TwipSegment {
    TwipPoint from;
    TwipPoint to;
    friend bool operator==(const TwipSegment&, const TwipSegment&) = default;
};

// The colour a label on the map is drawn in; Plain is the label's own colour.
enum class MapColour { Plain, White, Red };

// Which of the two plane pictures the plane shows: Image3 flies left
// (west), Image4 right (east).
enum class PlaneHeading { Left, Right };

// The plane over the map, as the main menu and the world map move it.
struct PlaneMark {
    bool visible = false;
    TwipPoint at{};   // top-left corner
    PlaneHeading heading = PlaneHeading::Left;
    friend bool operator==(const PlaneMark&, const PlaneMark&) = default;
};

// A label a model writes and moves about the map: a city's marker, the
// start and goal.
struct MapMark {
    std::string text;
    bool visible = false;
    TwipPoint at{};   // top-left corner
    MapColour colour = MapColour::Plain;
    friend bool operator==(const MapMark&, const MapMark&) = default;
};

// The legs: leg 0 flies from Tokyo (position 86) to position 1, leg k
// (1..85) from position k to k + 1. Leg 86 exists but is never drawn.
inline constexpr int kLegCount = 87;
// The leg that crosses the map's edge (Edinburgh to Washington): it is
// drawn as two segments running off the left and right edges.
inline constexpr int kEdgeLeg = 63;

// The world map picture's place on a screen and the cities drawn on it.
class RouteGeometry {
public:
    static constexpr int kMapWidth = 9840;
    static constexpr int kMapHeight = 5805;

    RouteGeometry(const CityTable& cities, int mapLeft, int mapTop, int scaleX = 1, int scaleY = 1)
        : cities_(cities), left_(mapLeft), top_(mapTop), scaleX_(scaleX), scaleY_(scaleY) {}

    int mapLeft() const { return left_; }
    int mapTop() const { return top_; }

    // The city at tour position k (1..86); anything else is drawn at the
    // map's corner.
    TwipPoint city(int position) const;
    // Leg k as its two cities give it, even for the edge leg.
    TwipSegment leg(int k) const;
    // What drawing leg k shows: the leg, or for the edge leg its two halves.
    std::vector<TwipSegment> drawnSegments(int k) const;
    // Whether leg k ends to the right of where it starts.
    bool goesRight(int k) const;

private:
    const CityTable& cities_;
    int left_;
    int top_;
    int scaleX_;
    int scaleY_;
};

// Which legs a screen shows.
class RouteLegs {
public:
    void draw(int k) {
        if (k >= 0 && k < kLegCount) shown_.set(static_cast<std::size_t>(k));
    }
    void hide(int k) {
        if (k >= 0 && k < kLegCount) shown_.reset(static_cast<std::size_t>(k));
    }
    void hideAll() { shown_.reset(); }
    // Hides legs 0 to k - 1; the others keep their state.
    void hideBelow(int k);
    bool shown(int k) const { return k >= 0 && k < kLegCount && shown_.test(static_cast<std::size_t>(k)); }
    // Every line to paint, in leg order.
    std::vector<TwipSegment> segments(const RouteGeometry& geometry) const;

    friend bool operator==(const RouteLegs&, const RouteLegs&) = default;

private:
    std::bitset<kLegCount> shown_;
};

}  // namespace tolvan
