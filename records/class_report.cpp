/*
 * Builds the teacher's class table from several records folders. ReadClassReport checks each
 * folder's identity so that one folder named twice is read only once. ReadFolder then decodes the
 * player table and each slot's result file, and SummarisePupil turns one player into a row. The
 * merged rows are then sorted by name, and repeated names are marked. Rows become text through
 * ClassReportRow, which the CSV writer, the screen and the PDF all share. ParseReportArguments
 * checks the command line for the report command.
 */
#include "records/class_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <map>
#include <utility>

#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "core/state/command_options.h"
#include "core/files/file_layer.h"
#include "core/state/names.h"
#include "records/progress_chart.h"
#include "records/result_file.h"
#include "records/results_csv.h"

namespace tolvan {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr const char* kStartCity = "東京(日本)";
constexpr const char* kPlayerFile = "Player5.dat";

// Slots are numbered from 1, but the file names count from 0, so slot 1 reads "Kiroku50.dat".
std::string ResultFileName(int slot) { return std::string("Kiroku5") + std::to_string(slot - 1) + ".dat"; }

std::string ErrorText(const FileOutcome& outcome) {
    return std::string("エラー ") + std::to_string(outcome.error) + ": " + outcome.description;
}

// Why a file of a folder could not be read, as the teacher is told.
std::string FileReason(const std::string& file, const FileOutcome& outcome) {
    // These are the only error codes given their own wording; any other code falls through to the
    // generic line with the code and its description.
    if (outcome.error == 53) return file + " がありません";
    if (outcome.error == 75) return file + " がふつうのファイルではありません";
    // The layer words permission errors for writing; here they stop a read.
    if (outcome.error == 70) return file + " を読む権限がありません";
    return file + " を読めません（" + ErrorText(outcome) + "）";
}

// Averages of whole scores, halves up (scores are never negative here).
int RoundedAverage(long long sum, long long count) { return static_cast<int>((2 * sum + count) / (2 * count)); }

// A negative counter in a damaged record counts as zero, so it can never shrink a total or a read
// size.
int NotNegative(std::int16_t n) { return std::max<int>(n, 0); }

// Two paths are the same folder exactly when device and inode match, whatever their spelling or
// links.
struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator<(const FolderIdentity& o) const { return std::pair(device, inode) < std::pair(o.device, o.inode); }
};

// Looks at the folder without reading it (a folder we may only pass
// through is fine) to learn what it is.
std::optional<FolderIdentity> LookAtFolder(const std::string& path, std::string& reason) {
    if (path.empty()) {
        reason = "フォルダの名前がありません";
        return std::nullopt;
    }
    // O_PATH only locates the folder, so a folder that may be passed through but not listed still
    // gives an identity, and O_DIRECTORY turns a non-folder into ENOTDIR.
    const int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT) reason = "フォルダがありません";
        else if (e == ENOTDIR) reason = "フォルダではありません";
        else if (e == EACCES || e == EPERM) reason = "フォルダを読む権限がありません";
        else reason = std::string("フォルダを読めません（") + ErrorText(FailureFromErrno(e)) + "）";
        return std::nullopt;
    }
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    // errno is saved before close, because close may overwrite it.
    const int e = errno;
    ::close(fd);
    if (!known) {
        reason = std::string("フォルダを読めません（") + ErrorText(FailureFromErrno(e)) + "）";
        return std::nullopt;
    }
    return FolderIdentity{st.st_dev, st.st_ino};
}

