#include "tools/render/OutputFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The signals that end a run from outside before it is done; held while the
// temporary file changes hands. The temporary file goes with any of them.
constexpr int INTERRUPTS[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2,
                              SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR};
// The signals of a fault of the process itself: the temporary file goes with
// them too, but they cannot be held.
constexpr int FAULTS[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};
// Links followed before giving up, as the system does (ELOOP).
constexpr int MOST_LINKS = 40;
// What a temporary file's name adds to the target's: ".tmp-" and six letters.
constexpr char TEMPORARY_SUFFIX[] = ".tmp-";
// The temporary file's name when the target's name leaves no room for the suffix.
constexpr char SHORT_TEMPORARY[] = ".crtmp-";

// The temporary file to remove on a signal, by its name in its folder, so
// that no path length limits it; empty when there is none.
int temporaryFolder = -1;
char temporaryName[NAME_MAX + 1];
// What each signal did before, done once the temporary file is gone.
struct sigaction previousActions[NSIG];

void RemoveTemporaryAndDie(int signal)
{
    if (temporaryName[0] != '\0')
        unlinkat(temporaryFolder, temporaryName, 0);
    // The signal is held until the handler returns; then it takes its old
    // course, which ends the process (or hands it to a sanitizer's handler).
    sigaction(signal, &previousActions[signal], nullptr);
    raise(signal);
}

void InstallInterruptHandlers()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    auto install = [](int signal) {
        struct sigaction old {};
        sigaction(signal, nullptr, &old);
        if (old.sa_handler == SIG_IGN)
            return;  // nohup and the like: stays ignored
        previousActions[signal] = old;
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryAndDie;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    };
    for (int signal : INTERRUPTS)
        install(signal);
    for (int signal : FAULTS)
        install(signal);
}

// A closed pipe and a file size limit are failed writes (EPIPE, EFBIG), told
// as any other, rather than deaths without a word.
void IgnoreWriteSignals()
{
    for (int signal : {SIGPIPE, SIGXFSZ})
        std::signal(signal, SIG_IGN);
}

// Holds the interrupts while the temporary file changes hands.
struct InterruptsHeld {
    sigset_t old{};
    InterruptsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : INTERRUPTS)
            sigaddset(&held, signal);
        sigprocmask(SIG_BLOCK, &held, &old);
    }
    ~InterruptsHeld() { sigprocmask(SIG_SETMASK, &old, nullptr); }
};

// A stream on `fd` that remembers why a write failed, which stdio forgets.
struct Sink {
    int fd;
    int error = 0;
};

ssize_t WriteToSink(void* cookie, const char* data, size_t size)
{
    Sink& sink = *static_cast<Sink*>(cookie);
    size_t done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(sink.fd, data + done, size - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            sink.error = wrote < 0 ? errno : EIO;
            return done > 0 ? static_cast<ssize_t>(done) : -1;
        }
        done += static_cast<size_t>(wrote);
    }
    return static_cast<ssize_t>(done);
}

