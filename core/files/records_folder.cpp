#include "core/files/records_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/files/file_records.h"

namespace tolvan {
namespace {

int& LockPatience() {
    static int patience = kRecordLockPatienceMs;
    return patience;
}

// FNV-1a, 64 bits: enough to tell a whole table from a cut or garbled one.
std::string Checksum(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// A small whole number written in plain digits, nothing else.
std::optional<int> SmallNumber(std::string_view text) {
    if (text.empty() || text.size() > 2) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at <= line.size()) {
        const std::size_t space = line.find(' ', at);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The journal's header and table, if they read whole: "delete SLOT COUNT
// CHECKSUM". (An earlier version wrote no checksum; such a journal reads
// too, and must then match the folder exactly, see JournalFits.)
std::optional<PendingDelete> DecodeJournal(const std::string& bytes, bool& checked) {
    checked = false;
    const auto lineEnd = bytes.find('\n');
    if (lineEnd == std::string::npos || lineEnd > 64) return std::nullopt;
    const std::vector<std::string_view> words = Words(std::string_view(bytes).substr(0, lineEnd));
    if ((words.size() != 3 && words.size() != 4) || words[0] != "delete") return std::nullopt;
    const std::optional<int> slot = SmallNumber(words[1]);
    const std::optional<int> count = SmallNumber(words[2]);
    if (!slot || !count) return std::nullopt;
    PendingDelete d{*slot, *count, bytes.substr(lineEnd + 1)};
    if (d.count < 1 || d.count > kMaxPlayers || d.slot < 1 || d.slot > d.count) return std::nullopt;
    if (d.table.size() != static_cast<std::size_t>((d.count - 1) * kPlayerRecordLength)) return std::nullopt;
    if (words.size() == 4) {
        if (words[3] != Checksum(d.table)) return std::nullopt;
        checked = true;
    }
    return d;
}

// Whether a journal belongs to the folder it sits in: the table on the
// disk is either the one the deletion started from (its count of players,
// and the journal's table is it without the deleted slot) or the one it
// installs (its last step, removing the journal, is all that is left).
enum class JournalFit { Begun, Installed, Foreign };

JournalFit JournalFits(const std::string& diskTable, const PendingDelete& d) {
    if (diskTable == d.table) return JournalFit::Installed;
    if (diskTable.size() != static_cast<std::size_t>(d.count * kPlayerRecordLength)) return JournalFit::Foreign;
    std::string without = diskTable;
    without.erase(static_cast<std::size_t>(d.slot - 1) * kPlayerRecordLength, kPlayerRecordLength);
    return without == d.table ? JournalFit::Begun : JournalFit::Foreign;
}

// A journal that is not this folder's is never acted on: it is kept under
// another name for whoever wants to look at it, and the user told.
FileOutcome SetJournalAside(ProgramState& state, const std::string& journal) {
    std::string aside = journal + ".rejected";
    for (int n = 2; FileExists(aside) && n < 10000; ++n) aside = journal + ".rejected-" + std::to_string(n);
    if (FileOutcome o = RenameOver(journal, aside); !o.ok()) return o;
    state.FileNotices.push_back("記録のフォルダーに、このフォルダーの記録と合わない「プレーヤーの削除」の途中の記録 " +
                                journal + " がありました。\n何も変えずに " + aside +
                                " として残しました。プレーヤーと成績は、そのまま使えます。");
    return {};
}

}  // namespace

std::string PlayerFilePath(const ProgramState& state) { return state.RecordPath + "/Player5.dat"; }

std::string ResultFilePath(const ProgramState& state, int slot) {
    return state.RecordPath + "/Kiroku5" + std::to_string(slot - 1) + ".dat";
}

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

std::string PlayerChangeJournalPath(const ProgramState& state) {
    return state.RecordPath + "/" + kPlayerChangeJournalName;
}

std::string EncodeJournal(const PendingDelete& d) {
    return "delete " + std::to_string(d.slot) + " " + std::to_string(d.count) + " " + Checksum(d.table) + "\n" +
           d.table;
}

// The steps of a deletion from wherever they stopped, then the new player
// table, then the journal goes. The first missing result file from the
// deleted slot on tells the step reached: none missing, nothing done yet;
// slot k missing, the files up to k have moved down.
FileOutcome CompleteDelete(const ProgramState& state, const PendingDelete& d) {
    int missing = 0;
    for (int s = d.slot; s <= d.count && missing == 0; ++s) {
        if (!FileExists(ResultFilePath(state, s))) missing = s;
    }
    if (missing == 0) {
        if (FileOutcome o = RemoveFile(ResultFilePath(state, d.slot)); !o.ok()) return o;
        missing = d.slot;
    }
    for (; missing < d.count; ++missing) {
        const std::string from = ResultFilePath(state, missing + 1);
        // Not there only if it went missing outside the program: the slot
        // then starts empty, as at any start-up.
        if (!FileExists(from)) continue;
        if (FileOutcome o = RenameOver(from, ResultFilePath(state, missing)); !o.ok()) return o;
    }
    if (FileOutcome o = ReplaceFile(PlayerFilePath(state), d.table); !o.ok()) return o;
    return RemoveFile(PlayerChangeJournalPath(state));
}

FileOutcome FinishPendingPlayerChange(ProgramState& state) {
    const std::string journal = PlayerChangeJournalPath(state);
    // A journal that was never completed: its change had not begun. (Only
    // looked for: a write-protected record disk must still start.)
    if (FileExists(journal + ".new")) {
        if (FileOutcome o = RemoveFile(journal + ".new"); !o.ok()) return o;
    }
    if (!FileExists(journal)) return {};
    std::string bytes;
    if (FileOutcome o = ReadWholeFile(journal, bytes, false, 4096); !o.ok()) return o;
    std::string diskTable;
    if (FileOutcome o = ReadWholeFile(PlayerFilePath(state), diskTable, false, kMaxPlayers * kPlayerRecordLength + 1);
        !o.ok() && o.error != 53)
        return o;
    bool checked = false;
    const std::optional<PendingDelete> pending = DecodeJournal(bytes, checked);
    // No step is taken on the word of a journal that does not prove it was
    // made for this folder's table.
    if (!pending) return SetJournalAside(state, journal);
    switch (JournalFits(diskTable, *pending)) {
    case JournalFit::Foreign: return SetJournalAside(state, journal);
    // Only its removal was left; one with no checksum cannot show it is
    // that (nothing is done on its word either way).
    case JournalFit::Installed: return checked ? RemoveFile(journal) : SetJournalAside(state, journal);
    case JournalFit::Begun: break;
    }
    return CompleteDelete(state, *pending);
}

std::string RecordsLockPath(const ProgramState& state) { return state.RecordPath + "/" + kRecordsLockName; }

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

void RememberStoredPlayers(ProgramState& state) {
    state.StoredPlayers = state.Players;
    state.StoredPlayerCount = state.PlayerCount;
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
    RememberStoredPlayers(state);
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

FileOutcome OpenStoredPlayer(ProgramState& state, int slot, OpenedPlayer& opened) {
    if (FileOutcome o = LockRecordFolder(state, opened.lock); !o.ok()) return o;
    if (FileOutcome o = ReadStoredPlayers(state, opened.table); !o.ok()) return o;
    MergeUnsavedPlayers(state, opened.table);
    opened.stored = FindStoredPlayer(state, opened.table, slot);
    return opened.stored == 0 ? PlayerGoneFailure(state) : FileOutcome{};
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

}  // namespace tolvan
