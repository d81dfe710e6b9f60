#include "core/files/data_files.h"

#include <algorithm>
#include <cstdio>

#include "core/files/cp932.h"
#include "core/files/player_changes.h"
#include "core/state/tour_progress.h"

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

}  // namespace

FileOutcome RecordFolderReady(const ProgramState& state) {
    // An unmapped drive letter: the device is not there at all.
    if (state.RecordPath.empty()) {
        FileOutcome o = Failure(68);
        const char* letters[] = {"A", "B", "C"};
        const int drive = state.RecordDrive >= 1 && state.RecordDrive <= 3 ? state.RecordDrive : 1;
        o.advice = std::string("記録のドライブのフォルダーが決まっていません。設定ファイル ") + state.IniFile +
                   " の [Kiroku] に Drive" + letters[drive - 1] + "=（記録のフォルダー）と書いてください。";
        return o;
    }
    return CheckFolder(state.RecordPath);
}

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
    // A name nobody changed goes back byte for byte as it was read.
    const bool unchanged = player.StoredNameBytes.size() == static_cast<std::size_t>(kPlayerNameBytes) &&
                           Cp932ToUtf8(player.StoredNameBytes) == player.Name;
    std::string name = unchanged ? player.StoredNameBytes : Cp932Cut(player.Name, kPlayerNameBytes);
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
    if (bytes.size() >= 8 + kPlayerNameBytes) p.StoredNameBytes = std::string(bytes.substr(8, kPlayerNameBytes));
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

int& LockPatience() {
    static int patience = kRecordLockPatienceMs;
    return patience;
}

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

void Remember(ProgramState& state) {
    state.StoredPlayers = state.Players;
    state.StoredPlayerCount = state.PlayerCount;
}

// A set is recorded in two steps: its result record is appended, then the
// player table is replaced through Player5.dat.new. A program stopped in
// between (a kill, a power cut) leaves the two disagreeing; this puts them
// back in step. A complete new table that counts exactly the records on the
// disk finishes the interrupted save; otherwise it is dropped, and records
// that the counters do not count are cut off, so the next set can never be
// written over a set the pupil was told was recorded. Runs under the
// folder's lock: another computer's set half way is never taken for one
// that stopped.
FileOutcome ReconcileRecords(ProgramState& state) {
    const std::string tablePath = PlayerFilePath(state);
    const std::string pending = tablePath + ".new";
    // Not ours, and it would stop every save: said now, with its name.
    if (FileLength(pending) < 0 && IsSomethingAt(pending)) return NotPlainFile(pending);
    if (FileLength(pending) >= 0) {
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

// A stage order the program can use: 86 records, each a stage that exists.
bool UsableOrder(const std::string& bytes) {
    if (bytes.size() != static_cast<std::size_t>(kStageCount * kOrderRecordLength)) return false;
    for (int k = 0; k < kStageCount; ++k) {
        const OrderRecord o =
            DecodeOrderRecord(std::string_view(bytes).substr(static_cast<std::size_t>(k) * kOrderRecordLength, 4));
        if (o.Stage < 1 || o.Stage > kStageCount) return false;
    }
    return true;
}

// A free name beside a file for keeping it aside: base, base-2, base-3 ...
std::string FreeNameFor(const std::string& base) {
    std::string name = base;
    for (int n = 2; FileExists(name) && n < 10000; ++n) name = base + "-" + std::to_string(n);
    return name;
}

std::string NameOnly(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The user's own stage order, when it cannot be used, is set aside once and
// the delivered one used; the adult is told where it went and how to make
// the order again.
FileOutcome ReadStageOrder(ProgramState& state, std::string& bytes) {
    const std::string own = UserOrderFilePath(state);
    const std::string delivered = state.AppPath + "/Order5.dat";
    if (own != delivered && FileExists(own)) {
        FileOutcome o = ReadWholeFile(own, bytes, false, kStageCount * kOrderRecordLength + 1);
        if (o.ok() && UsableOrder(bytes)) return {};
        const std::string aside = FreeNameFor(own + ".damaged");
        if (FileOutcome moved = RenameOver(own, aside); !moved.ok()) return o.ok() ? moved : o;
        state.FileNotices.push_back("ステージの順番のファイル " + own +
                                    " がこわれていたので使わず、" + NameOnly(aside) +
                                    " として残しました。\nはじめの順番で続けます。順番を変えていたときは、"
                                    "「設定を変える」の出題順のページで、もう一度設定してください。");
    }
    return ReadWholeFile(delivered, bytes, true, kStageCount * kOrderRecordLength);
}

// Under the lock: the journal, the player table and the result files, put
// in step with each other.
FileOutcome LoadRecords(ProgramState& state) {
    std::string bytes;
    bool atEnd = false;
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
    FileOutcome reconciled = ReconcileRecords(state);
    Remember(state);
    return reconciled;
}

}  // namespace

std::string RecordsLockPath(const ProgramState& state) { return Join(state.RecordPath, kRecordsLockName); }

void SetRecordLockPatience(int milliseconds) { LockPatience() = milliseconds; }

FileOutcome LockRecordFolder(ProgramState& state, FolderLock& lock) {
    if (FileOutcome o = RecordFolderReady(state); !o.ok()) return o;
    if (FileOutcome o = LockFolder(RecordsLockPath(state), lock, LockPatience()); !o.ok()) return o;
    // A deletion that a computer switched off half way left to finish comes
    // before any other change: the files are in step again first.
    if (FileOutcome o = FinishPendingPlayerChange(state); !o.ok()) {
        lock.release();
        return o;
    }
    return {};
}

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

    if (FileOutcome o = ReadStageOrder(state, bytes); !o.ok()) return o;
    state.Order.fill(OrderRecord{});
    ReadRecords(bytes, kOrderRecordLength, kStageCount, state.Order.data(), DecodeOrderRecord, atEnd);

    if (FileOutcome o = RecordFolderReady(state); !o.ok()) return o;
    FolderLock lock;
    if (FileOutcome o = LockRecordFolder(state, lock); !o.ok()) {
        // A write-protected records disk still starts: nobody can change it
        // there, and nothing is written to it until a set is recorded.
        if (o.busy || o.error != 70) return o;
    }
    return LoadRecords(state);
}

std::string FormatStamp(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d %02d%02d%02d ", t.year % 10000, t.month % 100, t.day % 100,
                  t.hour % 100, t.minute % 100, t.second % 100);
    return buf;
}

