/*
 * Runs one set of a drill screen: open() readies either a new set waiting for "始め" or the review,
 * advance() stores each entry and draws the next question until the tenth is passed and then hands
 * the set to grading, and tick() keeps the clock and time bar and calls timeUp() at the limit. In
 * the review, reviewStep() visits only questions graded wrong, and endReview() records and moves
 * on. state_.Questions.QuestionIndex is the shared cursor: 0 before the start, 1..10 on a
 * question, 11 once past the end. Each press first checks hasLeft(), so nothing acts after the
 * screen has left.
 */
#include "drills/drill_model.h"

#include <cstdio>

#include "core/screen_kit/calculator.h"
#include "core/state/local_time.h"
#include "core/screen_kit/set_outcome.h"
#include "core/state/stage_table.h"

namespace tolvan {

namespace {

// %02lld pads to at least two digits: 5 gives "05" and 125 gives "125"; the 24-byte buffer holds
// any long long.
std::string TwoDigits(long long v) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", v);
    return buffer;
}

// Only the upper end is capped so the count fits the 16-bit record field; 40000 seconds stores
// 32767.
std::int16_t Clamped16(long long v) { return static_cast<std::int16_t>(v > 32767 ? 32767 : v); }

}  // namespace

long long SecondsBetween(const LocalDateTime& start, const LocalDateTime& now) {
    // Integer division truncates, so 1999 ms gives 1 second; a zero or negative difference gives
    // 0.
    const long long ms = MillisecondsSinceEpoch(now) - MillisecondsSinceEpoch(start);
    return ms > 0 ? ms / 1000 : 0;
}

DrillModel::DrillModel(ProgramState& state, ScreenServices& services, const DrillRequest& request,
                       QuestionGenerator ownGenerator)
    : ScreenModel(state, services),
      request_(request),
      random_(services.questions.freshRandom()),
      generator_(services.questions.generator() ? services.questions.generator() : ownGenerator) {
    timer_.interval = kDrillTimerInterval;
}

int DrillModel::currentQuestion() const {
    const int i = state_.Questions.QuestionIndex;
    // 0 before "始め" and 11 after the last question both give 0, which setRunning and showQuestion
    // treat as no question on screen.
    return i >= 1 && i <= kQuestionsPerSet ? i : 0;
}

void DrillModel::moveFocus(DrillFocus target) {
    common_.focus.target = target;
    ++common_.focus.serial;
}

void DrillModel::entryMade() {
    if (inReview()) {
        moveFocus(DrillFocus::Check);
    } else {
        common_.next.enabled = true;
        moveFocus(DrillFocus::Next);
    }
}

void DrillModel::showQuestionTools() {
    const int i = currentQuestion();
    // Each question carries its own stage in QuestionStage, so the tools follow that stage rather
    // than request_.stage; if FindStage gives nullptr, both buttons hide.
    const StageFacts* facts = FindStage(state_.Questions.QuestionStage[static_cast<std::size_t>(i)]);
    const bool paper = facts && facts->paper != PaperKind::None;
    common_.paper.visible = paper;
    // Paper and calculator never show together: a stage with a paper hides the calculator, which
    // also needs CalcUse set to 1.
    common_.calculator.visible = !paper && facts && facts->calculator && state_.CalcUse == 1;
}

// timeUp relies on the generator filling the question at the current QuestionIndex.
void DrillModel::generateQuestion() { generator_(state_.Questions, request_.stage, *random_); }

void DrillModel::showQuestion() {
    const int i = currentQuestion();
    if (i == 0) return;
    const auto q = static_cast<std::size_t>(i);
    const QuestionSet& set = state_.Questions;
    common_.explanation = set.ExplanationText[q];
    common_.question = set.QuestionText[q];
    common_.questionNumber = std::to_string(i);
    showQuestionParts(q);
    clearEntry();
    showQuestionTools();
}

void DrillModel::showTime(long long seconds) {
    // shownSeconds_ keeps the raw count for tick and for ElapsedSeconds; 125 seconds shows "02"
    // and "05".
    shownSeconds_ = seconds;
    common_.minutes = TwoDigits(seconds / 60);
    common_.seconds = TwoDigits(seconds % 60);
}

// ---- opening ----------------------------------------------------------------

