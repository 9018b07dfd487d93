/*
 * Picks where the program's settings file is read and written: beside the executable when that
 * works, otherwise under a per-user configuration folder that follows XDG_CONFIG_HOME when it
 * holds an absolute path.
 */
#include "settings/settings_location.h"

#include <cstdlib>
#include <unistd.h>

#include "folder/folder_path.h"
#include "settings/settings.h"

namespace {

bool FileExists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

bool FolderWritable(const std::string& folder)
{
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string SettingsFileLocation(const std::string& executablePath, const std::string& userConfigFolder)
{
    const std::string besideExecutable = SettingsFilePath(executablePath);
    const PickedPath parts = SplitPickedPath(besideExecutable);
    // access() checks the real user's rights, so a settings file already beside the executable is
    // used even when its folder is read-only.
    if (FileExists(besideExecutable) || FolderWritable(parts.folder))
        return besideExecutable;
    return JoinPath(userConfigFolder, parts.name);
}

std::string UserConfigFolder()
{
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored here, the same as an unset one.
    if (configHome && configHome[0] == '/')
        return JoinPath(configHome, "pictrin");
    return JoinPath(DefaultFolder(), ".config/pictrin");
}
