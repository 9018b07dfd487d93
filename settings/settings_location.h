#pragma once

#include <string>

// Where the settings file of the executable at `executablePath` lives. It
// stays beside the executable (SettingsFilePath) when it is already there or
// when that folder is writable; an installed program in a system folder uses
// the same file name in `userConfigFolder` instead.
std::string SettingsFileLocation(const std::string& executablePath, const std::string& userConfigFolder);

// The user's own folder for the program's settings: $XDG_CONFIG_HOME/pictrin
// when that is an absolute path, otherwise ~/.config/pictrin with the home
// directory from the password database.
std::string UserConfigFolder();
