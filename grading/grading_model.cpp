#include "grading/grading_model.h"

#include "core/screen_kit/set_outcome.h"

namespace tolvan {

std::string AnswerCellText(int kind, const Decimal& first, const Decimal& second, const Decimal& third,
                           const std::array<std::string, 3>& units) {
    std::string text;
    if (kind == 3) {
        const Decimal* parts[3] = {&first, &second, &third};
        for (int k = 0; k < 3; ++k) {
            if (parts[k]->isZero()) continue;
            text += ' ';
            text += parts[k]->text();
            text += units[static_cast<std::size_t>(k)];
        }
        return text;
    }
    // Appended, not " " + text: g++ 12 warns falsely about that form (-Wrestrict).
    text = ' ';
    text += second.text();
    if (!first.isZero()) {
        text += "･･･";
        if (first > Decimal(0) && first < Decimal(1)) text += ' ';
        text += first.text();
    }
    return text;
}

GradingModelBase::GradingModelBase(ProgramState& state, ScreenServices& services, const FinishedSet& set)
    : ScreenModel(state, services), set_(set) {
    timer_.interval = kGradingTimerInterval;
}

void GradingModelBase::open() {
    timer_.running = false;
    score_ = 0;
    state_.Questions.QuestionIndex = 0;
    showQuestions();
    GradingSummary& shown = mutableSummary();
    shown.minutes = std::to_string(state_.ElapsedSeconds / 60);
    shown.seconds = std::to_string(state_.ElapsedSeconds % 60);
    changed();
}

void GradingModelBase::pressNext() {
    GradingSummary& shown = mutableSummary();
    if (hasLeft() || !shown.next.enabled) return;
    shown.next = {false, false};
    timer_.running = true;
    changed();
}

void GradingModelBase::tick() {
    if (hasLeft() || !timer_.running) return;
    QuestionSet& set = state_.Questions;
    ++set.QuestionIndex;
    if (set.QuestionIndex <= kQuestionsPerSet && set.QuestionIndex <= state_.AnsweredCount) {
        grade(set.QuestionIndex);
        changed();
        return;
    }
    // Questions after AnsweredCount were never answered: no text, no mark,
    // AnswerOk stays 0 so the review brings them back.
    finish();
}

void GradingModelBase::grade(int i) {
    QuestionSet& set = state_.Questions;
    GradingSummary& shown = mutableSummary();
    const auto q = static_cast<std::size_t>(i);
    // Every slot of the answer must match: for a fraction the whole part,
    // the denominator and the numerator, so 7/6 is not 1 1/6 and 2/4 is not 1/2.
    const bool right = IsAnswerRightAllSlots(set, i);
    showGraded(i, right);
    if (!right) {
        services_.sounds.play("BATSU.wav");
        set.AnswerOk[q] = 0;
        // Wrong icons fill the row from the right end.
        const int wrongSoFar = i - score_ / 10;
        shown.icons[static_cast<std::size_t>(10 - wrongSoFar)] = ScoreIcon::Wrong;
    } else {
        score_ += 10;
        set.AnswerOk[q] = 1;
        shown.icons[static_cast<std::size_t>(score_ / 10 - 1)] = ScoreIcon::Right;
        services_.sounds.play("maru.wav");
    }
    shown.score = std::to_string(score_);
}

void GradingModelBase::finish() {
    timer_.running = false;
    mutableSummary().score = std::to_string(score_);
    state_.CorrectCount = static_cast<std::int16_t>(score_ / 10);
    // On the disk before the pupil is told the score.
    changed();
    if (!RecordAfterGrading(state_, services_, set_)) {
        stopForGood();
        return;
    }
    std::string message;
    if (!SetPasses(score_, state_.LimitScore)) {
        services_.sounds.play("hugokaku.wav");
        message = std::to_string(state_.LimitScore) + "点より悪いので、不合格です。";
    } else if (score_ == 100) {
        services_.sounds.play("goukaku.wav");
        message = "やった！　全問正解だ！";
    } else {
        services_.sounds.play("goukaku.wav");
        inform("おめでとう！　合格です。");
        message = "さあ、復習をしましょう。";
    }
    inform(message);
    // Nothing more happens here, whatever the recording does.
    stopForGood();
    // The stage table names the drill a review goes back to.
    services_.navigator.open(NextAfterGrading(state_, set_));
}

void GradingModel::showQuestions() {
    view_.cells[0] = {"No", "問題", "正しい答え", "きみの答え", "○×"};
    for (int i = 1; i <= kQuestionsPerSet; ++i) {
        auto& row = view_.cells[static_cast<std::size_t>(i)];
        row = {std::to_string(i), " " + state_.Questions.QuestionText[static_cast<std::size_t>(i)], "", "", ""};
    }
}

void GradingModel::showGraded(int i, bool right) {
    const QuestionSet& set = state_.Questions;
    const auto q = static_cast<std::size_t>(i);
    const std::array<std::string, 3> units = {set.AnswerUnit[1][q], set.AnswerUnit[2][q], set.AnswerUnit[3][q]};
    auto& row = view_.cells[q];
    row[2] = AnswerCellText(set.AnswerKind[q], set.CorrectRemainder[q], set.CorrectAnswer[1][q],
                            set.CorrectAnswer[2][q], units);
    row[3] = AnswerCellText(set.AnswerKind[q], set.UserRemainder[q], set.UserAnswer[1][q], set.UserAnswer[2][q],
                            units);
    row[4] = right ? "○" : "×";
}

}  // namespace tolvan
