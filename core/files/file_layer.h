#pragma once
// The one place where the program touches files. Every operation opens,
// does its work and closes, and reports the program's error number for any
// failure of the system (53 not found, 61 disk full, 68 device unavailable,
// 70 write-protected, 71 disk not ready, others by number).

#include <functional>
#include <string>

namespace tolvan {

struct FileOutcome {
    int error = 0;              // 0 on success, else the program's error number
    std::string description;    // what went wrong, in Japanese
    std::string path;           // the file or folder concerned, as the user sees it (may be empty)
    bool pathIsFolder = false;  // path names a folder
    std::string advice;         // what the user can do about it, in Japanese (may be empty)
    // The records folder is being changed by another copy of the program (on
    // this or another computer) and stayed so for the whole wait: trying
    // again a little later succeeds.
    bool busy = false;
    bool ok() const { return error == 0; }
};

// The program's error number for a C library errno value.
int ErrorNumberFor(int errnoValue);
// The description of an error number as the program words it.
std::string DescribeError(int errorNumber);
FileOutcome FailureFromErrno(int errnoValue);
FileOutcome Failure(int errorNumber);
// The same, naming the file or folder concerned.
FileOutcome FailureFromErrno(int errnoValue, const std::string& path);
FileOutcome Failure(int errorNumber, const std::string& path);
// Something that is not a plain file (a folder, a link, a named pipe, a
// device) stands where the program keeps or makes a file of its own: error
// 75, naming it, with what to do.
FileOutcome NotPlainFile(const std::string& path);

// The operations of the layer, for the fault seam below.
enum class FileOp { Open, Read, Write, Sync, Rename, Remove, Truncate, Lock };

// Test seam: when set, it is asked before every system call of the layer and
// may return an errno value to make that call fail as the system would (0 lets
// the call run). Tests use it where the machine cannot produce the failure
// (CI runs as root, where permission bits stop nothing).
using FaultInjector = std::function<int(FileOp, const std::string& path)>;
void SetFaultInjector(FaultInjector injector);
// The failure the seam injects for an operation of our own that is not one
// system call (making a folder with its parents); success when none.
FileOutcome InjectedFailure(FileOp op, const std::string& path);

// Reads a file from its start, at most maxBytes of it (0 only checks that
// it can be opened). A missing file is created empty when createIfMissing
// is set (and read as empty), else it is error 53. Anything that is not a
// regular file (a folder, a named pipe, a device) is refused with error 75
// without waiting on it.
FileOutcome ReadWholeFile(const std::string& path, std::string& bytes, bool createIfMissing,
                          std::size_t maxBytes);
// The same from a byte offset on: at most maxBytes of the file after its
// first `offset` bytes (nothing when the file is shorter).
FileOutcome ReadFilePart(const std::string& path, long long offset, std::string& bytes, bool createIfMissing,
                         std::size_t maxBytes);

// Replaces a file with new contents: writes a temporary file beside it
// (path + ".new", always created new: a stale one of ours is removed first,
// anything else at that name is refused), flushes it to the disk and renames
// it over the old one, so a failure at any point leaves the old file whole.
// A folder or other non-file at the path itself is refused too.
FileOutcome ReplaceFile(const std::string& path, const std::string& bytes);

// Creates a file that must be new, open for writing (O_CREAT|O_EXCL|
// O_NOFOLLOW): a plain file left at the name by an earlier run is removed
// first; a link, folder or pipe there is refused. The caller closes fd.
FileOutcome CreateNewFile(const std::string& path, int& fd);

// Writes bytes at a byte offset of a plain file (created if missing) and
// flushes. Never writes through a link.
FileOutcome WriteAt(const std::string& path, long long offset, const std::string& bytes);

// Opens a file for writing without changing it (created if missing) and
// closes it again: fails early on a write-protected or missing disk.
FileOutcome ProbeWritable(const std::string& path);

// Error 71 when a folder is not there (a removable disk not inserted).
FileOutcome CheckFolder(const std::string& folder);

bool FileExists(const std::string& path);
// Whether anything at all (a file, folder, link, even a dangling one) has
// this name.
bool IsSomethingAt(const std::string& path);

// The length of a regular file, or -1 when there is none.
long long FileLength(const std::string& path);

// Renames a file over another (replacing it at once) and makes it durable.
FileOutcome RenameOver(const std::string& from, const std::string& to);
// Removes a file; a file that is not there is no failure.
FileOutcome RemoveFile(const std::string& path);

// Cuts a file back to a length (never makes it longer) and flushes it.
FileOutcome TruncateFile(const std::string& path, long long length);

// An advisory lock on a folder shared by several copies of the program, on
// this computer or others (a records folder on a file server): an
// open-file-description byte-range lock on a lock file in the folder, which
// NFS and SMB carry to the server. Held for the file steps of one change
// only. Taking it again in the same process while it is held nests (the
// change steps call each other); the last release frees it. Released when
// the object goes, and by the system when the process ends, however it ends.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    bool held() const { return !lockPath_.empty(); }
    void release();

private:
    friend FileOutcome LockFolder(const std::string&, FolderLock&, int);
    std::string lockPath_;
};

// Takes the lock whose lock file is lockPath (made when missing, never
// through a link), waiting at most patienceMs for another holder to let go.
// A lock still held by another after that is a busy outcome (error 70).
FileOutcome LockFolder(const std::string& lockPath, FolderLock& lock, int patienceMs);

}  // namespace tolvan
