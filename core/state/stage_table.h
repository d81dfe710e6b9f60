#pragma once
// The 86 stages of the curriculum and what the program knows of each: its
// name, its family of generators, the drill and grading screens that serve
// it, the paper it offers, whether the calculator is offered, and whether
// its city is a review city. Every other part of the program asks here.

#include <string>

#include "core/screen_kit/navigation.h"
#include "core/files/file_records.h"

namespace tolvan {

// kStageCount (86) comes with the stage order's records.

enum class StageFamily {
    IntegerAddition,          // 1-4
    IntegerMultiplication,    // 5-10
    IntegerDivision,          // 11-20
    DecimalPointAddition,     // 21-25: moving the point, adding and subtracting
    DecimalMultiplication,    // 26-36
    DecimalIntegerDivision,   // 37-43: a decimal divided by a whole number
    DecimalDivision,          // 44-53
    LcmGcd,                   // 54-58
    Fraction,                 // 59-78
    Percentage,               // 79-86
};

// The calculation paper a stage's questions are worked on.
enum class PaperKind { None, Column, LongDivision, Fraction };

struct StageFacts {
    int stage = 0;
    const char* name = "";
    StageFamily family = StageFamily::IntegerAddition;
    Screen drill = Screen::IntegerDrill;
    Screen grading = Screen::Grading;
    PaperKind paper = PaperKind::None;
    bool calculator = false;   // the calculator button, when the settings allow it
    bool reviewCity = false;   // "恐怖の復習問題都市": failing its exam sends the player back
};

// The facts of a stage, or nullptr outside 1..86.
const StageFacts* FindStage(int stage);
// The facts of a stage 1..86; throws std::out_of_range for anything else.
const StageFacts& StageOf(int stage);

// The stage's name, or empty text outside 1..86.
std::string StageName(int stage);
// The thirteen review stages (their names contain "復習").
bool IsReviewStage(int stage);

// The drill screen that serves a request, with the request. Throws
// std::out_of_range for a stage outside 1..86.
ScreenRequest DrillScreenRequest(const DrillRequest& request);

// The screen of a paper kind; throws std::out_of_range for PaperKind::None.
Screen PaperScreen(PaperKind paper);

}  // namespace tolvan
