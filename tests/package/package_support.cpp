/*
 * Shell helpers for the package tests: quoting, running a command with its output captured,
 * listing installed files and reading desktop-entry keys.
 */
#include "package_support.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

std::string Quoted(const std::string& path)
{
    std::string quoted = "'";
    for (const char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

CommandResult RunCapturing(const std::string& commandLine)
{
    TempFolder capture;
    const std::string out = capture.File("out");
    const std::string err = capture.File("err");
    // Parentheses make the redirections cover a whole list such as a && b; /dev/null as input
    // keeps a command from waiting on the terminal.
    const int status = RunCommand("(" + commandLine + ") > " + Quoted(out) + " 2> " + Quoted(err) + " < /dev/null");
    return {status, ReadWholeFile(out), ReadWholeFile(err)};
}

std::vector<std::string> FilesUnder(const std::string& root)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_directory())
            files.push_back(fs::relative(entry.path(), root).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string DesktopEntryValue(const std::string& entry, const std::string& key)
{
    std::istringstream lines(entry);
    for (std::string line; std::getline(lines, line);) {
        // The first line starting with key= wins; a line starting Name[ja]= does not match the key
        // Name.
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return "";
}
