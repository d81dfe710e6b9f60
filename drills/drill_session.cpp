/*
 * Runs the shared flow of a drill screen over ProgramState's question set. QuestionIndex 0 means
 * the set has not started, 1 through kQuestionsPerSet is the question on screen, and anything
 * higher means the set is over. advance walks a new set forward, and reviewStep walks only the
 * questions whose AnswerOk is 0; both call the derived model's hooks to generate, show, store and
 * check. tick turns the calendar time since StartTime into the time labels and the bar, and ends
 * the set through timeUp at the limit. Every way out goes through leaveTo, which sets left_ so
 * later clicks and ticks do nothing.
 */
#include "drills/drill_session.h"

#include <cstdio>

#include "core/stage_catalogue.h"
#include "grading/pass_rule.h"

namespace tolvan {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d) {
    // The year is counted from March, so a leap day falls at its end and January and February
    // belong to the year before. Worked: 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe
    // 135080, and 4*146097 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    // Rounds the era down for negative years, because integer division truncates toward zero.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

long long MillisecondsOf(const LocalDateTime& t) {
    const long long days = DaysFromCivil(t.year, t.month, t.day);
    // Counts local calendar time with no time zone; the minutes are scaled to milliseconds before
    // the seconds and milliseconds are added.
    return ((days * 24 + t.hour) * 60 + t.minute) * 60000LL + t.second * 1000LL + t.millisecond;
}

std::string TwoDigits(long long v) {
    char buffer[24];
    // Pads to two digits but never cuts a value short: 7 gives "07" and 125 gives "125".
    std::snprintf(buffer, sizeof buffer, "%02lld", v);
    return buffer;
}

// The number a time label shows (" 0", "00", "07").
int LabelNumber(const std::string& text) {
    int v = 0;
    // Skips every non-digit, so the leading space of " 0" is ignored and " 0" reads 0.
    for (char c : text)
        if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
    return v;
}

}  // namespace

long long SecondsBetween(const LocalDateTime& start, const LocalDateTime& now) {
    const long long ms = MillisecondsOf(now) - MillisecondsOf(start);
    // Truncates to whole seconds, so 1999 ms gives 1; a negative difference gives 0.
    return ms > 0 ? ms / 1000 : 0;
}

Decimal FieldValue(const std::string& text) {
    // Any text that fromTyped rejects reads as 0.
    if (std::optional<Decimal> v = Decimal::fromTyped(text)) return *v;
    return Decimal(0);
}

DrillSession::DrillSession(ProgramState& state, ScreenServices& services)
    : state_(state), services_(services) {}

int DrillSession::currentQuestion() const {
    const int i = state_.Questions.QuestionIndex;
    // Both 0 (before the start) and an index past the last question (after the set ended) give 0,
    // which the models treat as no question to store or check.
    return i >= 1 && i <= kQuestionsPerSet ? i : 0;
}

void DrillSession::changed() {
    if (onChanged) onChanged();
}

void DrillSession::inform(const std::string& text) {
    // changed runs first so the view stops its timer before the modal box opens.
    changed();
    services_.dialogs.inform(text);
}

bool DrillSession::ask(const std::string& text) {
    changed();
    return services_.dialogs.ask(text);
}

void DrillSession::moveFocus(DrillFocus target) {
    common_.focus.target = target;
    // The serial rises even when the target is the same, so the view moves the focus again.
    ++common_.focus.serial;
}

void DrillSession::leaveTo(Screen next) {
    // The timer stops and left_ is set before the view is told and the next screen is shown, so no
    // tick or queued click acts on this set afterwards.
    common_.timerRunning = false;
    left_ = true;
    changed();
    services_.navigator.show(next);
}

void DrillSession::openCommon() {
    common_.subtitle.clear();
    common_.debugVisible = state_.DebugMode == 1;
    if (inReview()) {
        common_.subtitleVisible = true;
        common_.timeVisible = false;
        common_.timerRunning = false;
        common_.next = {false, false};
        // In review the set already exists: only 答えあわせ and やめる are usable, and the time part is
        // hidden.
        common_.check = {true, true};
        common_.cancel = {true, true};
        common_.startHintVisible = false;
    } else {
        // A new set clears the question set and shows 始め. The timer runs from now, but tick only
        // counts time once QuestionIndex reaches 1.
        ResetQuestionSet(state_.Questions);
        common_.subtitleVisible = true;
        common_.timeVisible = true;
        common_.timerRunning = true;
        common_.next = {true, true};
        common_.check = {false, false};
        common_.cancel = {true, true};
    }
    common_.limit = std::to_string(state_.LimitTime) + "分";
    common_.nextCaption = "始め";
    // Both modes begin before question 1; advance or reviewStep moves to the first question.
    state_.Questions.QuestionIndex = 0;
    common_.barHeight = 0;
}

void DrillSession::startReviewIfAny() {
    if (inReview()) reviewStep();
}

int DrillSession::shownSeconds() const {
    return LabelNumber(common_.minutes) * 60 + LabelNumber(common_.seconds);
}