// The players of one folder, appended to `pupils`; false when the folder
// holds no readable player table.
bool ReadFolder(const ClassFolder& folder, const CityTable& cities, std::vector<PupilSummary>& pupils,
                std::vector<FolderProblem>& problems) {
    std::string bytes;
    const FileOutcome table =
        ReadWholeFile(folder.path + "/" + kPlayerFile, bytes, false, kMaxPlayers * kPlayerRecordLength);
    if (!table.ok()) {
        problems.push_back({folder.label, folder.path, FileReason(kPlayerFile, table), true});
        return false;
    }
    // As the program reads the table: whole records only, five at most.
    const std::size_t players = bytes.size() / kPlayerRecordLength;
    // A trailing partial record only warns (skipped is false), and the whole records before it are
    // still used.
    if (bytes.size() % kPlayerRecordLength != 0)
        problems.push_back({folder.label, folder.path,
                            std::string(kPlayerFile) + " の終わりが欠けています（" + std::to_string(players) +
                                "人分だけ読みました）",
                            false});
    for (std::size_t k = 0; k < players; ++k) {
        const int slot = static_cast<int>(k) + 1;
        const PlayerRecord player =
            DecodePlayerRecord(std::string_view(bytes).substr(k * kPlayerRecordLength, kPlayerRecordLength));
        // The sets the table counts are the player's records; anything after
        // them is a set the program never counted (and overwrites next).
        const long long counted = NotNegative(player.ExamCount) + NotNegative(player.PracticeCount);
        std::string results;
        const std::string file = ResultFileName(slot);
        // The limit allows one byte past the counted records. That is just enough for the size
        // check below to see that the file holds more than the table counts.
        const FileOutcome read = ReadWholeFile(folder.path + "/" + file, results, false,
                                               static_cast<std::size_t>(counted * kResultRecordLength + 1));
        std::vector<ResultRecord> records;
        // A failed read is treated as zero whole records, so the summary still comes from the
        // player record alone.
        const long long whole = read.ok() ? static_cast<long long>(results.size() / kResultRecordLength) : 0;
        const long long used = std::min(whole, counted);
        records.reserve(static_cast<std::size_t>(used));
        for (long long n = 0; n < used; ++n)
            records.push_back(DecodeResultRecord(std::string_view(results).substr(
                static_cast<std::size_t>(n * kResultRecordLength), kResultRecordLength)));

        PupilSummary pupil = SummarisePupil(player, records, cities);
        pupil.folder = folder.label;
        pupil.slot = slot;
        // A missing result file with nothing counted is the normal state of a new player and gets
        // no note. Any other failed read does get one.
        if (!read.ok() && (read.error != 53 || counted > 0)) {
            pupil.notes.push_back(FileReason(file, read));
        } else if (read.ok() && whole < counted) {
            pupil.notes.push_back(std::string("記録が") + std::to_string(counted - whole) + "回分ありません");
        }
        if (read.ok() && static_cast<long long>(results.size()) > counted * kResultRecordLength)
            pupil.notes.push_back("数えられていない記録があります");
        pupils.push_back(std::move(pupil));
    }
    return true;
}

// Fields are separated by commas and quoted by CsvTextField where needed, and each row ends in
// CRLF.
void AppendRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) out += ',';
        out += CsvTextField(fields[k]);
    }
    out += kLineEnd;
}

// The separator goes only between non-empty text, so an empty first part gives no leading
// separator. An empty list gives empty text.
std::string Joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += separator;
        text += part;
    }
    return text;
}

}  // namespace

