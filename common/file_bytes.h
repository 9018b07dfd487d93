#pragma once

#include <string>

// Reads the whole file at `path` into `bytes`. False, without throwing, when
// it cannot be opened or read to its end (a folder, an I/O error); `bytes` is
// then empty and errno tells why. The string's storage is reused.
bool ReadFileBytes(const std::string& path, std::string& bytes);
