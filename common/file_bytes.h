#pragma once

#include <string>

// Reads the whole file at `path` into `bytes`. False, without throwing, when
// it cannot be opened or read to its end (a folder, an I/O error); `bytes` is
// then empty.
bool ReadFileBytes(const std::string& path, std::string& bytes);
