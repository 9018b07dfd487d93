/*
 * Checks a folder with stat and execute permission, without changing directory.
 */
#include "ops/folder_exists.h"

#include <sys/stat.h>
#include <unistd.h>

bool FolderExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}
