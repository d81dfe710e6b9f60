/*
 * Runs the integer and decimal drill screen: keys are appended to the answer or the remainder text
 * in the view, with a length and a point flag kept beside each text, where -1 means set and 0
 * unset. The remainder field is offered only when the question's HasRemainder is -1. DrillSession
 * drives the set through advance and reviewStep, and calls back generateQuestion, showQuestion,
 * storeEntries and entriesAreRight here. A paper writes texts through writeFromPaper, and activate
 * then recounts lengths and point flags from those texts.
 */
#include "drills/seishou_drill.h"

#include "core/calculator.h"

namespace tolvan {

namespace {

// Only spaces are stripped; empty or all-space text gives an empty string, e.g. "  ÷ " gives "÷".
std::string Trimmed(const std::string& s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

SeishouDrill::SeishouDrill(ProgramState& state, ScreenServices& services, Random& random,
                           QuestionGenerator generator)
    : DrillSession(state, services), random_(random), generator_(generator) {}

bool SeishouDrill::questionHasRemainder() const {
    const int i = currentQuestion();
    // -1 marks a question with a remainder; question 0 never has one.
    return i != 0 && state_.Questions.HasRemainder[static_cast<std::size_t>(i)] == -1;
}

void SeishouDrill::open() {
    openCommon();
    view_.clear.enabled = false;
    view_.partClear.enabled = false;
    view_.switchField = {false, false};
    view_.remainderLabelsVisible = false;
    view_.answerMarkerVisible = false;
    view_.remainderMarkerVisible = false;
    view_.paper.visible = false;
    // The controls are reset before a stored review, if any, is resumed.
    startReviewIfAny();
    changed();
}

void SeishouDrill::generateQuestion() {
    generator_(state_.Questions, state_.CurrentStage, random_);
}

void SeishouDrill::showQuestion() {
    const int i = currentQuestion();
    if (i == 0) return;
    const QuestionSet& set = state_.Questions;
    view_.explanation = set.ExplanationText[static_cast<std::size_t>(i)];
    view_.question = set.QuestionText[static_cast<std::size_t>(i)];
    view_.questionNumber = std::to_string(i);
    clearEntry();
    // Moving the decimal point (21, 22) has no paper; the multiple and
    // divisor stages offer the calculator instead.
    const int stage = set.QuestionStage[static_cast<std::size_t>(i)];
    view_.calculator.visible = false;
    // Stage 40 gets the paper; stage 22 gets neither; stage 56 gets the calculator only when
    // CalcUse is 1.
    if (stage <= 53 && stage != 21 && stage != 22) {
        view_.paper.visible = true;
    } else {
        view_.paper.visible = false;
        view_.calculator.visible = stage > 53 && state_.CalcUse == 1;
    }
}

void SeishouDrill::clearEntry() {
    view_.switchShowsLeft = false;
    if (questionHasRemainder()) {
        view_.switchField = {true, true};
        view_.remainderFieldVisible = true;
        view_.remainderLabelsVisible = true;
        view_.answerMarkerVisible = true;
        // "全て消す" shows but stays disabled until a key is pressed.
        view_.clear = {true, false};
    } else {
        view_.switchField = {false, false};
        view_.remainderFieldVisible = false;
        view_.remainderLabelsVisible = false;
        view_.answerMarkerVisible = false;
        view_.clear.visible = false;
    }
    view_.remainderMarkerVisible = false;
    // -1 makes the answer field active, 0 the remainder field.
    answerFieldActive_ = -1;
    view_.answer.clear();
    view_.remainder.clear();
    answerLength_ = 0;
    remainderLength_ = 0;
    answerHasPoint_ = 0;
    remainderHasPoint_ = 0;
    view_.partClear.enabled = false;
    common_.next.enabled = false;
    view_.clear.enabled = false;
}

void SeishouDrill::pressKey(int key) {
    if (hasLeft() || key < 0 || key > kPointKey) return;
    if (currentQuestion() == 0) return;
    const bool answer = answerFieldActive_ == -1;
    std::string& field = answer ? view_.answer : view_.remainder;
    int& length = answer ? answerLength_ : remainderLength_;
    std::int16_t& hasPoint = answer ? answerHasPoint_ : remainderHasPoint_;
    const int limit = answer ? kAnswerFieldLimit : kRemainderFieldLimit;

    if (key == kPointKey) {
        // A second point is dropped entirely: no sound, and no button is enabled.
        if (hasPoint == -1) return;
        hasPoint = -1;  // set even when the field turns out to be full
    }
    // A leading zero is replaced by the next digit; "0." stays.
    if (field == "0" && key != kPointKey) {
        field.clear();
        length = 0;
    }
    // A full field drops the character and its sound, but the key still enables the buttons and
    // moves focus below.
    if (length < limit) {
        field += key == kPointKey ? '.' : static_cast<char>('0' + key);
        // The sound name is the key number, so the point plays "10.wav".
        services_.sounds.play(std::to_string(key) + ".wav");
        ++length;
    }
    if (questionHasRemainder()) view_.clear.enabled = true;
    view_.partClear.enabled = true;
    if (inReview()) {
        moveFocus(DrillFocus::Check);
    } else {
        common_.next.enabled = true;
        moveFocus(DrillFocus::Next);
    }
    changed();
}

void SeishouDrill::typeCharacter(char c) {
    // Every other character is ignored.
    if (c >= '0' && c <= '9') pressKey(c - '0');
    else if (c == '.') pressKey(kPointKey);
}

void SeishouDrill::pressPartClear() {
    if (hasLeft() || currentQuestion() == 0) return;
    // Only the active field is emptied; if the other field still has text the rest of the entry is
    // kept.
    if (answerFieldActive_ == -1) {
        answerLength_ = 0;
        answerHasPoint_ = 0;
        view_.answer.clear();
        if (!view_.remainder.empty()) return changed();
    } else {
        remainderLength_ = 0;
        remainderHasPoint_ = 0;
        view_.remainder.clear();
        if (!view_.answer.empty()) return changed();
    }
    // Both fields are now empty, so the whole entry resets, making the answer field active again
    // and disabling "次".
    clearEntry();
    changed();
}

void SeishouDrill::pressClear() {
    if (hasLeft() || currentQuestion() == 0) return;
    clearEntry();
    changed();
}

void SeishouDrill::pressSwitchField() {
    if (hasLeft()) return;
    if (answerFieldActive_ == -1) {
        answerFieldActive_ = 0;
        view_.remainderMarkerVisible = true;
        view_.answerMarkerVisible = false;
        view_.switchShowsLeft = true;
        // "消す" is enabled only when the newly active field already has characters.
        view_.partClear.enabled = remainderLength_ >= 1;
    } else {
        answerFieldActive_ = -1;
        view_.answerMarkerVisible = true;
        view_.remainderMarkerVisible = false;
        view_.switchShowsLeft = false;
        view_.partClear.enabled = answerLength_ >= 1;
    }
    changed();
}

void SeishouDrill::storeEntries() {
    const auto i = static_cast<std::size_t>(currentQuestion());
    if (i == 0) return;
    // Each text is read up to a second point; an empty field stores 0.
    state_.Questions.UserAnswer[1][i] = FieldValue(view_.answer);
    state_.Questions.UserRemainder[i] = FieldValue(view_.remainder);
}

void SeishouDrill::pressNext() {
    advance();
    changed();
}

const char* SeishouDrill::finishedMessage() const { return "問題は終わりました。\nさあ、採点をしましょう。"; }

bool SeishouDrill::entriesAreRight() const {
    const auto i = static_cast<std::size_t>(currentQuestion());
    if (i == 0) return false;
    const QuestionSet& set = state_.Questions;
    return SameAnswerText(FieldValue(view_.answer), set.CorrectAnswer[1][i]) &&
           SameAnswerText(FieldValue(view_.remainder), set.CorrectRemainder[i]);
}

void SeishouDrill::onReviewStarted() { view_.paper.visible = true; }

void SeishouDrill::pressCheck() {
    reviewStep();
    changed();
}

void SeishouDrill::pressPaper() {
    const int i = currentQuestion();
    if (hasLeft() || i == 0) return;
    const std::string& op = state_.Questions.QuestionOperator[1][static_cast<std::size_t>(i)];
    // The operator is trimmed so a padded "÷" still opens the division paper.
    services_.navigator.show(Trimmed(op) == "÷" ? Screen::WariYoushi : Screen::Youshi);
}

void SeishouDrill::pressCalculator() {
    if (hasLeft()) return;
    changed();
    PressCalculatorButton(services_.calculator, services_.dialogs);
}

void SeishouDrill::pressDebug(const std::string& debugText) {
    if (hasLeft()) return;
    int wrong = 0;
    // Leading digits after spaces give the question to answer wrongly; text without digits gives
    // 0, which matches no question.
    std::size_t k = debugText.find_first_not_of(' ');
    for (; k < debugText.size() && debugText[k] >= '0' && debugText[k] <= '9'; ++k)
        wrong = wrong * 10 + (debugText[k] - '0');
    const QuestionSet& set = state_.Questions;
    // Each pass calls advance and then writes question n's correct texts, with 1 added to the
    // answer of the chosen question; it stops as soon as advance leaves the screen.
    for (int n = set.QuestionIndex + 1; n <= kQuestionsPerSet; ++n) {
        advance();
        if (hasLeft()) return changed();
        const auto q = static_cast<std::size_t>(n);
        const Decimal answer = set.CorrectAnswer[1][q] + Decimal(n == wrong ? 1 : 0);
        view_.answer = answer.text();
        view_.remainder = set.CorrectRemainder[q].text();
    }
    advance();
    changed();
}

void SeishouDrill::activate() {
    if (hasLeft() || currentQuestion() == 0) return;
    const Decimal answer = FieldValue(view_.answer);
    // A non-zero answer keeps its text and counts its characters; a value of 0 empties the field.
    if (!answer.isZero()) {
        if (!inReview()) {
            common_.next.enabled = true;
            moveFocus(DrillFocus::Next);
        }
        answerLength_ = static_cast<int>(view_.answer.size());
        view_.clear.enabled = true;
        view_.partClear.enabled = true;
    } else {
        answerLength_ = 0;
        view_.answer.clear();
    }
    // A fractional value marks the point as keyed, so a later point key is ignored; the flag is
    // only set here, never cleared.
    if (!answer.isWhole()) answerHasPoint_ = -1;

    const Decimal remainder = FieldValue(view_.remainder);
    if (!remainder.isZero()) {
        if (!inReview()) {
            common_.next.enabled = true;
            moveFocus(DrillFocus::Next);
        }
        remainderLength_ = static_cast<int>(view_.remainder.size());
        view_.clear.enabled = true;
    } else {
        remainderLength_ = 0;
        view_.remainder.clear();
    }
    if (!remainder.isWhole()) remainderHasPoint_ = -1;

    // In review, focus ends on "答えあわせ" even after the Next focus above.
    if (inReview()) moveFocus(DrillFocus::Check);
    changed();
}

void SeishouDrill::writeFromPaper(const std::string& answer, const std::string& remainder) {
    if (hasLeft() || currentQuestion() == 0) return;
    view_.answer = answer;
    // The remainder is written only while its labels show, that is, for a question with a
    // remainder.
    if (view_.remainderLabelsVisible) view_.remainder = remainder;
}

}  // namespace tolvan
