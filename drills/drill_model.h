#pragma once
// What the three drill screens share, run once here: opening for a new set
// or a review, drawing the questions, the clock of a set and its time bar,
// starting and storing question by question, showing a question, the
// time-up, the walk of the review over the questions graded wrong, "やめる",
// the keying of the answer fields, the paper and calculator buttons, a
// paper's answer handed back, and the debug filler. A drill supplies only
// its generator and its hooks: its fields, storing and checking an entry.
// A drill model is ScreenModelOf<its view, DrillModel>: DrillModelOf.

#include <cstddef>
#include <memory>
#include <string>

#include "core/screen_kit/navigation.h"
#include "core/screen_kit/screen_model.h"
#include "drills/keyed_field.h"

namespace tolvan {

inline constexpr int kTimeBarFullHeight = 2520;   // twips
inline constexpr int kDrillTimerInterval = 100;   // milliseconds
inline constexpr int kDrillHelpContext = 34;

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
    // The question's heading; the fraction drill shows its operands in
    // place of the question text.
    std::string explanation;           // lbl_setsumei
    std::string questionNumber;        // lblmondaisu
    std::string question;              // lblmondai
    std::string nextCaption = "始め";   // cmdNextMondai
    ControlFlags next;
    ControlFlags check{false, false};  // cmdAwase "答えあわせ"
    ControlFlags cancel;               // cmdCancel "やめる"
    bool startHintVisible = true;      // Lbl_Start
    bool debugVisible = false;         // cmdDebug, TXTDebug
    ControlFlags paper{false, true};       // cmdYoushi "計算用紙"
    ControlFlags calculator{false, true};  // cmdCalc

    // The time part: "かかった時間", the values, "分", "秒", "終わりの時間",
    // the limit, "開始", "終了" and the time bar show together.
    bool timeVisible = true;
    std::string minutes = " 0";        // lbljissekimm
    std::string seconds = " 0";        // lbljissekiss
    std::string limit;                 // lblmokuhyoutime, "10分"
    int barHeight = 0;                 // pbxForward, twips

    FocusRequest focus;
};

// Whole seconds from `start` to `now` by the calendar, so a set started
// before midnight keeps counting; 0 if the clock was set back.
long long SecondsBetween(const LocalDateTime& start, const LocalDateTime& now);

class DrillModel : public ScreenModel {
public:
    // Draws from a fresh random source of the services, with the drill's own
    // generator unless the services stand in another.
    DrillModel(ProgramState& state, ScreenServices& services, const DrillRequest& request,
               QuestionGenerator ownGenerator);

    // The screen opens: a new set waiting for "始め", or the review on its
    // first wrong question.
    void open();
    void pressNext();          // "始め" / "次"
    void pressCheck();         // "答えあわせ"
    void pressCancel();        // "やめる"
    // The window's close box: runs "やめる"; true when the screen left, false
    // when the pupil chose to stay (the close is then refused).
    bool requestClose();
    void tick();               // Timer1, every 100 ms while it runs

    // Keypad key 0..9, or kPointKey.
    void pressKey(int key);
    // A typed character: "0".."9" and "." are keys; true when the character
    // is one of the drill's keys (taken even before the set starts), false
    // for any other, which the focused control may have.
    virtual bool typeCharacter(char c);
    void pressPartClear();     // "消す": empties the active field
    void pressClear();         // "全て消す": clears the whole entry
    void pressPaper();         // "計算用紙": the paper of the question's stage
    void pressCalculator();
    // Answers every question left, right but for the one numbered in the
    // debug box, and ends the set.
    void pressDebug(const std::string& debugText);

    // The screen is in front again (after a paper, or any reactivation):
    // takes over what was written into the fields.
    void activate();
    // A paper's worked answer: written into the fields, then taken over as
    // on activation.
    void takePaperAnswer(const PaperAnswer& answer);

    const DrillCommonView& common() const { return common_; }
    const DrillRequest& request() const { return request_; }

protected:
    // ---- the drill's hooks -------------------------------------------------
    // Shows what the heading does not of question q (the fraction operands).
    virtual void showQuestionParts(std::size_t /*q*/) {}
    // Empties every field and makes the first one active.
    virtual void clearEntry() = 0;
    // The field keys go to.
    virtual KeyedField& activeField() = 0;
    // After a key reached a field (added or the field full).
    virtual void onKeyed() {}
    // "消す" has emptied the active field.
    virtual void onPartCleared() {}
    // Stores the fields as the pupil's answer to the question on screen.
    virtual void storeEntries() = 0;
    // The review check of the fields, storing nothing.
    virtual bool entriesAreRight() const = 0;
    // Writes the correct answer of question n into the fields, the chosen
    // one wrong (the debug filler).
    virtual void writeCorrectAnswer(int n, bool wrong) = 0;
    // Writes a paper's answer into the fields.
    virtual void writePaperAnswer(const PaperAnswer& answer) = 0;
    // Takes over the written fields (activation).
    virtual void settleFields() = 0;
    virtual void onOpened() {}
    virtual void onSetStarted() {}
    virtual void onReviewStarted() {}
    virtual const char* finishedMessage() const { return "問題は終わりました。\nさあ、採点をしましょう。"; }

    // ---- for the hooks --------------------------------------------------------
    bool inReview() const { return request_.review; }
    // The set this drill works, as grading, recording and the review take it.
    FinishedSet finishedSet() const { return {request_.stage, request_.mode}; }
    bool setRunning() const { return currentQuestion() != 0 && !hasLeft(); }
    // The question on screen, or 0 outside 1..10.
    int currentQuestion() const;
    void moveFocus(DrillFocus target);
    // After an entry is keyed or taken over: outside the review "次" is
    // enabled and focused; in the review the focus goes to "答えあわせ".
    void entryMade();
    // Shows the paper and calculator buttons the question's stage offers.
    void showQuestionTools();

    DrillCommonView common_;

private:
    // Shows question currentQuestion() and clears the entry.
    void showQuestion();
    void generateQuestion();
    void advance();
    void reviewStep();
    void timeUp();
    void endReview();
    void showTime(long long seconds);

    DrillRequest request_;
    std::unique_ptr<Random> random_;
    QuestionGenerator generator_;
    long long shownSeconds_ = 0;
};

// A drill's model: DrillModel with the drill's own view struct.
template <class View>
using DrillModelOf = ScreenModelOf<View, DrillModel>;

}  // namespace tolvan
