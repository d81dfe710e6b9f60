#include "core/files/player_changes.h"

#include <cstdio>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/files/data_files.h"

namespace tolvan {
namespace {

// A deletion as its journal holds it: the slot deleted, the number of
// players the table had when the journal was made, and the player table
// after (players 1 .. count - 1, encoded as Player5.dat holds them), with a
// checksum of that table so that a journal cut short or not made here does
// not read.
struct PendingDelete {
    int slot = 0;
    int count = 0;
    std::string table;
};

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

std::string EncodeJournal(const PendingDelete& d) {
    return "delete " + std::to_string(d.slot) + " " + std::to_string(d.count) + " " + Checksum(d.table) + "\n" +
           d.table;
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

// Opens a result file, making an empty one when it is missing.
FileOutcome MakeSureOf(const std::string& path) {
    std::string none;
    return ReadWholeFile(path, none, true, 0);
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

std::string PlayerChangeJournalPath(const ProgramState& state) {
    return state.RecordPath + "/" + kPlayerChangeJournalName;
}

std::string KeptAsideName(const std::string& path, const LocalDateTime& now) {
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, ".old-%04d%02d%02d-%02d%02d%02d", now.year % 10000, now.month % 100,
                  now.day % 100, now.hour % 100, now.minute % 100, now.second % 100);
    const std::string base = path + stamp;
    std::string name = base;
    for (int n = 2; FileExists(name) && n < 10000; ++n) name = base + "-" + std::to_string(n);
    return name;
}

PlayerChange AddPlayer(ProgramState& state, const std::string& storedName, const LocalDateTime& now) {
    PlayerChange change;
    FolderLock lock;
    if (change.outcome = LockRecordFolder(state, lock); !change.ok()) return change;
    StoredPlayerTable table;
    if (change.outcome = ReadStoredPlayers(state, table); !change.ok()) return change;
    MergeUnsavedPlayers(state, table);
    if (table.count >= kMaxPlayers) {
        // Filled up on another computer since this one last looked.
        change.outcome = Failure(75, PlayerFilePath(state));
        change.outcome.description = "プレーヤーは、もう５人登録されています（ほかのパソコンで登録されました）。";
        return change;
    }
    const int slot = table.count + 1;
    const std::string path = ResultFilePath(state, slot);
    // A new player starts with no results: records already in the slot's
    // file are nobody's to inherit, and nobody's to destroy either.
    if (FileExists(path) && FileLength(path) != 0) {
        const std::string aside = KeptAsideName(path, now);
        if (change.outcome = RenameOver(path, aside); !change.ok()) return change;
        change.keptAside = aside;
    }
    if (change.outcome = MakeSureOf(path); !change.ok()) return change;

    PlayerRecord player;
    player.Name = storedName;
    table.count = slot;
    table.set(slot, player);
    change.outcome = WriteStoredPlayers(state, table);
    return change;
}

PlayerChange RenamePlayer(ProgramState& state, int slot, const std::string& storedName) {
    PlayerChange change;
    if (slot < 1 || slot > state.PlayerCount) {
        change.outcome = Failure(75);
        return change;
    }
    FolderLock lock;
    if (change.outcome = LockRecordFolder(state, lock); !change.ok()) return change;
    StoredPlayerTable table;
    if (change.outcome = ReadStoredPlayers(state, table); !change.ok()) return change;
    MergeUnsavedPlayers(state, table);
    const int stored = FindStoredPlayer(state, table, slot);
    if (stored == 0) {
        change.outcome = PlayerGoneFailure(state);
        return change;
    }
    const bool current = state.CurrentPlayer == slot;
    PlayerRecord player = table.players[static_cast<std::size_t>(stored)];
    player.Name = storedName;
    table.set(stored, player);
    if (change.outcome = WriteStoredPlayers(state, table); !change.ok()) return change;
    if (current) {
        state.CurrentPlayer = static_cast<std::int16_t>(stored);
        state.PlayerName = storedName;
    }
    return change;
}

PlayerChange DeletePlayer(ProgramState& state, int slot) {
    PlayerChange change;
    if (slot < 1 || slot > state.PlayerCount || state.PlayerCount > kMaxPlayers) {
        change.outcome = Failure(75);
        return change;
    }
    FolderLock lock;
    if (change.outcome = LockRecordFolder(state, lock); !change.ok()) return change;
    StoredPlayerTable table;
    if (change.outcome = ReadStoredPlayers(state, table); !change.ok()) return change;
    MergeUnsavedPlayers(state, table);
    const int stored = FindStoredPlayer(state, table, slot);
    if (stored == 0) {
        change.outcome = PlayerGoneFailure(state);
        return change;
    }
    // The journal is checked against the table on the disk: anything of
    // this copy's not written yet goes there first.
    if (MergeUnsavedPlayers(state, table)) {
        if (change.outcome = WriteStoredPlayers(state, table); !change.ok()) return change;
    }
    const int count = table.count;
    // Every file from the deleted slot on is there before the first step,
    // so that the files show how far the steps got.
    for (int s = stored; s <= count; ++s) {
        if (change.outcome = MakeSureOf(ResultFilePath(state, s)); !change.ok()) return change;
    }

    PendingDelete pending{stored, count, {}};
    PlayerTable after{};
    for (int p = 1, to = 1; p <= count; ++p) {
        if (p == stored) continue;
        pending.table += table.records[static_cast<std::size_t>(p)];
        after[static_cast<std::size_t>(to++)] = table.players[static_cast<std::size_t>(p)];
    }

    if (change.outcome = ReplaceFile(PlayerChangeJournalPath(state), EncodeJournal(pending)); !change.ok())
        return change;
    // From here on the deletion holds: this run or the next start finishes it.
    const int current = state.CurrentPlayer == slot ? stored : FindStoredPlayer(state, table, state.CurrentPlayer);
    state.Players = after;
    state.PlayerCount = static_cast<std::int16_t>(count - 1);
    state.StoredPlayers = after;
    state.StoredPlayerCount = state.PlayerCount;
    // The current player, if any, follows their record to its new slot.
    if (current == stored || current == 0) {
        state.CurrentPlayer = 0;
        state.PlayerName.clear();
    } else {
        state.CurrentPlayer = static_cast<std::int16_t>(current > stored ? current - 1 : current);
    }
    if (change.outcome = CompleteDelete(state, pending); !change.ok()) change.unfinished = true;
    return change;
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

}  // namespace tolvan
