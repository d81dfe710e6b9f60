/*
 * Wraps the POSIX file calls used by the data files into FileOutcome results that carry a numbered
 * error and its Japanese description. Most calls on a path go through Guarded, which first asks a
 * process-wide fault injector and otherwise runs the call, retrying it after EINTR. Successful
 * writes are fsynced before success is reported. ReplaceFile builds path + ".new" and renames it
 * over the path, so the old file stays whole until the rename, while WriteAt writes in place at an
 * offset. Fd closes its descriptor on each early return, and errno values become numbers through
 * ErrorNumberFor and then DescribeError.
 */
#include "core/file_layer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace tolvan {
namespace {

// A function-local static, built on first use; it starts empty, so Injected returns 0 until
// SetFaultInjector installs one.
FaultInjector& Injector() {
    static FaultInjector injector;
    return injector;
}

// Asks the seam; returns the injected errno or 0.
int Injected(FileOp op, const std::string& path) {
    const FaultInjector& injector = Injector();
    return injector ? injector(op, path) : 0;
}

// Runs a system call unless the seam injects a failure; -1 with errno set on
// failure, like the call itself.
template <typename Call>
auto Guarded(FileOp op, const std::string& path, Call call) -> decltype(call()) {
    // An injected failure skips the call and returns -1 with errno set, so callers take the same
    // FailureFromErrno path as for a real failure.
    if (int e = Injected(op, path); e != 0) {
        errno = e;
        return -1;
    }
    decltype(call()) rc;
    // A call interrupted by a signal is retried rather than reported as a failure.
    do {
        rc = call();
    } while (rc == -1 && errno == EINTR);
    return rc;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes and reports a failed close (a late write error on some disks).
    int close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

FileOutcome WriteAll(int fd, const std::string& path, const std::string& bytes, long long offset) {
    std::size_t done = 0;
    // pwrite may write fewer bytes than asked, so the loop continues from done at offset + done. A
    // return of 0 is reported as ENOSPC (error 61) rather than spinning forever.
    while (done < bytes.size()) {
        ssize_t n = Guarded(FileOp::Write, path, [&] {
            return ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                            static_cast<off_t>(offset + static_cast<long long>(done)));
        });
        if (n < 0) return FailureFromErrno(errno);
        if (n == 0) return FailureFromErrno(ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    return {};
}

FileOutcome SyncAndClose(Fd& fd, const std::string& path) {
    // The data is synced before the close, and the close result is checked too; only then is
    // success reported.
    if (Guarded(FileOp::Sync, path, [&] { return ::fsync(fd.get()); }) != 0) {
        return FailureFromErrno(errno);
    }
    if (fd.close() != 0) return FailureFromErrno(errno);
    return {};
}

// Examples: "a/b" gives "a", "/x" gives "/", and "x" gives ".".
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes a rename in the file's folder durable; a folder that cannot be
// synced is no reason to report the operation as failed.
void SyncFolder(const std::string& path) {
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

// Each errno not listed here becomes 75; for example ENOENT gives 53 and EROFS gives 70.
int ErrorNumberFor(int e) {
    switch (e) {
    case ENOENT: return 53;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 61;
    case ENXIO:
    case ENODEV: return 68;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return 70;
    case ENOMEDIUM: return 71;
    case EIO: return 57;
    case EMFILE:
    case ENFILE: return 67;
    case ENOTDIR: return 76;
    default: return 75;
    }
}

std::string DescribeError(int number) {
    switch (number) {
    case 53: return "ファイルが見つかりません。";
    case 57: return "デバイス I/O エラーです。";
    case 61: return "ディスクの空き容量が不足です。";
    case 67: return "開いているファイルが多すぎます。";
    case 68: return "デバイスが準備されていません。";
    case 70: return "書き込みできません。";
    case 71: return "ディスクが準備されていません。";
    case 75: return "パス名またはファイル名が無効です。";
    case 76: return "パスが見つかりません。";
    // A number without its own text is written out, e.g. 99 gives "エラー 99 が発生しました。".
    default: return "エラー " + std::to_string(number) + " が発生しました。";
    }
}

FileOutcome Failure(int number) { return FileOutcome{number, DescribeError(number)}; }

FileOutcome FailureFromErrno(int e) { return Failure(ErrorNumberFor(e)); }

void SetFaultInjector(FaultInjector injector) { Injector() = std::move(injector); }

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

FileOutcome RenameOver(const std::string& from, const std::string& to) {
    if (Guarded(FileOp::Rename, to, [&] { return ::rename(from.c_str(), to.c_str()); }) != 0)
        return FailureFromErrno(errno);
    SyncFolder(to);
    return {};
}

FileOutcome RemoveFile(const std::string& path) {
    // A file that is already gone counts as removed, so removing it twice succeeds.
    if (Guarded(FileOp::Remove, path, [&] { return ::unlink(path.c_str()); }) != 0 && errno != ENOENT)
        return FailureFromErrno(errno);
    return {};
}

long long FileLength(const std::string& path) {
    struct stat st {};
    // A directory or any other non-regular file reports -1, the same as a missing file.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long long>(st.st_size);
}

FileOutcome TruncateFile(const std::string& path, long long length) {
    const long long now = FileLength(path);
    // The call only ever shortens a file. For example, a 64-byte file truncated to 96 is left as
    // it is and reported as ok.
    if (now < 0) return Failure(53);
    if (now <= length) return {};
    int fdValue = Guarded(FileOp::Open, path, [&] { return ::open(path.c_str(), O_WRONLY | O_CLOEXEC); });
    if (fdValue < 0) return FailureFromErrno(errno);
    Fd fd(fdValue);
    if (Guarded(FileOp::Truncate, path, [&] { return ::ftruncate(fd.get(), static_cast<off_t>(length)); }) != 0)
        return FailureFromErrno(errno);
    return SyncAndClose(fd, path);
}

FileOutcome CheckFolder(const std::string& folder) {
    struct stat st {};
    // An empty name, a missing path, or a path that is not a folder all give 71.
    if (folder.empty() || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return Failure(71);
    }
    return {};
}

FileOutcome ReadWholeFile(const std::string& path, std::string& bytes, bool createIfMissing,
                          std::size_t maxBytes) {
    bytes.clear();
    // Not blocking: a named pipe in place of a data file must not hold the
    // program up; it is refused below.
    int fdValue = Guarded(FileOp::Open, path,
                          [&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
    // A missing file is created empty and reported as ok with bytes left empty.
    if (fdValue < 0 && errno == ENOENT && createIfMissing) {
        fdValue = Guarded(FileOp::Open, path, [&] {
            return ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        });
        if (fdValue < 0) return FailureFromErrno(errno);
        Fd created(fdValue);
        if (created.close() != 0) return FailureFromErrno(errno);
        return {};
    }
    if (fdValue < 0) return FailureFromErrno(errno);
    Fd fd(fdValue);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return FailureFromErrno(errno);
    if (!S_ISREG(st.st_mode)) return Failure(75);
    char buffer[8192];
    // At most maxBytes are read and any bytes beyond are ignored. With maxBytes 0 nothing is read,
    // but the file is still opened, created if missing, and checked to be regular.
    while (bytes.size() < maxBytes) {
        const std::size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
        ssize_t n = Guarded(FileOp::Read, path, [&] { return ::read(fd.get(), buffer, want); });
        if (n < 0) return FailureFromErrno(errno);
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return {};
}

FileOutcome ReplaceFile(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".new";
    int fdValue = Guarded(FileOp::Open, temporary, [&] {
        // O_TRUNC discards any leftover .new from an earlier attempt before the new bytes go in.
        return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    });
    if (fdValue < 0) return FailureFromErrno(errno);
    Fd fd(fdValue);
    FileOutcome outcome = WriteAll(fd.get(), temporary, bytes, 0);
    if (outcome.ok()) outcome = SyncAndClose(fd, temporary);
    if (outcome.ok() &&
        Guarded(FileOp::Rename, path, [&] { return ::rename(temporary.c_str(), path.c_str()); }) != 0) {
        outcome = FailureFromErrno(errno);
    }
    // On any failure the temporary is removed and the file at path is not touched.
    if (!outcome.ok()) {
        ::unlink(temporary.c_str());
        return outcome;
    }
    // The folder is synced so that the rename itself is durable.
    SyncFolder(path);
    return {};
}

FileOutcome WriteAt(const std::string& path, long long offset, const std::string& bytes) {
    int fdValue = Guarded(FileOp::Open, path, [&] {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    });
    if (fdValue < 0) return FailureFromErrno(errno);
    Fd fd(fdValue);
    FileOutcome outcome = WriteAll(fd.get(), path, bytes, offset);
    if (!outcome.ok()) return outcome;
    return SyncAndClose(fd, path);
}

FileOutcome ProbeWritable(const std::string& path) {
    // The file is opened for writing, and created if missing, but nothing is written to it.
    int fdValue = Guarded(FileOp::Open, path, [&] {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    });
    if (fdValue < 0) return FailureFromErrno(errno);
    Fd fd(fdValue);
    if (fd.close() != 0) return FailureFromErrno(errno);
    return {};
}

}  // namespace tolvan
