// Opening photo folders, state.txt across runs, failures while showing or saving.

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "folder/folder_messages.h"
#include "image/jpeg_file.h"
#include "settings/settings.h"
#include "support/read_only_folder.h"
#include "ui/control_panel.h"
#include "ui/main_window.h"
#include "ui/other_functions_window.h"
#include "ui/photo_view.h"
#include "support/failing_listing.h"
#include "support/read_only_folder.h"
#include "viewer_fixture.h"

namespace {

// Clicks the centre of the row's rectangle in the viewport, so the selection goes through the
// list's mouse handling as a user's click would.
void ClickListEntry(QListWidget& list, int row)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

}  // namespace

TEST_F(ViewerTest, OpeningAFolderListsItsJpegFilesAndShowsThePickedPhoto)
{
    TempFolder photos;
    // Only visible files ending in .jpg, in any letter case, are listed. The hidden file, the
    // .jpeg file, the text file and the folder named sub.jpg are left out.
    WritePhotos(photos, {"a.jpg", "B.JPG", "c.Jpg"});
    WriteJpeg(photos.File(".hidden.jpg"), 20, 20);
    WriteJpeg(photos.File("d.jpeg"), 20, 20);
    WriteWholeFile(photos.File("notes.txt"), "x");
    std::filesystem::create_directory(photos.File("sub.jpg"));
    StartProgram();

    PickFile(photos.File("b.jpg"));  // typed in another letter case

    // The file dialog opens at the current directory, ".".
    EXPECT_EQ(modal.fileDialogFolders, std::vector<std::string>{"."});
    EXPECT_EQ(folder().PhotoList, (std::vector<std::string>{"a.jpg", "B.JPG", "c.Jpg"}));
    EXPECT_EQ(ListTexts(*form2().FileListBox1), folder().PhotoList);
    EXPECT_EQ(folder().CurrentIndex, 1);
    EXPECT_EQ(form2().FileListBox1->currentRow(), 1);
    EXPECT_EQ(ShownWidth(), PhotoWidth(1));
    // Image1 starts at a third of the photo's width and height.
    EXPECT_EQ(form1().Image1->size(), QSize(PhotoWidth(1) / 3, PhotoHeight / 3));
    EXPECT_TRUE(form1().ScrollBox1->isVisible());
    EXPECT_EQ(form1().windowTitle().toStdString(), photos.path());
    EXPECT_EQ(std::filesystem::current_path().string(), photos.path());
    EXPECT_EQ(FileLines(settingsPath()).at(SettingsLine::PhotoFolder), photos.path()) << "saved at once";
    // With a folder of photos open, the viewing controls and the other-functions buttons are
    // enabled.
    EXPECT_TRUE(form2().BtnNext->isEnabled());
    EXPECT_TRUE(form2().BtnPrev->isEnabled());
    EXPECT_TRUE(form2().TrackBar1->isEnabled());
    EXPECT_TRUE(form2().RadioButton7->isEnabled());
    EXPECT_TRUE(form2().CheckBox1->isEnabled());
    EXPECT_TRUE(form3().BtnClr->isEnabled());
    EXPECT_TRUE(form3().BtnDel->isEnabled());
    EXPECT_TRUE(modal.messages.empty());

    // A click on row 2 makes it current and shows that photo.
    ClickListEntry(*form2().FileListBox1, 2);
    EXPECT_EQ(folder().CurrentIndex, 2);
    EXPECT_EQ(ShownWidth(), PhotoWidth(2));

    // A photo added meanwhile appears when the open folder is picked again.
    WriteJpeg(photos.File("0.jpg"), 20, 20);
    // "0.jpg" sorts first, so picking c.Jpg again puts it at index 3 of four while the same photo
    // stays on show.
    PickFile(photos.File("c.Jpg"));
    EXPECT_EQ(folder().PhotoCount, 4);
    EXPECT_EQ(folder().CurrentIndex, 3);
    EXPECT_EQ(ShownWidth(), PhotoWidth(2));
}

