#include "core/files/file_layer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>
#include <utility>

namespace tolvan {
namespace {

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
    if (int e = Injected(op, path); e != 0) {
        errno = e;
        return -1;
    }
    decltype(call()) rc;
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
    int release() { return std::exchange(fd_, -1); }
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
    while (done < bytes.size()) {
        ssize_t n = Guarded(FileOp::Write, path, [&] {
            return ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                            static_cast<off_t>(offset + static_cast<long long>(done)));
        });
        if (n < 0) return FailureFromErrno(errno, path);
        if (n == 0) return FailureFromErrno(ENOSPC, path);
        done += static_cast<std::size_t>(n);
    }
    return {};
}

FileOutcome SyncAndClose(Fd& fd, const std::string& path) {
    if (Guarded(FileOp::Sync, path, [&] { return ::fsync(fd.get()); }) != 0) {
        return FailureFromErrno(errno, path);
    }
    if (fd.close() != 0) return FailureFromErrno(errno, path);
    return {};
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool IsLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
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
    default: return "エラー " + std::to_string(number) + " が発生しました。";
    }
}

FileOutcome Failure(int number) { return FileOutcome{number, DescribeError(number), {}, false, {}, false}; }

FileOutcome FailureFromErrno(int e) { return Failure(ErrorNumberFor(e)); }

FileOutcome Failure(int number, const std::string& path) {
    FileOutcome o = Failure(number);
    o.path = path;
    return o;
}

FileOutcome FailureFromErrno(int e, const std::string& path) { return Failure(ErrorNumberFor(e), path); }

FileOutcome NotPlainFile(const std::string& path) {
    FileOutcome o = Failure(75, path);
    o.description = "ふつうのファイルではないもの（フォルダー、リンク、パイプなど）があります。";
    o.advice = "この名前のものを取り除いてから、もう一度始めてください。";
    return o;
}

void SetFaultInjector(FaultInjector injector) { Injector() = std::move(injector); }

