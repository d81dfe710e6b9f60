#pragma once
// The grading screens without their widgets. Both grading screens run the
// same steps (one question a tick, ten points a right answer, the score
// icons, the messages, the pass rule, recording and the next screen) in
// GradingModelBase; each screen's model only shows its questions: the
// integer, decimal and percentage grid here (GradingModel), the fraction
// table in fraction_grading_model.h.

#include <array>
#include <string>

#include "core/screen_kit/screen_model.h"

namespace tolvan {

inline constexpr int kGradingTimerInterval = 1000;  // milliseconds
inline constexpr int kGridRows = 11;
inline constexpr int kGridColumns = 5;

enum class ScoreIcon { None, Right, Wrong };

// What both grading screens show besides their questions.
struct GradingSummary {
    std::array<ScoreIcon, kQuestionsPerSet> icons{};   // Imgtensuu(0..9)
    std::string minutes;                               // lbljissekimm
    std::string seconds;                               // lbljissekiss
    std::string score = "0";                           // lbltensu
    ControlFlags next;                                 // cmdNext "点をつける"
};

// The steps every grading screen takes. A screen's model supplies two
// hooks: what its questions show when the screen opens, and how a graded
// question shows its answers and its mark.
class GradingModelBase : public ScreenModel {
public:
    void open();
    void pressNext();   // "点をつける"
    void tick();        // Timer1, once a second

    int score() const { return score_; }
    virtual const GradingSummary& summary() const = 0;

protected:
    // `set`: the set its drill finished, recorded and reviewed from here.
    GradingModelBase(ProgramState& state, ScreenServices& services, const FinishedSet& set);

    virtual GradingSummary& mutableSummary() = 0;
    // The questions as the screen opens, before any is graded.
    virtual void showQuestions() = 0;
    // Question i has been graded: its answers and its ○ or × mark.
    virtual void showGraded(int i, bool right) = 0;

private:
    void grade(int i);
    void finish();

    FinishedSet set_;
    int score_ = 0;
};

// A grading model whose view reads one plain struct holding the summary.
template <class View>
class GradingModelOf : public GradingModelBase {
public:
    using GradingModelBase::GradingModelBase;
    const View& view() const { return view_; }
    const GradingSummary& summary() const override { return view_; }

protected:
    GradingSummary& mutableSummary() override { return view_; }
    View view_{};
};

struct GradingView : GradingSummary {
    // msgSaiten: row 0 the headings, rows 1..10 the questions.
    std::array<std::array<std::string, kGridColumns>, kGridRows> cells{};
};

// How an answer reads in the grid. Kind 1: the number, and "･･･" and the
// remainder when there is one; kind 3: each part that is not 0 with its unit.
// `first`, `second`, `third` are the remainder, slot 1 and slot 2 of the
// answer, as the question set keeps them.
std::string AnswerCellText(int kind, const Decimal& first, const Decimal& second, const Decimal& third,
                           const std::array<std::string, 3>& units);

// The grading screen of the integer, decimal and percentage drills: a grid
// of the ten question texts that fills with the answers and marks.
class GradingModel final : public GradingModelOf<GradingView> {
public:
    GradingModel(ProgramState& state, ScreenServices& services, const FinishedSet& set)
        : GradingModelOf(state, services, set) {}

private:
    void showQuestions() override;
    void showGraded(int i, bool right) override;
};

}  // namespace tolvan