void DrillModel::open() {
    common_.subtitle.clear();
    common_.subtitleVisible = true;
    common_.debugVisible = state_.DebugMode == 1;
    common_.cancel = {true, true};
    if (inReview()) {
        common_.timeVisible = false;
        timer_.running = false;
        common_.next = {false, false};
        common_.check = {true, true};
        common_.startHintVisible = false;
    } else {
        // Only a new set is reset; the review needs the graded set with its AnswerOk flags.
        ResetQuestionSet(state_.Questions);
        common_.timeVisible = true;
        timer_.running = true;
        common_.next = {true, true};
        common_.check = {false, false};
    }
    common_.limit = std::to_string(state_.LimitTime) + "分";
    common_.nextCaption = "始め";
    // Both paths start at index 0; in the review, the reviewStep call below moves straight to the
    // first wrong question.
    state_.Questions.QuestionIndex = 0;
    common_.barHeight = 0;
    common_.paper.visible = false;
    onOpened();
    if (inReview()) reviewStep();
    changed();
}

// ---- the set -----------------------------------------------------------------

void DrillModel::pressNext() {
    advance();
    changed();
}

void DrillModel::advance() {
    if (hasLeft()) return;
    QuestionSet& set = state_.Questions;
    if (set.QuestionIndex > kQuestionsPerSet) return;
    // At index 0 this press is "始め": nothing is stored, and the clock starts here rather than at
    // open.
    if (set.QuestionIndex >= 1) {
        storeEntries();
    } else {
        common_.subtitle = StageName(request_.stage);
        common_.subtitleVisible = true;
        common_.nextCaption = "次";
        state_.StartTime = services_.clock.now();
        showTime(0);
        timer_.running = true;
        common_.startHintVisible = false;
        onSetStarted();
    }
    // The index before the increment is the number of stored answers: after storing question 3 it
    // is 3.
    state_.AnsweredCount = set.QuestionIndex;
    ++set.QuestionIndex;
    if (set.QuestionIndex <= kQuestionsPerSet) {
        generateQuestion();
        showQuestion();
        return;
    }
    // Past question 10 the set ends with the seconds shown, not a fresh clock reading, so grading
    // records what the pupil saw.
    timer_.running = false;
    state_.ElapsedSeconds = Clamped16(shownSeconds_);
    inform(finishedMessage());
    leaveTo(GradingRequest{finishedSet()});
}

void DrillModel::tick() {
    if (hasLeft() || !timer_.running) return;
    const long long secondsBefore = shownSeconds_;
    const int barBefore = common_.barHeight;
    if (state_.Questions.QuestionIndex >= 1) {
        const long long t = SecondsBetween(state_.StartTime, services_.clock.now());
        // The comparison is within the minute: going from 59 to 60 gives remainders 59 and 0,
        // which differ, so the time is redrawn.
        if (t % 60 != shownSeconds_ % 60) showTime(t);
    }
    const long long limit = static_cast<long long>(state_.LimitTime) * 60;
    if (shownSeconds_ <= limit - 1) {
        // With LimitTime 10 the limit is 600, and at 300 seconds the bar is 300*2520/600 = 1260
        // twips. Because a shown count is never below 0, a zero limit skips this branch and never
        // divides by zero.
        common_.barHeight = static_cast<int>(shownSeconds_ * kTimeBarFullHeight / limit);
        // Most ticks change nothing: only a new second or bar height is drawn.
        if (shownSeconds_ != secondsBefore || common_.barHeight != barBefore) changed();
        return;
    }
    // A limit of 0 minutes (a hand-edited settings file) must not end a set
    // that has not started: it would be graded with the last set's counts.
    if (state_.Questions.QuestionIndex < 1) return;
    timeUp();
}

void DrillModel::timeUp() {
    common_.barHeight = kTimeBarFullHeight;
    timer_.running = false;
    // The full limit is stored whatever the clock says, so 10 minutes stores 600.
    state_.ElapsedSeconds = Clamped16(static_cast<long long>(state_.LimitTime) * 60);
    inform("時間です。\nさあ、点をつけましょう。");
    // Grading and the review need all ten questions; what was typed for the
    // question on screen is not stored.
    for (int q = state_.Questions.QuestionIndex + 1; q <= kQuestionsPerSet; ++q) {
        state_.Questions.QuestionIndex = static_cast<std::int16_t>(q);
        generateQuestion();
    }
    leaveTo(GradingRequest{finishedSet()});
}

// ---- the review ----------------------------------------------------------------

void DrillModel::pressCheck() {
    reviewStep();
    changed();
}

