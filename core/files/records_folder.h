#pragma once
// The records folder: where the player table and the result files live, its
// lock, the player table as the disk holds it, and the journal of a player
// deletion. Everything that changes the folder (recording a set, the
// changes of the players, the start-up load) stands on this.

#include <array>
#include <string>

#include "core/files/file_layer.h"
#include "core/state/program_state.h"

namespace tolvan {

std::string PlayerFilePath(const ProgramState& state);
// Result file of player slot 1..5.
std::string ResultFilePath(const ProgramState& state, int slot);

// The records folder is set and there (error 68 for a drive letter with no
// folder, 71 for a folder that is not there, each saying what to do).
FileOutcome RecordFolderReady(const ProgramState& state);

// A records folder may be shared by several computers at once (a folder
// on a school's file server). Every change to it (a set recorded, a player
// added, renamed or deleted, the start-up repairs, the exit save) is made
// under the folder's lock, from the player table as the disk holds it at
// that moment; the lock is held for the file steps only.
inline constexpr const char* kRecordsLockName = "Player5.dat.lock";
// How long a change waits for another computer to finish its own.
inline constexpr int kRecordLockPatienceMs = 3000;
std::string RecordsLockPath(const ProgramState& state);
// Takes the lock (finishing first a deletion a stopped copy left half done).
FileOutcome LockRecordFolder(ProgramState& state, FolderLock& lock);
// Test seam: the wait above, shortened.
void SetRecordLockPatience(int milliseconds);

// Player5.dat as it stands on the disk: each record's bytes as read (so
// what is not changed goes back byte for byte) and what they read as.
struct StoredPlayerTable {
    int count = 0;
    std::array<std::string, kMaxPlayers + 1> records{};
    PlayerTable players{};
    // Replaces one record (slot 1..5) with a player.
    void set(int slot, const PlayerRecord& player);
};
FileOutcome ReadStoredPlayers(const ProgramState& state, StoredPlayerTable& table);
// Writes the table whole (through Player5.dat.new) and makes it this copy's
// view of the players (Players, PlayerCount and what was stored).
FileOutcome WriteStoredPlayers(ProgramState& state, const StoredPlayerTable& table);
// Takes the players this copy holds as the ones last read or written: what
// MergeUnsavedPlayers compares with.
void RememberStoredPlayers(ProgramState& state);
// Puts into the table what this copy changed in its players and has not
// written yet (entries that differ from what it last read or wrote); true
// when there was anything. Normally nothing: every change is written when
// made.
bool MergeUnsavedPlayers(const ProgramState& state, StoredPlayerTable& table);
// The slot on the disk of the player this copy knows at `slot`: the same
// slot if it holds the same name, else the one slot with that name; 0 when
// the player is not there any more (deleted or renamed elsewhere).
int FindStoredPlayer(const ProgramState& state, const StoredPlayerTable& table, int slot);
FileOutcome PlayerGoneFailure(const ProgramState& state);

// One player's entry opened for a change: the folder locked (until this is
// gone), the table as the disk holds it with this copy's unsaved changes
// put in, and the player's slot there.
struct OpenedPlayer {
    FolderLock lock;
    StoredPlayerTable table;
    int stored = 0;
};
// Opens the entry of the player this copy knows at `slot`: the lock's or
// the read's failure, or PlayerGoneFailure when the player is not on the
// disk any more. Recording a set, renaming and deleting start here.
FileOutcome OpenStoredPlayer(ProgramState& state, int slot, OpenedPlayer& opened);

// Deleting a player is the one change that touches several files, so it is
// first written whole to a journal in the records folder; see
// player_changes.h for its steps.
inline constexpr const char* kPlayerChangeJournalName = "Player5.dat.pending";

std::string PlayerChangeJournalPath(const ProgramState& state);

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

std::string EncodeJournal(const PendingDelete& d);

// The steps of a deletion from wherever they stopped, then the new player
// table, then the journal goes.
FileOutcome CompleteDelete(const ProgramState& state, const PendingDelete& d);

// Finishes a deletion that a stopped program left half done (nothing when
// there is no journal). Runs under the folder's lock before the player
// table is read, at start-up and before every change. A journal that does
// not fit the folder (another table, another count of players, a wrong
// checksum) is set aside as Player5.dat.pending.rejected, never acted on,
// and FileNotices says so.
FileOutcome FinishPendingPlayerChange(ProgramState& state);

}  // namespace tolvan