FileOutcome ReadStoredPlayers(const ProgramState& state, StoredPlayerTable& table) {
    table = StoredPlayerTable{};
    std::string bytes;
    if (FileOutcome o = ReadWholeFile(PlayerFilePath(state), bytes, true, kMaxPlayers * kPlayerRecordLength);
        !o.ok())
        return o;
    table.count = static_cast<int>(bytes.size() / kPlayerRecordLength);
    for (int p = 1; p <= table.count; ++p) {
        const auto slot = static_cast<std::size_t>(p);
        table.records[slot] = bytes.substr((slot - 1) * kPlayerRecordLength, kPlayerRecordLength);
        table.players[slot] = DecodePlayerRecord(table.records[slot]);
    }
    return {};
}

void StoredPlayerTable::set(int slot, const PlayerRecord& player) {
    const auto s = static_cast<std::size_t>(slot);
    records[s] = EncodePlayerRecord(player);
    // As the disk now holds it (a name padded to its 12 bytes).
    players[s] = DecodePlayerRecord(records[s]);
}

FileOutcome WriteStoredPlayers(ProgramState& state, const StoredPlayerTable& table) {
    const std::string path = PlayerFilePath(state);
    // A write-protected or missing disk fails here, before anything changes.
    if (FileOutcome o = ProbeWritable(path); !o.ok()) return o;
    std::string bytes;
    const int count = std::clamp(table.count, 0, kMaxPlayers);
    for (int p = 1; p <= count; ++p) bytes += table.records[static_cast<std::size_t>(p)];
    if (FileOutcome o = ReplaceFile(path, bytes); !o.ok()) return o;
    // This copy now knows the table as the disk holds it, other computers'
    // changes included.
    state.Players.fill(PlayerRecord{});
    for (int p = 1; p <= count; ++p) state.Players[static_cast<std::size_t>(p)] = table.players[static_cast<std::size_t>(p)];
    state.PlayerCount = static_cast<std::int16_t>(count);
    Remember(state);
    return {};
}

