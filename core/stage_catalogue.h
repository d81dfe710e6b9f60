#pragma once
// The 86 stages of the curriculum: their names, which are reviews, and which
// drill screen serves each.

#include <string>

#include "core/interfaces.h"

namespace tolvan {

// The stage's name, or empty text outside 1..86.
std::string StageName(int stage);

// The thirteen review stages (their names contain "復習").
bool IsReviewStage(int stage);

// Drill screen of a stage opened from the map: Seishou for 1-58, Bunsu for
// 59-78, Wariai for 79-86. A stage outside 1..86 opens nothing (false).
bool MapDrillScreen(int stage, Screen& screen);

// Drill screen of a stage opened from the practice chooser: Seishou for 1-58,
// Bunsu for 59-78 and Wariai for anything else.
Screen PracticeDrillScreen(int stage);

// Grading screen of a stage's drill: Saiten2 for the fraction stages.
Screen GradingScreen(int stage);

}  // namespace tolvan
