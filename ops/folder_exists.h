#pragma once

#include <string>

// Whether `path` names a folder that could be made the working directory.
// Asks without moving there.
bool FolderExists(const std::string& path);
