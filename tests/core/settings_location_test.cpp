/*
 * Checks where the settings file lives: beside the executable and named after it when that folder
 * takes the file or already holds it, otherwise in the user's configuration folder, which the
 * first save creates. UserConfigFolder uses XDG_CONFIG_HOME when it is absolute and otherwise
 * .config under DefaultFolder(). Installation lays out a program folder and a not yet existing
 * configuration folder under one temporary root.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "settings/settings.h"
#include "settings/settings_location.h"
#include "support/read_only_folder.h"
#include "support/test_files.h"

namespace {

// The program's folder and the user's configuration folder, side by side.
struct Installation {
    // root comes first because the members below are built from it in declaration order.
    TempFolder root;
    std::string programFolder = root.File("bin");
    std::string configFolder = root.File("config/pictrin");
    std::string executable = programFolder + "/pictrin";

    // Only the program folder is made; configFolder stays absent.
    Installation() { std::filesystem::create_directory(programFolder); }
};

TEST(SettingsFileLocation, BesideTheExecutableUnlessItCannotBeSavedThere)
{
    {
        Installation writable;
        EXPECT_EQ(SettingsFileLocation(writable.executable, writable.configFolder),
                  writable.programFolder + "/pictrin.ini");
    }
    {
        // An existing settings file is still used even when its folder is read-only.
        Installation alreadyThere;
        WriteWholeFile(alreadyThere.programFolder + "/pictrin.ini", "");
        ReadOnlyFolder readOnly(alreadyThere.programFolder);
        ASSERT_TRUE(readOnly.Refuses());
        EXPECT_EQ(SettingsFileLocation(alreadyThere.executable, alreadyThere.configFolder),
                  alreadyThere.programFolder + "/pictrin.ini");
    }
    {
        Installation systemFolder;
        ReadOnlyFolder readOnly(systemFolder.programFolder);
        ASSERT_TRUE(readOnly.Refuses());
        EXPECT_EQ(SettingsFileLocation(systemFolder.executable, systemFolder.configFolder),
                  systemFolder.configFolder + "/pictrin.ini");
    }
}

// The configuration folder does not exist before the first save makes it.
TEST(SettingsFileLocation, FirstSaveMakesTheConfigurationFolder)
{
    Installation installed;
    ReadOnlyFolder readOnly(installed.programFolder);
    Settings settings(SettingsFileLocation(installed.executable, installed.configFolder));
    // With no file yet, the load gives the defaults without a message.
    ASSERT_EQ(settings.LoadSettings(), "");

    ASSERT_EQ(settings.SaveSettings(), "");

    EXPECT_EQ(FolderEntries(installed.configFolder), std::vector<std::string>{"pictrin.ini"});
    EXPECT_EQ(FolderEntries(installed.programFolder), std::vector<std::string>{});
}

TEST(UserConfigFolder, FromXdgConfigHomeOrTheHomeDirectory)
{
    // The value is copied into a string because setenv may invalidate the pointer getenv returned.
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string before = saved ? saved : "";
    ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(UserConfigFolder(), "/somewhere/config/pictrin");
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored
    EXPECT_EQ(UserConfigFolder(), DefaultFolder() + "/.config/pictrin");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserConfigFolder(), DefaultFolder() + "/.config/pictrin");
    if (saved)
        ::setenv("XDG_CONFIG_HOME", before.c_str(), 1);
}

}  // namespace