void DrillModel::reviewStep() {
    if (hasLeft()) return;
    QuestionSet& set = state_.Questions;
    if (set.QuestionIndex > kQuestionsPerSet) return;
    if (set.QuestionIndex >= 1) {
        // A wrong check leaves QuestionIndex where it is and shows the question again, which
        // clears the entry.
        if (!entriesAreRight()) {
            inform("間違いです。\nやり直してください。");
            showQuestion();
            return;
        }
        services_.sounds.play("maru.wav");
    } else {
        common_.subtitle = "間違えた問題の復習だよ。";
        common_.subtitleVisible = true;
        onReviewStarted();
    }
    ++set.QuestionIndex;
    // Questions graded right are skipped: from 0, with AnswerOk nonzero for questions 1 and 2 and
    // zero for 3, the index stops at 3. If every answer was right it reaches 11 and the review
    // ends at once.
    while (set.QuestionIndex <= kQuestionsPerSet && set.AnswerOk[static_cast<std::size_t>(set.QuestionIndex)] != 0)
        ++set.QuestionIndex;
    if (set.QuestionIndex <= kQuestionsPerSet) {
        showQuestion();
        return;
    }
    endReview();
}

void DrillModel::endReview() {
    // A pass is on the disk before the pupil is told the review is over.
    changed();
    // If recording fails, the screen stops without the closing message or the next screen.
    if (!RecordAfterReview(state_, services_, finishedSet())) {
        stopForGood();
        return;
    }
    inform("復習は終わりです。");
    // Nothing more happens here.
    stopForGood();
    services_.navigator.open(NextAfterReview(state_, finishedSet()));
}

void DrillModel::pressCancel() {
    if (hasLeft()) return;
    // The question is asked only in the review while a pass is still unrecorded; declining keeps
    // the screen, and requestClose then returns false because hasLeft stays false.
    if (inReview() && ReviewHoldsUnrecordedPass(state_, finishedSet())) {
        if (!ask("成績は記録されません。\nいいですか？")) return;
    }
    leaveTo(Screen::Menu);
}

bool DrillModel::requestClose() {
    if (!hasLeft()) pressCancel();
    return hasLeft();
}

// ---- the fields -------------------------------------------------------------------

void DrillModel::pressKey(int key) {
    if (!setRunning()) return;
    const KeyedField::Result result = activeField().press(key);
    if (result == KeyedField::Result::Ignored) return;
    if (result == KeyedField::Result::Added) services_.sounds.play(KeySound(key));
    onKeyed();
    entryMade();
    changed();
}

bool DrillModel::typeCharacter(char c) {
    // Keys are claimed even before the set starts; pressKey then ignores them because setRunning
    // is false.
    if (c >= '0' && c <= '9') pressKey(c - '0');
    else if (c == '.') pressKey(kPointKey);
    else return false;
    return true;
}

void DrillModel::pressPartClear() {
    if (!setRunning()) return;
    activeField().clear();
    onPartCleared();
    changed();
}

void DrillModel::pressClear() {
    if (!setRunning()) return;
    clearEntry();
    changed();
}

void DrillModel::activate() {
    if (!setRunning()) return;
    settleFields();
    if (inReview()) moveFocus(DrillFocus::Check);
    changed();
}

void DrillModel::takePaperAnswer(const PaperAnswer& answer) {
    if (!setRunning()) return;
    writePaperAnswer(answer);
    activate();
}

// ---- the tools ----------------------------------------------------------------------

void DrillModel::pressPaper() {
    const int i = currentQuestion();
    if (hasLeft() || i == 0) return;
    const StageFacts* facts = FindStage(state_.Questions.QuestionStage[static_cast<std::size_t>(i)]);
    if (!facts || facts->paper == PaperKind::None) return;
    // The view is brought up to date before the paper screen opens over it.
    changed();
    services_.navigator.open(PaperRequest{facts->paper});
}

void DrillModel::pressCalculator() {
    if (hasLeft()) return;
    changed();
    PressCalculatorButton(services_.calculator, services_.dialogs);
}

void DrillModel::pressDebug(const std::string& debugText) {
    if (hasLeft()) return;
    int wrong = 0;
    // Leading spaces are skipped and the digits that follow are read, so "  7x" gives 7. Empty
    // text, all spaces or no digits give 0, which marks no question wrong.
    std::size_t k = debugText.find_first_not_of(' ');
    for (; k < debugText.size() && debugText[k] >= '0' && debugText[k] <= '9'; ++k)
        wrong = wrong * 10 + (debugText[k] - '0');
    // Each advance stores the fields of the question on screen (nothing at "始め") and shows
    // question n, which then gets its right answer. The advance after the loop stores question 10
    // and ends the set.
    for (int n = state_.Questions.QuestionIndex + 1; n <= kQuestionsPerSet; ++n) {
        advance();
        if (hasLeft()) return;
        writeCorrectAnswer(n, n == wrong);
    }
    advance();
    changed();
}

}  // namespace tolvan
