#include "common/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t ReadChunk = 65536;

// The size the file says it has, as a first guess; a file that grows or
// shrinks meanwhile is still read to its end.
std::size_t SizeHint(int fd)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : 0;
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        bytes.clear();
        return false;
    }
    // Read straight into the string: storage it already has is reused, and
    // only what it lacks is made.
    bytes.resize(SizeHint(fd) + 1);
    std::size_t used = 0;
    bool complete = false;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(std::max(bytes.size() * 2, ReadChunk));
        const ssize_t count = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            complete = count == 0;
            break;
        }
        used += static_cast<std::size_t>(count);
    }
    const int readError = errno;
    ::close(fd);
    bytes.resize(complete ? used : 0);
    errno = readError;
    return complete;
}
