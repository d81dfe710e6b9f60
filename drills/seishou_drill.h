#pragma once
// The integer and decimal drill screen (stages 1 to 58) without its widgets:
// one method per event, and SeishouView, what every control shows after it.

#include <string>

#include "core/interfaces.h"
#include "drills/drill_session.h"

namespace tolvan {

inline constexpr int kAnswerFieldLimit = 9;
inline constexpr int kRemainderFieldLimit = 7;
inline constexpr int kPointKey = 10;
inline constexpr int kSeishouHelpContext = 34;

struct SeishouView {
    DrillCommonView common;

    std::string explanation;           // lbl_setsumei
    std::string questionNumber;        // lblmondaisu
    std::string question;              // lblmondai
    std::string answer;                // lblkotae
    std::string remainder;             // lblamari
    bool remainderFieldVisible = false;
    bool remainderLabelsVisible = false;   // "･･･" and "余り"
    bool answerMarkerVisible = false;      // Imgkotae
    bool remainderMarkerVisible = false;   // Imgamari
    ControlFlags switchField{false, false};   // cmdKotaeChg
    bool switchShowsLeft = false;      // the picture of Imgleft (remainder active), else Imgright
    ControlFlags partClear{true, false};   // "消す"
    ControlFlags clear{false, false};      // "全て消す"
    ControlFlags paper{false, true};       // "計算用紙"
    ControlFlags calculator{false, true};  // cmdCalc
};

// Fills question set.QuestionIndex for a stage (GenerateQuestion).
using QuestionGenerator = void (*)(QuestionSet& set, int stage, Random& random);

class SeishouDrill final : public DrillSession {
public:
    SeishouDrill(ProgramState& state, ScreenServices& services, Random& random,
                 QuestionGenerator generator);

    void open();
    // Keypad key 0..9, or 10 for the point; also the typed characters.
    void pressKey(int key);
    // A typed character: "0".."9" and "." are keys, anything else is ignored.
    void typeCharacter(char c);
    void pressPartClear();     // "消す"
    void pressClear();         // "全て消す"
    void pressSwitchField();   // cmdKotaeChg
    void pressNext();          // "始め" / "次"
    void pressCheck();         // "答えあわせ"
    void pressPaper();         // "計算用紙"
    void pressCalculator();
    void pressDebug(const std::string& debugText);
    // The screen is in front again (after a paper): takes over what a paper
    // wrote into the fields.
    void activate();
    // A paper's worked answer, written into the fields before the screen
    // comes to the front again.
    void writeFromPaper(const std::string& answer, const std::string& remainder);

    SeishouView view() const {
        SeishouView v = view_;
        v.common = common_;
        return v;
    }
    bool answerFieldActive() const { return answerFieldActive_ == -1; }

private:
    void generateQuestion() override;
    void showQuestion() override;
    void storeEntries() override;
    bool entriesAreRight() const override;
    void retryAfterWrongReview() override { showQuestion(); }
    void onReviewStarted() override;
    const char* finishedMessage() const override;

    void clearEntry();
    bool questionHasRemainder() const;

    Random& random_;
    QuestionGenerator generator_;
    SeishouView view_;

    std::int16_t answerFieldActive_ = -1;
    int answerLength_ = 0;
    int remainderLength_ = 0;
    std::int16_t answerHasPoint_ = 0;
    std::int16_t remainderHasPoint_ = 0;
};

}  // namespace tolvan
