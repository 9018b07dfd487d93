#include "common/atomic_file.h"

#include <cerrno>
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
    std::string name = FolderOf(destination_) + "/.pictrin-XXXXXX";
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
    ok = ok && ::fchmod(fd, TargetMode(destination_)) == 0;
    ok = ok && ::fsync(fd) == 0;
    if (!ok) {
        error = SystemError(destination_);
        Abandon();
        return false;
    }
    std::FILE* stream = stream_;
    stream_ = nullptr;
    if (std::fclose(stream) != 0 || ::rename(temporary_.c_str(), destination_.c_str()) != 0) {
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