TEST_F(ViewerTest, RefusedAndEmptyFolderChoices)
{
    TempFolder photos;
    TempFolder empty;
    WritePhotos(photos, {"a.jpg", "b.jpg"});
    StartProgram();

    // 259 bytes is refused before anything happens; 258 is accepted.
    const std::string tooLong = "/" + std::string(252, 'x') + "/a.jpg";
    // 1 + 252 + 6 bytes give 259. Dropping the leading slash below gives a 258-byte relative path.
    ASSERT_EQ(tooLong.size(), 259u);
    PickFile(tooLong);
    // A refused path opens no folder and leaves the startup title unchanged.
    EXPECT_EQ(modal.messages, std::vector<std::string>{PathTooLongMessage});
    EXPECT_FALSE(folder().PhotoListOpened);
    EXPECT_EQ(form1().windowTitle(), QStringLiteral("ピクトリン Ver.1.01"));
    // That relative folder does not exist, so it opens with no photos but counts as opened.
    PickFile(tooLong.substr(1));
    EXPECT_EQ(modal.messages.back(), NoJpegPhotoMessage) << "a path of 258 bytes is taken";
    EXPECT_TRUE(folder().PhotoListOpened);

    PickFile(photos.File("a.jpg"));
    QTest::mouseClick(form1().ChkDel, Qt::LeftButton);
    modal.messages.clear();

    // Cancelling the dialog still saves the open folder's marks.
    modal.fileAnswers.push_back(std::nullopt);
    QTest::mouseClick(form2().BtnDir, Qt::LeftButton);
    // The save happens even though the dialog returned no file.
    EXPECT_EQ(ReadWholeFile(photos.File("state.txt")), "1,a.jpg\r\n0,b.jpg\r\n");

    // A folder without photos: recorded as open, the photo on show stays.
    PickFile(empty.File("x.jpg"));
    EXPECT_EQ(modal.messages, std::vector<std::string>{NoJpegPhotoMessage});
    EXPECT_EQ(folder().PhotoCount, 0);
    EXPECT_EQ(form1().windowTitle().toStdString(), empty.path());
    EXPECT_EQ(FileLines(settingsPath()).at(SettingsLine::PhotoFolder), empty.path());
    EXPECT_EQ(ShownWidth(), PhotoWidth(0));
    EXPECT_EQ(form2().FileListBox1->count(), 0);
    // With no photos, Next reports the end and leaves CurrentIndex at -1; Prev then sets it to 0.
    QTest::mouseClick(form2().BtnNext, Qt::LeftButton);
    EXPECT_EQ(modal.messages.back(), EndOfPhotosMessage);
    EXPECT_EQ(folder().CurrentIndex, -1);
    QTest::mouseClick(form2().BtnPrev, Qt::LeftButton);
    EXPECT_EQ(folder().CurrentIndex, 0);

    // The next save writes an empty state.txt into the folder now open.
    CloseProgram();
    // The empty folder is the one now open, so it is the one that receives the empty state file.
    EXPECT_EQ(ReadWholeFile(empty.File("state.txt")), "");
}

TEST_F(ViewerTest, MarksAndOrientationsSurviveCloseAndReopen)
{
    TempFolder photos;
    WritePhotos(photos, {"a.jpg", "b.jpg", "c.jpg"});
    StartProgram();
    PickFile(photos.File("a.jpg"));

    // b is marked and turned with RadioButton5. c goes through RadioButton6, 4 and back to 6, so
    // only its last choice counts.
    QTest::mouseClick(form2().BtnNext, Qt::LeftButton);
    QTest::mouseClick(form1().ChkDel, Qt::LeftButton);
    QTest::mouseClick(form2().RadioButton5, Qt::LeftButton);
    // Turning swaps the shown width and height.
    EXPECT_EQ(form1().Image1->size(), QSize(PhotoHeight / 3, PhotoWidth(1) / 3)) << "turned";
    QTest::mouseClick(form2().BtnNext, Qt::LeftButton);
    QTest::mouseClick(form2().RadioButton6, Qt::LeftButton);
    QTest::mouseClick(form2().RadioButton4, Qt::LeftButton);
    QTest::mouseClick(form2().RadioButton6, Qt::LeftButton);
    EXPECT_FALSE(FileExists(photos.File("state.txt"))) << "marks live in memory until a save";
    CloseProgram();

    // The mark plus RadioButton5 give b the state 3, RadioButton6 alone gives c the state 4, and a
    // stays 0.
    EXPECT_EQ(ReadWholeFile(photos.File("state.txt")), "0,a.jpg\r\n3,b.jpg\r\n4,c.jpg\r\n");

    StartProgram();
    PickFile(photos.File("b.jpg"));
    // Reopening at b restores its mark, its orientation button, Orientation 1 and the turned size.
    EXPECT_TRUE(form1().ChkDel->isChecked());
    EXPECT_TRUE(form2().RadioButton5->isChecked());
    EXPECT_EQ(app->display.Orientation, 1);
    EXPECT_EQ(form1().Image1->size(), QSize(PhotoHeight / 3, PhotoWidth(1) / 3));
    QTest::mouseClick(form2().BtnNext, Qt::LeftButton);
    EXPECT_FALSE(form1().ChkDel->isChecked());
    EXPECT_TRUE(form2().RadioButton6->isChecked());
    QTest::mouseClick(form2().BtnPrev, Qt::LeftButton);
    // Paging back twice reaches a, which was never changed.
    QTest::mouseClick(form2().BtnPrev, Qt::LeftButton);
    EXPECT_FALSE(form1().ChkDel->isChecked());
    EXPECT_TRUE(form2().RadioButton4->isChecked());
    EXPECT_EQ(folder().PhotoStates, (std::vector<PhotoState>{0, 3, 4}));
    EXPECT_TRUE(modal.messages.empty());
}

