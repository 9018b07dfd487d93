#pragma once

#include <string>
#include <vector>

#include "support/test_files.h"

// A path in single quotes for the shell.
std::string Quoted(const std::string& path);

// Runs a shell command line with its standard output and error gathered.
struct CommandResult {
    int status;
    std::string output;  // standard output
    std::string errors;  // standard error
};
CommandResult RunCapturing(const std::string& commandLine);

// The regular files below `root`, as paths relative to it, sorted.
std::vector<std::string> FilesUnder(const std::string& root);

// The value of `key` in a desktop entry's text; "" when it has none.
std::string DesktopEntryValue(const std::string& entry, const std::string& key);
