/*
 * Fills in the fraction drill's hooks of DrillModel. Questions are drawn with
 * GenerateFractionQuestion, and each operand is laid out as a whole part beside a stacked
 * fraction. Three KeyedFields hold the answer, and showFields copies their texts into the view
 * after every change. active_ picks the field that keys go to; makeActive moves it, whether by a
 * click, the move button or "－". Answers are stored and checked part by part against
 * CorrectAnswer[1] (denominator), CorrectAnswer[2] (numerator) and CorrectRemainder (whole
 * number).
 */
#include "drills/fraction_drill.h"

#include "drills/generators/generators.h"

namespace tolvan {

FractionDrillModel::FractionDrillModel(ProgramState& state, ScreenServices& services, const DrillRequest& request)
    : ScreenModelOf(state, services, request, &GenerateFractionQuestion) {}

void FractionDrillModel::showFields() {
    // Field number f sits at index f-1 in both fields_ and view_.fields.
    for (int f = 1; f <= kFractionFieldCount; ++f)
        view_.fields[static_cast<std::size_t>(f - 1)].text = fieldOf(f).text();
}

void FractionDrillModel::makeActive(int field) {
    active_ = field;
    for (int f = 1; f <= kFractionFieldCount; ++f) {
        FractionAnswerFieldView& v = view_.fields[static_cast<std::size_t>(f - 1)];
        v.hand = f == field;
        v.caption = f == field;
    }
}

// ---- opening, the question, clearing -----------------------------------------------

void FractionDrillModel::onOpened() {
    view_.clear.enabled = false;
    view_.operands = {};
    view_.operators = {};
    // The hand starts at the denominator, with every caption shown.
    makeActive(kDenominatorField);
    for (FractionAnswerFieldView& f : view_.fields) f.caption = true;
    view_.line = {true, true};
}

void FractionDrillModel::showQuestionParts(std::size_t q) {
    const QuestionSet& set = state_.Questions;
    for (std::size_t k = 1; k <= kFractionOperandCount; ++k) {
        FractionOperandView& operand = view_.operands[k - 1];
        const std::int16_t whole = set.OperandWholePart[k][q];
        operand.whole = whole != 0 ? std::to_string(whole) : std::string();
        // Operand k keeps its numerator at 2k and its denominator at 2k-1: the first operand uses
        // 2 and 1, the third uses 6 and 5.
        const Decimal& numerator = set.QuestionOperand[2 * k][q];
        // A zero numerator hides the whole fraction, including the denominator and the bar.
        operand.barVisible = !numerator.isZero();
        operand.numerator = operand.barVisible ? numerator.text() : std::string();
        operand.denominator = operand.barVisible ? set.QuestionOperand[2 * k - 1][q].text() : std::string();
    }
    view_.operators = {set.QuestionOperator[1][q], set.QuestionOperator[2][q]};
}

void FractionDrillModel::clearEntry() {
    for (KeyedField& f : fields_) f.clear();
    showFields();
    view_.answerBarVisible = false;
    // After a clear the hand starts at the whole number, not at the denominator as it does on
    // opening.
    makeActive(kWholeField);
    view_.clear.enabled = false;
    common_.next.enabled = false;
    view_.line.enabled = true;
}

// ---- the fields ------------------------------------------------------------------------

void FractionDrillModel::pressField(int field) {
    if (hasLeft() || field < 1 || field > kFractionFieldCount) return;
    makeActive(field);
    changed();
}

void FractionDrillModel::pressMoveField() {
    if (hasLeft()) return;
    // Cycles 1 → 2 → 3 → 1, so from the whole number the hand returns to the denominator.
    makeActive(active_ % kFractionFieldCount + 1);
    changed();
}

void FractionDrillModel::pressLine() {
    // Works only while the hand is on the denominator, and only once per entry; clearEntry enables
    // it again.
    if (hasLeft() || !view_.line.enabled || active_ != kDenominatorField) return;
    makeActive(kNumeratorField);
    view_.line.enabled = false;
    changed();
}

bool FractionDrillModel::typeCharacter(char c) {
    if (c == '-') pressLine();
    else if (c >= '0' && c <= '9') pressKey(c - '0');
    else return false;
    return true;
}

void FractionDrillModel::onKeyed() {
    showFields();
    // The answer bar appears with the first key into the numerator or the denominator; keys into
    // the whole number alone leave it hidden.
    if (active_ != kWholeField) view_.answerBarVisible = true;
    view_.clear.enabled = true;
}

void FractionDrillModel::onPartCleared() { showFields(); }

// ---- storing and checking ---------------------------------------------------------------

void FractionDrillModel::storeEntries() {
    const auto i = static_cast<std::size_t>(currentQuestion());
    if (i == 0) return;
    QuestionSet& set = state_.Questions;
    // Nothing is stored outside questions 1..kQuestionsPerSet. The whole number goes into
    // UserRemainder.
    set.UserAnswer[1][i] = fieldOf(kDenominatorField).value();
    set.UserAnswer[2][i] = fieldOf(kNumeratorField).value();
    set.UserRemainder[i] = fieldOf(kWholeField).value();
}

bool FractionDrillModel::entriesAreRight() const {
    const auto i = static_cast<std::size_t>(currentQuestion());
    if (i == 0) return false;
    // Each part by itself, so an improper or unreduced fraction of the right
    // value is still wrong.
    const QuestionSet& set = state_.Questions;
    return fieldOf(kWholeField).value() == set.CorrectRemainder[i] &&
           fieldOf(kDenominatorField).value() == set.CorrectAnswer[1][i] &&
           fieldOf(kNumeratorField).value() == set.CorrectAnswer[2][i];
}

void FractionDrillModel::writeCorrectAnswer(int n, bool wrong) {
    const auto q = static_cast<std::size_t>(n);
    const QuestionSet& set = state_.Questions;
    // When wrong is set, the whole number is written one too high (a correct 2 shows 3), while the
    // numerator and denominator stay right.
    fieldOf(kWholeField).write((set.CorrectRemainder[q] + Decimal(wrong ? 1 : 0)).text());
    fieldOf(kDenominatorField).write(set.CorrectAnswer[1][q].text());
    fieldOf(kNumeratorField).write(set.CorrectAnswer[2][q].text());
    showFields();
}

void FractionDrillModel::writePaperAnswer(const PaperAnswer& answer) {
    // PaperAnswer lists the whole number, numerator and denominator, the reverse of the field
    // numbering.
    fieldOf(kWholeField).write(answer.fields[0]);
    fieldOf(kNumeratorField).write(answer.fields[1]);
    fieldOf(kDenominatorField).write(answer.fields[2]);
    showFields();
}

void FractionDrillModel::settleFields() {
    for (int f = 1; f <= kFractionFieldCount; ++f) {
        // Only fields that settle reports as changed count as an entry, and no entry is counted in
        // review.
        if (!fieldOf(f).settle()) continue;
        if (!inReview()) entryMade();
        if (f != kWholeField) view_.answerBarVisible = true;
    }
    view_.clear.enabled = true;
    view_.partClear.enabled = true;
    showFields();
}

}  // namespace tolvan
