// The thumbnail list in the viewer: entering and leaving it, the kept sheet,
// the controls it locks, a photo that fails during the build.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include "image/brightness.h"
#include "image/jpeg_file.h"
#include "image/thumbnail_sheet.h"
#include "ui/control_panel.h"
#include "ui/main_window.h"
#include "ui/photo_view.h"
#include "viewer_fixture.h"

namespace {

// 23 photos, photo 4 on show.
class ThumbnailListTest : public ViewerTest {
protected:
    // Names run from 10.jpg to 32.jpg, so photo i is named 10 + i and is PhotoWidth(i) wide.
    // Picking 14.jpg therefore shows photo 4.
    void SetUp() override
    {
        ViewerTest::SetUp();
        for (int i = 0; i < 23; ++i)
            names_.push_back(std::to_string(10 + i) + ".jpg");
        WritePhotos(photos_, names_);
        StartProgram();
        PickFile(photos_.File("14.jpg"));
    }

    // ExpectInTheList checks that each of these is disabled, and ExpectOutOfTheList that each is
    // enabled again.
    std::vector<QWidget*> LockedControls()
    {
        TForm2& p = form2();
        return {p.TrackBar1,    p.Label1,       p.Label2,       p.FileListBox1, p.RadioButton7,
                p.RadioButton1, p.RadioButton2, p.RadioButton3, p.RadioButton4, p.RadioButton5,
                p.RadioButton6, p.ChkAuto,      p.CheckBox2,    p.BtnNext,      p.BtnPrev};
    }

