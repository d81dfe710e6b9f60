#include "core/files/player_changes.h"

#include <cstdint>
#include <cstdio>

#include "core/files/records_folder.h"

namespace tolvan {
namespace {

// Opens a result file, making an empty one when it is missing.
FileOutcome MakeSureOf(const std::string& path) {
    std::string none;
    return ReadWholeFile(path, none, true, 0);
}

}  // namespace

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
    OpenedPlayer opened;
    if (change.outcome = OpenStoredPlayer(state, slot, opened); !change.ok()) return change;
    StoredPlayerTable& table = opened.table;
    const int stored = opened.stored;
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
    OpenedPlayer opened;
    if (change.outcome = OpenStoredPlayer(state, slot, opened); !change.ok()) return change;
    StoredPlayerTable& table = opened.table;
    const int stored = opened.stored;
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

}  // namespace tolvan
