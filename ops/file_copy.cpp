/*
 * Copies a file without ever overwriting it. The bytes, permissions and modification time go into
 * a hidden temporary file in the destination's folder, which is flushed and then renamed to the
 * destination only if that name is still free. PendingCopy holds the open temporary file between
 * Start and Finish, so a caller can start writeback and do other work before waiting. Abandon, run
 * by the destructor, by move-assignment and by each new Start, closes and deletes an unfinished
 * temporary file. CopyFileNoOverwrite runs Start and then Finish on one object.
 */
#include "ops/file_copy.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Reads errno, so it must run before any other call can change it; Start sets errno itself to get
// the text for an existing destination or a source that is not a regular file.
std::string SystemError(const std::string& path)
{
    return path + ": " + std::strerror(errno);
}

// Worked cases: "a/b.jpg" gives "a", "/b.jpg" gives "/", and a bare "b.jpg" gives ".".
std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Closes the source descriptor on every return from Start.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Mode of a plain copy: the source's permissions under the current umask.
mode_t CopyMode(mode_t sourceMode)
{
    // The umask can only be read by setting it, so it is set to 0 and put back at once. Example:
    // mode 0644 under mask 022 stays 0644, and 0666 under 027 gives 0640.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return sourceMode & 0777 & ~mask;
}

bool WriteAll(int fd, const char* bytes, std::size_t count)
{
    // write may accept fewer bytes than asked, so the loop moves past each partial write and
    // retries a call interrupted by a signal.
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reads and writes through one buffer kept for the whole run.
bool CopyByReading(int from, int to)
{
    // One 1 MiB buffer serves every call.
    static std::array<char, 1 << 20> buffer;
    for (;;) {
        // Reads from the current offsets, so it carries on after whatever the kernel copy already
        // moved; a read of 0 bytes is the end of the file.
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(got)))
            return false;
    }
}

// Lets the kernel move the bytes where it can; otherwise reads and writes.
// Some file systems end the kernel's copy early without an error, so the
// end of the file is always confirmed by a read.
bool CopyContents(int from, int to)
{
    for (;;) {
        // Null offsets use and advance both files' own offsets. Each call asks for up to 1 GiB, so
        // a 3 GiB file takes three calls plus a fourth that returns 0.
        const ssize_t moved = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (moved > 0)
            continue;
        if (moved < 0 && errno == EINTR)
            continue;
        // A result of 0, or an error meaning the kernel cannot copy between these files, sends the
        // rest through read and write; any other error fails the copy.
        if (moved == 0 || errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP
            || errno == EBADF)
            return CopyByReading(from, to);
        return false;
    }
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Gives the finished temporary file its name, refusing to replace anything
// that appeared there meanwhile.
bool NameWithoutReplacing(const std::string& temporary, const std::string& destination)
{
    // RENAME_NOREPLACE fails with EEXIST when the name is taken; EINVAL or ENOSYS means the file
    // system or kernel lacks it.
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that kind of rename: a hard link refuses an
    // existing name as well.
    if (::link(temporary.c_str(), destination.c_str()) == 0) {
        ::unlink(temporary.c_str());
        return true;
    }
    // A link that fails for another reason gets one plain rename, tried only when the destination
    // is still absent.
    if (errno == EEXIST || Exists(destination))
        return false;
    return ::rename(temporary.c_str(), destination.c_str()) == 0;
}

}  // namespace

PendingCopy::~PendingCopy()
{
    Abandon();
}

// The moved-from object is left with -1, so its destructor deletes nothing.
PendingCopy::PendingCopy(PendingCopy&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), temporary_(std::move(other.temporary_)),
      destination_(std::move(other.destination_))
{
}

PendingCopy& PendingCopy::operator=(PendingCopy&& other) noexcept
{
    if (this != &other) {
        // Drops this object's own unfinished temporary file before taking the other's.
        Abandon();
        fd_ = std::exchange(other.fd_, -1);
        temporary_ = std::move(other.temporary_);
        destination_ = std::move(other.destination_);
    }
    return *this;
}

void PendingCopy::Abandon()
{
    // A finished or failed copy holds -1 here, so nothing is deleted after Finish has renamed the
    // file.
    if (fd_ < 0)
        return;
    ::close(fd_);
    ::unlink(temporary_.c_str());
    fd_ = -1;
}

bool PendingCopy::Start(const std::string& source, const std::string& destination, std::string& error)
{
    // A second Start on one object discards the first unfinished copy.
    Abandon();
    // An early refusal only; the name may still be taken before Finish, which refuses again when
    // renaming.
    if (Exists(destination)) {
        errno = EEXIST;
        error = SystemError(destination);
        return false;
    }
    FileDescriptor from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat sourceInfo {};
    if (from.get() < 0 || ::fstat(from.get(), &sourceInfo) != 0) {
        error = SystemError(source);
        return false;
    }
    // A folder, device or pipe is refused with EINVAL's text.
    if (!S_ISREG(sourceInfo.st_mode)) {
        errno = EINVAL;
        error = SystemError(source);
        return false;
    }

    // The temporary file sits in the destination's folder so the final rename or link stays within
    // one file system; mkostemp replaces the six X characters and creates the file exclusively.
    std::string pattern = FolderOf(destination) + "/.pictrin-XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error = SystemError(destination);
        return false;
    }
    temporary_ = pattern;
    destination_ = destination;

    // The access time becomes now; the modification time is the source's.
    const timespec times[2] = {{0, UTIME_NOW}, sourceInfo.st_mtim};
    // Permissions and times are set on the open descriptor before renaming, so the file appears
    // under its name already complete.
    if (!CopyContents(from.get(), fd_) || ::fchmod(fd_, CopyMode(sourceInfo.st_mode)) != 0
        || ::futimens(fd_, times) != 0) {
        error = SystemError(destination);
        Abandon();
        return false;
    }
    // The disk gets to work while the caller goes on; Finish waits for it.
    ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    return true;
}

bool PendingCopy::Finish(std::string& error)
{
    if (fd_ < 0) {
        error = destination_ + ": not started";
        return false;
    }
    // Both results are taken before either is judged, so the descriptor is closed even when the
    // flush fails. fd_ becomes -1 at once so Abandon does not close it again.
    const bool onDisk = ::fdatasync(fd_) == 0;
    const bool closed = ::close(std::exchange(fd_, -1)) == 0;
    if (!onDisk || !closed || !NameWithoutReplacing(temporary_, destination_)) {
        error = SystemError(destination_);
        ::unlink(temporary_.c_str());
        return false;
    }
    return true;
}

bool CopyFileNoOverwrite(const std::string& source, const std::string& destination, std::string& error)
{
    PendingCopy copy;
    return copy.Start(source, destination, error) && copy.Finish(error);
}
