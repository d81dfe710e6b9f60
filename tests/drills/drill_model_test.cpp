// The shared drill behaviour (drill_model_suite.h), run for every drill
// model. A new drill adds its traits here and to the list of types.

#include "drills/drill_model_suite.h"

#include "drills/integer_drill.h"
#include "drills/known_questions.h"

namespace tolvan::testing {
namespace {

struct IntegerDrillTraits {
    using Model = IntegerDrillModel;
    static constexpr const char* kName = "IntegerDrill";
    static constexpr int kStage = 12;   // division with a remainder: both fields
    static void Generate(QuestionSet& set, int stage, Random& random) { KnownQuestion(set, stage, random); }
    static void Keys(Model& drill, const std::string& typed) {
        for (char c : typed) drill.typeCharacter(c);
    }
    static void KeyRight(Model& drill, const QuestionSet& set, int i) {
        const auto q = static_cast<std::size_t>(i);
        Keys(drill, set.CorrectAnswer[1][q].text());
        drill.pressSwitchField();
        Keys(drill, set.CorrectRemainder[q].text());
        drill.pressSwitchField();
    }
    static void KeyWrong(Model& drill) { Keys(drill, "99"); }
    static std::string ShownQuestion(const Model& drill) { return drill.view().question; }
    static bool EntryEmpty(const Model& drill) { return drill.view().answer.empty() && drill.view().remainder.empty(); }
};

struct DrillName {
    template <class Traits>
    static std::string GetName(int) { return Traits::kName; }
};

using Drills = ::testing::Types<IntegerDrillTraits>;
INSTANTIATE_TYPED_TEST_SUITE_P(Every, DrillModelSuite, Drills, DrillName);

}  // namespace
}  // namespace tolvan::testing
