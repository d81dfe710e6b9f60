#pragma once
// The certificate (賞状) of a trip round the world, without Qt: which
// result records complete a lap, the exam figures of a lap and of
// everything up to it, what the certificate says, the words of the
// "certificate" command, and where a certificate goes from a screen.
// printing/ paints it on A4.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/files/file_layer.h"
#include "core/state/interfaces.h"
#include "core/state/program_state.h"
#include "core/files/file_records.h"
#include "tour/route.h"

namespace tolvan {

inline constexpr const char* kCertificateCaption = "賞状をプリント";
inline constexpr const char* kCertificateHeading = "賞状";
inline constexpr const char* kProgramTitle = "めざせ！　トルバン (５年用)";
inline constexpr const char* kCertificateQuestion = "PDFに保存しますか？（いいえ：印刷する）";
inline constexpr const char* kCertificateUsage =
    "usage: tolvan5 certificate --player N [--lap K] -o FILE.pdf";

// The exams of a run of result records, counted and averaged as the
// closing screen does: the average is Int(correct / questions x 100).
struct ExamFigures {
    long long taken = 0;
    long long passed = 0;
    std::optional<long long> average;   // none without exam questions
    friend bool operator==(const ExamFigures&, const ExamFigures&) = default;
};

// Records [first, last) of `results`.
ExamFigures CountExams(const std::vector<ResultRecord>& results, std::size_t first, std::size_t last);

// Whether a record is the pass that completed a trip: an exam passed at the
// last position of the tour (Position 86), or of stage 86 where city 86 is a
// review city (the lap rule, which a changed stage order may meet earlier).
bool CompletesLap(const ResultRecord& record, const CityTable& cities);

// The indices of the records that completed a trip, in order: lap k ends at
// element k - 1.
std::vector<std::size_t> LapEnds(const std::vector<ResultRecord>& results, const CityTable& cities);

// One lap read from the records.
struct LapFigures {
    int lap = 0;
    ExamFigures lapExams;    // after the previous lap's completion, up to and with this one's
    ExamFigures toDate;      // from the first record up to and with this lap's completion
    std::string stamp;       // the completing record's Stamp
};

// Lap `lap` (1, 2, ...); nothing when the records complete fewer laps.
std::optional<LapFigures> LapFromRecords(const std::vector<ResultRecord>& results, const CityTable& cities, int lap);

// A calendar date.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The date of a Stamp's first eight characters "yyyymmdd"; nothing when
// they are no calendar date.
std::optional<CalendarDate> StampCalendarDate(const std::string& stamp);

// The date as a Japanese certificate writes it: in the era's years
// ("令和6年5月16日", the first year "元年"), in the western years
// before the Heisei era.
std::string JapaneseDate(const CalendarDate& date);

// What a certificate shows.
struct Certificate {
    std::string name;                        // trimmed
    int lap = 0;                             // 世界一周 lap 回目
    std::string date;                        // JapaneseDate, or empty when unknown
    ExamFigures toDate;                      // これまでの記録
    std::optional<ExamFigures> lapExams;     // この一周の記録, from the second lap on
    // The whole route round the world in twips of the map picture (its
    // top-left corner at 0, 0; RouteGeometry::kMapWidth x kMapHeight wide),
    // and the centre of the plane, home at Tokyo.
    std::vector<TwipSegment> route;
    TwipPoint plane;
    std::string pictureFolder;               // the content folder: world5.bmp, pictures/
};

// The texts of a certificate, in reading order.
struct CertificateWording {
    std::string heading;                     // 賞状
    std::string name;                        // "はなこ さん"
    std::string lap;                         // "世界一周 2 回目"
    std::vector<std::string> body;           // the formal sentences
    std::vector<std::string> figures;        // one line a run of exams
    std::string date;
    std::string program;                     // めざせ！　トルバン (５年用)
};
CertificateWording WordCertificate(const Certificate& certificate);

// "試験 90 回　合格 86 回　平均点 95 点" (average "―" when none).
std::string FiguresText(const ExamFigures& figures);

// The certificate of lap `lap` of player `slot` from that player's result
// records (state.Cities and state.Players read); without a lap, the latest
// completed one. `error` is the one-line reason there is none: the player
// is not registered, or the lap was not completed.
struct CertificateResult {
    std::optional<Certificate> certificate;
    std::string error;
};
CertificateResult MakeCertificate(const ProgramState& state, int slot, const std::vector<ResultRecord>& results,
                                  std::optional<int> lap);

// The certificate the closing screen prints: the lap CurrentPlayer has just
// completed, with the exam figures the screen shows (the player's counters
// and the average of every exam record) and, when the records lack the
// lap, today's date. Nothing before a first completed lap.
std::optional<Certificate> ClosingCertificate(const ProgramState& state, const std::vector<ResultRecord>& results,
                                              const LocalDateTime& today);

// The file name offered for saving: "賞状_はなこ_世界一周2回目.pdf".
std::string CertificateFileName(const Certificate& certificate);

// Reads what a certificate needs without creating or changing a file: the
// city table (city5.dat), the player table (Player5.dat, missing: no
// players) and the result file of `slot`. Then MakeCertificate. A file
// that cannot be read gives `fileError` (its numbered message naming it).
struct CertificateFromFiles {
    CertificateResult result;
    bool fileError = false;
};
CertificateFromFiles ReadCertificate(ProgramState& state, int slot, std::optional<int> lap);

// Reads city5.dat whole into a table (missing cities left empty).
FileOutcome ReadCityTable(const std::string& path, CityTable& cities);

// The words after "certificate", or the one-line reason they are wrong.
struct CertificateArguments {
    int player = 0;
    std::optional<int> lap;
    std::string output;
};
struct ParsedCertificateArguments {
    std::optional<CertificateArguments> arguments;
    std::string error;
};
ParsedCertificateArguments ParseCertificateArguments(const std::vector<std::string>& args);

// Where a certificate goes from a screen; the app wires the Qt painter.
class CertificateOutput {
public:
    virtual ~CertificateOutput() = default;
    // Writes a PDF file, whole or not at all; the one-line reason it could
    // not, or empty text.
    virtual std::string savePdf(const Certificate& certificate, const std::string& path) = 0;
    // The system's print dialog, then the printer. False when cancelled or
    // nothing could be printed.
    virtual bool print(const Certificate& certificate) = 0;
};

}  // namespace tolvan
