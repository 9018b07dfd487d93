/*
 * Makes a folder unwritable for a non-root user by clearing write bits, and for root by setting
 * the immutable attribute; Lift undoes whichever was applied.
 */
#include "support/read_only_folder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

ReadOnlyFolder::ReadOnlyFolder(std::string path) : path_(std::move(path))
{
    if (::geteuid() != 0)
        ::chmod(path_.c_str(), 0555);
    else
        SetImmutable(true);
}

bool ReadOnlyFolder::Refuses() const
{
    const std::string probe = path_ + "/probe";
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd < 0)
        return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

void ReadOnlyFolder::Lift()
{
    if (::geteuid() != 0)
        ::chmod(path_.c_str(), 0755);
    else
        SetImmutable(false);
}

void ReadOnlyFolder::SetImmutable(bool on) const
{
    const int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        // Only the immutable bit changes; the other attribute bits read back are kept.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
}
