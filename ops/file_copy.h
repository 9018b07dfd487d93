#pragma once

#include <string>

// Copies `source` byte for byte to `destination`, which must not exist yet:
// an existing file (or link) there is never replaced. The copy keeps the
// source's modification time, as a file copy of the desktop does, and is
// written under a hidden temporary name beside the destination and given its
// name only once complete and on disk, so a copy that fails part-way leaves
// no file behind. The source is only read. False with `error` set on failure.
bool CopyFileNoOverwrite(const std::string& source, const std::string& destination, std::string& error);
