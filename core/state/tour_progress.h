#pragma once
// How a recorded set moves the player along the tour: a passed exam goes on
// one city, and the trip ends (one more lap, back to the start) at Tokyo; a
// failed exam at a review city falls back to the city it names; practice
// never moves the player.

#include <cstdint>

namespace tolvan {

struct TourSet {
    int stage = 0;                 // the set's stage
    bool exam = false;             // practice otherwise
    bool passed = false;
    std::int16_t returnCity = 0;   // the stage's city's fall-back position; 0 for an ordinary city
};

struct TourMove {
    std::int16_t position = 0;   // the player's position afterwards
    std::int16_t reached = 0;    // the position a passed exam reached (its result record keeps it), else 0
    bool lap = false;            // the trip ended: one more lap
    friend bool operator==(const TourMove&, const TourMove&) = default;
};

TourMove MoveOnTour(std::int16_t position, const TourSet& set);

}  // namespace tolvan
