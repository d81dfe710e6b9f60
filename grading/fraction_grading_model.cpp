#include "grading/fraction_grading_model.h"

#include <algorithm>
#include <optional>

namespace tolvan {

namespace {

// Whether a caption reads as a number other than 0 (an empty caption is 0).
bool NotZero(const std::string& caption) {
    const std::optional<Decimal> value = Decimal::parse(caption);
    return value && !value->isZero();
}

// A stacked number from its three parts; the fraction shows when `key`,
// the numerator for an operand and the denominator for an answer, is not 0.
StackedNumber Stacked(const Decimal& whole, const Decimal& numerator, const Decimal& denominator,
                      const Decimal& key) {
    return {whole.text(), numerator.text(), denominator.text(), !whole.isZero(), !key.isZero()};
}

// After moving up a row, a part shows again by its own captions: the whole
// part when it is not 0, the fraction when its numerator is not 0, so an
// answer keyed as 0 over 5 loses its fraction once its row has moved.
void ShowByCaptions(StackedNumber& number) {
    number.wholeShown = NotZero(number.whole);
    number.fractionShown = NotZero(number.numerator);
}

}  // namespace

void FractionGradingModel::showQuestions() {
    // Every caption empty, every whole part and fraction hidden.
    view_.rows = {};
}

void FractionGradingModel::scrollUp() {
    auto& rows = view_.rows;
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        rows[r] = rows[r + 1];
        for (StackedNumber& operand : rows[r].operands) ShowByCaptions(operand);
        ShowByCaptions(rows[r].correct);
        ShowByCaptions(rows[r].answer);
    }
}

void FractionGradingModel::showGraded(int i, bool right) {
    const QuestionSet& set = state_.Questions;
    const auto q = static_cast<std::size_t>(i);
    if (i > kFractionTableRows) scrollUp();
    FractionRow& row = view_.rows[static_cast<std::size_t>(std::min(i, kFractionTableRows) - 1)];
    row.number = std::to_string(i);
    for (std::size_t k = 1; k <= 3; ++k) {
        const Decimal& numerator = set.QuestionOperand[2 * k][q];
        row.operands[k - 1] = Stacked(Decimal(set.OperandWholePart[k][q]), numerator,
                                      set.QuestionOperand[2 * k - 1][q], numerator);
    }
    row.operators = {set.QuestionOperator[1][q], set.QuestionOperator[2][q]};
    row.correct = Stacked(set.CorrectRemainder[q], set.CorrectAnswer[2][q], set.CorrectAnswer[1][q],
                          set.CorrectAnswer[1][q]);
    row.answer = Stacked(set.UserRemainder[q], set.UserAnswer[2][q], set.UserAnswer[1][q], set.UserAnswer[1][q]);
    row.mark = right ? "○" : "×";
    row.markColour = right ? kRightMarkColour : kWrongMarkColour;
}

}  // namespace tolvan
