// The question set's clearing and the answer comparison; the random sources.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/state/program_state.h"
#include "core/state/question_set.h"

namespace tolvan {
namespace {

// A set with every field of every question filled with something non-zero.
class FilledSet : public ::testing::Test {
protected:
    // Each question from 1 to kQuestionsPerSet gets non-zero values, and the arrays are read from
    // index 1. Operand s of question i holds s + 10 * i (operand 5 of question 2 is 25), so a test
    // can tell exactly which operands a clearing touched.
    void SetUp() override {
        for (int i = 1; i <= kQuestionsPerSet; ++i) {
            set.QuestionText[i] = "q";
            set.QuestionStage[i] = 7;
            for (int s = 1; s <= 6; ++s) set.QuestionOperand[s][i] = s + 10 * i;
            for (int s = 1; s <= 2; ++s) {
                set.QuestionOperator[s][i] = "+";
                set.CorrectAnswer[s][i] = 3;
                set.UserAnswer[s][i] = 4;
            }
            set.ExplanationText[i] = "e";
            set.HasRemainder[i] = true;
            set.CorrectRemainder[i] = 5;
            set.UserRemainder[i] = 6;
            set.AnswerOk[i] = 1;
            set.AnswerKind[i] = 2;
            for (int s = 1; s <= 3; ++s) {
                set.OperandWholePart[s][i] = 8;
                set.AnswerUnit[s][i] = "割 ";
            }
        }
        // QuestionIndex and PreviousOperand sit outside the per-question arrays. Giving them
        // values (11 and 101 to 106) shows which clearing keeps them.
        set.QuestionIndex = 11;
        for (int k = 1; k <= 6; ++k) set.PreviousOperand[k] = 100 + k;
    }
    QuestionSet set;
};

// ResetQuestionSet zeroes or empties every per-question field except QuestionText. It leaves
// QuestionIndex and PreviousOperand as they were.
TEST_F(FilledSet, ResetClearsEveryQuestionButKeepsTextsIndexAndRepeatGuard) {
    ResetQuestionSet(set);
    for (int i = 1; i <= kQuestionsPerSet; ++i) {
        EXPECT_EQ(set.QuestionText[i], "q");
        EXPECT_EQ(set.QuestionStage[i], 0);
        for (int s = 1; s <= 6; ++s) EXPECT_TRUE(set.QuestionOperand[s][i].isZero());
        for (int s = 1; s <= 2; ++s) {
            EXPECT_EQ(set.QuestionOperator[s][i], "");
            EXPECT_TRUE(set.CorrectAnswer[s][i].isZero());
            EXPECT_TRUE(set.UserAnswer[s][i].isZero());
        }
        EXPECT_EQ(set.ExplanationText[i], "");
        EXPECT_FALSE(set.HasRemainder[i]);
        EXPECT_TRUE(set.CorrectRemainder[i].isZero());
        EXPECT_TRUE(set.UserRemainder[i].isZero());
        EXPECT_EQ(set.AnswerOk[i], 0);
        EXPECT_EQ(set.AnswerKind[i], 0);
        for (int s = 1; s <= 3; ++s) {
            EXPECT_EQ(set.OperandWholePart[s][i], 0);
            EXPECT_EQ(set.AnswerUnit[s][i], "");
        }
    }
    EXPECT_EQ(set.QuestionIndex, 11);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(set.PreviousOperand[k], Decimal(100 + k));
}

// The menu clearing differs from the reset. It empties QuestionText, which the reset keeps, along
// with operands 1 to 4, operators, answers, remainders and AnswerOk. Operands 5 and 6 (25 and 26
// for question 2) and the explanation, stage, remainder flag, kind, whole parts and units stay
// untouched.
TEST_F(FilledSet, MenuClearingIsNarrower) {
    ClearQuestionSetForMenu(set);
    for (int i = 1; i <= kQuestionsPerSet; ++i) {
        EXPECT_EQ(set.QuestionText[i], "");
        for (int s = 1; s <= 4; ++s) EXPECT_TRUE(set.QuestionOperand[s][i].isZero());
        EXPECT_EQ(set.QuestionOperand[5][i], Decimal(5 + 10 * i));
        EXPECT_EQ(set.QuestionOperand[6][i], Decimal(6 + 10 * i));
        for (int s = 1; s <= 2; ++s) {
            EXPECT_EQ(set.QuestionOperator[s][i], "");
            EXPECT_TRUE(set.CorrectAnswer[s][i].isZero());
            EXPECT_TRUE(set.UserAnswer[s][i].isZero());
        }
        EXPECT_TRUE(set.CorrectRemainder[i].isZero());
        EXPECT_TRUE(set.UserRemainder[i].isZero());
        EXPECT_EQ(set.AnswerOk[i], 0);
        // Left as they were.
        EXPECT_EQ(set.ExplanationText[i], "e");
        EXPECT_EQ(set.QuestionStage[i], 7);
        EXPECT_TRUE(set.HasRemainder[i]);
        EXPECT_EQ(set.AnswerKind[i], 2);
        EXPECT_EQ(set.OperandWholePart[1][i], 8);
        EXPECT_EQ(set.AnswerUnit[1][i], "割 ");
    }
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(set.PreviousOperand[k], Decimal(100 + k));
}

// A fresh ProgramState already holds an empty question set: index 0, a zero previous operand and
// empty question text.
TEST(ProgramStateQuestions, StartsEmpty) {
    ProgramState state;
    EXPECT_EQ(state.Questions.QuestionIndex, 0);
    EXPECT_TRUE(state.Questions.PreviousOperand[1].isZero());
    EXPECT_EQ(state.Questions.QuestionText[10], "");
}

// Typed fields are read with Decimal::fromTyped and correct ones with Decimal::parse. The cases
// show that fromTyped turns "" and "." into zero.
struct AnswerCase {
    const char* typedAnswer;
    const char* typedRemainder;
    const char* correct;
    const char* correctRemainder;
    bool right;
};

// The comparison is by value, so zeros and the point position don't matter: "3.50" equals 3.5,
// ".5" equals 0.5 and "03" equals 3. An empty remainder counts as zero, so "45" is wrong when 3 is
// due. "1.0000001" against 1 shows there is no rounding tolerance.
TEST(IsAnswerRight, ComparesTypedTextByValue) {
    const AnswerCase cases[] = {
        {"3.50", "", "3.5", "0", true},     {".5", "", "0.5", "0", true},     {"03", "", "3", "0", true},
        {"", "", "0", "0", true},           {".", "", "0", "0", true},        {"45", "", "45", "3", false},
        {"45", "03", "45", "3", true},      {"45", "3", "46", "3", false},    {"3.5", "1", "3.5", "0", false},
        {"1.0000001", "", "1", "0", false}, {"45.54", ".0002", "45.54", "0.0002", true},
        {"890010000", "", "890010000", "0", true}, {"0.005", "", "0.005", "0", true},
        {"12", "0", "12", "0", true},
    };
    for (const auto& c : cases) {
        QuestionSet set;
        set.UserAnswer[1][3] = *Decimal::fromTyped(c.typedAnswer);
        set.UserRemainder[3] = *Decimal::fromTyped(c.typedRemainder);
        set.CorrectAnswer[1][3] = *Decimal::parse(c.correct);
        set.CorrectRemainder[3] = *Decimal::parse(c.correctRemainder);
        EXPECT_EQ(IsAnswerRight(set, 3), c.right) << c.typedAnswer << " r " << c.typedRemainder;
        // Slot 2 stays zero on both sides here, so the all-slots check must agree with the
        // single-slot one in every case.
        EXPECT_EQ(IsAnswerRightAllSlots(set, 3), c.right);
    }
}

TEST(IsAnswerRight, GradingAlsoComparesTheSecondSlot) {
    QuestionSet set;
    set.CorrectAnswer[1][1] = 6;
    set.CorrectAnswer[2][1] = 1;   // a fraction answer: denominator 6, numerator 1
    set.CorrectRemainder[1] = 1;
    set.UserAnswer[1][1] = 6;
    set.UserRemainder[1] = 1;
    EXPECT_TRUE(IsAnswerRight(set, 1));
    // IsAnswerRight compares only slot 1 and the remainder. IsAnswerRightAllSlots also needs slot
    // 2 to match, so it fails until the user's numerator 1 is set.
    EXPECT_FALSE(IsAnswerRightAllSlots(set, 1));
    set.UserAnswer[2][1] = 1;
    EXPECT_TRUE(IsAnswerRightAllSlots(set, 1));
}

}  // namespace
}  // namespace tolvan
