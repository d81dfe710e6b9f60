#include "core/player_changes.h"

#include <cstdio>
#include <optional>

#include "core/data_files.h"

namespace tolvan {
namespace {

// A deletion as its journal holds it: the slot deleted, the number of
// players before, and the player table after (players 1 .. count - 1,
// encoded as Player5.dat holds them).
struct PendingDelete {
    int slot = 0;
    int count = 0;
    std::string table;
};

std::string EncodeJournal(const PendingDelete& d) {
    return "delete " + std::to_string(d.slot) + " " + std::to_string(d.count) + "\n" + d.table;
}

std::optional<PendingDelete> DecodeJournal(const std::string& bytes) {
    const auto lineEnd = bytes.find('\n');
    if (lineEnd == std::string::npos || lineEnd > 40) return std::nullopt;
    const std::string header = bytes.substr(0, lineEnd);
    PendingDelete d;
    char tail = 0;
    if (std::sscanf(header.c_str(), "delete %d %d%c", &d.slot, &d.count, &tail) != 2) return std::nullopt;
    if (d.count < 1 || d.count > kMaxPlayers || d.slot < 1 || d.slot > d.count) return std::nullopt;
    d.table = bytes.substr(lineEnd + 1);
    if (d.table.size() != static_cast<std::size_t>((d.count - 1) * kPlayerRecordLength)) return std::nullopt;
    return d;
}

FileOutcome RecordFolderReady(const ProgramState& state) {
    if (state.RecordPath.empty()) return Failure(68);
    return CheckFolder(state.RecordPath);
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
    if (state.PlayerCount < 0 || state.PlayerCount >= kMaxPlayers) {
        change.outcome = Failure(75);
        return change;
    }
    if (change.outcome = RecordFolderReady(state); !change.ok()) return change;
    const int slot = state.PlayerCount + 1;
    const std::string path = ResultFilePath(state, slot);
    // A new player starts with no results: records already in the slot's
    // file are nobody's to inherit, and nobody's to destroy either.
    if (FileExists(path) && FileLength(path) != 0) {
        const std::string aside = KeptAsideName(path, now);
        if (change.outcome = RenameOver(path, aside); !change.ok()) return change;
        change.keptAside = aside;
    }
    if (change.outcome = MakeSureOf(path); !change.ok()) return change;

    const auto s = static_cast<std::size_t>(slot);
    const PlayerRecord before = state.Players[s];
    state.Players[s] = PlayerRecord{};
    state.Players[s].Name = storedName;
    state.PlayerCount = static_cast<std::int16_t>(slot);
    if (change.outcome = SavePlayers(state); !change.ok()) {
        state.Players[s] = before;
        state.PlayerCount = static_cast<std::int16_t>(slot - 1);
    }
    return change;
}

PlayerChange RenamePlayer(ProgramState& state, int slot, const std::string& storedName) {
    PlayerChange change;
    if (slot < 1 || slot > state.PlayerCount) {
        change.outcome = Failure(75);
        return change;
    }
    const auto s = static_cast<std::size_t>(slot);
    const std::string before = state.Players[s].Name;
    state.Players[s].Name = storedName;
    if (change.outcome = SavePlayers(state); !change.ok()) {
        state.Players[s].Name = before;
        return change;
    }
    if (state.CurrentPlayer == slot) state.PlayerName = storedName;
    return change;
}

PlayerChange DeletePlayer(ProgramState& state, int slot) {
    PlayerChange change;
    const int count = state.PlayerCount;
    if (slot < 1 || slot > count || count > kMaxPlayers) {
        change.outcome = Failure(75);
        return change;
    }
    if (change.outcome = RecordFolderReady(state); !change.ok()) return change;
    // Every file from the deleted slot on is there before the first step,
    // so that the files show how far the steps got.
    for (int s = slot; s <= count; ++s) {
        if (change.outcome = MakeSureOf(ResultFilePath(state, s)); !change.ok()) return change;
    }

    PlayerTable after = state.Players;
    for (int i = slot + 1; i <= count; ++i) after[static_cast<std::size_t>(i - 1)] = after[static_cast<std::size_t>(i)];
    after[static_cast<std::size_t>(count)] = PlayerRecord{};
    PendingDelete pending{slot, count, {}};
    for (int p = 1; p < count; ++p) pending.table += EncodePlayerRecord(after[static_cast<std::size_t>(p)]);

    if (change.outcome = ReplaceFile(PlayerChangeJournalPath(state), EncodeJournal(pending)); !change.ok())
        return change;
    // From here on the deletion holds: this run or the next start finishes it.
    state.Players = after;
    state.PlayerCount = static_cast<std::int16_t>(count - 1);
    // The current player, if any, follows their record to its new slot.
    if (state.CurrentPlayer == slot) {
        state.CurrentPlayer = 0;
        state.PlayerName.clear();
    } else if (state.CurrentPlayer > slot && state.CurrentPlayer <= count) {
        --state.CurrentPlayer;
    }
    if (change.outcome = CompleteDelete(state, pending); !change.ok()) change.unfinished = true;
    return change;
}

FileOutcome FinishPendingPlayerChange(const ProgramState& state) {
    const std::string journal = PlayerChangeJournalPath(state);
    // A journal that was never completed: its change had not begun. (Only
    // looked for: a write-protected record disk must still start.)
    if (FileExists(journal + ".new")) {
        if (FileOutcome o = RemoveFile(journal + ".new"); !o.ok()) return o;
    }
    if (!FileExists(journal)) return {};
    std::string bytes;
    if (FileOutcome o = ReadWholeFile(journal, bytes, false, 4096); !o.ok()) return o;
    const std::optional<PendingDelete> pending = DecodeJournal(bytes);
    // The journal is written whole or not at all; one that does not read
    // was not written by this program, and no step is taken on its word.
    if (!pending) return RemoveFile(journal);
    return CompleteDelete(state, *pending);
}

}  // namespace tolvan
