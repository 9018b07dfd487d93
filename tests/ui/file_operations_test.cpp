// The file operations driven from the other-functions window: camera import
// through the window "保存先", reprint copy and shrinking of marked photos.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

#include "folder/folder_messages.h"
#include "image/jpeg_file.h"
#include "ops/operation_messages.h"
#include "settings/settings.h"
#include "ui/control_panel.h"
#include "ui/import_folder_window.h"
#include "ui/main_window.h"
#include "ui/other_functions_window.h"
#include "ui/settings_window.h"
#include "viewer_fixture.h"

namespace fs = std::filesystem;

namespace {

// The program with a folder open at its first photo, a camera and an import
// target, and a fixed date.
class FileOperationsTest : public ViewerTest {
protected:
    // Today returns a fixed date, so every proposed folder name starts with 20260307. The camera
    // and target folders are set on the running program after StartProgram. The other-functions
    // window is shown because its buttons are clicked.
    void SetUp() override
    {
        ViewerTest::SetUp();
        WritePhotos(photos, {"a.jpg", "b.jpg"});
        StartProgram();
        app->Today = [] { return CalendarDate{2026, 3, 7}; };
        app->settings.SetCameraImageFolder(camera.path());
        app->settings.SetImportTargetFolder(target.path());
        PickFile(photos.File("a.jpg"));
        form3().show();
    }

    // The import-folder-name window, reached through app->Form5.
    TForm5& form5() { return *app->Form5; }

    // When both folders exist, BtnGet shows the name window; otherwise it reports the missing one.
    void PressImport()
    {
        QTest::mouseClick(form3().BtnGet, Qt::LeftButton);
    }
    // The name is typed into EdNam before BtnMov is pressed, so each call tries exactly one name.
    void PressMove(const std::string& name)
    {
        form5().EdNam->setText(QString::fromStdString(name));
        QTest::mouseClick(form5().BtnMov, Qt::LeftButton);
    }
    // After a refused or failed import, the open folder, its list, the working directory and the
    // photo on show must all be as SetUp left them.
    void ExpectViewerStillOnThePhotos()
    {
        EXPECT_EQ(folder().PhotoFolder, photos.path());
        EXPECT_EQ(folder().PhotoList, (std::vector<std::string>{"a.jpg", "b.jpg"}));
        EXPECT_EQ(ListTexts(*form2().FileListBox1), (std::vector<std::string>{"a.jpg", "b.jpg"}));
        EXPECT_EQ(fs::current_path().string(), photos.path());
        EXPECT_EQ(ShownWidth(), PhotoWidth(0));
    }

    TempFolder photos, camera, target;
};

}  // namespace

