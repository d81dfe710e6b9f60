// The shared drill behaviour (drill_model_suite.h), run for every drill
// model. A new drill adds its traits here and to the list of types.

#include "drills/drill_model_suite.h"

#include "drills/fraction_drill.h"
#include "drills/generators/generate_question.h"
#include "drills/generators/generators.h"
#include "drills/integer_drill.h"
#include "drills/known_questions.h"
#include "drills/percentage_drill.h"

namespace tolvan::testing {
namespace {

// Adapts the integer drill to the shared typed suite. Every traits struct offers the same static
// members, so the suite can open a drill, fill questions, key answers and read the display without
// knowing the model type.
struct IntegerDrillTraits {
    using Model = IntegerDrillModel;
    static constexpr const char* kName = "IntegerDrill";
    static constexpr int kStage = 12;   // division with a remainder: both fields
    static constexpr const char* kKeys = "0123456789.";
    // OwnGenerator runs the drill's own stage generator for these stages, while Generate fills a
    // question from the known-question list.
    static constexpr int kOwnGeneratorStages[] = {1, 12, 23, 47, 53};
    static void OwnGenerator(QuestionSet& set, int stage, Random& random) { GenerateQuestion(set, stage, random); }
    static void Generate(QuestionSet& set, int stage, Random& random) { KnownQuestion(set, stage, random); }
    static void Keys(Model& drill, const std::string& typed) {
        for (char c : typed) drill.typeCharacter(c);
    }
    // Types the quotient from CorrectAnswer[1], switches to the remainder field and types
    // CorrectRemainder, then switches once more after the second field.
    static void KeyRight(Model& drill, const QuestionSet& set, int i) {
        // QuestionSet arrays are indexed by size_t, so the question number is cast once here.
        const auto q = static_cast<std::size_t>(i);
        Keys(drill, set.CorrectAnswer[1][q].text());
        drill.pressSwitchField();
        Keys(drill, set.CorrectRemainder[q].text());
        drill.pressSwitchField();
    }
    // "99" is the wrong answer the suite keys for every drill.
    static void KeyWrong(Model& drill) { Keys(drill, "99"); }
    static std::string ShownQuestion(const Model& drill) { return drill.common().question; }
    // An entry counts as empty only when both the answer and the remainder field are blank.
    static bool EntryEmpty(const Model& drill) { return drill.view().answer.empty() && drill.view().remainder.empty(); }
};

struct PercentageDrillTraits {
    using Model = PercentageDrillModel;
    static constexpr const char* kName = "PercentageDrill";
    static constexpr int kStage = 81;   // 割・歩・厘: all three fields
    static constexpr const char* kKeys = "0123456789.";
    static constexpr int kOwnGeneratorStages[] = {79, 81, 86};
    static void OwnGenerator(QuestionSet& set, int stage, Random& random) {
        GeneratePercentageQuestion(set, stage, random);
    }
    static void Generate(QuestionSet& set, int stage, Random& random) { KnownPercentageQuestion(set, stage, random); }
    static void Keys(Model& drill, const std::string& typed) {
        for (char c : typed) drill.typeCharacter(c);
    }
    // Field 1, then over to fields 2 and 3, and back to field 1.
    static void KeyRight(Model& drill, const QuestionSet& set, int i) {
        const auto q = static_cast<std::size_t>(i);
        // Field 1 takes the value the set stores as CorrectRemainder; fields 2 and 3 take
        // CorrectAnswer[1] and CorrectAnswer[2].
        Keys(drill, set.CorrectRemainder[q].text());
        drill.pressMoveField();
        Keys(drill, set.CorrectAnswer[1][q].text());
        drill.pressMoveField();
        Keys(drill, set.CorrectAnswer[2][q].text());
        drill.pressMoveField();
        drill.pressMoveField();
    }
    static void KeyWrong(Model& drill) { Keys(drill, "99"); }
    static std::string ShownQuestion(const Model& drill) { return drill.common().question; }
    // Empty only when every one of the view's fields is blank; the first non-blank field ends the
    // loop with false.
    static bool EntryEmpty(const Model& drill) {
        for (const std::string& field : drill.view().fields)
            if (!field.empty()) return false;
        return true;
    }
};

struct FractionDrillTraits {
    using Model = FractionDrillModel;
    static constexpr const char* kName = "FractionDrill";
    static constexpr int kStage = 65;   // three mixed numbers
    static constexpr const char* kKeys = "0123456789-";
    static constexpr int kOwnGeneratorStages[] = {59, 63, 65, 78};
    static void OwnGenerator(QuestionSet& set, int stage, Random& random) {
        GenerateFractionQuestion(set, stage, random);
    }
    static void Generate(QuestionSet& set, int stage, Random& random) { KnownFractionQuestion(set, stage, random); }
    static void Keys(Model& drill, const std::string& typed) {
        for (char c : typed) drill.typeCharacter(c);
    }
    // A zero part is typed as nothing, so a whole-number answer leaves the fraction blank and a
    // proper fraction leaves the whole number blank.
    static std::string Digits(const Decimal& v) { return v.isZero() ? std::string() : v.text(); }
    // The whole number (its field clicked), the denominator (the hand moved
    // there), "-" and the numerator.
    static void KeyRight(Model& drill, const QuestionSet& set, int i) {
        const auto q = static_cast<std::size_t>(i);
        // The whole field is clicked first, so keying starts there wherever the hand happened to
        // be.
        drill.pressField(kWholeField);
        Keys(drill, Digits(set.CorrectRemainder[q]));
        drill.pressMoveField();
        // The "-" typed after the denominator moves the hand up to the numerator, so one string
        // fills both parts; for a whole-number answer only "-" is typed.
        Keys(drill, Digits(set.CorrectAnswer[1][q]) + "-" + Digits(set.CorrectAnswer[2][q]));
    }
    static void KeyWrong(Model& drill) { Keys(drill, "99"); }
    // The fraction view shows stacked operands instead of one line, so the text is rebuilt from
    // the three operands and two operators with KnownFractionText and can be compared with the
    // known question.
    static std::string ShownQuestion(const Model& drill) {
        const FractionDrillView& v = drill.view();
        std::string wholes[3], numerators[3], denominators[3];
        for (std::size_t k = 0; k < 3; ++k) {
            wholes[k] = v.operands[k].whole;
            numerators[k] = v.operands[k].numerator;
            denominators[k] = v.operands[k].denominator;
        }
        const std::string operators[2] = {v.operators[0], v.operators[1]};
        return KnownFractionText(wholes, numerators, denominators, operators);
    }
    static bool EntryEmpty(const Model& drill) {
        for (const FractionAnswerFieldView& field : drill.view().fields)
            if (!field.text.empty()) return false;
        return true;
    }
};

// GetName ignores the type index it is given, so each instantiated test is named after its traits'
// kName.
struct DrillName {
    template <class Traits>
    static std::string GetName(int) { return Traits::kName; }
};

using Drills = ::testing::Types<IntegerDrillTraits, PercentageDrillTraits, FractionDrillTraits>;
// Every test of DrillModelSuite runs once for each traits type in Drills, under the prefix
// "Every".
INSTANTIATE_TYPED_TEST_SUITE_P(Every, DrillModelSuite, Drills, DrillName);

}  // namespace
}  // namespace tolvan::testing
