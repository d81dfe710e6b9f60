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
enum class FileOp { Open, Read, Write, Sync, Rename, Remove };

// Test seam: when set, it is asked before every system call of the layer and
// may return an errno value to make that call fail as the system would (0 lets
// the call run). Tests use it where the machine cannot produce the failure
// (CI runs as root, where permission bits stop nothing).
using FaultInjector = std::function<int(FileOp, const std::string& path)>;
void SetFaultInjector(FaultInjector injector);

// Reads a whole file. A missing file is created empty when createIfMissing
// is set (and read as empty), else it is error 53.
FileOutcome ReadWholeFile(const std::string& path, std::string& bytes, bool createIfMissing);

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

}  // namespace tolvan
