#pragma once
// The closing screen without its widgets: the celebration of a completed
// world trip. A firework of coloured boxes with congratulations runs for 31
// ticks of 100 ms; then the player's whole record, read from the result
// file, replaces the congratulations and its nine values appear one a
// second, followed by the closing line. "戻る" goes to the main menu at any
// moment.
//
// The screen's one timer serves both phases: 100 ms during the firework,
// 1000 ms while the values appear.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/state/interfaces.h"
#include "core/files/file_records.h"
#include "core/screen_kit/screen_model.h"
#include "tour/certificate.h"

namespace tolvan {

inline constexpr int kFireworkInterval = 100;    // milliseconds
inline constexpr int kRevealInterval = 1000;     // milliseconds
inline constexpr int kFireworkTicks = 31;
inline constexpr int kBoxesPerTick = 100;
inline constexpr int kFireworkBoxSize = 30;      // twips, each box is square
// A box's corner stays this far (twips) from the right and bottom edges.
inline constexpr int kFireworkMargin = 50;
inline constexpr int kSummaryValues = 9;         // lbl_kiroku(0) .. lbl_kiroku(8)

// The texts of the celebration.
inline constexpr const char* kCongratulationText = "おめでとう！\nよくがんばったね。";
inline constexpr const char* kCheerText = "これで、君は小５のトルバンだ！";
inline constexpr const char* kRecordTitleSuffix = "の、トルバンへの記録";

// The summary values in the order they appear.
enum class SummaryValue {
    FirstDate,         // lbl_kiroku(0) "yy/mm/dd"
    Days,              // lbl_kiroku(1) " 35日"
    StudyTime,         // lbl_kiroku(2) "1時間2分5秒"
    ExamSets,          // lbl_kiroku(3)
    ExamPasses,        // lbl_kiroku(4)
    ExamAverage,       // lbl_kiroku(5) " 85点", empty without exam questions
    PracticeSets,      // lbl_kiroku(6)
    PracticePasses,    // lbl_kiroku(7)
    PracticeAverage,   // lbl_kiroku(8), empty without practice questions
};

using SummaryValues = std::array<std::string, kSummaryValues>;

// One box of the firework: its colour and its top-left corner in twips of
// the screen; each is kFireworkBoxSize square.
struct FireworkBox {
    int red = 0;
    int green = 0;
    int blue = 0;
    double left = 0;
    double top = 0;
    friend bool operator==(const FireworkBox&, const FireworkBox&) = default;
};

struct ClosingView {
    std::string name;                  // lblName
    std::string congratulation;        // Lbloiwai1
    std::string cheer;                 // lbl_oiwai2
    bool congratulationsVisible = true;
    bool pictureShown = true;          // Image1, world5.bmp over the whole screen
    // The boxes of the latest firework tick, and that tick's number (1..31,
    // 0 before the first): the view draws each tick's boxes once, onto what
    // was drawn before.
    std::vector<FireworkBox> boxes;
    int fireworkTick = 0;
    bool headingsVisible = false;      // the eleven headings of the summary
    SummaryValues values{};            // lbl_kiroku(0..8)
    int valuesShown = 0;               // values 0 .. valuesShown - 1 are visible
    bool closingLineVisible = false;   // lbl_kiroku6
    ControlFlags back{};               // cmdCancel "戻る", visible throughout
    // cmdCertificate "賞状をプリント": shown with the closing line where
    // certificates can be made and the player has completed a lap.
    ControlFlags certificate{false, false};
};

// The summary of a player's results (the whole records of the result file,
// in order) and of the counters of the player table.
//
// Dates come from the first eight characters of a record's Stamp; a stamp
// that is not a calendar date leaves the date (and the days) empty, as does
// a file without records. A mode without questions has an empty average.
SummaryValues SummariseResults(const std::vector<ResultRecord>& results, const PlayerRecord& player);

// The days from one stamp's date to another's, both counted
// (last - first + 1); nothing when either stamp is no calendar date.
std::optional<long long> DaysCounted(const std::string& firstStamp, const std::string& lastStamp);

class ClosingModel : public ScreenModelOf<ClosingView> {
public:
    // `random` draws the firework; it outlives the model. With
    // `certificates` the end of the screen offers "賞状をプリント".
    ClosingModel(ProgramState& state, ScreenServices& services, Random& random,
                 CertificateOutput* certificates = nullptr);

    void open();        // the screen loads: the firework starts
    void tick();        // the timer: a firework tick, or the next value
    void pressBack();   // cmdCancel "戻る": the main menu
    // cmdCertificate: asks "PDFに保存しますか？（いいえ：印刷する）"; はい
    // saves the certificate where the save dialog says, いいえ prints it.
    // The screen stays.
    void pressCertificate();

    bool fireworkRunning() const { return phase_ == Phase::Firework; }

private:
    enum class Phase { Firework, Reveal, Done };

    void fireworkTick();
    void showSummary();
    void revealTick();

    Random& random_;
    CertificateOutput* certificates_;
    std::vector<ResultRecord> results_;   // read for the summary, kept for the certificate
    Phase phase_ = Phase::Firework;
};

}  // namespace tolvan
