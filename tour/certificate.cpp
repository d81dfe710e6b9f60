/*
 * Builds world-tour certificates (賞状) from a player's exam result records: it finds the records
 * that close a lap, counts exams, pass marks and average score for a lap and up to it, dates the
 * lap from its record's stamp, and words the certificate text. ReadCertificate loads the city
 * table, player table and result file into a ProgramState and hands them to MakeCertificate, which
 * checks the slot and lap before LapFromRecords and CountExams produce the figures.
 * ClosingCertificate serves the current player instead, taking exam and pass counts from the
 * player record. Begin is shared by both: it sets the name, the lap and the route drawn through
 * every leg. ParseCertificateArguments turns command-line options into the slot, lap and output
 * file.
 */
#include "tour/certificate.h"

#include <chrono>
#include <string_view>

#include "core/files/data_files.h"
#include "core/files/file_records.h"
#include "core/state/command_options.h"
#include "core/state/names.h"

namespace tolvan {

namespace {

// A record is an exam when Mode is 1 and a pass when Passed is -1; other modes are ignored by
// CountExams and CompletesLap.
constexpr std::int16_t kExamMode = 1;
constexpr std::int16_t kPassed = -1;

// Division rounding down, for any signs (a garbled file may hold negative
// numbers), as the closing screen divides.
long long FloorDiv(long long a, long long b) {
    // C++ division truncates toward zero, so q is lowered when there is a remainder and the signs
    // differ. For example, -7/2 gives -3, which becomes -4. b must not be zero.
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::string Number(long long n) { return std::to_string(n); }

// "エラー 53: ファイルが見つかりません。 (/path/Kiroku50.dat)"
std::string FileErrorLine(const FileOutcome& outcome, const std::string& path) {
    std::string line = outcome.description;
    if (line.rfind("エラー ", 0) != 0) line = "エラー " + Number(outcome.error) + ": " + line;
    return line + " (" + path + ")";
}

// The route round the world and the plane at Tokyo, in twips of the map.
void DrawRoute(const ProgramState& state, Certificate& c) {
    // A scale that is not positive is replaced by 1, so the route is always computed with a
    // positive scale from origin (0, 0).
    const RouteGeometry map(state.Cities, 0, 0, state.MapScaleX > 0 ? state.MapScaleX : 1,
                            state.MapScaleY > 0 ? state.MapScaleY : 1);
    RouteLegs legs;
    for (int k = 0; k < kCityCount; ++k) legs.draw(k);
    c.route = legs.segments(map);
    c.plane = map.city(kCityCount);
}

Certificate Begin(const ProgramState& state, int slot, int lap) {
    Certificate c;
    c.name = TrimSpaces(state.Players[static_cast<std::size_t>(slot)].Name);
    c.lap = lap;
    c.pictureFolder = state.AppPath;
    DrawRoute(state, c);
    return c;
}

// Returns an empty string when the stamp does not start with a valid date; callers test
// date.empty() to fall back.
std::string DateOfStamp(const std::string& stamp) {
    const std::optional<CalendarDate> date = StampCalendarDate(stamp);
    return date ? JapaneseDate(*date) : std::string();
}

}  // namespace

// Counts exam records in [first, last), clipped to the vector's size. average is set only when
// some questions were asked, as floor(correct×100/questions), so 7 of 9 gives 77 and 10 of 10
// gives 100.
ExamFigures CountExams(const std::vector<ResultRecord>& results, std::size_t first, std::size_t last) {
    ExamFigures f;
    long long questions = 0, correct = 0;
    for (std::size_t k = first; k < last && k < results.size(); ++k) {
        const ResultRecord& r = results[k];
        if (r.Mode != kExamMode) continue;
        ++f.taken;
        if (r.Passed == kPassed) ++f.passed;
        questions += r.Questions;
        correct += r.Correct;
    }
    if (questions != 0) f.average = FloorDiv(correct * 100, questions);
    return f;
}

// A lap closes on a passed exam at position kCityCount or beyond, or on a passed final stage when
// the last city has a fall-back city. The table is indexed from 1, so cities[kCityCount] is the
// last city.
bool CompletesLap(const ResultRecord& r, const CityTable& cities) {
    if (r.Mode != kExamMode || r.Passed != kPassed) return false;
    return r.Position >= kCityCount || (r.Stage == kStageCount && cities[kCityCount].ReturnCity != 0);
}

std::vector<std::size_t> LapEnds(const std::vector<ResultRecord>& results, const CityTable& cities) {
    std::vector<std::size_t> ends;
    for (std::size_t k = 0; k < results.size(); ++k)
        if (CompletesLap(results[k], cities)) ends.push_back(k);
    return ends;
}

// Lap k runs from the record after lap k-1's closing record through lap k's closing record. For
// example, with ends {4, 9}, lap 2 covers records 5–9, toDate covers 0–9, and the stamp comes from
// record 9.
std::optional<LapFigures> LapFromRecords(const std::vector<ResultRecord>& results, const CityTable& cities, int lap) {
    const std::vector<std::size_t> ends = LapEnds(results, cities);
    if (lap < 1 || static_cast<std::size_t>(lap) > ends.size()) return std::nullopt;
    const auto k = static_cast<std::size_t>(lap);
    const std::size_t first = k == 1 ? 0 : ends[k - 2] + 1;
    const std::size_t last = ends[k - 1] + 1;
    return LapFigures{lap, CountExams(results, first, last), CountExams(results, 0, last), results[last - 1].Stamp};
}

std::optional<CalendarDate> StampCalendarDate(const std::string& stamp) {
    // The first eight characters must be digits read as YYYYMMDD; chrono then rejects impossible
    // dates such as "20230230", and any further characters are ignored.
    if (stamp.size() < 8) return std::nullopt;
    int d[8];
    for (std::size_t i = 0; i < 8; ++i) {
        if (stamp[i] < '0' || stamp[i] > '9') return std::nullopt;
        d[i] = stamp[i] - '0';
    }
    const CalendarDate date{d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3], d[4] * 10 + d[5], d[6] * 10 + d[7]};
    const std::chrono::year_month_day ymd{std::chrono::year{date.year},
                                          std::chrono::month{static_cast<unsigned>(date.month)},
                                          std::chrono::day{static_cast<unsigned>(date.day)}};
    if (!ymd.ok()) return std::nullopt;
    return date;
}

std::string JapaneseDate(const CalendarDate& date) {
    struct Era {
        const char* name;
        CalendarDate first;
    };
    // The eras a pupil's records can fall in, newest first.
    static const Era eras[] = {{"令和", {2019, 5, 1}}, {"平成", {1989, 1, 8}}};
    auto notBefore = [](const CalendarDate& a, const CalendarDate& b) {
        if (a.year != b.year) return a.year > b.year;
        if (a.month != b.month) return a.month > b.month;
        return a.day >= b.day;
    };
    // Dates before every listed era keep the western year. The first year of an era reads 元, so
    // 2019-05-01 gives 令和元年5月1日, while 2019-04-30 gives 平成31年4月30日.
    std::string year = Number(date.year) + "年";
    for (const Era& era : eras) {
        if (!notBefore(date, era.first)) continue;
        const int inEra = date.year - era.first.year + 1;
        year = std::string(era.name) + (inEra == 1 ? std::string("元") : Number(inEra)) + "年";
        break;
    }
    return year + Number(date.month) + "月" + Number(date.day) + "日";
}

std::string FiguresText(const ExamFigures& f) {
    // An exam set with no questions has no average and shows "―" instead of a number.
    return "試験 " + Number(f.taken) + " 回　合格 " + Number(f.passed) + " 回　平均点 " +
           (f.average ? Number(*f.average) : std::string("―")) + " 点";
}

CertificateWording WordCertificate(const Certificate& c) {
    CertificateWording w;
    w.heading = kCertificateHeading;
    w.name = c.name + " さん";
    w.lap = "世界一周 " + Number(c.lap) + " 回目";
    w.body = {
        "あなたは算数の試験に一つずつ合格して世界の都市をめぐり、",
        c.lap > 1 ? "ふたたび東京に帰って、" + Number(c.lap) + " 回目の世界一周を成しとげました。"
                  : "東京に帰って、世界一周を成しとげました。",
        "その努力をたたえ、ここに賞します。",
    };
    // lapExams is set only for laps after the first, so a first-lap certificate shows only the
    // running totals.
    if (c.lapExams) w.figures.push_back("この一周の記録　" + FiguresText(*c.lapExams));
    w.figures.push_back("これまでの記録　" + FiguresText(c.toDate));
    w.date = c.date;
    w.program = kProgramTitle;
    return w;
}

CertificateResult MakeCertificate(const ProgramState& state, int slot, const std::vector<ResultRecord>& results,
                                  std::optional<int> lap) {
    const std::string who = "プレーヤー " + Number(slot);
    // Refusals come back as a Japanese message with no certificate, and MakeCertificate itself
    // never reads files.
    if (slot < 1 || slot > kMaxPlayers || slot > state.PlayerCount)
        return {std::nullopt, who + " は登録されていません (登録数 " + Number(state.PlayerCount) + ")。"};
    const int laps = state.Players[static_cast<std::size_t>(slot)].Laps;
    // Without an explicit lap, the player's latest lap (Laps) is used; a player with no laps gets
    // an error only in that case, since an explicit lap then fails the range check.
    if (!lap && laps < 1) return {std::nullopt, who + " はまだ世界一周をしていません。"};
    const int wanted = lap.value_or(laps);
    if (wanted < 1 || wanted > laps)
        return {std::nullopt, who + " の世界一周 " + Number(wanted) + " 回目はありません (世界一周 " + Number(laps) +
                                  " 回)。"};
    const std::optional<LapFigures> figures = LapFromRecords(results, state.Cities, wanted);
    // The player counter and the result file can disagree; when the file has fewer lap-closing
    // records than the lap asks for, that is reported instead.
    if (!figures)
        return {std::nullopt, who + " の記録ファイルに世界一周 " + Number(wanted) + " 回目の記録がありません。"};
    Certificate c = Begin(state, slot, wanted);
    c.date = DateOfStamp(figures->stamp);
    c.toDate = figures->toDate;
    if (wanted > 1) c.lapExams = figures->lapExams;
    return {std::move(c), {}};
}

std::optional<Certificate> ClosingCertificate(const ProgramState& state, const std::vector<ResultRecord>& results,
                                              const LocalDateTime& today) {
    const int slot = state.CurrentPlayer;
    if (slot < 1 || slot > kMaxPlayers) return std::nullopt;
    const PlayerRecord& player = state.Players[static_cast<std::size_t>(slot)];
    if (player.Laps < 1) return std::nullopt;
    Certificate c = Begin(state, slot, player.Laps);
    // The average comes from the records, but taken and passed are replaced by the player record's
    // counters.
    c.toDate = CountExams(results, 0, results.size());
    c.toDate.taken = player.ExamCount;
    c.toDate.passed = player.ExamPassCount;
    if (const std::optional<LapFigures> lap = LapFromRecords(results, state.Cities, player.Laps)) {
        c.date = DateOfStamp(lap->stamp);
        if (player.Laps > 1) c.lapExams = lap->lapExams;
    }
    // The date comes from the lap's closing record if there is one, otherwise from today when a
    // year is given, and otherwise stays empty.
    if (c.date.empty() && today.year > 0) c.date = JapaneseDate({today.year, today.month, today.day});
    return c;
}

std::string CertificateFileName(const Certificate& c) {
    std::string name;
    // Replaces '/' and '\\' with '_' so the name cannot add folders to the path. For example, name
    // "a/b" on lap 2 gives "賞状_a_b_世界一周2回目.pdf", and an empty name drops its segment.
    for (char ch : c.name) name += ch == '/' || ch == '\\' ? '_' : ch;
    return "賞状_" + (name.empty() ? std::string() : name + "_") + "世界一周" + Number(c.lap) + "回目.pdf";
}

FileOutcome ReadCityTable(const std::string& path, CityTable& cities) {
    std::string bytes;
    // The read is capped at a full table, and the table is cleared first, so a short file leaves
    // the remaining cities as empty records.
    if (FileOutcome o = ReadWholeFile(path, bytes, false, kCityCount * kCityRecordLength); !o.ok()) return o;
    cities.fill(CityRecord{});
    for (int k = 1; k <= kCityCount; ++k) {
        const std::size_t at = static_cast<std::size_t>(k - 1) * kCityRecordLength;
        if (at + kCityRecordLength > bytes.size()) break;
        cities[static_cast<std::size_t>(k)] = DecodeCityRecord(std::string_view(bytes).substr(at, kCityRecordLength));
    }
    return {};
}

CertificateFromFiles ReadCertificate(ProgramState& state, int slot, std::optional<int> lap) {
    auto fileError = [](const FileOutcome& o, const std::string& path) {
        return CertificateFromFiles{{std::nullopt, FileErrorLine(o, path)}, true};
    };
    // Scales are set to 1 because the certificate draws in map twips, not screen units.
    state.MapScaleX = 1;
    state.MapScaleY = 1;
    const std::string cityPath = CityFilePath(state);
    if (FileOutcome o = ReadCityTable(cityPath, state.Cities); !o.ok()) return fileError(o, cityPath);

    // No player table yet: nobody is registered.
    state.Players.fill(PlayerRecord{});
    state.PlayerCount = 0;
    const std::string playerPath = PlayerFilePath(state);
    if (FileExists(playerPath)) {
        std::string bytes;
        if (FileOutcome o = ReadWholeFile(playerPath, bytes, false, kMaxPlayers * kPlayerRecordLength); !o.ok())
            return fileError(o, playerPath);
        int count = 0;
        // Players are stored from index 1, matching the 1-based slots, and a trailing partial
        // record is ignored.
        for (; count < kMaxPlayers; ++count) {
            const std::size_t at = static_cast<std::size_t>(count) * kPlayerRecordLength;
            if (at + kPlayerRecordLength > bytes.size()) break;
            state.Players[static_cast<std::size_t>(count + 1)] =
                DecodePlayerRecord(std::string_view(bytes).substr(at, kPlayerRecordLength));
        }
        state.PlayerCount = static_cast<std::int16_t>(count);
    }

    std::vector<ResultRecord> results;
    // The result file is read only for a registered slot; otherwise MakeCertificate refuses the
    // slot with empty results.
    if (slot >= 1 && slot <= state.PlayerCount) {
        const std::string resultPath = ResultFilePath(state, slot);
        if (FileOutcome o = ReadResults(resultPath, results); !o.ok()) return fileError(o, resultPath);
    }
    // The flag is true only for file errors, so callers can tell them apart from MakeCertificate's
    // refusals.
    return {MakeCertificate(state, slot, results, lap), false};
}

// Accepts --player N (1 to kMaxPlayers), --lap N (1 to 32767) and -o or --output FILE; --player
// and the output are required, and a repeated option keeps its last value.
ParsedCertificateArguments ParseCertificateArguments(const std::vector<std::string>& args) {
    auto failed = [](std::string why) { return ParsedCertificateArguments{std::nullopt, std::move(why)}; };
    CertificateArguments parsed;
    bool playerGiven = false, outputGiven = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string_view arg = args[k];
        // Every argument must be an option longer than a bare "-", so positional arguments are
        // refused.
        if (!arg.starts_with("-") || arg.size() < 2) return failed("余計な引数です: " + std::string(arg));
        auto [name, value] = SplitOption(arg);
        if (name == "--output") name = "-o";
        if (name != "--player" && name != "--lap" && name != "-o")
            return failed("知らないオプションです: " + std::string(name));
        if (!TakeOptionValue(args, k, value)) return failed(std::string(name) + " の値がありません");
        if (name == "--player") {
            const std::optional<long long> n = ParseWholeNumber(*value);
            if (!n || *n < 1 || *n > kMaxPlayers)
                return failed("プレーヤーは 1 から 5 の番号で指定します: " + std::string(*value));
            parsed.player = static_cast<int>(*n);
            playerGiven = true;
        } else if (name == "--lap") {
            const std::optional<long long> n = ParseWholeNumber(*value);
            if (!n || *n < 1 || *n > 32767)
                return failed("世界一周の回目は 1 以上の数で指定します: " + std::string(*value));
            parsed.lap = static_cast<int>(*n);
        } else {
            if (value->empty()) return failed("-o にファイル名がありません");
            parsed.output = std::string(*value);
            outputGiven = true;
        }
    }
    if (!playerGiven) return failed("プレーヤーの番号がありません (--player N)");
    if (!outputGiven) return failed("出力するファイルがありません (-o FILE.pdf)");
    return {std::move(parsed), {}};
}

}  // namespace tolvan