    void ExpectInTheList()
    {
        EXPECT_TRUE(form2().CheckBox1->isChecked());
        EXPECT_TRUE(form2().CheckBox1->isEnabled());
        EXPECT_TRUE(form2().BtnDir->isEnabled());
        EXPECT_TRUE(form2().Edit1->isEnabled());
        EXPECT_TRUE(form2().Button1->isEnabled());
        for (QWidget* control : LockedControls())
            EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
        EXPECT_FALSE(form1().ChkDel->isVisibleTo(&form1()));
        // 80 × 60 cells, 10 to a row: 23 photos need 3 rows, giving 800 × 180.
        EXPECT_EQ(form1().Image1->raster().size(), QSize(800, 180));
        // The build must not leave an override cursor behind.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    void ExpectOutOfTheList()
    {
        EXPECT_FALSE(form2().CheckBox1->isChecked());
        for (QWidget* control : LockedControls())
            EXPECT_TRUE(control->isEnabled()) << control->metaObject()->className();
        EXPECT_TRUE(form1().ChkDel->isVisibleTo(&form1()));
    }

    TempFolder photos_;
    std::vector<std::string> names_;
};

TEST_F(ThumbnailListTest, BoxBuildsTheListOnceAndLeavingShowsThePhotoAsItWas)
{
    // The photo on show: half size, turned, darker.
    QTest::mouseClick(form2().RadioButton2, Qt::LeftButton);
    QTest::mouseClick(form2().RadioButton5, Qt::LeftButton);
    form2().TrackBar1->setValue(3);
    const QImage photoBefore = form1().Image1->raster();
    // The photo is turned, so the half-size image is height × width: 30/2 by PhotoWidth(4)/2 =
    // 56/2, that is 15 × 28.
    ASSERT_EQ(photoBefore.size(), QSize(PhotoHeight / 2, PhotoWidth(4) / 2));

    QTest::mouseClick(form2().CheckBox1, Qt::LeftButton);
    ExpectInTheList();
    EXPECT_TRUE(app->display.ThumbnailSheetBuilt);
    const QImage sheet = form1().Image1->raster();
    // Cells of photos carry the photos' colours, the seven after them grey,
    // whatever the brightness and orientation of the photo on show.
    EXPECT_NE(sheet.pixelColor(5, 5), QColor(128, 128, 128));
    EXPECT_NE(sheet.pixelColor(2 * 80 + 5, 2 * 60 + 5), QColor(128, 128, 128));
    // Cells 23 to 29 are columns 3 to 9 of row 2. They are sampled at each cell's centre x, cell *
    // 80 + 40, and at y 150 in that row.
    for (int cell = 3; cell < 10; ++cell)
        EXPECT_EQ(sheet.pixelColor(cell * 80 + 40, 150), QColor(128, 128, 128)) << cell;
    QTest::keyClick(&form1(), 'a');
    EXPECT_EQ(folder().CurrentIndex, 4) << "paging keys do nothing in the list";

    QTest::mouseClick(form2().CheckBox1, Qt::LeftButton);
    ExpectOutOfTheList();
    // Leaving restores the exact raster of the photo as it was, including its size, turn and
    // brightness.
    EXPECT_EQ(form1().Image1->raster(), photoBefore);
    EXPECT_TRUE(form2().RadioButton5->isChecked());

    // The second entry decodes nothing: the photos may be gone.
    for (const std::string& name : names_)
        WriteWholeFile(photos_.File(name), "gone");
    QTest::keyClick(&form1(), 'z');
    ExpectInTheList();
    EXPECT_EQ(form1().Image1->raster(), sheet);
    EXPECT_TRUE(modal.messages.empty());
    // 'z' toggles the list from the control panel as well as from the main window.
    QTest::keyClick(&form2(), 'z');
    ExpectOutOfTheList();
    EXPECT_EQ(form1().Image1->raster(), photoBefore);
}

TEST_F(ThumbnailListTest, OpeningAnotherFolderLeavesTheListAndDiscardsTheSheet)
{
    QTest::keyClick(&form1(), 'z');
    ASSERT_TRUE(app->display.ThumbnailSheetBuilt);

    TempFolder other;
    WritePhotos(other, {"x.jpg", "y.jpg"});
    // Opening another folder leaves the list.
    PickFile(other.File("y.jpg"));

    ExpectOutOfTheList();
    EXPECT_FALSE(app->display.ThumbnailSheetBuilt);
    EXPECT_TRUE(app->display.ThumbnailSheet.empty());
    // y.jpg was written second, so it is PhotoWidth(1) = 44 wide, shown at a third: 14 × 10.
    EXPECT_EQ(form1().Image1->raster().size(), QSize(PhotoWidth(1) / 3, PhotoHeight / 3));

    // The next entry builds the new folder's list.
    QTest::mouseClick(form2().CheckBox1, Qt::LeftButton);
    // Two photos fill a single row: 800 × 60.
    EXPECT_EQ(form1().Image1->raster().size(), QSize(800, 60));
    EXPECT_TRUE(app->display.ThumbnailSheetBuilt);
    EXPECT_TRUE(modal.messages.empty());
}

// The list shows the cells drawn before the failure, the box stays usable and
// the next entry tries again.
TEST_F(ThumbnailListTest, PhotoThatCannotBeDecodedEndsTheBuild)
{
    // 22.jpg is photo 12, which sits in cell 12, row 1, column 2.
    WriteWholeFile(photos_.File("22.jpg"), "not a picture");
    PixelBuffer ignored;
    std::string decoderText;
    // Decodes the broken file directly, to get the exact text the program is expected to show.
    ASSERT_FALSE(DecodeJpegFile(photos_.File("22.jpg"), ignored, decoderText));
    // The pointer starts out non-null, so the nullptr check passes only if the hook ran while no
    // override cursor was set.
    const QCursor* cursorAtMessage = reinterpret_cast<const QCursor*>(1);
    modal.whileMessageOpen = [&](const std::string&) { cursorAtMessage = QApplication::overrideCursor(); };

    QTest::mouseClick(form2().CheckBox1, Qt::LeftButton);

    EXPECT_EQ(modal.messages, std::vector<std::string>{decoderText});
    EXPECT_EQ(cursorAtMessage, nullptr) << "the arrow is back before the message";
    ExpectInTheList();
    // The failed build is not marked built, so the next entry starts over.
    EXPECT_FALSE(app->display.ThumbnailSheetBuilt);
    const QImage partial = form1().Image1->raster();
    EXPECT_NE(partial.pixelColor(80 + 5, 60 + 5), QColor(128, 128, 128)) << "photo 11 drawn";
    EXPECT_EQ(partial.pixelColor(2 * 80 + 5, 60 + 5), QColor(128, 128, 128)) << "photo 12 failed";
    // The cells after the failure stay grey as well, because the build stopped at photo 12.
    EXPECT_EQ(partial.pixelColor(3 * 80 + 5, 60 + 5), QColor(128, 128, 128));

    QTest::mouseClick(form2().CheckBox1, Qt::LeftButton);
    ExpectOutOfTheList();
    // Leaving shows photo 4 again, at a third: 56/3 × 30/3.
    EXPECT_EQ(form1().Image1->raster().size(), QSize(PhotoWidth(4) / 3, PhotoHeight / 3));
    QTest::mouseClick(form2().CheckBox1, Qt::LeftButton);
    // Since the sheet was never marked built, the third entry decodes again and reports the same
    // failure a second time.
    EXPECT_EQ(modal.messages.size(), 2u) << "built again, failing again";
}

TEST_F(ThumbnailListTest, CloseReleasesTheSheet)
{
    QTest::keyClick(&form1(), 'z');
    ASSERT_FALSE(app->display.ThumbnailSheet.empty());
    // Closing the main window runs its close handler, which empties the sheet and clears the built
    // flag.
    form1().close();
    EXPECT_TRUE(app->display.ThumbnailSheet.empty());
    EXPECT_FALSE(app->display.ThumbnailSheetBuilt);
}

}  // namespace