// Runs `write` on a stream over `fd` and flushes it; the reason of a failure in `reason` (0: none known).
bool WriteToFd(int fd, const StreamWriter& write, int& reason)
{
    Sink sink{fd};
    cookie_io_functions_t functions{};
    functions.write = WriteToSink;
    std::FILE* file = fopencookie(&sink, "w", functions);
    if (file == nullptr) {
        reason = errno;
        return false;
    }
    errno = 0;
    bool written = write(file);
    const int writerReason = errno;
    written = std::fflush(file) == 0 && !std::ferror(file) && written;
    std::fclose(file);
    reason = sink.error != 0 ? sink.error : written ? 0 : writerReason;
    return written;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The open descriptor that `path` names (/dev/stdout, /dev/stderr, /dev/fd/N,
// /proc/self/fd/N), or -1. Opening such a name would not do: a file opened to
// append would be written over, an unlinked one made anew under the name
// that /proc gives it.
int DescriptorNamed(const std::string& path)
{
    int fd = -1;
    if (path == "/dev/stdout") {
        fd = STDOUT_FILENO;
    } else if (path == "/dev/stderr") {
        fd = STDERR_FILENO;
    } else {
        for (const char* folder : {"/dev/fd/", "/proc/self/fd/"}) {
            const std::string start = folder;
            if (path.compare(0, start.size(), start) != 0)
                continue;
            const std::string number = path.substr(start.size());
            if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
                return -1;
            fd = static_cast<int>(std::strtol(number.c_str(), nullptr, 10));
        }
    }
    return fd >= 0 && fcntl(fd, F_GETFL) != -1 ? fd : -1;
}

// The file that `path` names through its symbolic links; `fd` the
// descriptor where a link leads to the name of one (else -1).
bool FollowLinks(std::string path, std::string& target, int& fd, int& reason)
{
    for (int hop = 0; hop <= MOST_LINKS; ++hop) {
        fd = DescriptorNamed(path);
        struct stat info {};
        if (fd >= 0 || lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            target = path;
            return true;
        }
        std::vector<char> link(PATH_MAX + 1);
        const ssize_t length = readlink(path.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<size_t>(length) >= link.size()) {
            reason = length < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        const std::string to(link.data(), static_cast<size_t>(length));
        path = to[0] == '/' ? to : FolderOf(path) + "/" + to;
    }
    reason = ELOOP;
    return false;
}

bool Failed(const std::string& path, int reason, std::string& error, const std::string& more = "")
{
    error = "cannot write \"" + path + "\"";
    if (reason != 0)
        error += std::string(": ") + std::strerror(reason);
    error += more;
    return false;
}

// Writes through a descriptor the caller opened, as it was opened: at its
// offset, or at the end when opened to append.
bool WriteThrough(int fd, const std::string& path, const StreamWriter& write, std::string& error)
{
    int reason = 0;
    return WriteToFd(fd, write, reason) || Failed(path, reason, error);
}

// The temporary file's name beside `name` in a folder whose names hold at
// most `longest` bytes: the name and a suffix, or a short name of its own
// where that would be too long.
std::string TemporaryPattern(const std::string& name, long longest)
{
    const std::string beside = name + TEMPORARY_SUFFIX + "XXXXXX";
    return static_cast<long>(beside.size()) <= longest ? beside : std::string(SHORT_TEMPORARY) + "XXXXXX";
}

// Creates a new file in `folder` from `pattern`, its last six letters made
// unique, as mkstemp does but by a name relative to the folder.
int CreateTemporary(int folder, std::string& pattern)
{
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            return -1;
        for (size_t i = 0; i < sizeof random; ++i)
            pattern[pattern.size() - sizeof random + i] = LETTERS[random[i] % (sizeof LETTERS - 1)];
        const int fd = openat(folder, pattern.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Room for `size` bytes in `out` without changing it, so that a copy over it
// cannot run out of room part way: reserved where the file system can, else
// counted from its free space.
bool RoomFor(int out, off_t size, int& reason)
{
    if (size == 0)
        return true;
    if (fallocate(out, FALLOC_FL_KEEP_SIZE, 0, size) == 0)
        return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS) {
        reason = errno;
        return false;
    }
    struct statvfs disk {};
    struct stat old {};
    if (fstatvfs(out, &disk) != 0 || fstat(out, &old) != 0)
        return true;  // nothing known: the copy is tried
    const unsigned long long held = static_cast<unsigned long long>(old.st_blocks) * 512;
    const unsigned long long free = static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
    if (static_cast<unsigned long long>(size) <= held + free)
        return true;
    reason = ENOSPC;
    return false;
}

// Copies the complete file `from` (in `folder`) over `to` in place, so that
// every name of `to` sees it; only once it is sure to fit, so that a copy
// refused leaves `to` as it was.
bool CopyInPlace(int folder, const std::string& from, const std::string& to, int& reason)
{
    const int in = openat(folder, from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = in < 0 ? -1 : open(to.c_str(), O_WRONLY | O_CLOEXEC);
    bool copied = in >= 0 && out >= 0;
    reason = copied ? 0 : errno;
    struct stat whole {};
    if (copied && fstat(in, &whole) != 0) {
        copied = false;
        reason = errno;
    }
    copied = copied && RoomFor(out, whole.st_size, reason);
    off_t size = 0;
    std::vector<char> block(1 << 16);
    while (copied) {
        const ssize_t got = read(in, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            copied = got == 0;
            reason = got < 0 ? errno : 0;
            break;
        }
        Sink sink{out};
        copied = WriteToSink(&sink, block.data(), static_cast<size_t>(got)) == got;
        reason = sink.error;
        size += got;
    }
    if (copied && (ftruncate(out, size) != 0 || fsync(out) != 0)) {
        copied = false;
        reason = errno;
    }
    if (out >= 0 && close(out) != 0 && copied) {
        copied = false;
        reason = errno;
    }
    if (in >= 0)
        close(in);
    return copied;
}

}  // namespace

bool WriteOutputFile(const std::string& path, const StreamWriter& write, std::string& error)
{
    IgnoreWriteSignals();
    int reason = 0;
    if (path == "-")
        return WriteThrough(STDOUT_FILENO, path, write, error);
    int named = DescriptorNamed(path);
    if (named >= 0)
        return WriteThrough(named, path, write, error);

    struct stat existing {};
    if (stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        // A FIFO or a device takes the bytes as they come; there is nothing to keep.
        const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return Failed(path, errno, error);
        bool written = WriteToFd(fd, write, reason);
        if (close(fd) != 0 && written) {
            written = false;
            reason = errno;
        }
        return written || Failed(path, reason, error);
    }
    std::string target;
    if (!FollowLinks(path, target, named, reason))
        return Failed(path, reason, error);
    if (named >= 0)
        return WriteThrough(named, path, write, error);
    const bool exists = stat(target.c_str(), &existing) == 0;
    const std::string folderPath = FolderOf(target);
    const std::string name = NameOf(target);
    if (name.empty())
        return Failed(path, EISDIR, error);

    // The temporary file is made and renamed by its name in the folder, so
    // that a target as long as the system allows can still have one.
    const int folder = open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return Failed(path, errno, error);
    const long longest = pathconf(folderPath.c_str(), _PC_NAME_MAX);
    std::string temporary = TemporaryPattern(name, longest > 0 ? longest : NAME_MAX);
    InstallInterruptHandlers();
    int fd = -1;
    {
        InterruptsHeld held;
        fd = CreateTemporary(folder, temporary);
        if (fd < 0) {
            const int created = errno;
            close(folder);
            return Failed(path, created, error);
        }
        temporaryFolder = folder;
        std::snprintf(temporaryName, sizeof temporaryName, "%s", temporary.c_str());
    }
    mode_t mode = 0;
    if (exists) {
        mode = existing.st_mode & 07777;
        // Only the owner may give the file away; a file that cannot keep its
        // owner does not keep the right to run as that owner either.
        if (fchown(fd, existing.st_uid, existing.st_gid) != 0)
            mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    bool written = fchmod(fd, mode) == 0;
    reason = written ? 0 : errno;
    written = written && WriteToFd(fd, write, reason);
    if (written && fsync(fd) != 0) {
        written = false;
        reason = errno;
    }
    if (close(fd) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (written && exists && existing.st_nlink > 1) {
        // Renaming would part this name from the file's other names. An
        // interrupt waits until the copy is whole.
        InterruptsHeld held;
        const bool copied = CopyInPlace(folder, temporary, target, reason);
        if (copied)
            unlinkat(folder, temporary.c_str(), 0);
        temporaryName[0] = '\0';
        close(folder);
        return copied || Failed(path, reason, error, "; the complete file is \"" + folderPath + "/" + temporary + "\"");
    }
    InterruptsHeld held;
    if (written && renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        written = false;
        reason = errno;
    }
    if (!written)
        unlinkat(folder, temporary.c_str(), 0);
    temporaryName[0] = '\0';
    close(folder);
    return written || Failed(path, reason, error);
}