PupilSummary SummarisePupil(const PlayerRecord& player, const std::vector<ResultRecord>& counted,
                            const CityTable& cities) {
    PupilSummary pupil;
    pupil.name = TrimSpaces(player.Name);
    pupil.laps = NotNegative(player.Laps);
    pupil.position = player.Position;
    // Position 0 is the start of the tour and gets the fixed start city instead of a table lookup.
    pupil.city = player.Position == 0 ? std::string(kStartCity) : CityText(cities, player.Position);
    pupil.examCount = NotNegative(player.ExamCount);
    pupil.examPassCount = NotNegative(player.ExamPassCount);
    pupil.practiceCount = NotNegative(player.PracticeCount);
    pupil.practicePassCount = NotNegative(player.PracticePassCount);

    struct Sum {
        long long total = 0;
        int sets = 0;
    };
    Sum all;
    std::map<StageFamily, Sum> families;
    int lastDay = 0;
    for (const ResultRecord& r : counted) {
        if (const std::optional<StampParts> stamp = ParseStamp(r.Stamp))
            lastDay = std::max(lastDay, stamp->year * 10000 + stamp->month * 100 + stamp->day);
        const std::optional<int> score = ResultScore(r);
        // A record without a score still counts for the last day but not for any average.
        if (!score) continue;
        // A damaged record may claim more right answers than questions.
        const int shown = std::clamp(*score, 0, 100);
        all.total += shown;
        ++all.sets;
        // A record whose stage is unknown adds to the overall average but to no family.
        if (const StageFacts* stage = FindStage(r.Stage)) {
            Sum& family = families[stage->family];
            family.total += shown;
            ++family.sets;
        }
    }
    pupil.scoredSets = all.sets;
    if (all.sets > 0) pupil.averageScore = RoundedAverage(all.total, all.sets);
    if (lastDay > 0) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d/%02d/%02d", lastDay / 10000, lastDay / 100 % 100, lastDay % 100);
        pupil.lastDay = text;
    }
    std::vector<FamilyScore> scores;
    for (const auto& [family, sum] : families) {
        const int average = RoundedAverage(sum.total, sum.sets);
        // A family averaging 100 has no weakness to show and is dropped before the sort.
        if (average < 100) scores.push_back({family, average, sum.sets});
    }
    // Lowest first; between equals, the earlier family of the curriculum.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const FamilyScore& a, const FamilyScore& b) { return a.average < b.average; });
    // Only the kWeakestFamilies lowest averages are kept, after the sort.
    if (scores.size() > static_cast<std::size_t>(kWeakestFamilies)) scores.resize(kWeakestFamilies);
    pupil.weakest = std::move(scores);
    return pupil;
}

ClassReport ReadClassReport(const std::vector<ClassFolder>& folders, const CityTable& cities) {
    ClassReport report;
    std::map<FolderIdentity, std::string> seen;
    for (const ClassFolder& folder : folders) {
        std::string reason;
        const std::optional<FolderIdentity> identity = LookAtFolder(folder.path, reason);
        if (!identity) {
            report.problems.push_back({folder.label, folder.path, reason, true});
            continue;
        }
        // The first label to claim an identity keeps it, and a later path to the same folder is
        // skipped with a problem that names that label.
        if (auto [at, added] = seen.emplace(*identity, folder.label); !added) {
            // The same folder named twice (through another path or a link):
            // its pupils are in the table once.
            report.problems.push_back({folder.label, folder.path, at->second + " と同じフォルダです", true});
            continue;
        }
        // Only folders with a readable player table count as read. A folder skipped at this step
        // still adds its problem.
        if (ReadFolder(folder, cities, report.pupils, report.problems)) ++report.foldersRead;
    }

    // The stable sort keeps equal names in folder order and then slot order, which is how they
    // were appended.
    std::stable_sort(report.pupils.begin(), report.pupils.end(),
                     [](const PupilSummary& a, const PupilSummary& b) { return a.name < b.name; });
    // The same name in several rows is kept apart: the tour of one computer
    // cannot be added to another's, and two pupils may share a name.
    for (std::size_t k = 0; k < report.pupils.size();) {
        std::size_t end = k + 1;
        while (end < report.pupils.size() && report.pupils[end].name == report.pupils[k].name) ++end;
        if (end - k > 1)
            for (std::size_t j = k; j < end; ++j)
                report.pupils[j].notes.insert(report.pupils[j].notes.begin(),
                                              std::string("同じ名前が") + std::to_string(end - k) + "行あります");
        k = end;
    }
    return report;
}

CityTable ReadCityTable(const std::string& contentFolder) {
    CityTable cities{};
    std::string bytes;
    // A missing or unreadable file returns the table as it was initialised, with no cities named.
    if (!ReadWholeFile(contentFolder + "/city5.dat", bytes, false, kCityCount * kCityRecordLength).ok()) return cities;
    // Entries start at index 1, which matches player positions counted from 1; only whole records
    // are decoded.
    for (std::size_t k = 0; (k + 1) * kCityRecordLength <= bytes.size(); ++k)
        cities[k + 1] = DecodeCityRecord(std::string_view(bytes).substr(k * kCityRecordLength, kCityRecordLength));
    return cities;
}