FileOutcome InjectedFailure(FileOp op, const std::string& path) {
    if (int e = Injected(op, path); e != 0) return FailureFromErrno(e, path);
    return {};
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool IsSomethingAt(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

namespace {

// What stands at a name, without following a link.
enum class Entry { Nothing, PlainFile, Other };

Entry EntryAt(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return Entry::Nothing;
    return S_ISREG(st.st_mode) ? Entry::PlainFile : Entry::Other;
}

// Opens an existing or new plain file for writing, never through a link
// and never waiting on a pipe; anything but a plain file is refused.
FileOutcome OpenPlainForWriting(const std::string& path, int extraFlags, int& fdOut) {
    int fdValue = Guarded(FileOp::Open, path, [&] {
        return ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | extraFlags, 0644);
    });
    if (fdValue < 0) {
        const int e = errno;
        if (e == ELOOP || e == EISDIR || e == ENXIO || e == EWOULDBLOCK) return NotPlainFile(path);
        return FailureFromErrno(e, path);
    }
    struct stat st {};
    if (::fstat(fdValue, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fdValue);
        return NotPlainFile(path);
    }
    fdOut = fdValue;
    return {};
}

}  // namespace

FileOutcome CreateNewFile(const std::string& path, int& fdOut) {
    fdOut = -1;
    switch (EntryAt(path)) {
    case Entry::Nothing: break;
    case Entry::PlainFile:
        // Left by a run that stopped before it renamed or removed it.
        if (Guarded(FileOp::Remove, path, [&] { return ::unlink(path.c_str()); }) != 0 && errno != ENOENT)
            return FailureFromErrno(errno, path);
        break;
    case Entry::Other: return NotPlainFile(path);
    }
    int fdValue = Guarded(FileOp::Open, path, [&] {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    });
    if (fdValue < 0) {
        const int e = errno;
        // Something was put there between the look and the open.
        if (e == EEXIST || e == ELOOP) return NotPlainFile(path);
        return FailureFromErrno(e, path);
    }
    fdOut = fdValue;
    return {};
}

FileOutcome RenameOver(const std::string& from, const std::string& to) {
    if (EntryAt(to) == Entry::Other && !IsLink(to)) return NotPlainFile(to);
    if (Guarded(FileOp::Rename, to, [&] { return ::rename(from.c_str(), to.c_str()); }) != 0)
        return FailureFromErrno(errno, to);
    SyncFolder(to);
    return {};
}

FileOutcome RemoveFile(const std::string& path) {
    if (Guarded(FileOp::Remove, path, [&] { return ::unlink(path.c_str()); }) != 0 && errno != ENOENT)
        return errno == EISDIR || errno == EPERM ? NotPlainFile(path) : FailureFromErrno(errno, path);
    return {};
}

long long FileLength(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long long>(st.st_size);
}

FileOutcome TruncateFile(const std::string& path, long long length) {
    const long long now = FileLength(path);
    if (now < 0) return Failure(53, path);
    if (now <= length) return {};
    int fdValue = -1;
    if (FileOutcome o = OpenPlainForWriting(path, 0, fdValue); !o.ok()) return o;
    Fd fd(fdValue);
    if (Guarded(FileOp::Truncate, path, [&] { return ::ftruncate(fd.get(), static_cast<off_t>(length)); }) != 0)
        return FailureFromErrno(errno, path);
    return SyncAndClose(fd, path);
}

FileOutcome CheckFolder(const std::string& folder) {
    struct stat st {};
    if (folder.empty() || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        FileOutcome o = Failure(71, folder);
        o.pathIsFolder = true;
        o.advice = "フォルダーがありません。USB メモリーやネットワークのフォルダーがつながっているか確かめてください。";
        return o;
    }
    return {};
}

FileOutcome ReadWholeFile(const std::string& path, std::string& bytes, bool createIfMissing,
                          std::size_t maxBytes) {
    return ReadFilePart(path, 0, bytes, createIfMissing, maxBytes);
}

FileOutcome ReadFilePart(const std::string& path, long long offset, std::string& bytes, bool createIfMissing,
                         std::size_t maxBytes) {
    bytes.clear();
    // Not blocking: a named pipe in place of a data file must not hold the
    // program up; it is refused below.
    int fdValue = Guarded(FileOp::Open, path,
                          [&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
    if (fdValue < 0 && errno == ENOENT && createIfMissing) {
        // Made new: a dangling link at the name is not followed.
        fdValue = Guarded(FileOp::Open, path, [&] {
            return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        });
        if (fdValue >= 0) {
            Fd created(fdValue);
            if (created.close() != 0) return FailureFromErrno(errno, path);
            return {};
        }
        if (errno == ELOOP || !(errno == EEXIST && FileLength(path) >= 0))
            return errno == EEXIST || errno == ELOOP ? NotPlainFile(path) : FailureFromErrno(errno, path);
        // Another copy made it a moment ago: read it as it is.
        fdValue = Guarded(FileOp::Open, path,
                          [&] { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); });
    }
    if (fdValue < 0) return errno == ENXIO ? NotPlainFile(path) : FailureFromErrno(errno, path);
    Fd fd(fdValue);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return FailureFromErrno(errno, path);
    if (!S_ISREG(st.st_mode)) return NotPlainFile(path);
    // Reading from the offset on: a page of records far into a long file
    // costs no more than the first.
    auto at = static_cast<off_t>(std::max(0LL, offset));
    char buffer[8192];
    while (bytes.size() < maxBytes) {
        const std::size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
        ssize_t n = Guarded(FileOp::Read, path, [&] { return ::pread(fd.get(), buffer, want, at); });
        if (n < 0) return FailureFromErrno(errno, path);
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        at += static_cast<off_t>(n);
    }
    return {};
}

FileOutcome ReplaceFile(const std::string& path, const std::string& bytes) {
    // A folder (or pipe) where the file belongs would only make the rename
    // fail at the end; it is named now, before anything is written.
    if (EntryAt(path) == Entry::Other && !IsLink(path)) return NotPlainFile(path);
    const std::string temporary = path + ".new";
    int fdValue = -1;
    if (FileOutcome o = CreateNewFile(temporary, fdValue); !o.ok()) return o;
    Fd fd(fdValue);
    FileOutcome outcome = WriteAll(fd.get(), temporary, bytes, 0);
    if (outcome.ok()) outcome = SyncAndClose(fd, temporary);
    if (outcome.ok() &&
        Guarded(FileOp::Rename, path, [&] { return ::rename(temporary.c_str(), path.c_str()); }) != 0) {
        outcome = FailureFromErrno(errno, path);
    }
    if (!outcome.ok()) {
        ::unlink(temporary.c_str());
        return outcome;
    }
    SyncFolder(path);
    return {};
}

FileOutcome WriteAt(const std::string& path, long long offset, const std::string& bytes) {
    int fdValue = -1;
    if (FileOutcome o = OpenPlainForWriting(path, O_CREAT, fdValue); !o.ok()) return o;
    Fd fd(fdValue);
    FileOutcome outcome = WriteAll(fd.get(), path, bytes, offset);
    if (!outcome.ok()) return outcome;
    return SyncAndClose(fd, path);
}

FileOutcome ProbeWritable(const std::string& path) {
    int fdValue = -1;
    if (FileOutcome o = OpenPlainForWriting(path, O_CREAT, fdValue); !o.ok()) return o;
    Fd fd(fdValue);
    if (fd.close() != 0) return FailureFromErrno(errno, path);
    return {};
}

namespace {

// The locks this process holds, by lock file: the descriptor that carries
// the lock and how deeply it is nested.
struct HeldLock {
    int fd = -1;
    int depth = 0;
};

std::map<std::string, HeldLock>& HeldLocks() {
    static std::map<std::string, HeldLock> held;
    return held;
}

}  // namespace

FolderLock::~FolderLock() { release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept : lockPath_(std::exchange(other.lockPath_, {})) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        lockPath_ = std::exchange(other.lockPath_, {});
    }
    return *this;
}

void FolderLock::release() {
    if (lockPath_.empty()) return;
    auto& held = HeldLocks();
    auto it = held.find(lockPath_);
    lockPath_.clear();
    if (it == held.end()) return;
    if (--it->second.depth > 0) return;
    // Closing the descriptor drops the lock it carries.
    ::close(it->second.fd);
    held.erase(it);
}

FileOutcome LockFolder(const std::string& lockPath, FolderLock& lock, int patienceMs) {
    lock.release();
    auto& held = HeldLocks();
    if (auto it = held.find(lockPath); it != held.end()) {
        ++it->second.depth;
        lock.lockPath_ = lockPath;
        return {};
    }
    // Shared by every copy that uses the folder, so it is opened, not made
    // new; but never through a link, and only if it is a plain file.
    int fdValue = Guarded(FileOp::Open, lockPath, [&] {
        return ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    });
    if (fdValue < 0) {
        const int e = errno;
        if (e == ELOOP || e == EISDIR || e == ENXIO) return NotPlainFile(lockPath);
        return FailureFromErrno(e, lockPath);
    }
    Fd fd(fdValue);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return NotPlainFile(lockPath);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(patienceMs, 0));
    for (;;) {
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = 0;
        fl.l_len = 1;
        const int rc = Guarded(FileOp::Lock, lockPath, [&] { return ::fcntl(fd.get(), F_OFD_SETLK, &fl); });
        if (rc == 0) break;
        const int e = errno;
        if (e != EAGAIN && e != EACCES) return FailureFromErrno(e, lockPath);
        if (std::chrono::steady_clock::now() >= deadline) {
            FileOutcome busy = Failure(70, lockPath);
            busy.busy = true;
            busy.description = "ほかのパソコンが記録を書いています。";
            busy.advice = "少し待ってから、もう一度ためしてください。";
            return busy;
        }
        // Another copy holds it for the few file steps of one change.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    held[lockPath] = HeldLock{fd.release(), 1};
    lock.lockPath_ = lockPath;
    return {};
}

}  // namespace tolvan
