#pragma once
// The fraction drill (stages 59 to 78): up to three operands, each a whole
// part beside a stacked fraction, and an answer keyed into three fields, the
// whole number, the numerator and the denominator. A hand mark shows the
// field the keys go to; the pupil moves it by clicking a field, with the
// move button, or with "－", which goes from the denominator up to the
// numerator (a fraction is written denominator, bar, numerator). Everything
// else of the drill runs in DrillModel.

#include <array>
#include <string>

#include "drills/drill_model.h"

namespace tolvan {

// The answer fields, numbered as the hand walks them.
inline constexpr int kDenominatorField = 1;
inline constexpr int kNumeratorField = 2;
inline constexpr int kWholeField = 3;
inline constexpr int kFractionFieldCount = 3;
inline constexpr int kFractionFieldLimit = 3;   // digits in each field
inline constexpr int kFractionOperandCount = 3;

// One operand of the question: the whole part (empty for 0) beside its
// fraction; a numerator of 0 shows no fraction and no bar.
struct FractionOperandView {
    std::string whole;        // lblmondaisei1..3
    std::string numerator;    // lblmondai1, 3, 5
    std::string denominator;  // lblmondai0, 2, 4
    bool barVisible = false;  // Linemondai1..3
    friend bool operator==(const FractionOperandView&, const FractionOperandView&) = default;
};

// One answer field with its hand mark and its caption.
struct FractionAnswerFieldView {
    std::string text;      // lblbunbo, lblbunshi, lblseisu
    bool hand = false;     // Imgbunbo, Imgbunnshi, Imgseisu
    bool caption = false;  // "分母", "分子", "整数"
    friend bool operator==(const FractionAnswerFieldView&, const FractionAnswerFieldView&) = default;
};

// What the fraction drill's own controls show; DrillCommonView has the rest.
struct FractionDrillView {
    std::array<FractionOperandView, kFractionOperandCount> operands;
    std::array<std::string, 2> operators;   // Lblkigou0, Lblkigou1
    // By field number: [0] denominator, [1] numerator, [2] whole number.
    std::array<FractionAnswerFieldView, kFractionFieldCount> fields;
    bool answerBarVisible = false;          // Linekotae
    ControlFlags line;                      // cmdLine "－"
    ControlFlags partClear;                 // cmdPartClear "消す"
    ControlFlags clear{true, false};        // cmdClear "全て消す"

    // The field of that number (kDenominatorField .. kWholeField).
    const FractionAnswerFieldView& field(int number) const { return fields[static_cast<std::size_t>(number - 1)]; }
};

class FractionDrillModel final : public DrillModelOf<FractionDrillView> {
public:
    // Draws its questions with GenerateFractionQuestion.
    FractionDrillModel(ProgramState& state, ScreenServices& services, const DrillRequest& request);

    // A click on lblbunbo (1), lblbunshi (2) or lblseisu (3) makes that field
    // active; any other number is ignored.
    void pressField(int field);
    // cmdKotaeShurui: denominator → numerator → whole number → denominator.
    void pressMoveField();
    // cmdLine "－" (also the "-" key): from the denominator to the numerator,
    // once until the entry is cleared again.
    void pressLine();
    // Digits are keys, "-" is "－"; everything else is ignored.
    bool typeCharacter(char c) override;

    // The field keys go to: kDenominatorField, kNumeratorField or kWholeField.
    int activeAnswerField() const { return active_; }

private:
    void onOpened() override;
    void showQuestionParts(std::size_t q) override;
    void clearEntry() override;
    KeyedField& activeField() override { return fieldOf(active_); }
    void onKeyed() override;
    void onPartCleared() override;
    void storeEntries() override;
    bool entriesAreRight() const override;
    void writeCorrectAnswer(int n, bool wrong) override;
    void writePaperAnswer(const PaperAnswer& answer) override;
    void settleFields() override;
    const char* finishedMessage() const override { return "問題は終わりました。\nさあ、さい点をしましょう。"; }

    KeyedField& fieldOf(int number) { return fields_[static_cast<std::size_t>(number - 1)]; }
    const KeyedField& fieldOf(int number) const { return fields_[static_cast<std::size_t>(number - 1)]; }
    // Moves the hand: only the active field shows it and its caption.
    void makeActive(int field);
    void showFields();

    // Digits only, three to a field; a leading 0 stays ("05" reads 5).
    std::array<KeyedField, kFractionFieldCount> fields_{
        KeyedField{FieldRules{kFractionFieldLimit, false, true, false}},
        KeyedField{FieldRules{kFractionFieldLimit, false, true, false}},
        KeyedField{FieldRules{kFractionFieldLimit, false, true, false}},
    };
    int active_ = kDenominatorField;
};

}  // namespace tolvan
