/*
 * Lists a folder's photos by name and file type, orders them case-folded and then by exact bytes,
 * and maps a list name back to the name now on disk. ListPhotos reads entries with readdir, tests
 * the name before the costlier file-type check, and sorts only after a complete read.
 */
#include "folder/photo_listing.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

#include "folder/ascii_case.h"

namespace fs = std::filesystem;

namespace {

// A plain file, or a symbolic link that leads to one. The entry's own type
// spares a look-up for plain files (most of a folder of photos).
bool IsPlainFile(DIR* dir, const dirent& entry)
{
    // DT_UNKNOWN comes from file systems that leave the type unfilled; fstatat with flags 0
    // follows links, so a broken link fails and is dropped.
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat info {};
    return ::fstatat(::dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool IsPhotoFileName(const std::string& name)
{
    static const std::string extension = ".jpg";
    // ".jpg" alone counts as hidden; "x.JPG" passes.
    if (name.empty() || name.front() == '.' || name.size() < extension.size())
        return false;
    return EqualIgnoringAsciiCase(name.substr(name.size() - extension.size()), extension);
}

bool PhotoNameLess(const std::string& a, const std::string& b)
{
    const int folded = CompareIgnoringAsciiCase(a, b);
    if (folded != 0)
        return folded < 0;
    // Bytes compare as unsigned: "A.jpg" (65) sorts before "a.jpg" (97), and bytes above 127 sort
    // after ASCII.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

bool ListPhotos(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return errno == ENOENT || errno == ENOTDIR;
    bool complete = true;
    for (;;) {
        // readdir returns null both at the end and on an error; only errno tells the two apart, so
        // it is cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            complete = errno == 0;
            break;
        }
        std::string name = entry->d_name;
        if (IsPhotoFileName(name) && IsPlainFile(dir, *entry))
            names.push_back(std::move(name));
    }
    ::closedir(dir);
    if (!complete) {
        names.clear();
        return false;
    }
    std::sort(names.begin(), names.end(), PhotoNameLess);
    return true;
}

std::string StoredPhotoName(const std::string& folder, const std::string& listName)
{
    std::error_code error;
    if (fs::exists(fs::path(folder) / listName, error))
        return listName;
    std::string found;
    int matches = 0;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (EqualIgnoringAsciiCase(name, listName)) {
            found = std::move(name);
            ++matches;
        }
    }
    // Two case variants, such as "a.jpg" and "A.jpg" when looking for "A.JPG", leave the entry
    // unchanged; a read error stops the scan with the matches found so far.
    return matches == 1 ? found : listName;
}
