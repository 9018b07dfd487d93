/*
 * Splits a picked path at its last slash, joins a folder and a name, and checks a path against the
 * byte limit.
 */
#include "folder/folder_path.h"

bool IsPickedPathTooLong(const std::string& path)
{
    return path.size() > MaxPickedPathBytes;
}

PickedPath SplitPickedPath(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return {".", path};
    // "/a.jpg" gives {"/", "a.jpg"}; "a/" gives an empty name.
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}
