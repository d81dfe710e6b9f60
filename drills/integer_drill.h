#pragma once
// The integer and decimal drill (stages 1 to 58): an answer field and, for
// division with a remainder, a remainder field with a button that switches
// between them. Everything else of the drill runs in DrillModel.

#include <string>

#include "drills/drill_model.h"

namespace tolvan {

inline constexpr int kAnswerFieldLimit = 9;
inline constexpr int kRemainderFieldLimit = 7;

// What the integer drill's own controls show; DrillCommonView has the rest.
struct IntegerDrillView {
    std::string answer;                // lblkotae
    std::string remainder;             // lblamari
    bool remainderFieldVisible = false;
    bool remainderLabelsVisible = false;   // "･･･" and "余り"
    bool answerMarkerVisible = false;      // Imgkotae
    bool remainderMarkerVisible = false;   // Imgamari
    ControlFlags switchField{false, false};   // cmdKotaeChg
    bool switchShowsLeft = false;      // left arrow while the remainder field is active
    ControlFlags partClear{true, false};   // "消す"
    ControlFlags clear{false, false};      // "全て消す"
};

class IntegerDrillModel final : public DrillModelOf<IntegerDrillView> {
public:
    // Draws its questions with GenerateQuestion.
    IntegerDrillModel(ProgramState& state, ScreenServices& services, const DrillRequest& request);

    void pressSwitchField();   // cmdKotaeChg

    bool answerFieldActive() const { return answerActive_; }

private:
    void onOpened() override;
    void clearEntry() override;
    KeyedField& activeField() override { return answerActive_ ? answer_ : remainder_; }
    void onKeyed() override;
    void onPartCleared() override;
    void storeEntries() override;
    bool entriesAreRight() const override;
    void writeCorrectAnswer(int n, bool wrong) override;
    void writePaperAnswer(const PaperAnswer& answer) override;
    void settleFields() override;

    bool questionHasRemainder() const;
    void showFields();

    KeyedField answer_{FieldRules{kAnswerFieldLimit}};
    KeyedField remainder_{FieldRules{kRemainderFieldLimit}};
    bool answerActive_ = true;
};

}  // namespace tolvan
