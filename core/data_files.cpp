#include "core/data_files.h"

#include <algorithm>
#include <cstdio>

#include "core/cp932.h"
#include "core/player_changes.h"

namespace tolvan {
namespace {

// Reads fields one after another from a record slot; past the end of the
// slot every field reads as cleared.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

    std::int16_t int16() {
        if (at_ + 2 > bytes_.size()) {
            at_ = bytes_.size();
            return 0;
        }
        auto lo = static_cast<unsigned char>(bytes_[at_]);
        auto hi = static_cast<unsigned char>(bytes_[at_ + 1]);
        at_ += 2;
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }

    std::string fixedText(std::size_t width) {
        std::size_t n = std::min(width, bytes_.size() - at_);
        std::string text = Cp932ToUtf8(bytes_.substr(at_, n));
        at_ += n;
        return text;
    }

    std::string countedText() {
        auto count = static_cast<std::uint16_t>(int16());
        return fixedText(count);
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

class FieldWriter {
public:
    void int16(std::int16_t value) {
        auto u = static_cast<std::uint16_t>(value);
        bytes_.push_back(static_cast<char>(u & 0xFF));
        bytes_.push_back(static_cast<char>(u >> 8));
    }
    void raw(std::string_view text) { bytes_.append(text); }
    std::string finish(std::size_t length) {
        bytes_.resize(length, '\0');
        return std::move(bytes_);
    }

private:
    std::string bytes_;
};

// CP932 bytes of a text, cut at a character boundary to at most limit bytes.
// A character that has no CP932 form is stored as "?".
std::string Cp932Cut(std::string_view utf8, std::size_t limit) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t len = 1;
        auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead >= 0xF0) len = 4;
        else if (lead >= 0xE0) len = 3;
        else if (lead >= 0xC0) len = 2;
        len = std::min(len, utf8.size() - i);
        auto encoded = Utf8ToCp932(utf8.substr(i, len));
        std::string piece = encoded ? *encoded : std::string("?");
        if (out.size() + piece.size() > limit) break;
        out += piece;
        i += len;
    }
    return out;
}

std::string Join(const std::string& folder, const char* name) { return folder + "/" + name; }

// Reads up to maxRecords records of length L: a record slot that is not
// whole ends the reading and stays cleared, like a read at the end of a
// random-access file. Returns how many records were read whole.
template <typename Record, typename Decode>
int ReadRecords(const std::string& bytes, std::size_t length, int maxRecords, Record* table, Decode decode,
                bool& atEnd) {
    int count = 0;
    atEnd = bytes.empty();
    for (int k = 1; k <= maxRecords && !atEnd; ++k) {
        std::size_t offset = static_cast<std::size_t>(k - 1) * length;
        if (offset + length > bytes.size()) {
            table[k] = Record{};
            atEnd = true;
            break;
        }
        table[k] = decode(std::string_view(bytes).substr(offset, length));
        count = k;
    }
    return count;
}

FileOutcome RecordFolderReady(const ProgramState& state) {
    // An unmapped drive letter: the device is not there at all.
    if (state.RecordPath.empty()) return Failure(68);
    return CheckFolder(state.RecordPath);
}

}  // namespace

std::string EncodeCityRecord(const CityRecord& city) {
    std::string name = Cp932Cut(city.CityName, 36);
    std::string country = Cp932Cut(city.CountryName, 36 - name.size());
    FieldWriter w;
    w.int16(city.Reserved);
    w.int16(static_cast<std::int16_t>(name.size()));
    w.raw(name);
    w.int16(city.MapX);
    w.int16(city.MapY);
    w.int16(static_cast<std::int16_t>(country.size()));
    w.raw(country);
    w.int16(city.ReturnCity);
    return w.finish(kCityRecordLength);
}

bool CityRecordFits(const CityRecord& city) {
    auto name = Cp932Length(city.CityName);
    auto country = Cp932Length(city.CountryName);
    return name && country && *name + *country <= 36;
}

std::string EncodeOrderRecord(const OrderRecord& order) {
    FieldWriter w;
    w.int16(order.Reserved);
    w.int16(order.Stage);
    return w.finish(kOrderRecordLength);
}

std::string EncodePlayerRecord(const PlayerRecord& player) {
    std::string name = Cp932Cut(player.Name, kPlayerNameBytes);
    name.resize(kPlayerNameBytes, ' ');
    FieldWriter w;
    w.int16(player.Reserved);
    w.int16(player.Laps);
    w.int16(player.Position);
    w.int16(kPlayerNameBytes);
    w.raw(name);
    w.int16(player.PracticeCount);
    w.int16(player.PracticePassCount);
    w.int16(player.ExamCount);
    w.int16(player.ExamPassCount);
    return w.finish(kPlayerRecordLength);
}

