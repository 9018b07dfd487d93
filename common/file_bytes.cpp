#include "common/file_bytes.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool ReadFileBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char chunk[65536];
    ssize_t count = 0;
    while ((count = ::read(fd, chunk, sizeof chunk)) != 0) {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            bytes.clear();
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return count == 0;
}
