#pragma once
// The grading screen of the integer, decimal and percentage drills without
// its widgets: one method per event, and GradingView, what every control
// shows after it.

#include <array>
#include <string>

#include "core/screen_model.h"

namespace tolvan {

inline constexpr int kGradingTimerInterval = 1000;  // milliseconds
inline constexpr int kGridRows = 11;
inline constexpr int kGridColumns = 5;

enum class ScoreIcon { None, Right, Wrong };

struct GradingView {
    // msgSaiten: row 0 the headings, rows 1..10 the questions.
    std::array<std::array<std::string, kGridColumns>, kGridRows> cells{};
    std::array<ScoreIcon, kQuestionsPerSet> icons{};   // Imgtensuu(0..9)
    std::string minutes;                               // lbljissekimm
    std::string seconds;                               // lbljissekiss
    std::string score = "0";                           // lbltensu
    ControlFlags next;                                 // cmdNext "点をつける"
};

// The grid's column widths and row heights from its size (both in twips):
// question column takes what the others leave; rows share the height and
// the heading row takes what is left of 98 % of it.
std::array<int, kGridColumns> GradingColumnWidths(int gridWidth);
std::array<int, kGridRows> GradingRowHeights(int gridHeight);

// How an answer reads in the grid. Kind 1: the number, and "･･･" and the
// remainder when there is one; kind 3: each part that is not 0 with its unit.
// `first`, `second`, `third` are the remainder, slot 1 and slot 2 of the
// answer, as the question set keeps them.
std::string AnswerCellText(int kind, const Decimal& first, const Decimal& second, const Decimal& third,
                           const std::array<std::string, 3>& units);

class GradingModel final : public ScreenModelOf<GradingView> {
public:
    GradingModel(ProgramState& state, ScreenServices& services);

    void open();
    void pressNext();   // "点をつける"
    void tick();        // Timer1, once a second

    int score() const { return score_; }

private:
    void grade(int i);
    void finish();

    int score_ = 0;
};

}  // namespace tolvan
