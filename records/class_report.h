#pragma once
// A teacher's view of the class: the records of several records folders
// (one per computer, a shared folder, pupils' USB sticks) merged into one
// table, a row per pupil, with their city and laps, the sets they took, their
// average score, the last day they studied and the families of stages where
// they score lowest. Used by "tolvan5 report" (CSV and PDF) and by the
// "クラスの成績" page of the records screens.
//
// Nothing here writes into a records folder: every file is opened for
// reading only, anything that is not a regular file is refused without
// waiting on it, and a missing result file is not created.

#include <optional>
#include <string>
#include <vector>

#include "core/files/file_records.h"
#include "core/state/stage_table.h"

namespace tolvan {

// A records folder as the teacher named it: `label` is what the table shows
// ("A", or the folder as typed), `path` where it is.
struct ClassFolder {
    std::string label;
    std::string path;
};

// A family of stages and the pupil's average score in it.
struct FamilyScore {
    StageFamily family = StageFamily::IntegerAddition;
    int average = 0;   // 0..100, whole
    int sets = 0;
    friend bool operator==(const FamilyScore&, const FamilyScore&) = default;
};

// One row of the table: one player slot of one folder.
struct PupilSummary {
    std::string folder;          // the folder's label
    int slot = 0;                // 1..5 in that folder's Player5.dat
    std::string name;            // trimmed of spaces
    std::string city;            // "パリ(フランス)"; "東京(日本)" at the start
    int laps = 0;
    int position = 0;
    // As the player table counts them (the numbers of the records overview).
    int examCount = 0;
    int examPassCount = 0;
    int practiceCount = 0;
    int practicePassCount = 0;
    int scoredSets = 0;                  // records the average is taken over
    std::optional<int> averageScore;     // nothing without a scored set
    std::string lastDay;                 // "2024/05/12"; empty without a dated record
    std::vector<FamilyScore> weakest;    // lowest first, at most two, none at 100
    std::vector<std::string> notes;      // what the teacher should know about the row
};

// A folder that could not be read (skipped) or was read with a warning.
struct FolderProblem {
    std::string folder;   // the label
    std::string path;
    std::string reason;   // Japanese, one line
    bool skipped = true;
};

struct ClassReport {
    std::vector<PupilSummary> pupils;
    std::vector<FolderProblem> problems;
    int foldersRead = 0;
};

// Families shown per pupil.
inline constexpr int kWeakestFamilies = 2;

// Reads every folder and merges them. Rows come sorted by name (kana in
// syllabary order), then in the order the folders were given, then by slot;
// the same name in several folders stays one row per folder, each marked.
// Cities are named from `cities` (the content's city table).
ClassReport ReadClassReport(const std::vector<ClassFolder>& folders, const CityTable& cities);

// The summary of one player from their table record and result file bytes
// (whole records, in order); used by ReadClassReport, and by tests.
PupilSummary SummarisePupil(const PlayerRecord& player, const std::vector<ResultRecord>& counted,
                            const CityTable& cities);

// The city table of the content folder (city5.dat), read only; a missing or
// short file leaves cities unnamed.
CityTable ReadCityTable(const std::string& contentFolder);

// The table's column headings and one row's texts, shared by the CSV, the
// PDF and the screen. `separator` joins the families ("、" on paper, a line
// break on the screen).
inline constexpr int kClassReportColumns = 11;
const std::vector<std::string>& ClassReportHeadings();
std::vector<std::string> ClassReportRow(const PupilSummary& pupil, const std::string& separator = "、");
// "整数のわり算(62)、分数(70)"
std::string WeakestText(const std::vector<FamilyScore>& weakest, const std::string& separator = "、");

// The whole CSV file: UTF-8 with a byte-order mark and CRLF line ends, as
// the records overview's spreadsheet file, fields quoted where needed.
std::string ClassReportCsv(const ClassReport& report);

// "FOLDER: reason", for a line on stderr or the screen.
std::string FolderProblemLine(const FolderProblem& problem);

// The words of "tolvan5 report FOLDER... -o FILE.pdf|FILE.csv".
inline constexpr const char* kReportUsage = "usage: tolvan5 report FOLDER... -o FILE.pdf|FILE.csv";
enum class ReportFormat { Pdf, Csv };
struct ReportArguments {
    std::vector<std::string> folders;   // as typed, in order
    std::string output;
    ReportFormat format = ReportFormat::Pdf;
};
// The arguments after "report", or the one-line reason they are wrong
// (without the program's name). The format follows the output's extension.
struct ParsedReportArguments {
    std::optional<ReportArguments> arguments;
    std::string error;
};
ParsedReportArguments ParseReportArguments(const std::vector<std::string>& args);

}  // namespace tolvan