void DrillSession::tick() {
    if (left_ || !common_.timerRunning) return;
    if (state_.Questions.QuestionIndex >= 1) {
        const long long t = SecondsBetween(state_.StartTime, services_.clock.now());
        // The labels are rewritten only when the second changes, so most 100 ms ticks leave them
        // alone.
        if (t % 60 != LabelNumber(common_.seconds)) {
            common_.minutes = TwoDigits(t / 60);
            common_.seconds = TwoDigits(t % 60);
        }
    }
    const long long limit = static_cast<long long>(state_.LimitTime) * 60;
    const long long shown = shownSeconds();
    // shown is never negative, so this branch runs only for a limit of at least 1 and never
    // divides by 0. Worked: a 10-minute limit is 600 s, and at 300 s shown the bar is 300*2520/600
    // = 1260 twips, half full.
    if (shown <= limit - 1) {
        common_.barHeight = static_cast<int>(shown * kTimeBarFullHeight / limit);
        return;
    }
    // A limit of 0 minutes (a hand-edited settings file) must not end a set
    // that has not started: it would be graded with the last set's counts.
    if (state_.Questions.QuestionIndex < 1) return;
    timeUp();
}

void DrillSession::timeUp() {
    common_.barHeight = kTimeBarFullHeight;
    common_.timerRunning = false;
    const long long limit = static_cast<long long>(state_.LimitTime) * 60;
    // Clamped to the int16 range, so a limit of 547 minutes or more stores 32767.
    state_.ElapsedSeconds = static_cast<std::int16_t>(limit > 32767 ? 32767 : limit);
    inform("時間です。\nさあ、点をつけましょう。");
    // Grading and the review need all ten questions; what was typed for the
    // question on screen is not stored.
    for (int q = state_.Questions.QuestionIndex + 1; q <= kQuestionsPerSet; ++q) {
        state_.Questions.QuestionIndex = static_cast<std::int16_t>(q);
        generateQuestion();
    }
    leaveTo(GradingScreen(state_.CurrentStage));
}

void DrillSession::advance() {
    if (left_) return;
    QuestionSet& set = state_.Questions;
    if (set.QuestionIndex > kQuestionsPerSet) return;
    if (set.QuestionIndex >= 1) {
        storeEntries();
    } else {
        common_.subtitle = StageName(state_.CurrentStage);
        common_.subtitleVisible = true;
        common_.nextCaption = "次";
        state_.StartTime = services_.clock.now();
        common_.minutes = "00";
        common_.seconds = "00";
        common_.timerRunning = true;
        common_.startHintVisible = false;
        onSetStarted();
    }
    // AnsweredCount is the index before the increment: 0 when the set starts, and the last
    // question's number once its answer is stored.
    state_.AnsweredCount = set.QuestionIndex;
    ++set.QuestionIndex;
    if (set.QuestionIndex <= kQuestionsPerSet) {
        generateQuestion();
        showQuestion();
        return;
    }
    common_.timerRunning = false;
    // The elapsed time is read back from the labels, so it matches what the pupil last saw.
    state_.ElapsedSeconds = static_cast<std::int16_t>(shownSeconds());
    inform(finishedMessage());
    leaveTo(GradingScreen(state_.CurrentStage));
}

void DrillSession::reviewStep() {
    if (left_) return;
    QuestionSet& set = state_.Questions;
    if (set.QuestionIndex > kQuestionsPerSet) return;
    if (set.QuestionIndex >= 1) {
        if (!entriesAreRight()) {
            inform("間違いです。\nやり直してください。");
            retryAfterWrongReview();
            return;
        }
        services_.sounds.play("maru.wav");
    } else {
        common_.subtitle = "間違えた問題の復習だよ。";
        common_.subtitleVisible = true;
        onReviewStarted();
    }
    ++set.QuestionIndex;
    // Skips every question graded right; if none is wrong, the first step runs straight to the end
    // of the review.
    while (set.QuestionIndex <= kQuestionsPerSet && set.AnswerOk[static_cast<std::size_t>(set.QuestionIndex)] != 0)
        ++set.QuestionIndex;
    if (set.QuestionIndex <= kQuestionsPerSet) {
        showQuestion();
        return;
    }
    inform("復習は終わりです。");
    // Passing needs CorrectCount*10 to be at least LimitScore. With LimitScore 80, 8 right passes
    // and 7 right (70) does not.
    if (state_.LimitScore > state_.CorrectCount * 10) {
        // A failed set was recorded right after grading.
        leaveTo(Screen::Menu);
        return;
    }
    left_ = true;  // nothing more happens here, whatever the recording does
    // When RecordSet returns false, no next screen is shown from here.
    if (!RecordSet(state_, services_, -1)) return;
    if (state_.PlayMode == 1) {
        state_.MapMode = 2;
        leaveTo(Screen::Map);
    } else {
        leaveTo(Screen::Menu);
    }
}

void DrillSession::pressCancel() {
    if (left_) return;
    // Only leaving the review of a passed set in PlayMode 1 asks first, because leaving there
    // skips RecordSet; answering no keeps the screen open.
    if (inReview() && state_.PlayMode == 1 && state_.CorrectCount * 10 >= state_.LimitScore) {
        if (!ask("成績は記録されません。\nいいですか？")) return;
    }
    leaveTo(Screen::Menu);
}

bool DrillSession::requestClose() {
    if (!left_) pressCancel();
    // Stays false when the pupil answers no in pressCancel, and that refuses the close.
    return left_;
}

}  // namespace tolvan
