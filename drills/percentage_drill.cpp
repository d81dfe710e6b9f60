/*
 * Holds the percentage drill's three answer parts as KeyedField objects and mirrors their texts
 * into the view after every change. clearEntry sets each part's unit and shows one field or three,
 * depending on whether the question has a second unit. The active part is walked by pressMoveField
 * or chosen by pressField, and activeField hands that part to the shared key handling.
 * storeEntries, entriesAreRight and writeCorrectAnswer map part 1 to the remainder slot and parts
 * 2 and 3 to answers 1 and 2. settleFields takes over what was written into the parts when the
 * drill is in front again.
 */
#include "drills/percentage_drill.h"

#include "core/state/stage_table.h"
#include "drills/generators/generators.h"

namespace tolvan {

PercentageDrillModel::PercentageDrillModel(ProgramState& state, ScreenServices& services,
                                           const DrillRequest& request)
    : ScreenModelOf(state, services, request, &GeneratePercentageQuestion) {}

void PercentageDrillModel::showFields() {
    for (std::size_t k = 0; k < parts_.size(); ++k) view_.fields[k] = parts_[k].text();
}

void PercentageDrillModel::onOpened() {
    view_.moveField = {false, false};
    view_.moveShowsLeft = false;
    view_.marker = 0;
    view_.partClear.enabled = false;
    // The calculator is offered from the opening on, before the first question.
    const StageFacts* facts = FindStage(request().stage);
    // The calculator shows only when the stage is in the stage table, that stage offers a
    // calculator, and CalcUse is 1; a stage missing from the table hides it.
    common_.calculator.visible = facts && facts->calculator && state_.CalcUse == 1;
}

void PercentageDrillModel::clearEntry() {
    const auto q = static_cast<std::size_t>(currentQuestion());
    const QuestionSet& set = state_.Questions;
    for (std::size_t k = 0; k < parts_.size(); ++k) {
        // Question 0 means no question is drawn yet, so every unit is blank; part k reads unit k +
        // 1.
        view_.units[k] = q == 0 ? std::string() : set.AnswerUnit[k + 1][q];
        parts_[k].clear();
    }
    // Only the answers in 割・歩・厘 or 割・分・厘 have a second part to move to.
    const bool severalParts = q != 0 && !set.AnswerUnit[2][q].empty();
    view_.moveField = {severalParts, severalParts};
    // Fields 2 and 3 are reached only by the move button: shown with it.
    view_.shownParts = severalParts ? kAnswerPartCount : 1;
    view_.moveShowsLeft = false;
    // The walk restarts at field 1 heading right, so the first move press goes to field 2.
    movingRight_ = true;
    active_ = 1;
    view_.marker = active_;
    view_.partClear.enabled = false;
    common_.next.enabled = false;
    showFields();
}

void PercentageDrillModel::onKeyed() {
    showFields();
    view_.partClear.enabled = true;
}

void PercentageDrillModel::onPartCleared() { showFields(); }

void PercentageDrillModel::pressMoveField() {
    if (!setRunning() || !view_.moveField.visible) return;
    // Trace: 1 → 2 → 3 turns the walk left, then 2 → 1 turns it right again.
    if (movingRight_) {
        ++active_;
        if (active_ == kAnswerPartCount) movingRight_ = false;
    } else {
        --active_;
        if (active_ == 1) movingRight_ = true;
    }
    // The arrow turns at either end of the walk.
    view_.moveShowsLeft = !movingRight_;
    view_.marker = active_;
    changed();
}

void PercentageDrillModel::pressField(int field) {
    // Ignored outside a running set, for a one-part question (move button hidden), and for a field
    // outside 1..3.
    if (!setRunning() || !view_.moveField.visible || field < 1 || field > kAnswerPartCount) return;
    active_ = field;
    // At either end the walk turns; in the middle it keeps its way.
    if (active_ == 1) movingRight_ = true;
    if (active_ == kAnswerPartCount) movingRight_ = false;
    view_.moveShowsLeft = !movingRight_;
    view_.marker = active_;
    changed();
}

void PercentageDrillModel::storeEntries() {
    const auto i = static_cast<std::size_t>(currentQuestion());
    if (i == 0) return;
    QuestionSet& set = state_.Questions;
    // Part 1 is stored as the remainder and parts 2 and 3 as answers 1 and 2; an empty part stores
    // 0.
    set.UserRemainder[i] = parts_[0].value();
    set.UserAnswer[1][i] = parts_[1].value();
    set.UserAnswer[2][i] = parts_[2].value();
}

bool PercentageDrillModel::entriesAreRight() const {
    const auto i = static_cast<std::size_t>(currentQuestion());
    if (i == 0) return false;
    const QuestionSet& set = state_.Questions;
    // All three parts must agree; an empty part reads as 0 and is compared as such.
    return SameAnswerText(parts_[0].value(), set.CorrectRemainder[i]) &&
           SameAnswerText(parts_[1].value(), set.CorrectAnswer[1][i]) &&
           SameAnswerText(parts_[2].value(), set.CorrectAnswer[2][i]);
}

void PercentageDrillModel::writeCorrectAnswer(int n, bool wrong) {
    const auto q = static_cast<std::size_t>(n);
    const QuestionSet& set = state_.Questions;
    parts_[0].write(set.CorrectRemainder[q].text());
    // With wrong set, part 2 gets one more than the correct value, e.g. 3 is written as 4, so it
    // differs from the correct answer.
    parts_[1].write((set.CorrectAnswer[1][q] + Decimal(wrong ? 1 : 0)).text());
    parts_[2].write(set.CorrectAnswer[2][q].text());
    showFields();
}

void PercentageDrillModel::settleFields() {
    for (KeyedField& part : parts_) {
        // A written 0 is not taken over; the part is left empty.
        if (part.value().isZero()) {
            // Emptied, point and all, so the point can be keyed again.
            part.clear();
            continue;
        }
        part.settle();
        // Outside review, each part that settles to a non-zero value reports an entry.
        if (!inReview()) entryMade();
    }
    view_.partClear.enabled = true;
    showFields();
}

}  // namespace tolvan
