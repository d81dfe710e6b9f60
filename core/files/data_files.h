#pragma once
// The program's data files: the tour (city5.dat and the delivered
// Order5.dat in the content folder, a changed Order5.dat in the user's data
// folder), the players (Player5.dat) and one result file per player slot
// (Kiroku50.dat .. Kiroku54.dat) in the record folder. Fixed-length records,
// 16-bit little-endian integers, CP932 texts.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/files/file_layer.h"
#include "core/state/program_state.h"

namespace tolvan {

inline constexpr int kCityRecordLength = 48;
inline constexpr int kOrderRecordLength = 4;
inline constexpr int kPlayerRecordLength = 28;
inline constexpr int kResultRecordLength = 32;

// Record encoders: exactly the record length, unused bytes zero. Texts that
// do not fit are cut at a character boundary.
std::string EncodeCityRecord(const CityRecord& city);
std::string EncodeOrderRecord(const OrderRecord& order);
std::string EncodePlayerRecord(const PlayerRecord& player);
std::string EncodeResultRecord(const ResultRecord& result);

// Whether a city's two texts fit its record (36 bytes of CP932 together).
bool CityRecordFits(const CityRecord& city);

// Record decoders accept any bytes: a short slot reads what it holds and
// leaves the rest cleared; a text length that runs past the slot is cut.
CityRecord DecodeCityRecord(std::string_view bytes);
OrderRecord DecodeOrderRecord(std::string_view bytes);
PlayerRecord DecodePlayerRecord(std::string_view bytes);
ResultRecord DecodeResultRecord(std::string_view bytes);

std::string CityFilePath(const ProgramState& state);
// The stage order read: the user's own once they changed it, else the
// delivered one.
std::string OrderFilePath(const ProgramState& state);
// Where a changed stage order is written: the user's data folder.
std::string UserOrderFilePath(const ProgramState& state);
std::string PlayerFilePath(const ProgramState& state);
// Result file of player slot 1..5.
std::string ResultFilePath(const ProgramState& state, int slot);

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
// The slot on the disk of the player this copy knows at `slot`: the same
// slot if it holds the same name, else the one slot with that name; 0 when
// the player is not there any more (deleted or renamed elsewhere).
// Puts into the table what this copy changed in its players and has not
// written yet (entries that differ from what it last read or wrote); true
// when there was anything. Normally nothing: every change is written when
// made.
bool MergeUnsavedPlayers(const ProgramState& state, StoredPlayerTable& table);
int FindStoredPlayer(const ProgramState& state, const StoredPlayerTable& table, int slot);
FileOutcome PlayerGoneFailure(const ProgramState& state);

// The records folder is set and there (error 68 for a drive letter with no
// folder, 71 for a folder that is not there, each saying what to do).
FileOutcome RecordFolderReady(const ProgramState& state);

// Start-up load: map scale, city table, stage order, player table and count,
// and a check (creating missing ones) of the players' result files. A
// damaged stage order of the user's is set aside (FileNotices says so) and
// the delivered one used.
FileOutcome LoadDataFiles(ProgramState& state);

// Records a finished set of CurrentPlayer, passed or not, at the time now,
// with the state's counts: counts it, moves the player on the tour
// (MoveOnTour), appends the result record and saves the player table, all
// from the disk's counters under the folder's lock. On a failure nothing
// changes on the disk and the error is returned (busy when another computer
// held the folder all the while).
FileOutcome RecordResult(ProgramState& state, const FinishedSet& set, bool passed, const LocalDateTime& now);

// The exit save: writes the players this copy changed and has not written
// yet (normally none: every change is written when made) into the table as
// the disk holds it now.
FileOutcome SavePlayers(ProgramState& state);

// Runs a change of the records folder again for as long as another
// computer keeps the folder locked, telling the user each time ("ほかのパソ
// コンが記録を書いています…"). With mayGiveUp the user can stop trying
// (the change is then not made, and the busy outcome returned); without
// it, the change is tried until it is made (a finished set is never dropped).
FileOutcome RetryWhileBusy(Dialogs& dialogs, bool mayGiveUp, const std::function<FileOutcome()>& change);
std::string BusyMessage(bool mayGiveUp);

// All records of a result file, in order (a cut-off last record is dropped).
FileOutcome ReadResults(const std::string& path, std::vector<ResultRecord>& results);

// "yyyymmdd hhmmss " for a result record.
std::string FormatStamp(const LocalDateTime& when);

// The two sets of file-error messages (error line, line break, and
// "処理を中止します。").
std::string LoadErrorMessage(const FileOutcome& outcome);
std::string SaveErrorMessage(const FileOutcome& outcome);

}  // namespace tolvan