TEST_F(ViewerTest, ReadOnlyFolderIsReportedAndKeepsTheMarks)
{
    TempFolder photos;
    WritePhotos(photos, {"a.jpg", "b.jpg"});
    StartProgram();
    PickFile(photos.File("a.jpg"));
    // BtnDel marks every photo, as the states {1,1} below show.
    QTest::mouseClick(form3().BtnDel, Qt::LeftButton);

    ReadOnlyFolder readOnly(photos.path());
    // Skipped where the test user can still write into a read-only folder.
    if (!readOnly.Refuses())
        GTEST_SKIP() << "this file system lets the test user write into any folder";

    modal.fileAnswers.push_back(std::nullopt);
    QTest::mouseClick(form2().BtnDir, Qt::LeftButton);
    EXPECT_EQ(modal.messages, std::vector<std::string>{StateWriteFailedMessage});
    // The failed save leaves no file and no partial copy behind.
    EXPECT_FALSE(FileExists(photos.File("state.txt")));
    EXPECT_EQ(folder().PhotoStates, (std::vector<PhotoState>{1, 1}));
    EXPECT_TRUE(form1().ChkDel->isChecked());

    // The marks are written at the next save that can be done.
    readOnly.Lift();
    // Once the folder is writable again, the close writes the marks held in memory.
    CloseProgram();
    EXPECT_EQ(ReadWholeFile(photos.File("state.txt")), "1,a.jpg\r\n1,b.jpg\r\n");
    EXPECT_EQ(modal.messages.size(), 1u);
}

// A folder whose listing fails part way is not opened: a shortened list would
// rewrite its state.txt without the photos it missed. The folder open before
// stays open and keeps its marks; the new folder's state.txt is untouched.
TEST_F(ViewerTest, FolderThatCannotBeListedIsReportedAndNotOpened)
{
    TempFolder photos;
    TempFolder damaged;
    WritePhotos(photos, {"a.jpg", "b.jpg"});
    WritePhotos(damaged, {"p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"});
    WriteWholeFile(damaged.File("state.txt"), "1,p1.jpg\r\n1,p4.jpg\r\n");
    StartProgram();
    PickFile(photos.File("b.jpg"));
    QTest::mouseClick(form1().ChkDel, Qt::LeftButton);

    {
        // The listing fails only while failing is alive, so only this pick is affected.
        FailingFolderListing failing(3);
        PickFile(damaged.File("p2.jpg"));
    }

    // Only the listing failure is reported; the earlier folder, its list, its photo, the title and
    // the saved setting all stay.
    EXPECT_EQ(modal.messages, std::vector<std::string>{FolderUnreadableMessage});
    EXPECT_EQ(folder().PhotoFolder, photos.path());
    EXPECT_EQ(folder().PhotoList, (std::vector<std::string>{"a.jpg", "b.jpg"}));
    EXPECT_EQ(ShownWidth(), PhotoWidth(1));
    EXPECT_EQ(form1().windowTitle().toStdString(), photos.path());
    EXPECT_EQ(FileLines(settingsPath()).at(SettingsLine::PhotoFolder), photos.path());
    EXPECT_EQ(ListTexts(*form2().FileListBox1), folder().PhotoList);

    CloseProgram();
    // b's mark, made before the failed pick, is saved to the first folder, and the damaged
    // folder's state.txt keeps its bytes.
    EXPECT_EQ(ReadWholeFile(photos.File("state.txt")), "0,a.jpg\r\n1,b.jpg\r\n");
    EXPECT_EQ(ReadWholeFile(damaged.File("state.txt")), "1,p1.jpg\r\n1,p4.jpg\r\n");
}

