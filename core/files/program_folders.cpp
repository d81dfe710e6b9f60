#include "core/files/program_folders.h"

#include "core/files/records_folder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tolvan {
namespace {

namespace fs = std::filesystem;

std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The record files an earlier version could leave beside the program, in
// the order they are moved: the player table comes last.
std::vector<std::string> OldRecordNames(const std::string& oldFolder) {
    std::vector<std::string> names;
    for (int slot = 0; slot < 5; ++slot) {
        const std::string result = "Kiroku5" + std::to_string(slot) + ".dat";
        names.push_back(result);
    }
    // Result files a new player's slot once set aside, and the two files of
    // a table change a stop left unfinished (start-up finishes them).
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(oldFolder, ec)) {
        const std::string name = entry.path().filename().string();
        // Only plain files are records: a folder or pipe of that name is
        // someone else's, and left where it is.
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
        if (name.rfind("Kiroku5", 0) == 0 && name.find(".dat.old-") != std::string::npos) names.push_back(name);
    }
    names.push_back("Player5.dat.pending");
    names.push_back("Player5.dat.new");
    names.push_back("Player5.dat");
    return names;
}

// Copies wait under this suffix until every file of the move is across.
constexpr const char* kMovingSuffix = ".moving";

bool HoldsRecords(const std::string& folder) {
    if (FileExists(folder + "/Player5.dat")) return true;
    for (int slot = 0; slot < 5; ++slot)
        if (FileExists(folder + "/Kiroku5" + std::to_string(slot) + ".dat")) return true;
    return false;
}

// A whole copy of one file: read to its end (never cut at a size limit),
// written beside its target and renamed into place.
FileOutcome CopyWhole(const std::string& from, const std::string& to) {
    const long long length = FileLength(from);
    if (length < 0) return Failure(53);
    std::string bytes;
    if (FileOutcome o = ReadWholeFile(from, bytes, false, static_cast<std::size_t>(length) + 1); !o.ok()) return o;
    if (bytes.size() != static_cast<std::size_t>(length)) return Failure(57);   // changed under us: a device I/O error
    return ReplaceFile(to, bytes);
}

}  // namespace

std::string DataFolderFor(const std::string& programFolder) {
    const std::string folder = WithoutTrailingSlash(programFolder);
    if (FileExists(folder + "/city5.dat")) return folder;
    const std::string installed = folder + "/../" + kInstalledDataFolder;
    if (IsFolder(installed)) {
        std::error_code ec;
        const fs::path clean = fs::weakly_canonical(installed, ec);
        return ec ? installed : clean.string();
    }
    return folder;
}

std::string UserDataFolder() {
    // Relative values are to be ignored, as the desktop's base-directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return WithoutTrailingSlash(xdg) + "/tolvan5";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tolvan5";
}

FileOutcome MakeFolder(const std::string& folder) {
    if (IsFolder(folder)) return {};
    std::error_code ec;
    // The seam lets a test see a folder that cannot be made (CI runs as
    // root, where permission bits stop nothing).
    if (FileOutcome refused = InjectedFailure(FileOp::Write, folder); !refused.ok()) ec.assign(EACCES, std::generic_category());
    else fs::create_directories(folder, ec);
    if (IsFolder(folder)) return {};
    FileOutcome o = ec ? FailureFromErrno(ec.value(), folder) : Failure(76, folder);   // a file stands where the folder should be
    o.pathIsFolder = true;
    if (o.error == 70) o.advice = "このフォルダーを作れません。書きこみが許可されているか確かめてください。";
    if (o.error == 76) o.advice = "フォルダーの場所に、同じ名前のファイルがあります。取り除いてから、もう一度始めてください。";
    return o;
}

RecordMove MoveOldRecords(const std::string& oldFolder, const std::string& userFolder) {
    const std::string from = WithoutTrailingSlash(oldFolder);
    const std::string to = WithoutTrailingSlash(userFolder);
    if (from == to || !FileExists(from + "/Player5.dat") || FileExists(to + "/Player5.dat")) return {};
    // Result files with no table are the user's own: never written over,
    // unless they are a move that stopped half way (its table is waiting).
    const std::string tableInTransit = to + "/Player5.dat" + kMovingSuffix;
    if (HoldsRecords(to) && !FileExists(tableInTransit)) return {};
    if (FileOutcome o = MakeFolder(to); !o.ok()) return {o, false};
    // Another copy starting at the same moment moves nothing twice.
    FolderLock lock;
    if (FileOutcome o = LockFolder(to + "/" + kRecordsLockName, lock, kRecordLockPatienceMs); !o.ok())
        return {o, false};
    if (FileExists(to + "/Player5.dat")) return {};
    const std::vector<std::string> names = OldRecordNames(from);
    std::vector<std::string> copied;
    for (const std::string& name : names) {
        if (!FileExists(from + "/" + name)) continue;
        if (FileOutcome o = CopyWhole(from + "/" + name, to + "/" + name + kMovingSuffix); !o.ok())
            return {o, false};
        copied.push_back(name);
    }
    for (const std::string& name : copied)
        if (FileOutcome o = RenameOver(to + "/" + name + kMovingSuffix, to + "/" + name); !o.ok())
            return {o, false};
    // The new folder is complete; the old files go, the table last so that
    // a stop part-way leaves a table that no longer starts a move.
    for (const std::string& name : copied)
        if (!RemoveFile(from + "/" + name).ok()) break;
    return {{}, true};
}

}  // namespace tolvan
