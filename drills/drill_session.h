#pragma once
// What the three drill screens share: the clock of a set and its time bar,
// starting a set and moving on question by question, the time-up, the walk
// of the review over the questions graded wrong, and "やめる". A drill
// screen's model derives from DrillSession and supplies its own entry fields
// through the hooks below.

#include <functional>
#include <string>

#include "core/program_state.h"
#include "core/screen_services.h"

namespace tolvan {

inline constexpr int kTimeBarFullHeight = 2520;   // twips
inline constexpr int kDrillTimerInterval = 100;   // milliseconds

// A control's two flags as the screen shows them.
struct ControlFlags {
    bool visible = true;
    bool enabled = true;
    friend bool operator==(const ControlFlags&, const ControlFlags&) = default;
};

// Where a model last moved the keyboard focus. The view moves the focus when
// the serial changes, so a click elsewhere afterwards keeps its own focus.
enum class DrillFocus { None, Next, Check };
struct FocusRequest {
    DrillFocus target = DrillFocus::None;
    int serial = 0;
};

// The controls every drill screen has.
struct DrillCommonView {
    std::string subtitle;              // lblsubtittle
    bool subtitleVisible = true;
    std::string nextCaption = "始め";   // cmdNextMondai
    ControlFlags next;
    ControlFlags check{false, false};  // cmdAwase "答えあわせ"
    ControlFlags cancel;               // cmdCancel "やめる"
    bool startHintVisible = true;      // Lbl_Start
    bool debugVisible = false;         // cmdDebug, TXTDebug

    // The time part: "かかった時間", the values, "分", "秒", "終わりの時間",
    // the limit, "開始", "終了" and the time bar show together.
    bool timeVisible = true;
    std::string minutes = " 0";        // lbljissekimm
    std::string seconds = " 0";        // lbljissekiss
    std::string limit;                 // lblmokuhyoutime, "10分"
    int barHeight = 0;                 // pbxForward, twips
    bool timerRunning = false;         // Timer1
    int timerInterval = kDrillTimerInterval;

    FocusRequest focus;
};

// Whole seconds from `start` to `now` by the calendar, so a set started
// before midnight keeps counting; 0 if the clock was set back.
long long SecondsBetween(const LocalDateTime& start, const LocalDateTime& now);

// The value of an entry field's text: digits with at most one point; empty
// text and a lone point read as 0.
Decimal FieldValue(const std::string& text);

class DrillSession {
public:
    DrillSession(ProgramState& state, ScreenServices& services);
    virtual ~DrillSession() = default;
    DrillSession(const DrillSession&) = delete;
    DrillSession& operator=(const DrillSession&) = delete;

    // Timer1, every 100 ms while it runs.
    void tick();
    // "やめる". In the review of a passed exam set it asks first.
    void pressCancel();
    // The window's close box: runs "やめる"; true when the screen left, false
    // when the pupil chose to stay (the close is then refused).
    bool requestClose();

    // Called before every message box and after every event that changed
    // what the screen shows, so the view can stop its timer first.
    std::function<void()> onChanged;

    // True once the screen has handed over to another; later events are
    // ignored (a queued tick or click before the view is gone).
    bool hasLeft() const { return left_; }

protected:
    // The screen's parts of the shared flow.
    virtual void generateQuestion() = 0;          // question QuestionIndex
    virtual void showQuestion() = 0;              // shows it and clears the entry
    virtual void storeEntries() = 0;              // the pupil's answer to it
    virtual bool entriesAreRight() const = 0;     // the review check, storing nothing
    virtual void retryAfterWrongReview() = 0;     // clears the entry for another try
    virtual void onSetStarted() {}
    virtual void onReviewStarted() {}
    virtual const char* finishedMessage() const = 0;

    // Opening: the review or new-set part of the controls (ResetQuestionSet
    // for a new set), the time limit text, the start caption.
    void openCommon();
    // Starts the review when the screen opened in review mode.
    void startReviewIfAny();
    // cmdNextMondai: starts the set or stores the answer, then the next
    // question or the end of the set.
    void advance();
    // cmdAwase: checks the entry (from question 1 on), then the next
    // question graded wrong or the end of the review.
    void reviewStep();
    // Shows a message box with the screen's state applied first.
    void inform(const std::string& text);
    bool ask(const std::string& text);
    void moveFocus(DrillFocus target);
    void changed();
    void leaveTo(Screen next);

    bool inReview() const { return state_.ReviewMode == -1; }
    // The question on screen, or 0 outside 1..10.
    int currentQuestion() const;

    ProgramState& state_;
    ScreenServices& services_;
    DrillCommonView common_;

private:
    void timeUp();
    int shownSeconds() const;

    bool left_ = false;
};

}  // namespace tolvan