std::string EncodeResultRecord(const ResultRecord& result) {
    std::string stamp = Cp932Cut(result.Stamp, 16);
    stamp.resize(16, ' ');
    FieldWriter w;
    w.int16(result.Mode);
    w.int16(result.Stage);
    w.int16(result.Position);
    w.raw(stamp);
    w.int16(result.Questions);
    w.int16(result.Answered);
    w.int16(result.Correct);
    w.int16(result.Seconds);
    w.int16(result.Passed);
    return w.finish(kResultRecordLength);
}

CityRecord DecodeCityRecord(std::string_view bytes) {
    FieldReader r(bytes);
    CityRecord c;
    c.Reserved = r.int16();
    c.CityName = r.countedText();
    c.MapX = r.int16();
    c.MapY = r.int16();
    c.CountryName = r.countedText();
    c.ReturnCity = r.int16();
    return c;
}

OrderRecord DecodeOrderRecord(std::string_view bytes) {
    FieldReader r(bytes);
    OrderRecord o;
    o.Reserved = r.int16();
    o.Stage = r.int16();
    return o;
}

PlayerRecord DecodePlayerRecord(std::string_view bytes) {
    FieldReader r(bytes);
    PlayerRecord p;
    p.Reserved = r.int16();
    p.Laps = r.int16();
    p.Position = r.int16();
    r.int16();  // the name length, always 12
    p.Name = r.fixedText(kPlayerNameBytes);
    p.PracticeCount = r.int16();
    p.PracticePassCount = r.int16();
    p.ExamCount = r.int16();
    p.ExamPassCount = r.int16();
    // A garbled position would point at no city: such a player starts the
    // trip again from Tokyo.
    if (p.Position < 0 || p.Position > kCityCount) p.Position = 0;
    return p;
}

ResultRecord DecodeResultRecord(std::string_view bytes) {
    FieldReader r(bytes);
    ResultRecord x;
    x.Mode = r.int16();
    x.Stage = r.int16();
    x.Position = r.int16();
    x.Stamp = r.fixedText(16);
    x.Questions = r.int16();
    x.Answered = r.int16();
    x.Correct = r.int16();
    x.Seconds = r.int16();
    x.Passed = r.int16();
    return x;
}

std::string CityFilePath(const ProgramState& state) { return Join(state.AppPath, "city5.dat"); }
std::string OrderFilePath(const ProgramState& state) {
    const std::string own = UserOrderFilePath(state);
    return FileExists(own) ? own : Join(state.AppPath, "Order5.dat");
}
std::string UserOrderFilePath(const ProgramState& state) {
    return Join(state.UserPath.empty() ? state.AppPath : state.UserPath, "Order5.dat");
}
std::string PlayerFilePath(const ProgramState& state) { return Join(state.RecordPath, "Player5.dat"); }

std::string ResultFilePath(const ProgramState& state, int slot) {
    return state.RecordPath + "/Kiroku5" + std::to_string(slot - 1) + ".dat";
}

