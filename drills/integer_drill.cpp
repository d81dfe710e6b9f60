/*
 * Gives the integer drill's hooks on top of DrillModel. Two KeyedFields, answer and remainder,
 * take key presses one at a time through activeField, and their text is copied into the view after
 * each change. Whether the remainder field and its controls show depends on the current question's
 * HasRemainder flag, which clearEntry reads again for each question. Entries are stored in, and
 * checked against, the shared QuestionSet by question index, and index 0 counts as no current
 * question.
 */
#include "drills/integer_drill.h"

#include "drills/generators/generate_question.h"

namespace tolvan {

IntegerDrillModel::IntegerDrillModel(ProgramState& state, ScreenServices& services, const DrillRequest& request)
    : ScreenModelOf(state, services, request, &GenerateQuestion) {}

bool IntegerDrillModel::questionHasRemainder() const {
    const int i = currentQuestion();
    // Index 0 means no current question, and that counts as having no remainder.
    return i != 0 && state_.Questions.HasRemainder[static_cast<std::size_t>(i)];
}

void IntegerDrillModel::showFields() {
    view_.answer = answer_.text();
    view_.remainder = remainder_.text();
}

void IntegerDrillModel::onOpened() {
    view_.clear.enabled = false;
    view_.partClear.enabled = false;
    view_.switchField = {false, false};
    view_.remainderLabelsVisible = false;
    view_.answerMarkerVisible = false;
    view_.remainderMarkerVisible = false;
}

// Each entry starts on the answer field. The switch button, the remainder field and the clear
// button show only for remainder questions. Both clear buttons and Next stay disabled until
// something is keyed.
void IntegerDrillModel::clearEntry() {
    view_.switchShowsLeft = false;
    const bool remainder = questionHasRemainder();
    view_.switchField = {remainder, remainder};
    view_.remainderFieldVisible = remainder;
    view_.remainderLabelsVisible = remainder;
    view_.answerMarkerVisible = remainder;
    view_.clear.visible = remainder;
    view_.remainderMarkerVisible = false;
    answerActive_ = true;
    answer_.clear();
    remainder_.clear();
    showFields();
    view_.partClear.enabled = false;
    common_.next.enabled = false;
    view_.clear.enabled = false;
}

void IntegerDrillModel::onKeyed() {
    showFields();
    if (questionHasRemainder()) view_.clear.enabled = true;
    view_.partClear.enabled = true;
}

void IntegerDrillModel::onPartCleared() {
    // With both fields empty the entry starts over on the answer field.
    if (answer_.empty() && remainder_.empty()) clearEntry();
    showFields();
}

void IntegerDrillModel::pressSwitchField() {
    // The switch does nothing after hasLeft(). Otherwise the markers follow the active field, and
    // 消す is enabled only when that field already holds text.
    if (hasLeft()) return;
    answerActive_ = !answerActive_;
    view_.answerMarkerVisible = answerActive_;
    view_.remainderMarkerVisible = !answerActive_;
    view_.switchShowsLeft = !answerActive_;
    view_.partClear.enabled = activeField().length() >= 1;
    changed();
}

void IntegerDrillModel::storeEntries() {
    const auto i = static_cast<std::size_t>(currentQuestion());
    if (i == 0) return;
    state_.Questions.UserAnswer[1][i] = answer_.value();
    state_.Questions.UserRemainder[i] = remainder_.value();
}

bool IntegerDrillModel::entriesAreRight() const {
    const auto i = static_cast<std::size_t>(currentQuestion());
    if (i == 0) return false;
    const QuestionSet& set = state_.Questions;
    return SameAnswerText(answer_.value(), set.CorrectAnswer[1][i]) &&
           SameAnswerText(remainder_.value(), set.CorrectRemainder[i]);
}

void IntegerDrillModel::writeCorrectAnswer(int n, bool wrong) {
    const auto q = static_cast<std::size_t>(n);
    const QuestionSet& set = state_.Questions;
    // wrong adds 1 to the correct answer, so 12 is shown as 13; the remainder is always shown
    // correct.
    answer_.write((set.CorrectAnswer[1][q] + Decimal(wrong ? 1 : 0)).text());
    remainder_.write(set.CorrectRemainder[q].text());
    showFields();
}

void IntegerDrillModel::writePaperAnswer(const PaperAnswer& answer) {
    answer_.write(answer.fields[0]);
    // The paper's remainder is written only when the remainder labels show, that is, on a
    // remainder question.
    if (view_.remainderLabelsVisible) remainder_.write(answer.fields[1]);
    showFields();
}

void IntegerDrillModel::settleFields() {
    // settle returns false when the field's value is zero and has been emptied, and entryMade is
    // counted only outside review.
    if (answer_.settle()) {
        if (!inReview()) entryMade();
        view_.clear.enabled = true;
        view_.partClear.enabled = true;
    }
    if (remainder_.settle()) {
        if (!inReview()) entryMade();
        view_.clear.enabled = true;
    }
    showFields();
}

}  // namespace tolvan
