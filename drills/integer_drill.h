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
    std::string explanation;           // lbl_setsumei
    std::string questionNumber;        // lblmondaisu
    std::string question;              // lblmondai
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

class IntegerDrillModel final : public DrillModel {
public:
    IntegerDrillModel(ProgramState& state, ScreenServices& services, const DrillRequest& request, Random& random,
                      QuestionGenerator generator);

    void pressSwitchField();   // cmdKotaeChg

    const IntegerDrillView& view() const { return view_; }
    bool answerFieldActive() const { return answerActive_; }

private:
    void onOpened() override;
    void showQuestion() override;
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

    IntegerDrillView view_;
    KeyedField answer_{FieldRules{kAnswerFieldLimit}};
    KeyedField remainder_{FieldRules{kRemainderFieldLimit}};
    bool answerActive_ = true;
};

}  // namespace tolvan
