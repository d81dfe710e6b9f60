// What every calculation paper does the same way, through PaperModel: which
// typed characters are its keys, the leave question of "元の画面に戻る", and
// the hand-back to the drill.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calculation_papers/column_paper.h"
#include "calculation_papers/fraction_paper.h"
#include "calculation_papers/long_division_paper.h"
#include "support/fake_services.h"

namespace tolvan::testing {
namespace {

struct PaperCase {
    const char* name;
    std::function<std::unique_ptr<PaperModel>(FakeWorld&)> make;
    const char* keys;   // the characters the paper takes
};

const PaperCase kPapers[] = {
    {"column", [](FakeWorld& w) { return std::make_unique<ColumnPaperModel>(w.state, w.services); }, "0123456789."},
    {"long division", [](FakeWorld& w) { return std::make_unique<LongDivisionPaperModel>(w.state, w.services); },
     "0123456789."},
    {"fraction", [](FakeWorld& w) { return std::make_unique<FractionPaperModel>(w.state, w.services); },
     "0123456789+-"},
};

// Question 1 of a set on the drill below: 12 ÷ 4, 1 and 1/2 + 1/4 as the
// papers read it.
void PutAQuestion(FakeWorld& w) {
    QuestionSet& set = w.state.Questions;
    set.QuestionIndex = 1;
    set.QuestionOperand[1][1] = Decimal(12);
    set.QuestionOperand[2][1] = Decimal(4);
    set.QuestionOperator[1][1] = "÷";
    set.QuestionText[1] = "12 ÷ 4";
}

// The paper alone says which characters are its keys; the view lets the
// focused control have every other one. A key is taken even where it
// writes nothing now (the point outside its place).
TEST(PaperModelTest, ItsOwnKeysAndNoOthersAreTaken) {
    for (const PaperCase& paper : kPapers) {
        FakeWorld world;
        PutAQuestion(world);
        std::unique_ptr<PaperModel> model = paper.make(world);
        model->activate();
        const std::string keys = paper.keys;
        for (char c = 32; c < 127; ++c)
            EXPECT_EQ(model->typeCharacter(c), keys.find(c) != std::string::npos) << paper.name << " '" << c << "'";
        for (char c : {'\t', '\r', '\n', '\x1b'}) EXPECT_FALSE(model->typeCharacter(c)) << paper.name;
    }
}

// "元の画面に戻る" asks the one leave question on every paper; yes goes back
// to the drill with no answer, no keeps the paper.
TEST(PaperModelTest, GoingBackAsksTheLeaveQuestionAndHandsNothingBack) {
    for (const PaperCase& paper : kPapers) {
        for (const bool yes : {true, false}) {
            FakeWorld world;
            PutAQuestion(world);
            std::unique_ptr<PaperModel> model = paper.make(world);
            model->activate();
            int changes = 0;
            model->onChanged = [&changes] { ++changes; };
            world.dialogs.answers = {yes};
            model->pressCancel();
            EXPECT_EQ(world.dialogs.shown, (std::vector<std::string>{"この画面の内容は消えてしまいます。いいですか？"}))
                << paper.name;
            ASSERT_EQ(world.navigator.paperReturns.size(), yes ? 1u : 0u) << paper.name;
            if (yes) {
                EXPECT_FALSE(world.navigator.paperReturns[0].has_value()) << paper.name;
            }
            // The view is brought up to date before the box opens.
            EXPECT_GE(changes, 1) << paper.name;
        }
    }
}

}  // namespace
}  // namespace tolvan::testing
