#include "tools/render/OutputFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// The signals that end a run before it is done; the temporary file goes with it.
constexpr int INTERRUPTS[] = {SIGHUP, SIGINT, SIGTERM};
// Links followed before giving up, as the system does (ELOOP).
constexpr int MOST_LINKS = 40;

// The temporary file to remove on an interrupt; empty when there is none.
char temporaryPath[PATH_MAX + 32];

void RemoveTemporaryAndDie(int signal)
{
    if (temporaryPath[0] != '\0')
        unlink(temporaryPath);
    // The handler was reset on entry: the signal ends the process once it returns.
    raise(signal);
}

void InstallInterruptHandlers()
{
    for (int signal : INTERRUPTS) {
        struct sigaction old {};
        sigaction(signal, nullptr, &old);
        if (old.sa_handler == SIG_IGN)
            continue;  // nohup and the like: stays ignored
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryAndDie;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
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

void SetTemporary(const std::string& path)
{
    InterruptsHeld held;
    std::snprintf(temporaryPath, sizeof temporaryPath, "%s", path.c_str());
}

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

// The file that `path` names through its symbolic links.
bool FollowLinks(std::string path, std::string& target, int& reason)
{
    for (int hop = 0; hop <= MOST_LINKS; ++hop) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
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

// Copies the complete file `from` over `to` in place, so that every name of `to` sees it.
bool CopyInPlace(const std::string& from, const std::string& to, int& reason)
{
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = in < 0 ? -1 : open(to.c_str(), O_WRONLY | O_CLOEXEC);
    bool copied = in >= 0 && out >= 0;
    reason = copied ? 0 : errno;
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
    int reason = 0;
    if (path == "-")
        return WriteToFd(STDOUT_FILENO, write, reason) || Failed(path, reason, error);

    struct stat existing {};
    if (stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        // A FIFO or a device takes the bytes as they come; there is nothing to
        // keep. Opened by the path given, as /dev/stdout names a pipe only so.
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
    if (!FollowLinks(path, target, reason))
        return Failed(path, reason, error);
    const bool exists = stat(target.c_str(), &existing) == 0;

    InstallInterruptHandlers();
    std::string temporary = target + ".tmp-XXXXXX";
    int fd = -1;
    {
        InterruptsHeld held;
        fd = mkstemp(temporary.data());
        if (fd < 0)
            return Failed(path, errno, error);
        std::snprintf(temporaryPath, sizeof temporaryPath, "%s", temporary.c_str());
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
        if (!CopyInPlace(temporary, target, reason)) {
            SetTemporary("");
            return Failed(path, reason, error, "; the complete file is \"" + temporary + "\"");
        }
        unlink(temporary.c_str());
        SetTemporary("");
        return true;
    }
    InterruptsHeld held;
    if (written && rename(temporary.c_str(), target.c_str()) != 0) {
        written = false;
        reason = errno;
    }
    if (!written)
        unlink(temporary.c_str());
    temporaryPath[0] = '\0';
    return written || Failed(path, reason, error);
}