// A state.txt that cannot be read (here a folder of that name) reads as all
// states 0 with no message; the folder opens as usual. Only the save at the
// close, which cannot replace a folder, is reported.
TEST_F(ViewerTest, UnreadableStateFileOpensWithEveryStateZero)
{
    TempFolder photos;
    WritePhotos(photos, {"a.jpg", "b.jpg"});
    // A folder named state.txt can be neither read nor replaced by a file.
    std::filesystem::create_directory(photos.File("state.txt"));
    StartProgram();

    PickFile(photos.File("b.jpg"));

    // Opening gives no message and leaves every state at 0.
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(folder().PhotoStates, (std::vector<PhotoState>{0, 0}));
    EXPECT_EQ(form2().FileListBox1->currentRow(), 1);
    EXPECT_EQ(ShownWidth(), PhotoWidth(1));
    EXPECT_TRUE(form3().BtnClr->isEnabled());
    EXPECT_TRUE(form3().BtnDel->isEnabled());

    CloseProgram();
    // Only the save at the close reports a failure, and the folder survives it.
    EXPECT_EQ(modal.messages, std::vector<std::string>{StateWriteFailedMessage});
    EXPECT_TRUE(std::filesystem::is_directory(photos.File("state.txt")));
}

TEST_F(ViewerTest, UndecodablePhotoIsReportedAndThePreviousOneStays)
{
    TempFolder photos;
    WritePhotos(photos, {"a.jpg"});
    WriteWholeFile(photos.File("b.jpg"), "not a picture");
    WriteJpeg(photos.File("c.jpg"), PhotoWidth(2), PhotoHeight);
    PixelBuffer ignored;
    std::string decoderText;
    // The decoder's own text for b.jpg is collected first, because that is the message expected on
    // paging.
    ASSERT_FALSE(DecodeJpegFile(photos.File("b.jpg"), ignored, decoderText));
    StartProgram();
    PickFile(photos.File("a.jpg"));
    // The raster on show before the failure, for comparing pixels afterwards.
    const QImage before = form1().Image1->raster();

    QTest::mouseClick(form2().BtnNext, Qt::LeftButton);

    EXPECT_EQ(modal.messages, std::vector<std::string>{decoderText});
    EXPECT_EQ(ShownWidth(), PhotoWidth(0));
    // The failed decode leaves the shown pixels exactly as they were.
    EXPECT_EQ(form1().Image1->raster(), before);
    QTest::mouseClick(form2().RadioButton3, Qt::LeftButton);
    // After RadioButton3, Image1 takes the kept photo's full size, so that photo still answers the
    // controls.
    EXPECT_EQ(form1().Image1->size(), QSize(PhotoWidth(0), PhotoHeight)) << "the photo on show stays usable";
    // The good photo after the broken one shows as usual.
    QTest::mouseClick(form2().BtnNext, Qt::LeftButton);
    EXPECT_EQ(ShownWidth(), PhotoWidth(2));
}

TEST_F(ViewerTest, FirstPhotoThatCannotBeDecodedStillEnablesTheViewingControls)
{
    TempFolder photos;
    // An empty file, so the only photo cannot be decoded.
    WriteWholeFile(photos.File("a.jpg"), "");
    StartProgram();
    PickFile(photos.File("a.jpg"));

    ASSERT_EQ(modal.messages.size(), 1u);
    // No photo is on show, yet the trackbar is enabled.
    EXPECT_FALSE(app->display.PhotoShown);
    EXPECT_TRUE(form2().TrackBar1->isEnabled());
    QTest::mouseClick(form2().RadioButton3, Qt::LeftButton);
    // RadioButton3 sets MagnificationMode to 1 and adds no further message.
    EXPECT_EQ(app->display.MagnificationMode, 1);
    EXPECT_EQ(modal.messages.size(), 1u);
}