namespace {

// The whole records of a result file: more than the counters can ever
// count (two 16-bit counters) are never read.
constexpr long long kMaxResultRecords = 2LL * 32767;

long long WholeRecords(const std::string& path) {
    const long long length = FileLength(path);
    return length < 0 ? 0 : length / kResultRecordLength;
}

void Saturating(std::int16_t& counter) {
    if (counter < 32767) ++counter;
}

long long CountedSets(const PlayerRecord& p) {
    return static_cast<long long>(std::max<int>(p.ExamCount, 0)) + std::max<int>(p.PracticeCount, 0);
}

// A set is recorded in two steps: its result record is appended, then the
// player table is replaced through Player5.dat.new. A program stopped in
// between (a kill, a power cut) leaves the two disagreeing; this puts them
// back in step. A complete new table that counts exactly the records on the
// disk finishes the interrupted save; otherwise it is dropped, and records
// that the counters do not count are cut off, so the next set can never be
// written over a set the pupil was told was recorded.
FileOutcome ReconcileRecords(ProgramState& state) {
    const std::string tablePath = PlayerFilePath(state);
    const std::string pending = tablePath + ".new";
    if (FileExists(pending)) {
        std::string bytes;
        bool complete = ReadWholeFile(pending, bytes, false, kMaxPlayers * kPlayerRecordLength + 1).ok() &&
                        !bytes.empty() && bytes.size() % kPlayerRecordLength == 0 &&
                        bytes.size() <= static_cast<std::size_t>(kMaxPlayers * kPlayerRecordLength);
        for (std::size_t at = 0; complete && at < bytes.size(); at += kPlayerRecordLength) {
            const PlayerRecord p = DecodePlayerRecord(std::string_view(bytes).substr(at, kPlayerRecordLength));
            const int slot = static_cast<int>(at / kPlayerRecordLength) + 1;
            complete = CountedSets(p) == WholeRecords(ResultFilePath(state, slot));
        }
        if (complete) {
            if (FileOutcome o = RenameOver(pending, tablePath); !o.ok()) return o;
            bool atEnd = false;
            state.Players.fill(PlayerRecord{});
            state.PlayerCount = static_cast<std::int16_t>(ReadRecords(
                bytes, kPlayerRecordLength, kMaxPlayers, state.Players.data(), DecodePlayerRecord, atEnd));
        } else if (FileOutcome o = RemoveFile(pending); !o.ok()) {
            return o;
        }
    }
    for (int slot = 1; slot <= state.PlayerCount; ++slot) {
        const std::string path = ResultFilePath(state, slot);
        const long long counted = CountedSets(state.Players[static_cast<std::size_t>(slot)]);
        // One interrupted set leaves at most one record (and maybe a part
        // of one) beyond the counters. A file further out of step was not
        // made so by a stop: it is left as it is rather than cut short.
        if (WholeRecords(path) > counted + 1) continue;
        if (FileOutcome o = TruncateFile(path, counted * kResultRecordLength); !o.ok()) return o;
    }
    return {};
}

}  // namespace

FileOutcome LoadDataFiles(ProgramState& state) {
    state.MapScaleX = 1;
    state.MapScaleY = 1;
    std::string bytes;
    bool atEnd = false;

    // Only as much of each file is read as its records can fill.
    if (FileOutcome o = ReadWholeFile(CityFilePath(state), bytes, true, kCityCount * kCityRecordLength); !o.ok())
        return o;
    state.Cities.fill(CityRecord{});
    ReadRecords(bytes, kCityRecordLength, kCityCount, state.Cities.data(), DecodeCityRecord, atEnd);

    if (FileOutcome o = ReadWholeFile(OrderFilePath(state), bytes, true, kStageCount * kOrderRecordLength);
        !o.ok())
        return o;
    state.Order.fill(OrderRecord{});
    ReadRecords(bytes, kOrderRecordLength, kStageCount, state.Order.data(), DecodeOrderRecord, atEnd);

    if (FileOutcome o = RecordFolderReady(state); !o.ok()) return o;
    // A deletion of a player that a stopped program left half done is
    // finished first, so the table read below matches the result files.
    if (FileOutcome o = FinishPendingPlayerChange(state); !o.ok()) return o;
    if (FileOutcome o = ReadWholeFile(PlayerFilePath(state), bytes, true, kMaxPlayers * kPlayerRecordLength);
        !o.ok())
        return o;
    state.Players.fill(PlayerRecord{});
    int players = ReadRecords(bytes, kPlayerRecordLength, kMaxPlayers, state.Players.data(),
                              DecodePlayerRecord, atEnd);
    state.PlayerCount = static_cast<std::int16_t>(players);

    // Each player's result file is there (made when missing) and usable;
    // it is not read here.
    for (int slot = 1; slot <= state.PlayerCount; ++slot) {
        if (FileOutcome o = ReadWholeFile(ResultFilePath(state, slot), bytes, true, 0); !o.ok()) return o;
    }
    return ReconcileRecords(state);
}

std::string FormatStamp(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d %02d%02d%02d ", t.year % 10000, t.month % 100, t.day % 100,
                  t.hour % 100, t.minute % 100, t.second % 100);
    return buf;
}

