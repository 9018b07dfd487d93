// Saves of state.txt and the settings file that cannot be done: the user is
// told, the old file stays as it was, nothing is left beside it, and what was
// to be saved stays in memory until a later save succeeds. A write-protected
// file is left alone; a symbolic link is written through to its target.

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <sys/stat.h>

#include "folder/folder_messages.h"
#include "settings/settings.h"
#include "support/read_only_folder.h"
#include "ui/control_panel.h"
#include "ui/main_window.h"
#include "viewer_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr char SettingsWriteFailed[] = "設定ファイルに書き込めません。";

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

}  // namespace

TEST_F(ViewerTest, WriteProtectedStateFileIsReportedAndKeptAsItIs)
{
    TempFolder photos;
    WritePhotos(photos, {"a.jpg", "b.jpg"});
    WriteWholeFile(photos.File("state.txt"), "0,a.jpg\r\n2,b.jpg\r\n");
    ::chmod(photos.File("state.txt").c_str(), 0444);
    StartProgram();
    PickFile(photos.File("a.jpg"));
    QTest::mouseClick(form1().ChkDel, Qt::LeftButton);

    modal.fileAnswers.push_back(std::nullopt);  // the folder choice saves first
    QTest::mouseClick(form2().BtnDir, Qt::LeftButton);

    EXPECT_EQ(modal.messages, std::vector<std::string>{StateWriteFailedMessage});
    EXPECT_EQ(ReadWholeFile(photos.File("state.txt")), "0,a.jpg\r\n2,b.jpg\r\n");
    EXPECT_EQ(ModeOf(photos.File("state.txt")), 0444u);
    EXPECT_EQ(FolderEntries(photos.path()), (std::vector<std::string>{"a.jpg", "b.jpg", "state.txt"}));
    EXPECT_EQ(folder().PhotoStates, (std::vector<PhotoState>{1, 2}));

    // Once the user lifts the protection, the next save writes the mark.
    ::chmod(photos.File("state.txt").c_str(), 0644);
    CloseProgram();
    EXPECT_EQ(ReadWholeFile(photos.File("state.txt")), "1,a.jpg\r\n2,b.jpg\r\n");
    EXPECT_EQ(modal.messages.size(), 1u);
}

TEST_F(ViewerTest, SymbolicLinksToStateAndSettingsFilesAreWrittenThrough)
{
    TempFolder photos;
    TempFolder store;
    WritePhotos(photos, {"a.jpg", "b.jpg"});
    WriteWholeFile(store.File("state.txt"), "1,b.jpg\r\n");
    fs::create_symlink(store.File("state.txt"), photos.File("state.txt"));
    StartProgram();
    CloseProgram();  // makes the settings file
    fs::rename(settingsPath(), store.File("pictrin.ini"));
    fs::create_symlink(store.File("pictrin.ini"), settingsPath());

    StartProgram();
    PickFile(photos.File("a.jpg"));
    EXPECT_EQ(folder().PhotoStates, (std::vector<PhotoState>{0, 1}));
    QTest::mouseClick(form1().ChkDel, Qt::LeftButton);
    CloseProgram();

    EXPECT_TRUE(modal.messages.empty());
    EXPECT_TRUE(fs::is_symlink(photos.File("state.txt")));
    EXPECT_TRUE(fs::is_symlink(settingsPath()));
    EXPECT_EQ(ReadWholeFile(store.File("state.txt")), "1,a.jpg\r\n1,b.jpg\r\n");
    EXPECT_EQ(FileLines(store.File("pictrin.ini")).at(SettingsLine::PhotoFolder), photos.path());
    EXPECT_EQ(FolderEntries(store.path()), (std::vector<std::string>{"pictrin.ini", "state.txt"}));
    EXPECT_EQ(FolderEntries(photos.path()), (std::vector<std::string>{"a.jpg", "b.jpg", "state.txt"}));
}

// The settings file write-protected, then its folder read-only: each save is
// reported, the file keeps its old lines, and the changed lines are written
// by the first save that can be done.
TEST_F(ViewerTest, SettingsThatCannotBeSavedAreReportedAndWrittenLater)
{
    TempFolder photos;
    TempFolder others;
    WritePhotos(photos, {"a.jpg"});
    WritePhotos(others, {"b.jpg"});
    StartProgram();
    CloseProgram();
    const std::string before = ReadWholeFile(settingsPath());
    const std::string settingsFolder = fs::path(settingsPath()).parent_path().string();
    ::chmod(settingsPath().c_str(), 0444);

    StartProgram();
    PickFile(photos.File("a.jpg"));
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_TRUE(StartsWith(modal.messages[0], SettingsWriteFailed)) << modal.messages[0];
    EXPECT_EQ(ReadWholeFile(settingsPath()), before);
    EXPECT_EQ(ModeOf(settingsPath()), 0444u);
    EXPECT_EQ(app->settings.SettingsLines.at(SettingsLine::PhotoFolder), photos.path());

    ::chmod(settingsPath().c_str(), 0644);
    {
        ReadOnlyFolder readOnly(settingsFolder);
        if (!readOnly.Refuses())
            GTEST_SKIP() << "this file system lets the test user write into any folder";
        PickFile(others.File("b.jpg"));
        ASSERT_EQ(modal.messages.size(), 2u);
        EXPECT_TRUE(StartsWith(modal.messages[1], SettingsWriteFailed)) << modal.messages[1];
        EXPECT_EQ(ReadWholeFile(settingsPath()), before);
        EXPECT_EQ(FolderEntries(settingsFolder), std::vector<std::string>{"pictrin.ini"});
    }
    CloseProgram();
    EXPECT_EQ(FileLines(settingsPath()).at(SettingsLine::PhotoFolder), others.path());
    EXPECT_EQ(modal.messages.size(), 2u);
}
