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
    bool ok() const { return error == 0; }
};

// The program's error number for a C library errno value.
int ErrorNumberFor(int errnoValue);
// The description of an error number as the program words it.
std::string DescribeError(int errorNumber);
FileOutcome FailureFromErrno(int errnoValue);
FileOutcome Failure(int errorNumber);

// The operations of the layer, for the fault seam below.
enum class FileOp { Open, Read, Write, Sync, Rename, Remove, Truncate };

// Test seam: when set, it is asked before every system call of the layer and
// may return an errno value to make that call fail as the system would (0 lets
// the call run). Tests use it where the machine cannot produce the failure
// (CI runs as root, where permission bits stop nothing).
using FaultInjector = std::function<int(FileOp, const std::string& path)>;
void SetFaultInjector(FaultInjector injector);

// Reads a file from its start, at most maxBytes of it (0 only checks that
// it can be opened). A missing file is created empty when createIfMissing
// is set (and read as empty), else it is error 53. Anything that is not a
// regular file (a folder, a named pipe, a device) is refused with error 75
// without waiting on it.
FileOutcome ReadWholeFile(const std::string& path, std::string& bytes, bool createIfMissing,
                          std::size_t maxBytes);

// Replaces a file with new contents: writes a temporary file beside it,
// flushes it to the disk and renames it over the old one, so a failure at any
// point leaves the old file whole.
FileOutcome ReplaceFile(const std::string& path, const std::string& bytes);

// Writes bytes at a byte offset of a file (created if missing) and flushes.
FileOutcome WriteAt(const std::string& path, long long offset, const std::string& bytes);

// Opens a file for writing without changing it (created if missing) and
// closes it again: fails early on a write-protected or missing disk.
FileOutcome ProbeWritable(const std::string& path);

// Error 71 when a folder is not there (a removable disk not inserted).
FileOutcome CheckFolder(const std::string& folder);

bool FileExists(const std::string& path);

// The length of a regular file, or -1 when there is none.
long long FileLength(const std::string& path);

// Renames a file over another (replacing it at once) and makes it durable.
FileOutcome RenameOver(const std::string& from, const std::string& to);
// Removes a file; a file that is not there is no failure.
FileOutcome RemoveFile(const std::string& path);

// Cuts a file back to a length (never makes it longer) and flushes it.
FileOutcome TruncateFile(const std::string& path, long long length);

}  // namespace tolvan