namespace {

// A stored name without the spaces that pad it to its 12 bytes.
std::string_view Unpadded(const std::string& name) {
    std::string_view text = name;
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

int FindStoredPlayer(const ProgramState& state, const StoredPlayerTable& table, int slot) {
    if (slot < 1 || slot > kMaxPlayers) return 0;
    const std::string_view name = Unpadded(state.Players[static_cast<std::size_t>(slot)].Name);
    if (slot <= table.count && Unpadded(table.players[static_cast<std::size_t>(slot)].Name) == name) return slot;
    // Players before it were deleted (or added) on another computer: the
    // player moved with their name, unless two now share it.
    int found = 0;
    for (int p = 1; p <= table.count; ++p) {
        if (Unpadded(table.players[static_cast<std::size_t>(p)].Name) != name) continue;
        if (found != 0) return 0;
        found = p;
    }
    return found;
}

FileOutcome PlayerGoneFailure(const ProgramState& state) {
    FileOutcome o = Failure(53, PlayerFilePath(state));
    o.description = "この人の登録が、ほかのパソコンで消されたか、名前を変えられました。";
    o.advice = "プログラムを終わらせてから、もう一度始めてください。";
    return o;
}

FileOutcome RecordResult(ProgramState& state, const FinishedSet& set, bool passed, const LocalDateTime& now) {
    if (state.CurrentPlayer < 1 || state.CurrentPlayer > kMaxPlayers) return Failure(53);
    FolderLock lock;
    if (FileOutcome o = LockRecordFolder(state, lock); !o.ok()) return o;
    // The counters are taken from the disk as it is now, not from memory:
    // another computer may have recorded its own sets since.
    StoredPlayerTable table;
    if (FileOutcome o = ReadStoredPlayers(state, table); !o.ok()) return o;
    MergeUnsavedPlayers(state, table);
    const int slotNumber = FindStoredPlayer(state, table, state.CurrentPlayer);
    if (slotNumber == 0) return PlayerGoneFailure(state);
    const auto slot = static_cast<std::size_t>(slotNumber);
    PlayerRecord p = table.players[slot];
    const bool exam = set.mode == PlayMode::Exam;
    const int stage = set.stage;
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

    const TourMove move = MoveOnTour(p.Position, TourSet{stage, exam, passed, city.ReturnCity});
    p.Position = move.position;
    record.Position = move.reached;
    if (move.lap) Saturating(p.Laps);
    if (passed) Saturating(exam ? p.ExamPassCount : p.PracticePassCount);
    record.Passed = passed ? -1 : 0;

    if (n < 1) return Failure(75, PlayerFilePath(state));  // garbled (negative) counters: no place for the record
    const std::string path = ResultFilePath(state, slotNumber);
    const long long lengthBefore = std::max(FileLength(path), 0LL);
    if (FileOutcome o = WriteAt(path, (n - 1) * kResultRecordLength, EncodeResultRecord(record)); !o.ok()) {
        TruncateFile(path, lengthBefore);
        return o;
    }
    // Save the counters at once, so the next result never overwrites this one
    // even if the program does not reach its exit save.
    table.set(slotNumber, p);
    FileOutcome saved = WriteStoredPlayers(state, table);
    if (!saved.ok()) {
        // Nothing may stay of a set that could not be counted: the record is
        // cut off again (it fitted the disk, the table did not).
        TruncateFile(path, lengthBefore);
        return saved;
    }
    state.CurrentPlayer = static_cast<std::int16_t>(slotNumber);
    return saved;
}

bool MergeUnsavedPlayers(const ProgramState& state, StoredPlayerTable& table) {
    const int count = std::clamp<int>(state.PlayerCount, 0, kMaxPlayers);
    bool merged = false;
    for (int p = 1; p <= count; ++p) {
        const auto s = static_cast<std::size_t>(p);
        if (p <= state.StoredPlayerCount && state.Players[s] == state.StoredPlayers[s]) continue;
        // A player registered here beyond the disk's last one joins the end.
        while (table.count < p - 1) {
            ++table.count;
            table.set(table.count, state.Players[static_cast<std::size_t>(table.count)]);
        }
        table.count = std::max(table.count, p);
        table.set(p, state.Players[s]);
        merged = true;
    }
    // Players this copy let go of at the end of its table (and that nobody
    // else has added back since) go from the disk too.
    if (count < state.StoredPlayerCount && table.count == state.StoredPlayerCount) {
        table.count = count;
        merged = true;
    }
    return merged;
}

FileOutcome SavePlayers(ProgramState& state) {
    // Only what this copy changed and has not written yet: every change of
    // the players is written when it is made, so normally nothing, and the
    // folder is not even locked.
    StoredPlayerTable asStored;
    asStored.count = state.StoredPlayerCount;
    for (int p = 1; p <= std::clamp<int>(asStored.count, 0, kMaxPlayers); ++p)
        asStored.players[static_cast<std::size_t>(p)] = state.StoredPlayers[static_cast<std::size_t>(p)];
    if (!MergeUnsavedPlayers(state, asStored)) return RecordFolderReady(state);
    FolderLock lock;
    StoredPlayerTable table;
    if (FileOutcome o = LockRecordFolder(state, lock); !o.ok()) return o;
    if (FileOutcome o = ReadStoredPlayers(state, table); !o.ok()) return o;
    MergeUnsavedPlayers(state, table);
    return WriteStoredPlayers(state, table);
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

// The lines under the error line: which file or folder, and, when the
// program knows more than the number says, the cause and what to do.
std::string Details(const FileOutcome& outcome, bool descriptionShown) {
    std::string lines;
    if (!outcome.path.empty()) {
        const bool folder = outcome.pathIsFolder;
        lines += std::string("\n") + (folder ? "フォルダー: " : "ファイル: ") + outcome.path;
    }
    if (!descriptionShown && !outcome.description.empty() && outcome.description != DescribeError(outcome.error))
        lines += "\n" + outcome.description;
    std::string advice = outcome.advice;
    if (advice.empty() && !outcome.path.empty() && !outcome.pathIsFolder) {
        switch (outcome.error) {
        case 61: advice = "ディスクの空きを増やしてから、もう一度始めてください。"; break;
        case 70: advice = "書きこみが許可されているか（書きこみ禁止のスイッチ、フォルダーの許可）を確かめてください。"; break;
        case 53: advice = "ファイルが消されていないか、フォルダーの設定を確かめてください。"; break;
        default: break;
        }
    }
    if (!advice.empty()) lines += "\n" + advice;
    return lines;
}

}  // namespace

std::string LoadErrorMessage(const FileOutcome& outcome) {
    std::string line;
    bool descriptionShown = false;
    if (const char* known = KnownErrorLine(outcome.error)) {
        line = std::string(known) + "。";
    } else {
        // The description names the error; its number goes in front, as in
        // every other file-error line.
        line = "以下のエラーが発生しました.";
        if (outcome.description.rfind("エラー ", 0) != 0) line += "エラー " + std::to_string(outcome.error) + ": ";
        line += outcome.description;
        descriptionShown = true;
    }
    return line + Details(outcome, descriptionShown) + "\n処理を中止します。";
}

std::string SaveErrorMessage(const FileOutcome& outcome) {
    std::string line;
    if (const char* known = KnownErrorLine(outcome.error)) {
        line = std::string(known) + ".";
    } else {
        line = "エラー " + std::to_string(outcome.error) + " が発生しました.";
    }
    return line + Details(outcome, false) + "\n処理を中止します。";
}

std::string BusyMessage(bool mayGiveUp) {
    return mayGiveUp ? "ほかのパソコンが記録を書いています…\n少し待ってから、もう一度ためしますか？"
                     : "ほかのパソコンが記録を書いています…\n少し待ってから OK をおしてください。もう一度書きこみます。";
}

FileOutcome RetryWhileBusy(Dialogs& dialogs, bool mayGiveUp, const std::function<FileOutcome()>& change) {
    for (;;) {
        FileOutcome outcome = change();
        if (!outcome.busy) return outcome;
        if (mayGiveUp) {
            if (!dialogs.ask(BusyMessage(true))) return outcome;
        } else {
            dialogs.inform(BusyMessage(false));
        }
    }
}

}  // namespace tolvan
