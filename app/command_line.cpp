/*
 * Turns the program's arguments into an action and an optional absolute path, and prints the help,
 * the version or a refusal on the console. Parsing stops at the first --help or --version met
 * before a "--". Other faults keep only the first error and let the loop run on. After the loop,
 * any error turns the result into Refuse with no path.
 */
#include "app/command_line.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr int ExitRefused = 2;

const char* const HelpText =
    "使い方: pictrin [写真またはフォルダ]\n"
    "デジタルカメラのJPEG写真を見て整理します。\n"
    "写真を指定するとそのフォルダをその写真から、フォルダを指定すると最初の写真から開きます。\n"
    "\n"
    "  --help     この説明を表示して終了します\n"
    "  --version  版を表示して終了します\n"
    "  --         以後の引数を写真またはフォルダとして扱います\n";

std::string Absolute(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // When the absolute path cannot be worked out, the path is kept as given rather than dropped.
    return error ? path : absolute.string();
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine result;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--help")
            return {CommandLine::Action::ShowHelp, std::nullopt, {}};
        if (!optionsEnded && argument == "--version")
            return {CommandLine::Action::ShowVersion, std::nullopt, {}};
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            if (result.error.empty())
                result.error = "不明なオプションです: " + argument;
        } else if (result.path) {
            if (result.error.empty())
                result.error = "開く写真またはフォルダは一つだけ指定できます。";
        } else if (argument.empty()) {
            if (result.error.empty())
                result.error = "写真またはフォルダの名前が空です。";
        } else {
            result.path = Absolute(argument);
        }
    }
    if (!result.error.empty()) {
        result.action = CommandLine::Action::Refuse;
        // The path is dropped so that a refused command line never opens anything; e.g. "a.jpg
        // --x" gives Refuse, the unknown-option error and no path.
        result.path.reset();
    }
    return result;
}

int AnswerOnConsole(const CommandLine& commandLine)
{
    switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
        std::fputs(HelpText, stdout);
        return 0;
    case CommandLine::Action::ShowVersion:
        std::printf("ピクトリン (pictrin) %s\n", PICTRIN_VERSION);
        return 0;
    default:
        std::fprintf(stderr, "pictrin: %s\n%s", commandLine.error.c_str(), HelpText);
        return ExitRefused;
    }
}