FileOutcome RecordResult(ProgramState& state, bool passed, const LocalDateTime& now) {
    if (state.CurrentPlayer < 1 || state.CurrentPlayer > kMaxPlayers) return Failure(53);
    // Work on a copy: the table changes only once the record is on the disk.
    const auto slot = static_cast<std::size_t>(state.CurrentPlayer);
    const PlayerRecord before = state.Players[slot];
    PlayerRecord p = before;
    const bool exam = state.PlayMode == PlayMode::Exam;
    const int stage = state.CurrentStage;
    const CityRecord noCity{};
    const CityRecord& city = stage >= 1 && stage <= kCityCount ? state.Cities[static_cast<std::size_t>(stage)] : noCity;

    // A counter that has reached the largest number its 16 bits hold stays
    // there; the set still counts as the newest and takes the place of the
    // last record, so the records and the counters never disagree.
    Saturating(exam ? p.ExamCount : p.PracticeCount);
    const long long n = CountedSets(p);

    ResultRecord record;
    record.Mode = exam ? 1 : 2;
    record.Stage = static_cast<std::int16_t>(stage);
    record.Stamp = FormatStamp(now);
    record.Questions = 10;
    record.Answered = state.AnsweredCount;
    record.Correct = state.CorrectCount;
    record.Seconds = state.ElapsedSeconds;
    record.Position = 0;

    if (passed) {
        if (exam) {
            ++p.Position;
            record.Position = p.Position;
            Saturating(p.ExamPassCount);
            // The trip ends at Tokyo: by passing stage 86 at its review city,
            // or by reaching the last position of the tour whatever its stage
            // (after a change of the stage order), so Position never passes 86.
            if ((city.ReturnCity != 0 && stage == kStageCount) || p.Position >= kCityCount) {
                Saturating(p.Laps);
                p.Position = 0;
            }
        } else {
            Saturating(p.PracticePassCount);
        }
        record.Passed = -1;
    } else {
        if (exam && city.ReturnCity != 0) {
            p.Position = std::clamp<std::int16_t>(city.ReturnCity, 0, kCityCount - 1);
        }
        record.Passed = 0;
    }

    if (n < 1) return Failure(75);  // garbled (negative) counters: no place for the record
    if (FileOutcome o = RecordFolderReady(state); !o.ok()) return o;
    const std::string path = ResultFilePath(state, state.CurrentPlayer);
    const long long lengthBefore = std::max(FileLength(path), 0LL);
    if (FileOutcome o = WriteAt(path, (n - 1) * kResultRecordLength, EncodeResultRecord(record)); !o.ok()) {
        TruncateFile(path, lengthBefore);
        return o;
    }
    // Save the counters at once, so the next result never overwrites this one
    // even if the program does not reach its exit save.
    state.Players[slot] = p;
    FileOutcome saved = SavePlayers(state);
    if (!saved.ok()) {
        // Nothing may stay of a set that could not be counted: the record is
        // cut off again (it fitted the disk, the table did not).
        state.Players[slot] = before;
        TruncateFile(path, lengthBefore);
    }
    return saved;
}

FileOutcome SavePlayers(const ProgramState& state) {
    if (FileOutcome o = RecordFolderReady(state); !o.ok()) return o;
    const std::string path = PlayerFilePath(state);
    // A write-protected or missing disk fails here, before anything changes.
    if (FileOutcome o = ProbeWritable(path); !o.ok()) return o;
    std::string bytes;
    int count = std::clamp<int>(state.PlayerCount, 0, kMaxPlayers);
    for (int p = 1; p <= count; ++p) bytes += EncodePlayerRecord(state.Players[static_cast<std::size_t>(p)]);
    return ReplaceFile(path, bytes);
}

FileOutcome ReadResults(const std::string& path, std::vector<ResultRecord>& results) {
    results.clear();
    std::string bytes;
    if (FileOutcome o = ReadWholeFile(path, bytes, false, kMaxResultRecords * kResultRecordLength); !o.ok())
        return o;
    for (std::size_t at = 0; at + kResultRecordLength <= bytes.size(); at += kResultRecordLength) {
        results.push_back(DecodeResultRecord(std::string_view(bytes).substr(at, kResultRecordLength)));
    }
    return {};
}

namespace {

const char* KnownErrorLine(int error) {
    switch (error) {
    case 53: return "エラー 53: ファイルが見つかりません";
    case 61: return "エラー 61: ディスクの空き容量が不足です";
    case 68: return "エラー 68: デバイスが準備されていません";
    case 70: return "エラー 70: 書き込みできません";
    case 71: return "エラー 71: ディスクが準備されていません";
    default: return nullptr;
    }
}

}  // namespace

std::string LoadErrorMessage(const FileOutcome& outcome) {
    std::string line;
    if (const char* known = KnownErrorLine(outcome.error)) {
        line = std::string(known) + "。";
    } else {
        // The description names the error; its number goes in front, as in
        // every other file-error line.
        line = "以下のエラーが発生しました.";
        if (outcome.description.rfind("エラー ", 0) != 0) line += "エラー " + std::to_string(outcome.error) + ": ";
        line += outcome.description;
    }
    return line + "\n処理を中止します。";
}

std::string SaveErrorMessage(const FileOutcome& outcome) {
    std::string line;
    if (const char* known = KnownErrorLine(outcome.error)) {
        line = std::string(known) + ".";
    } else {
        line = "エラー " + std::to_string(outcome.error) + " が発生しました.";
    }
    return line + "\n処理を中止します。";
}

}  // namespace tolvan
