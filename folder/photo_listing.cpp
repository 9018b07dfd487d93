#include "folder/photo_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "folder/ascii_case.h"

namespace fs = std::filesystem;

namespace {

bool IsPlainFile(const fs::directory_entry& entry)
{
    std::error_code error;
    return entry.is_regular_file(error);  // follows a symbolic link
}

}  // namespace

bool IsPhotoFileName(const std::string& name)
{
    static const std::string extension = ".jpg";
    if (name.empty() || name.front() == '.' || name.size() < extension.size())
        return false;
    return EqualIgnoringAsciiCase(name.substr(name.size() - extension.size()), extension);
}

bool PhotoNameLess(const std::string& a, const std::string& b)
{
    const int folded = CompareIgnoringAsciiCase(a, b);
    if (folded != 0)
        return folded < 0;
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

std::vector<std::string> ListPhotos(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (IsPhotoFileName(name) && IsPlainFile(*it))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), PhotoNameLess);
    return names;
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
    return matches == 1 ? found : listName;
}
