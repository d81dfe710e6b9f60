#pragma once
// The percentage drill (stages 79 to 86): a question sentence with a blank
// and up to three answer fields, each followed by its unit ("％", or
// "割 ", "歩 " / "分 ", "厘 "). A move button walks the active field over
// the three parts of a 割・分・厘 answer. Everything else of the drill runs
// in DrillModel.

#include <array>
#include <string>

#include "drills/drill_model.h"

namespace tolvan {

inline constexpr int kAnswerPartCount = 3;
inline constexpr int kAnswerPartLimit = 5;   // characters in each field

// What the percentage drill's own controls show; DrillCommonView has the rest.
struct PercentageDrillView {
    std::array<std::string, kAnswerPartCount> fields;  // lblkotae0..2
    std::array<std::string, kAnswerPartCount> units;   // lbltanni0..2
    int shownParts = 1;                                // fields (with units) shown from the left: 1 or 3
    int marker = 0;                                    // the field (1..3) whose Imgkotae shows; 0 none
    ControlFlags moveField{false, false};              // cmdKotaeChg
    bool moveShowsLeft = false;                        // left arrow while the walk goes left
    ControlFlags partClear{true, false};               // "消す"
};

class PercentageDrillModel final : public DrillModelOf<PercentageDrillView> {
public:
    // Draws its questions with GeneratePercentageQuestion.
    PercentageDrillModel(ProgramState& state, ScreenServices& services, const DrillRequest& request);

    // cmdKotaeChg: 1 → 2 → 3 → 2 → 1 → 2 …
    void pressMoveField();
    // Makes field 1..3 active directly (the arrow keys), where the move
    // button could walk to it; the walk goes on from there.
    void pressField(int field);

    // The field (1..3) keys go to.
    int activePart() const { return active_; }

private:
    void onOpened() override;
    void clearEntry() override;
    KeyedField& activeField() override { return parts_[static_cast<std::size_t>(active_ - 1)]; }
    void onKeyed() override;
    void onPartCleared() override;
    void storeEntries() override;
    bool entriesAreRight() const override;
    void writeCorrectAnswer(int n, bool wrong) override;
    void writePaperAnswer(const PaperAnswer&) override {}   // this drill has no paper
    void settleFields() override;

    void showFields();

    // Field 1 takes one point; fields 2 and 3 append every point keyed.
    std::array<KeyedField, kAnswerPartCount> parts_{
        KeyedField{FieldRules{kAnswerPartLimit, true, true, true}},
        KeyedField{FieldRules{kAnswerPartLimit, true, false, true}},
        KeyedField{FieldRules{kAnswerPartLimit, true, false, true}},
    };
    int active_ = 1;
    bool movingRight_ = true;
};

}  // namespace tolvan
