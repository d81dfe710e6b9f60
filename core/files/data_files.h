#pragma once
// The program's data files: the tour (city5.dat and the delivered
// Order5.dat in the content folder, a changed Order5.dat in the user's data
// folder), the players (Player5.dat) and one result file per player slot
// (Kiroku50.dat .. Kiroku54.dat) in the record folder. Fixed-length records,
// 16-bit little-endian integers, CP932 texts.

#include <functional>
#include <string>
#include <vector>

#include "core/files/file_layer.h"
#include "core/files/records_folder.h"
#include "core/state/program_state.h"

namespace tolvan {

std::string CityFilePath(const ProgramState& state);
// The stage order read: the user's own once they changed it, else the
// delivered one.
std::string OrderFilePath(const ProgramState& state);
// Where a changed stage order is written: the user's data folder.
std::string UserOrderFilePath(const ProgramState& state);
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
