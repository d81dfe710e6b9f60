#pragma once
// Where the program's files live. The delivered content (the tour, the
// pictures, the sounds, the help) is read-only and sits beside the program
// in a build tree, or in share/tolvan5 of the install prefix. What a
// computer user makes (players, results, a changed stage order) lives in
// that user's own data folder, so the program never writes where it is
// installed and each user has five players of their own.

#include <string>

#include "core/files/file_layer.h"

namespace tolvan {

// The name of the data folder below the install prefix's share/.
inline constexpr const char* kInstalledDataFolder = "share/tolvan5";

// The folder of the delivered content for a program in `programFolder`: the
// program's own folder when city5.dat is beside it (a build tree), else
// <programFolder>/../share/tolvan5 when that is there (an installed
// program), else the program's own folder, so a missing file is reported
// where a build would have put it.
std::string DataFolderFor(const std::string& programFolder);

// The user's data folder: $XDG_DATA_HOME/tolvan5 when that variable holds an
// absolute path, else ~/.local/share/tolvan5.
std::string UserDataFolder();

// Makes a folder and the folders above it; fine when it is there already.
FileOutcome MakeFolder(const std::string& folder);

// Earlier versions kept the player table and the result files beside the
// program. When `oldFolder` still holds Player5.dat and the user's folder
// holds neither a player table nor a result file, the files are moved
// across: each is copied whole beside its place as "<name>.moving", then
// all are renamed into place, the player table last (it marks the move as
// done), and only then are the old ones removed. A stop at any point loses
// nothing: before the table lands the move starts over from the old files,
// after it the new folder is complete. Old files that cannot be removed (a
// read-only folder) stay where they are. Returns whether anything moved.
struct RecordMove {
    FileOutcome outcome;
    bool moved = false;
};
RecordMove MoveOldRecords(const std::string& oldFolder, const std::string& userFolder);

}  // namespace tolvan