TEST_F(FileOperationsTest, ImportOpensTheNewFolderAtItsFirstPhoto)
{
    // P2.JPG sits in a camera subfolder and arrives as "100CAMERA_P2.JPG". It therefore sorts
    // before P1.JPG and, at width 70, is the photo shown first.
    fs::create_directory(camera.File("100CAMERA"));
    WriteJpeg(camera.File("100CAMERA/P2.JPG"), 70, 20);
    WriteJpeg(camera.File("P1.JPG"), 60, 20);
    // Marks reach the open folder's state.txt as soon as the name window shows.
    QTest::mouseClick(form1().ChkDel, Qt::LeftButton);
    app->folder.DisplayFilter = 2;  // marked photos only: the first photo shows all the same

    PressImport();
    ASSERT_TRUE(form5().isVisible());
    // The proposal is the bare date because the target has no folder of that name yet.
    EXPECT_EQ(form5().EdNam->text(), QStringLiteral("20260307"));
    EXPECT_EQ(ReadWholeFile(photos.File("state.txt")), "1,a.jpg\r\n0,b.jpg\r\n");

    PressMove("20260307");
    const std::string newFolder = target.File("20260307");
    // A successful copy closes both windows, hides the progress bar and restores the cursor before
    // the new folder opens.
    EXPECT_EQ(modal.messages, std::vector<std::string>{CopyFinishedMessage});
    EXPECT_FALSE(form5().isVisible());
    EXPECT_FALSE(form3().isVisible());
    EXPECT_FALSE(form3().ProgressBar1->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The other-functions window title is left naming the camera subfolder.
    EXPECT_EQ(form3().windowTitle().toStdString(), camera.File("100CAMERA"));

    EXPECT_EQ(folder().PhotoFolder, newFolder);
    EXPECT_EQ(fs::current_path().string(), newFolder);
    EXPECT_EQ(folder().PhotoList, (std::vector<std::string>{"100CAMERA_P2.JPG", "P1.JPG"}));
    // The new folder has no state.txt, so every state is 0; a's mark went to the old folder's
    // file.
    EXPECT_EQ(folder().PhotoStates, (std::vector<PhotoState>{0, 0}));
    EXPECT_EQ(ShownWidth(), 70);
    EXPECT_EQ(form1().windowTitle().toStdString(), newFolder);
    EXPECT_EQ(FileLines(settingsPath()).at(SettingsLine::PhotoFolder), newFolder);
    EXPECT_EQ(ListTexts(*form2().FileListBox1), folder().PhotoList);
    // Unlike picking a file, the import leaves no list row selected.
    EXPECT_EQ(form2().FileListBox1->currentRow(), -1);

    // Later imports of the day propose the next letters.
    form3().show();
    // 20260307 now exists, so "a" is appended. Creating 20260307a by hand moves the next proposal
    // on to "b".
    PressImport();
    EXPECT_EQ(form5().EdNam->text(), QStringLiteral("20260307a"));
    fs::create_directory(target.File("20260307a"));
    form5().hide();
    PressImport();
    EXPECT_EQ(form5().EdNam->text(), QStringLiteral("20260307b"));
}

TEST_F(FileOperationsTest, RefusedNamesKeepTheNameWindowOpen)
{
    // Each refused name gets its own message and leaves the name window open. An existing folder
    // and an empty name both get the exists message, "x/y" cannot be made under x, and 300
    // characters are too long.
    WriteJpeg(camera.File("P1.JPG"), 60, 20);
    fs::create_directory(target.File("taken"));
    fs::create_directory(target.File("x"));
    PressImport();
    PressMove("taken");
    PressMove("");
    PressMove("x/y");
    PressMove(std::string(300, 'n'));
    EXPECT_EQ(modal.messages, (std::vector<std::string>{ImportFolderExistsMessage, ImportFolderExistsMessage,
                                                        ImportFolderNotCreatedMessage, PathTooLongMessage}));
    EXPECT_TRUE(form5().isVisible());
    // No folder is made for any refused name, not even y under x.
    EXPECT_EQ(FolderEntries(target.path()), (std::vector<std::string>{"taken", "x"}));
    EXPECT_TRUE(FolderEntries(target.File("x")).empty());
    ExpectViewerStillOnThePhotos();
}

TEST_F(FileOperationsTest, FailedOrEmptyImportLeavesTheViewerWhereItWas)
{
    // SUB_X.JPG at the camera root and SUB/X.JPG both map to the name SUB_X.JPG, so the second
    // copy clashes and the import fails.
    WriteJpeg(camera.File("SUB_X.JPG"), 60, 20);
    fs::create_directory(camera.File("SUB"));
    WriteJpeg(camera.File("SUB/X.JPG"), 70, 20);
    PressImport();
    PressMove("clash");
    EXPECT_EQ(modal.messages, std::vector<std::string>{CopyFailedMessage});
    EXPECT_TRUE(form3().isVisible());
    EXPECT_FALSE(form3().ProgressBar1->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form3().windowTitle().toStdString(), camera.File("SUB"));
    // The copy made before the clash stays in the new folder, but the viewer does not switch to
    // that folder.
    EXPECT_EQ(FolderEntries(target.File("clash")), std::vector<std::string>{"SUB_X.JPG"});
    ExpectViewerStillOnThePhotos();

    // An empty camera folder still gets its target folder made, but the import reports no photo
    // data and opens nothing.
    TempFolder emptyCamera;
    app->settings.SetCameraImageFolder(emptyCamera.path());
    modal.messages.clear();
    PressImport();
    PressMove("empty");
    EXPECT_EQ(modal.messages, std::vector<std::string>{NoPhotoDataMessage});
    EXPECT_TRUE(fs::is_directory(target.File("empty")));
    ExpectViewerStillOnThePhotos();
}

TEST_F(FileOperationsTest, MissingFoldersAreReportedBeforeTheNameWindow)
{
    // Only the camera folder is missing at first. It is reported, and the settings window stays
    // closed.
    app->settings.SetCameraImageFolder(camera.File("switched-off"));
    PressImport();
    app->settings.SetImportTargetFolder(target.File("gone"));
    EXPECT_FALSE(app->Form4->isVisible());
    // With the target also gone, this press reports the target rather than the camera and opens
    // the settings window.
    PressImport();
    EXPECT_EQ(modal.messages, (std::vector<std::string>{CameraFolderMissingMessage, ImportTargetMissingMessage}));
    EXPECT_TRUE(app->Form4->isVisible()) << "the settings window opens for the missing folder";
    EXPECT_FALSE(form5().isVisible());
    // state.txt is not written because the name window never showed.
    EXPECT_FALSE(FileExists(photos.File("state.txt"))) << "written only when the name window shows";
}

TEST_F(FileOperationsTest, ReprintCopyFromTheButton)
{
    TempFolder prints;
    // A missing reprint folder is reported and opens the settings window, and nothing is copied.
    app->settings.SetReprintFolder(prints.File("gone"));
    QTest::mouseClick(form3().BtnPrt, Qt::LeftButton);
    EXPECT_EQ(modal.messages, std::vector<std::string>{ReprintFolderMissingMessage});
    EXPECT_TRUE(app->Form4->isVisible()) << "the settings window opens for the missing folder";

    app->settings.SetReprintFolder(prints.path());
    // With b marked through ChkDel, the copy puts only a.jpg into the reprint folder.
    QTest::mouseClick(form2().BtnNext, Qt::LeftButton);
    QTest::mouseClick(form1().ChkDel, Qt::LeftButton);
    modal.messages.clear();
    QTest::mouseClick(form3().BtnPrt, Qt::LeftButton);
    EXPECT_EQ(modal.messages, std::vector<std::string>{CopyFinishedMessage});
    EXPECT_EQ(FolderEntries(prints.path()), std::vector<std::string>{"a.jpg"});
    EXPECT_FALSE(form3().isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FileOperationsTest, ShrinkAsksFirstAndCancelWritesNothing)
{
    // c.jpg is 2048 by 1536 and gets marked, making it the photo the shrink acts on.
    WriteJpeg(photos.File("c.jpg"), 2048, 1536);
    PickFile(photos.File("c.jpg"));
    QTest::mouseClick(form1().ChkDel, Qt::LeftButton);
    const std::string before = ReadWholeFile(photos.File("c.jpg"));
    form3().show();
    modal.messages.clear();

    // The queued false answers the confirmation, whose text is recorded among the messages; the
    // file keeps its bytes.
    modal.confirmAnswers.push_back(false);
    QTest::mouseClick(form3().BtnRed, Qt::LeftButton);
    EXPECT_EQ(modal.messages, std::vector<std::string>{ShrinkConfirmText});
    EXPECT_EQ(ReadWholeFile(photos.File("c.jpg")), before);
    EXPECT_FALSE(form3().isVisible());

    form3().show();
    // The main window is set to 1000 by 800 before the confirmed shrink.
    form1().resize(1000, 800);
    modal.confirmAnswers.push_back(true);
    QTest::mouseClick(form3().BtnRed, Qt::LeftButton);
    EXPECT_EQ(modal.messages.back(), CopyFinishedMessage);
    PixelBuffer shrunk;
    std::string error;
    ASSERT_TRUE(DecodeJpegFile(photos.File("c.jpg"), shrunk, error)) << error;
    // 980 by 735 keeps the original's 4:3 ratio, since 980/2048 equals 735/1536.
    EXPECT_EQ(shrunk.width(), 980);
    EXPECT_EQ(shrunk.height(), 735);
    EXPECT_FALSE(form3().isVisible());
}

TEST_F(ViewerTest, OperationsNeedAnOpenFolder)
{
    TempFolder prints;
    // With no folder open, reprint and shrink each report it, and nothing is copied.
    StartProgram();
    app->settings.SetReprintFolder(prints.path());
    QTest::mouseClick(form3().BtnPrt, Qt::LeftButton);
    QTest::mouseClick(form3().BtnRed, Qt::LeftButton);
    EXPECT_EQ(modal.messages, (std::vector<std::string>{NoFolderOpenedMessage, NoFolderOpenedMessage}));
    EXPECT_TRUE(FolderEntries(prints.path()).empty());
}
