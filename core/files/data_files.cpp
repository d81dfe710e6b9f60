#include "core/files/data_files.h"

#include <algorithm>
#include <cstdio>

#include "core/files/file_records.h"
#include "core/state/tour_progress.h"

namespace tolvan {
namespace {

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

std::string CityFilePath(const ProgramState& state) { return Join(state.AppPath, "city5.dat"); }
std::string OrderFilePath(const ProgramState& state) {
    const std::string own = UserOrderFilePath(state);
    return FileExists(own) ? own : Join(state.AppPath, "Order5.dat");
}
std::string UserOrderFilePath(const ProgramState& state) {
    return Join(state.UserPath.empty() ? state.AppPath : state.UserPath, "Order5.dat");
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
    RememberStoredPlayers(state);
    return reconciled;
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

FileOutcome RecordResult(ProgramState& state, const FinishedSet& set, bool passed, const LocalDateTime& now) {
    if (state.CurrentPlayer < 1 || state.CurrentPlayer > kMaxPlayers) return Failure(53);
    // The counters are taken from the disk as it is now, not from memory:
    // another computer may have recorded its own sets since.
    OpenedPlayer opened;
    if (FileOutcome o = OpenStoredPlayer(state, state.CurrentPlayer, opened); !o.ok()) return o;
    StoredPlayerTable& table = opened.table;
    const int slotNumber = opened.stored;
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
