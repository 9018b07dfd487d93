// The built programs' command lines, as a user types them.

#include <gtest/gtest.h>

#include "package_support.h"

namespace {

// Without any display: help and version must not need the window system.
const std::string NoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";

TEST(ProgramCommandLine, HelpAndVersionPrintAndExit)
{
    // NoDisplay removes every display setting, so the program gets no display to connect to.
    const CommandResult help = RunCapturing(NoDisplay + Quoted(PICTRIN_PATH) + " --help");
    EXPECT_EQ(help.status, 0) << help.errors;
    // rfind from position 0 returning 0 means the help begins with the usage line.
    EXPECT_EQ(help.output.rfind("使い方: pictrin [写真またはフォルダ]\n", 0), 0u) << help.output;
    EXPECT_NE(help.output.find("--version"), std::string::npos);

    const CommandResult version = RunCapturing(NoDisplay + Quoted(PICTRIN_PATH) + " --version");
    EXPECT_EQ(version.status, 0) << version.errors;
    EXPECT_EQ(version.output, "ピクトリン (pictrin) 1.01\n");
}

TEST(ProgramCommandLine, WrongArgumentsAreRefusedWithTheHelp)
{
    // Two paths are one more than the program accepts; offscreen lets it start without a display.
    const CommandResult refused =
        RunCapturing("QT_QPA_PLATFORM=offscreen " + Quoted(PICTRIN_PATH) + " a.jpg b.jpg");
    // The refusal must exit with 2, unlike the 0 of help and version.
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.errors.find("開く写真またはフォルダは一つだけ指定できます。"), std::string::npos) << refused.errors;
    EXPECT_NE(refused.errors.find("使い方:"), std::string::npos);
    // The refusal and the help both go to standard error, leaving standard output empty.
    EXPECT_EQ(refused.output, "");
}

TEST(ToolCommandLine, HelpListsEveryCommand)
{
    const CommandResult help = RunCapturing(Quoted(PICTRIN_TOOL_PATH) + " --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.errors, "");
    // Each command must appear in the form pictrin-tool NAME IN OUT.
    for (const char* command : {"decode", "resample", "render", "correct"})
        EXPECT_NE(help.output.find(std::string("pictrin-tool ") + command + " IN OUT"), std::string::npos) << command;
}

}  // namespace
