/*
 * Places the tour on a world map in twips. RouteGeometry scales a city's map coordinates and
 * shifts them by the picture's corner, and leg 0 closes the loop from position kCityCount back to
 * 1. RouteLegs keeps one bit per leg and turns each shown leg into the segments to paint.
 */
#include "tour/route.h"

namespace tolvan {

TwipPoint RouteGeometry::city(int position) const {
    // Out-of-range positions fall back to the picture's top-left corner instead of indexing the
    // table.
    if (position < 1 || position > kCityCount) return {left_, top_};
    const CityRecord& c = cities_[static_cast<std::size_t>(position)];
    return {left_ + scaleX_ * c.MapX, top_ + scaleY_ * c.MapY};
}

TwipSegment RouteGeometry::leg(int k) const {
    if (k == 0) return {city(kCityCount), city(1)};
    return {city(k), city(k + 1)};
}

std::vector<TwipSegment> RouteGeometry::drawnSegments(int k) const {
    // Every leg but the edge leg is a single segment.
    if (k != kEdgeLeg) return {leg(k)};
    // Off the left edge towards Edinburgh's side of the Atlantic, and in
    // from the right edge towards Washington.
    return {
        {{left_, top_ + 1500 * scaleY_}, {left_ + 330 * scaleX_, top_ + 1350 * scaleY_}},
        {{left_ + kMapWidth, top_ + 1500 * scaleY_}, {left_ + 8150 * scaleX_, top_ + 1980 * scaleY_}},
    };
}

bool RouteGeometry::goesRight(int k) const {
    const TwipSegment s = leg(k);
    return s.to.x > s.from.x;
}

void RouteLegs::hideBelow(int k) {
    // The loop stops at kLegCount, so a larger k simply hides every leg.
    for (int i = 0; i < k && i < kLegCount; ++i) shown_.reset(static_cast<std::size_t>(i));
}

std::vector<TwipSegment> RouteLegs::segments(const RouteGeometry& geometry) const {
    std::vector<TwipSegment> lines;
    for (int k = 0; k < kLegCount; ++k) {
        if (!shown(k)) continue;
        for (const TwipSegment& s : geometry.drawnSegments(k)) lines.push_back(s);
    }
    return lines;
}

}  // namespace tolvan
