#include "common/atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string SystemError(const std::string& path)
{
    return path + ": " + std::strerror(errno);
}

// The file a write to `path` lands in: `path` itself or, for a symbolic link,
// the file at the end of its chain of links (a relative link read from the
// link's folder), which need not exist yet. False for a loop of links.
bool FollowLinks(std::string& path, std::string& error)
{
    constexpr int MaxLinks = 40;  // as the system's own path lookup
    for (int i = 0; i < MaxLinks; ++i) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            error = SystemError(path);
            return false;
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    errno = ELOOP;
    error = SystemError(path);
    return false;
}

// Whether an existing file is write-protected: this user may not write it, or
// nobody may (a protection the superuser would otherwise walk over).
bool IsWriteProtected(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return false;  // a new file; a folder fails at the rename
    return (info.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

// Mode for the finished file: that of the file it replaces, or what a plain
// create would give under the current umask.
mode_t TargetMode(const std::string& destination)
{
    struct stat info {};
    if (::stat(destination.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

AtomicFile::AtomicFile(std::string destination) : destination_(std::move(destination)) {}

AtomicFile::~AtomicFile()
{
    Abandon();
}

bool AtomicFile::Open(std::string& error)
{
    Abandon();
    target_ = destination_;
    if (!FollowLinks(target_, error))
        return false;
    if (IsWriteProtected(target_)) {
        errno = EACCES;
        error = SystemError(destination_);
        return false;
    }
    std::string name = FolderOf(target_) + "/.pictrin-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = SystemError(destination_);
        return false;
    }
    temporary_ = name;
    stream_ = ::fdopen(fd, "wb");
    if (!stream_) {
        error = SystemError(destination_);
        ::close(fd);
        Abandon();
        return false;
    }
    return true;
}

bool AtomicFile::Commit(std::string& error)
{
    if (!stream_) {
        error = destination_ + ": not open";
        return false;
    }
    const int fd = ::fileno(stream_);
    bool ok = std::fflush(stream_) == 0 && !std::ferror(stream_);
    ok = ok && ::fchmod(fd, TargetMode(target_)) == 0;
    ok = ok && ::fsync(fd) == 0;
    if (!ok) {
        error = SystemError(destination_);
        Abandon();
        return false;
    }
    std::FILE* stream = stream_;
    stream_ = nullptr;
    if (std::fclose(stream) != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error = SystemError(destination_);
        Abandon();
        return false;
    }
    temporary_.clear();
    return true;
}

void AtomicFile::Abandon()
{
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error)
{
    AtomicFile file(path);
    if (!file.Open(error))
        return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) {
        error = SystemError(path);
        return false;
    }
    return file.Commit(error);
}