const std::vector<std::string>& ClassReportHeadings() {
    static const std::vector<std::string> headings = {
        "名前",     "フォルダ", "現在地", "周回数",           "試験回数",   "試験合格",
        "練習回数", "平均点",   "最後に勉強した日", "苦手な分野", "備考"};
    return headings;
}

std::string WeakestText(const std::vector<FamilyScore>& weakest, const std::string& separator) {
    std::vector<std::string> parts;
    for (const FamilyScore& f : weakest) parts.push_back(FamilyName(f.family) + "(" + std::to_string(f.average) + ")");
    return Joined(parts, separator);
}

std::vector<std::string> ClassReportRow(const PupilSummary& pupil, const std::string& separator) {
    return {pupil.name,
            pupil.folder,
            pupil.city,
            std::to_string(pupil.laps),
            std::to_string(pupil.examCount),
            std::to_string(pupil.examPassCount),
            std::to_string(pupil.practiceCount),
            pupil.averageScore ? std::to_string(*pupil.averageScore) : std::string(),
            pupil.lastDay,
            WeakestText(pupil.weakest, separator),
            Joined(pupil.notes, separator)};
}

std::string ClassReportCsv(const ClassReport& report) {
    std::string out(kByteOrderMark);
    AppendRow(out, ClassReportHeadings());
    for (const PupilSummary& pupil : report.pupils) AppendRow(out, ClassReportRow(pupil));
    return out;
}

ParsedReportArguments ParseReportArguments(const std::vector<std::string>& args) {
    auto failed = [](std::string why) { return ParsedReportArguments{std::nullopt, std::move(why)}; };
    ReportArguments parsed;
    bool outputGiven = false;
    bool optionsEnded = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string_view arg = args[k];
        // The first "--" ends the options, and every argument after it is a folder, even one that
        // starts with a dash.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" counts as a folder name, not an option.
        if (optionsEnded || !arg.starts_with("-") || arg.size() == 1) {
            parsed.folders.emplace_back(arg);
            continue;
        }
        auto [name, value] = SplitOption(arg);
        if (name != "-o" && name != "--output") return failed(std::string("unknown option ") + std::string(name));
        // TakeOptionValue is given the index k by reference, so it can also take the option's
        // value from the argument that follows.
        if (!TakeOptionValue(args, k, value)) return failed(std::string(name) + " needs a value");
        if (value->empty()) return failed("-o needs a file name");
        if (outputGiven) return failed("more than one output file given");
        parsed.output = std::string(*value);
        outputGiven = true;
    }
    if (parsed.folders.empty()) return failed("no records folder given");
    if (!outputGiven) return failed("no output file given (-o FILE.pdf or -o FILE.csv)");
    std::string extension;
    // The extension counts only when no slash follows the last dot, so a dot in a folder name does
    // not count. ASCII capitals are lowered, so "Report.CSV" gives ".csv".
    if (const std::size_t dot = parsed.output.rfind('.');
        dot != std::string::npos && parsed.output.find('/', dot) == std::string::npos)
        for (char c : parsed.output.substr(dot)) extension += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (extension == ".pdf") parsed.format = ReportFormat::Pdf;
    else if (extension == ".csv") parsed.format = ReportFormat::Csv;
    else return failed(std::string("the output file must end in .pdf or .csv: ") + parsed.output);
    return {std::move(parsed), {}};
}

std::string FolderProblemLine(const FolderProblem& problem) {
    // A problem without a path falls back to its label.
    std::string line = problem.path.empty() ? problem.folder : problem.path;
    line += ": " + problem.reason;
    if (problem.skipped) line += "（このフォルダはとばしました）";
    return line;
}

}  // namespace tolvan
