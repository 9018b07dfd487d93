#pragma once

#include <optional>
#include <string>
#include <vector>

// What the program was asked on its command line.
struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Run;
    // A photo or a folder to open at start, made absolute against the working
    // directory the program was started in.
    std::optional<std::string> path;
    std::string error;  // why the command line was refused
};

// Reads the arguments after the program name. "--help" or "--version" before
// a "--" wins over everything else; at most one path may be given, and "--"
// lets one that starts with "-" through. Paths stay bytes of the file system.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// Prints the help, the version or the refusal (with the help) and returns the
// program's exit status; for an Action other than Run.
int AnswerOnConsole(const CommandLine& commandLine);
