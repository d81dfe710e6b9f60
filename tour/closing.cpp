/*
 * The closing screen's model, running in three phases. Firework ticks every 100 ms replace the
 * view's boxes with a fresh random batch until tick kFireworkTicks. showSummary then reads the
 * current player's result file once, fills the nine summary values and switches the one timer to
 * 1000 ms. Each reveal tick uncovers one more value until all nine are visible, which ends in Done
 * with the back button and, where possible, the certificate button. The records read for the
 * summary stay in results_, so pressCertificate builds its certificate from exactly what the
 * summary showed.
 */
#include "tour/closing.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/files/data_files.h"
#include "core/state/names.h"
#include "core/screen_kit/twips.h"

namespace tolvan {

namespace {

// The Mode values of a ResultRecord; a record with any other mode adds to neither sum.
constexpr std::int16_t kExamMode = 1;
constexpr std::int16_t kPracticeMode = 2;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

constexpr const char* kCertificateSaveCaption = "賞状をPDFファイルに保存";
constexpr const char* kCertificatePdfFilter = "PDF (*.pdf)";
constexpr const char* kCertificateNotSaved = "PDFファイルは保存されませんでした。";
constexpr const char* kCertificateSaved = "賞状をPDFファイルに保存しました。\n";

// Round to the nearest whole number, a half to the even one.
int RoundHalfEven(double x) {
    // Used for colour components: 127.5 has fraction 0.5 on the odd whole 127, so it becomes 128,
    // while 126.5 stays 126.
    double whole = std::floor(x);
    const double fraction = x - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<int>(whole);
}

// Division rounding down, for any signs (a garbled file may hold negative
// numbers).
long long FloorDiv(long long a, long long b) {
    // C++ division truncates toward zero, so a nonzero remainder with mixed signs needs one step
    // down: -7 / 2 gives q = -3, remainder -1, and the result is -4.
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// The calendar date of a stamp's first eight characters "yyyymmdd".
std::optional<std::chrono::year_month_day> StampDate(const std::string& stamp) {
    // Only ASCII digits are accepted; any other character among the first eight gives no date.
    if (stamp.size() < 8) return std::nullopt;
    int digits[8];
    for (std::size_t i = 0; i < 8; ++i) {
        const char c = stamp[i];
        if (c < '0' || c > '9') return std::nullopt;
        digits[i] = c - '0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const unsigned month = static_cast<unsigned>(digits[4] * 10 + digits[5]);
    const unsigned day = static_cast<unsigned>(digits[6] * 10 + digits[7]);
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    // ok() rejects impossible dates such as month 13 or "20230229", since 2023 is no leap year.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string TwoDigits(int n) {
    char text[4];
    // n % 100 keeps the last two digits, so year 2024 prints "24" and FirstDate reads "24/05/16".
    std::snprintf(text, sizeof text, "%02d", n % 100);
    return text;
}

// The sums of one mode's records.
struct ModeSums {
    long long seconds = 0;
    long long questions = 0;
    long long correct = 0;
};

// Int(correct / questions x 100) on whole numbers, " 85点"; empty for a mode
// without questions.
std::string Average(const ModeSums& sums) {
    if (sums.questions == 0) return {};
    // The product is floored before any fraction appears: 17 correct of 20 gives 1700 / 20 = 85,
    // shown as " 85点", and 2 of 3 gives 66.
    return std::string(" ").append(std::to_string(FloorDiv(sums.correct * 100, sums.questions))).append("点");
}

}  // namespace

std::optional<long long> DaysCounted(const std::string& firstStamp, const std::string& lastStamp) {
    const auto first = StampDate(firstStamp);
    const auto last = StampDate(lastStamp);
    if (!first || !last) return std::nullopt;
    // sys_days subtraction handles month lengths and leap years: "20240101" to "20240204" is 34
    // days, plus one is 35, and the same day twice counts 1.
    const auto days = std::chrono::sys_days(*last) - std::chrono::sys_days(*first);
    return days.count() + 1;
}

SummaryValues SummariseResults(const std::vector<ResultRecord>& results, const PlayerRecord& player) {
    SummaryValues values{};
    auto value = [&values](SummaryValue which) -> std::string& {
        return values[static_cast<std::size_t>(which)];
    };

    ModeSums exam, practice;
    for (const ResultRecord& r : results) {
        // Each record feeds the sums of its own mode; the sums give only the study time and the
        // two averages.
        ModeSums* sums = r.Mode == kExamMode ? &exam : r.Mode == kPracticeMode ? &practice : nullptr;
        if (!sums) continue;
        sums->seconds += r.Seconds;
        sums->questions += r.Questions;
        sums->correct += r.Correct;
    }

    // The first and last records in file order supply the dates, not the earliest and latest
    // stamps; with no records, both values stay empty.
    if (!results.empty()) {
        if (const auto first = StampDate(results.front().Stamp)) {
            value(SummaryValue::FirstDate) = TwoDigits(static_cast<int>(first->year())) + "/" +
                                             TwoDigits(static_cast<int>(static_cast<unsigned>(first->month()))) +
                                             "/" + TwoDigits(static_cast<int>(static_cast<unsigned>(first->day())));
        }
        if (const auto days = DaysCounted(results.front().Stamp, results.back().Stamp))
            value(SummaryValue::Days) = std::string(" ").append(std::to_string(*days)).append("日");
    }

    const long long total = exam.seconds + practice.seconds;
    // For 3725 seconds: 1 hour, then (3725 - 3600) / 60 = 2 minutes, then 5 seconds. Floor
    // division keeps minutes and seconds within 0..59 even for a negative total.
    const long long hours = FloorDiv(total, kSecondsPerHour);
    const long long minutes = FloorDiv(total - kSecondsPerHour * hours, kSecondsPerMinute);
    const long long seconds = total - kSecondsPerHour * hours - kSecondsPerMinute * minutes;
    value(SummaryValue::StudyTime) =
        std::to_string(hours) + "時間" + std::to_string(minutes) + "分" + std::to_string(seconds) + "秒";

    // Set and pass counts come from the player table, not from counting records, so they can
    // differ from what the records hold.
    value(SummaryValue::ExamSets) = std::to_string(player.ExamCount);
    value(SummaryValue::ExamPasses) = std::to_string(player.ExamPassCount);
    value(SummaryValue::ExamAverage) = Average(exam);
    value(SummaryValue::PracticeSets) = std::to_string(player.PracticeCount);
    value(SummaryValue::PracticePasses) = std::to_string(player.PracticePassCount);
    value(SummaryValue::PracticeAverage) = Average(practice);
    return values;
}

ClosingModel::ClosingModel(ProgramState& state, ScreenServices& services, Random& random,
                           CertificateOutput* certificates)
    : ScreenModelOf(state, services), random_(random), certificates_(certificates) {}

void ClosingModel::open() {
    // The phase starts as Firework, so the first timer tick draws boxes.
    timer_ = {true, kFireworkInterval};
    changed();
}

void ClosingModel::tick() {
    // Once the screen has been left, late timer ticks change nothing.
    if (hasLeft()) return;
    switch (phase_) {
    case Phase::Firework: fireworkTick(); break;
    case Phase::Reveal: revealTick(); break;
    case Phase::Done: break;
    }
}

void ClosingModel::fireworkTick() {
    constexpr double kRight = kScreenWidthTwips - kFireworkMargin;
    constexpr double kBottom = kScreenHeightTwips - kFireworkMargin;
    // Only this tick's boxes are kept; the view paints them over what earlier ticks drew.
    view_.boxes.clear();
    view_.boxes.reserve(kBoxesPerTick);
    for (int k = 0; k < kBoxesPerTick; ++k) {
        FireworkBox box;
        // Each draw is scaled to 0..255 before rounding; a draw of 0.5 gives 127.5 and so 128.
        box.red = RoundHalfEven(255 * random_.next());
        box.green = RoundHalfEven(255 * random_.next());
        box.blue = RoundHalfEven(255 * random_.next());
        box.left = kRight * random_.next();
        box.top = kBottom * random_.next();
        view_.boxes.push_back(box);
    }
    ++view_.fireworkTick;
    view_.name = state_.PlayerName;
    view_.congratulation = kCongratulationText;
    view_.cheer = kCheerText;
    // On the last tick showSummary reports the change itself, so changed() is not called twice.
    if (view_.fireworkTick >= kFireworkTicks) {
        showSummary();
        return;
    }
    changed();
}

void ClosingModel::showSummary() {
    // The timer is stopped first, so a failed read leaves no tick running.
    timer_.running = false;
    const int slot = state_.CurrentPlayer;
    // A slot outside 1..kMaxPlayers reads no file: the summary gets empty dates, zero time and
    // zero counts.
    const bool knownPlayer = slot >= 1 && slot <= kMaxPlayers;
    std::vector<ResultRecord> results;
    if (knownPlayer) {
        if (const FileOutcome outcome = ReadResults(ResultFilePath(state_, slot), results); !outcome.ok()) {
            // Done makes later ticks do nothing while the message is shown and the screen leaves
            // for Abort.
            phase_ = Phase::Done;
            inform(SaveErrorMessage(outcome));
            leaveTo(Screen::Abort);
            return;
        }
    }
    const PlayerRecord player = knownPlayer ? state_.Players[static_cast<std::size_t>(slot)] : PlayerRecord{};
    view_.values = SummariseResults(results, player);
    // Kept so that pressCertificate needs no second read of the file.
    results_ = std::move(results);
    view_.congratulationsVisible = false;
    view_.name = TrimSpaces(state_.PlayerName) + kRecordTitleSuffix;
    view_.pictureShown = false;
    view_.headingsVisible = true;
    phase_ = Phase::Reveal;
    // The reveal ticks once a second; valuesShown is still 0, so nothing shows until the first
    // tick.
    timer_ = {true, kRevealInterval};
    changed();
}

void ClosingModel::revealTick() {
    ++view_.valuesShown;
    // After nine ticks all values 0..8 are visible, and the timer stops for good.
    if (view_.valuesShown >= kSummaryValues) {
        phase_ = Phase::Done;
        timer_.running = false;
        view_.closingLineVisible = true;
        view_.back.visible = true;
        // A completed lap is read from the player table's Laps counter; without a certificate
        // output the button stays hidden.
        const bool lapDone = state_.CurrentPlayer >= 1 && state_.CurrentPlayer <= kMaxPlayers &&
                             state_.Players[static_cast<std::size_t>(state_.CurrentPlayer)].Laps >= 1;
        view_.certificate = {certificates_ != nullptr && lapDone, true};
    }
    changed();
}

void ClosingModel::pressCertificate() {
    // The same conditions that hid the button also block the press, so a stray call does nothing.
    if (hasLeft() || !certificates_ || !view_.certificate.visible) return;
    // The clock's time is used only as the date when the records do not hold the lap; before a
    // first completed lap no certificate exists and the press is ignored.
    const std::optional<Certificate> certificate = ClosingCertificate(state_, results_, services_.clock.now());
    if (!certificate) return;
    if (!ask(kCertificateQuestion)) {
        // The print result is not checked; the screen stays either way.
        certificates_->print(*certificate);
        changed();
        return;
    }
    const std::optional<std::string> path = services_.dialogs.chooseSaveFile(
        kCertificateSaveCaption, CertificateFileName(*certificate), kCertificatePdfFilter);
    // A cancelled dialog or an empty path saves nothing and shows no message.
    if (!path || path->empty()) {
        changed();
        return;
    }
    const std::string error = certificates_->savePdf(*certificate, *path);
    // savePdf returns empty text on success; otherwise its reason is shown above the not-saved
    // notice.
    if (!error.empty()) {
        inform(error + "\n" + kCertificateNotSaved);
        return;
    }
    inform(kCertificateSaved + *path);
}

void ClosingModel::pressBack() {
    // Back is allowed in every phase, including the middle of the firework.
    if (hasLeft()) return;
    leaveTo(Screen::Menu);
}

}  // namespace tolvan
