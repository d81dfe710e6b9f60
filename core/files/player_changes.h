#pragma once
// Adding, renaming and deleting players, each carried to the disk at once
// (Player5.dat and the result files), so that a player never takes another
// player's results, whatever moment the program is stopped at.
//
// Each change is made under the records folder's lock, from the player
// table as the disk holds it then (another computer may have changed it):
// the player is found by slot and name.
//
// Deleting a player is the one change that touches several files: the
// player's result file is removed, the result files of the players after it
// move down a slot, and the player table is rewritten. Before the first of
// those steps the whole change is written to a journal in the record folder
// (Player5.dat.pending); start-up finishes a change it finds there before it
// reads the player table. The steps are made so that the files themselves
// show how far a change got: before it, every result file from the deleted
// slot to the last is there; each step leaves exactly one of them missing,
// one slot further on, until only the last slot's file is gone.

#include <string>

#include "core/files/file_layer.h"
#include "core/files/records_folder.h"
#include "core/state/interfaces.h"
#include "core/state/program_state.h"

namespace tolvan {

// How a change of the players went.
struct PlayerChange {
    FileOutcome outcome;
    // The change was promised to the disk (its journal written) but not
    // finished: the program must stop, and the next start finishes it. The
    // program state already shows the change.
    bool unfinished = false;
    // The name a result file left over in a new player's slot was kept
    // under (empty when there was none).
    std::string keptAside;
    bool ok() const { return outcome.ok(); }
};

// The result file a new player's slot finds: one that holds records (left
// by a player deleted outside the program, or copied in) is kept aside as
// Kiroku5n.dat.old-yyyymmdd-hhmmss (with -2, -3 ... when that is taken).
std::string KeptAsideName(const std::string& path, const LocalDateTime& now);

// Registers a new player in slot PlayerCount + 1 with every count 0 and an
// empty result file, then saves the player table. `storedName` is the name
// as stored (space-padded to 12 bytes). On a failure nothing changes in the
// program state; a file kept aside stays where it was put.
PlayerChange AddPlayer(ProgramState& state, const std::string& storedName, const LocalDateTime& now);

// Gives the player of a slot a new name and saves the player table; on a
// failure the old name stays, in memory and on the disk. PlayerName follows
// when the slot is the current player's.
PlayerChange RenamePlayer(ProgramState& state, int slot, const std::string& storedName);

// Deletes the player of a slot with their result file; the players after it
// move up one slot with their results, CurrentPlayer with them (0 when it
// was the player deleted). On a failure before anything changed on the disk,
// nothing changes; after that, see PlayerChange::unfinished.
PlayerChange DeletePlayer(ProgramState& state, int slot);

}  // namespace tolvan
