/*
 * Drives the photo window with the mouse: the attachment selection, zoom clicks and clicks on the
 * thumbnail list. The fixture writes one photo, starts the program, points the attachment folder
 * at a temporary folder and opens the photo; the helpers send presses, moves and releases in
 * raster pixels of Image1. A selection starts from BtnWeb and the name window's OK, then passes
 * through AwaitingCorner, Dragging and RectangleSet: a press inside the rectangle saves the
 * attachment and returns to Idle, while an empty rectangle or a press outside it goes back to
 * AwaitingCorner. While a selection runs, the panel controls listed by LockedControls stay
 * disabled.
 */
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <cstdio>
#include <filesystem>

#include "image/jpeg_file.h"
#include "ops/attachment_image.h"
#include "ui/attachment_name_window.h"
#include "ui/control_panel.h"
#include "ui/main_window.h"
#include "ui/other_functions_window.h"
#include "ui/photo_view.h"
#include "ui/settings_window.h"
#include "viewer_fixture.h"

namespace {

// The shape of the application-wide cursor; the arrow when none is set.
Qt::CursorShape CursorShape()
{
    // With no override cursor set this reports the arrow.
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

// Copies width × 3 bytes of each row, leaving out any row padding, so two rasters compare by their
// pixels alone.
std::vector<std::uint8_t> RasterBytes(const QImage& raster)
{
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < raster.height(); ++y)
        bytes.insert(bytes.end(), raster.constScanLine(y), raster.constScanLine(y) + raster.width() * 3);
    return bytes;
}

// The viewer on one photo, with the attachment folder set.
class PhotoMouseTest : public ViewerTest {
protected:
    // The attachment folder is set once StartProgram has made app, and before the photo is opened.
    void OpenPhoto(int width, int height)
    {
        WriteJpeg(photos.File("a.jpg"), width, height);
        StartProgram();
        app->settings.AttachmentFolder = attachments.path();
        PickFile(photos.File("a.jpg"));
    }

    // Mouse events on Image1 in raster pixels. (QTest reads the point 0, 0
    // as "the middle", so the tests keep away from it.)
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(form1().Image1, button, {}, QPoint(x, y));
    }
    void Move(int x, int y) { QTest::mouseMove(form1().Image1, QPoint(x, y)); }
    void Release(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(form1().Image1, button, {}, QPoint(x, y));
    }
    // One press, one move and a release at the end point, which is how the selection takes its
    // second corner.
    void Drag(int fromX, int fromY, int toX, int toY)
    {
        Press(fromX, fromY);
        Move(toX, toY);
        Release(toX, toY);
    }

    // "添付用画像の作成", then OK on the proposed name.
    void StartSelection()
    {
        // An ASSERT in a void helper ends only the helper; the calling test carries on after a
        // failure here.
        QTest::mouseClick(form3().BtnWeb, Qt::LeftButton);
        ASSERT_TRUE(form6().isVisible());
        QTest::mouseClick(form6().BtnOK, Qt::LeftButton);
        ASSERT_EQ(app->selection.state(), SelectionState::AwaitingCorner);
    }

    SelectionState state() const { return app->selection.state(); }
    const SelectionRect& rect() const { return app->selection.rect; }
    TForm6& form6() { return *app->Form6; }

    // The panel controls a running selection disables; RadioButton7 is checked on its own in the
    // first test.
    std::vector<QWidget*> LockedControls()
    {
        TForm2& panel = form2();
        return {panel.BtnDir,       panel.BtnNext,      panel.BtnPrev,   panel.CheckBox2, panel.Edit1,
                panel.FileListBox1, panel.GroupBox1,    panel.RadioButton4, panel.RadioButton5,
                panel.RadioButton6, panel.TrackBar1,    panel.CheckBox1, panel.Button1,   panel.ChkAuto};
    }

    TempFolder photos;
    TempFolder attachments;
};

TEST_F(PhotoMouseTest, DragConfirmAndSaveAnAttachment)
{
    OpenPhoto(600, 400);
    QTest::mouseClick(form2().RadioButton2, Qt::LeftButton);  // one half: 300 × 200
    // The raster before any outline, to prove later that the outline is removed.
    const std::vector<std::uint8_t> rendered = RasterBytes(form1().Image1->raster());
    // Shown so the test can see that OK on the name window closes it.
    form3().show();

    QTest::mouseClick(form3().BtnWeb, Qt::LeftButton);
    EXPECT_TRUE(form3().isVisible()) << "stays open behind the name window";
    EXPECT_EQ(form6().EdNam->text(), QStringLiteral("Attach000"));
    EXPECT_EQ(form6().focusWidget(), form6().BtnOK);
    QTest::mouseClick(form6().BtnOK, Qt::LeftButton);
    EXPECT_FALSE(form3().isVisible());
    EXPECT_FALSE(form6().isVisible());
    EXPECT_EQ(state(), SelectionState::AwaitingCorner);
    EXPECT_EQ(CursorShape(), Qt::CrossCursor);
    for (QWidget* control : LockedControls())
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();

    // Paging keys wait until the selection is over.
    QTest::keyClick(&form1(), 'A');
    // With one photo a page forward would report the end; no message means the key was ignored.
    EXPECT_TRUE(modal.messages.empty());

    // From bottom-right to top-left, through a point beyond the raster.
    Press(110, 70);
    EXPECT_EQ(state(), SelectionState::Dragging);
    // This point lies outside the raster; the drag is held to its edges, as the clamp test checks.
    Move(-40, 500);
    EXPECT_NE(RasterBytes(form1().Image1->raster()), rendered) << "the outline shows";
    Move(10, 20);
    Release(10, 20);
    // The rectangle runs from (10, 20) to (110, 70) whichever way it was drawn: 100 × 50 raster
    // pixels at half size, 200 × 100 in the photo, as the saved file shows.
    EXPECT_EQ(state(), SelectionState::RectangleSet);
    EXPECT_EQ(CursorShape(), Qt::WhatsThisCursor);

    // Any button confirms; the outline goes, the file is made.
    Press(50, 40, Qt::RightButton);
    Release(50, 40, Qt::RightButton);
    // The right-button press inside the rectangle confirmed it.
    EXPECT_EQ(state(), SelectionState::Idle);
    EXPECT_EQ(CursorShape(), Qt::ArrowCursor);
    EXPECT_EQ(modal.messages, std::vector<std::string>{AttachmentSavedMessage});
    EXPECT_EQ(RasterBytes(form1().Image1->raster()), rendered);
    for (QWidget* control : LockedControls())
        EXPECT_TRUE(control->isEnabled());
    EXPECT_TRUE(form2().RadioButton7->isEnabled());
    PixelBuffer file;
    std::string error;
    ASSERT_TRUE(DecodeJpegFile(attachments.File("Attach000.jpg"), file, error)) << error;
    EXPECT_EQ(file.width(), 200);
    EXPECT_EQ(file.height(), 100);

    // The next attachment is proposed the next name, and at size 150 comes out 100 × 50.
    app->settings.AttachmentSize = 150;
    // Attach000.jpg now exists, so the next proposal is Attach001.
    StartSelection();
    EXPECT_EQ(app->selection.target.name, "Attach001");
    Drag(10, 20, 110, 70);
    // A press inside the rectangle confirms it.
    Press(60, 30);
    ASSERT_TRUE(DecodeJpegFile(attachments.File("Attach001.jpg"), file, error)) << error;
    EXPECT_EQ(file.width(), 100);
    EXPECT_EQ(file.height(), 50);
}

TEST_F(PhotoMouseTest, RectanglesWithoutAnInsideStartTheSelectionAgain)
{
    // 600 × 400 opens at one third, 200 × 133 with the height rounded down.
    OpenPhoto(600, 400);  // one third: 200 × 133
    const std::vector<std::uint8_t> rendered = RasterBytes(form1().Image1->raster());
    StartSelection();

    const struct {
        const char* what;
        int x1, y1, x2, y2;  // the drag
        int pressX, pressY;  // the press that follows
    } cases[] = {
        {"one point", 20, 20, 20, 20, 20, 20},
        {"one pixel wide", 20, 20, 21, 60, 21, 40},
        {"one pixel high", 20, 20, 90, 21, 50, 21},
        {"a press on the outline", 20, 20, 90, 60, 90, 40},
        {"a press outside", 20, 20, 90, 60, 150, 100},
    };
    for (const auto& c : cases) {
        // Each drag starts from AwaitingCorner, which the previous case returned to.
        Drag(c.x1, c.y1, c.x2, c.y2);
        ASSERT_EQ(state(), SelectionState::RectangleSet) << c.what;
        // The first three rectangles have no pixel strictly inside; in the fourth, x = 90 lies on
        // the right edge, which counts as outside.
        Press(c.pressX, c.pressY);
        Release(c.pressX, c.pressY);
        EXPECT_EQ(state(), SelectionState::AwaitingCorner) << c.what;
        EXPECT_EQ(CursorShape(), Qt::CrossCursor) << c.what;
        EXPECT_EQ(RasterBytes(form1().Image1->raster()), rendered) << c.what << ": the outline is gone";
    }
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_TRUE(FolderEntries(attachments.path()).empty());
    EXPECT_FALSE(form2().BtnDir->isEnabled()) << "the panel stays locked";
}

TEST_F(PhotoMouseTest, DragIsClampedToTheRasterAtAllFourEdges)
{
    OpenPhoto(600, 400);  // one third: 200 × 133
    StartSelection();
    const struct {
        int toX, toY, x2, y2;
    } cases[] = {{-30, 50, 0, 50}, {50, -30, 50, 0}, {400, 50, 199, 50}, {50, 300, 50, 132}, {-5, 900, 0, 132}};
    // The raster is 200 × 133, so x is held to 0..199 and y to 0..132; (−5, 900) is held at two
    // edges at once.
    for (const auto& c : cases) {
        Press(100, 60);
        Move(c.toX, c.toY);
        EXPECT_EQ((std::vector{rect().x2, rect().y2}), (std::vector{c.x2, c.y2})) << "move to " << c.toX << "," << c.toY;
        Release(c.toX, c.toY);
        EXPECT_EQ((std::vector{rect().x1, rect().y1, rect().x2, rect().y2}), (std::vector{100, 60, c.x2, c.y2}));
        // (1, 1) is outside each of these rectangles, so the press returns to AwaitingCorner for
        // the next case.
        Press(1, 1);  // outside: start again
        Release(1, 1);
    }
}

TEST_F(PhotoMouseTest, ZoomClickCentresThePointWithinTheScrollRange)
{
    OpenPhoto(1800, 1200);  // one third: 600 × 400 in a box of 803 × 696
    const QScrollBar* horizontal = form1().ScrollBox1->horizontalScrollBar();
    const QScrollBar* vertical = form1().ScrollBox1->verticalScrollBar();
    ASSERT_EQ(form1().ScrollBox1->size(), QSize(803, 696));

    // (300, 200) becomes (450, 300) of the 900 × 600 half size: 450 − 401 across, held at 0 down.
    Press(300, 200);
    EXPECT_TRUE(form2().RadioButton2->isChecked());
    EXPECT_EQ(app->display.MagnificationMode, 2);
    EXPECT_EQ(form1().Image1->size(), QSize(900, 600));
    // 401 is half the box width 803, rounded down: 450 − 401 = 49. Down, 300 − 348 falls below 0
    // and is held there.
    EXPECT_EQ(horizontal->value(), 49);
    EXPECT_EQ(vertical->value(), 0);

    // At one half, (850, 580) becomes (1700, 1160) at full size: both held at the range less 3.
    Press(850, 580);
    EXPECT_EQ(app->display.MagnificationMode, 1);
    EXPECT_EQ(form1().Image1->size(), QSize(1800, 1200));
    // 1700 − 401 = 1299 and 1160 − 348 = 812 lie past the ranges, so both are held at 1800 − 803 −
    // 3 = 994 and 1200 − 696 − 3 = 501.
    EXPECT_EQ(horizontal->value(), 1800 - 803 - 3);
    EXPECT_EQ(vertical->value(), 1200 - 696 - 3);

    // Full size: a press changes nothing.
    Press(500, 500);
    EXPECT_EQ(app->display.MagnificationMode, 1);
    EXPECT_EQ(horizontal->value(), 1800 - 803 - 3);
    EXPECT_TRUE(modal.messages.empty());
}

TEST_F(PhotoMouseTest, AttachmentRefusalsAndTheNameWindow)
{
    StartProgram();
    // No folder opened yet.
    app->settings.AttachmentFolder = attachments.path();
    // No folder is open, so the name window does not open.
    QTest::mouseClick(form3().BtnWeb, Qt::LeftButton);
    EXPECT_EQ(modal.messages, std::vector<std::string>{AttachmentNeedsPhotoMessage});
    EXPECT_FALSE(form6().isVisible());

    // A folder opened but no photo on show: refused as well, nothing is locked.
    TempFolder empty;
    // Picking a file in an empty folder opens it with no photo on show.
    PickFile(empty.File("x.jpg"));
    modal.messages.clear();
    QTest::mouseClick(form3().BtnWeb, Qt::LeftButton);
    EXPECT_EQ(modal.messages, std::vector<std::string>{AttachmentNeedsPhotoMessage});
    // The panel was never locked.
    EXPECT_TRUE(form2().BtnDir->isEnabled());

    // The attachment folder is gone; the working directory stays the photo folder.
    WriteJpeg(photos.File("a.jpg"), 60, 60);
    PickFile(photos.File("a.jpg"));
    // Points the attachment folder at a path that does not exist.
    app->settings.AttachmentFolder = attachments.File("gone");
    modal.messages.clear();
    QTest::mouseClick(form3().BtnWeb, Qt::LeftButton);
    EXPECT_EQ(modal.messages, std::vector<std::string>{AttachmentFolderMissingMessage});
    EXPECT_TRUE(app->Form4->isVisible()) << "the settings window opens";
    // The working directory did not move to the missing folder.
    EXPECT_EQ(std::filesystem::current_path().string(), photos.path());
    EXPECT_FALSE(form6().isVisible());

    // A typed name that exists is refused and the window stays; Cancel changes nothing.
    app->settings.AttachmentFolder = attachments.path();
    // Attach002 is proposed though Attach003 exists: the proposal is the first unused number, not
    // one past the highest.
    for (const char* name : {"Attach000.jpg", "Attach001.jpg", "Attach003.jpg", "mine.jpg"})
        WriteWholeFile(attachments.File(name), "x");
    modal.messages.clear();
    QTest::mouseClick(form3().BtnWeb, Qt::LeftButton);
    EXPECT_EQ(form6().EdNam->text(), QStringLiteral("Attach002"));
    form6().EdNam->setText(QStringLiteral("mine"));
    // mine.jpg exists, so OK is refused and the selection does not start.
    QTest::mouseClick(form6().BtnOK, Qt::LeftButton);
    EXPECT_EQ(modal.messages, std::vector<std::string>{AttachmentNameTakenMessage});
    EXPECT_TRUE(form6().isVisible());
    EXPECT_EQ(state(), SelectionState::Idle);
    QTest::mouseClick(form6().BtnCncl, Qt::LeftButton);
    EXPECT_FALSE(form6().isVisible());
    EXPECT_EQ(state(), SelectionState::Idle);
    EXPECT_EQ(CursorShape(), Qt::ArrowCursor);
    EXPECT_TRUE(form2().BtnDir->isEnabled());
}

TEST_F(PhotoMouseTest, ANameWithASlashEndsInTheWriteErrorAndNoFile)
{
    OpenPhoto(300, 300);
    // sub exists but stays empty: the name with a slash is not written into it.
    std::filesystem::create_directory(attachments.File("sub"));
    QTest::mouseClick(form3().BtnWeb, Qt::LeftButton);
    form6().EdNam->setText(QStringLiteral("sub/name"));
    QTest::mouseClick(form6().BtnOK, Qt::LeftButton);
    Drag(10, 10, 80, 80);
    Press(40, 40);
    // The write error ends the selection and unlocks the panel just as a save would.
    EXPECT_EQ(modal.messages, std::vector<std::string>{AttachmentWriteErrorMessage});
    EXPECT_EQ(state(), SelectionState::Idle);
    EXPECT_TRUE(form2().BtnDir->isEnabled());
    EXPECT_EQ(FolderEntries(attachments.path()), std::vector<std::string>{"sub"});
    EXPECT_TRUE(FolderEntries(attachments.File("sub")).empty());
}

TEST_F(PhotoMouseTest, ThumbnailClickOpensThatPhotoAndAnEmptyCellDoesNothing)
{
    std::vector<std::string> names;
    // 23 photos, named p00.jpg to p22.jpg.
    for (int i = 0; i < 23; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%02d.jpg", i);
        names.push_back(name);
    }
    WritePhotos(photos, names);
    StartProgram();
    PickFile(photos.File(names[0]));
    // CheckBox1 switches Image1 to the thumbnail list, 800 × 180 for 23 photos.
    QTest::mouseClick(form2().CheckBox1, Qt::LeftButton);
    ASSERT_EQ(form1().Image1->size(), QSize(800, 180));

    // By the comment's cell, 21 = 2 × 10 + 1, so a row holds ten cells, 80 pixels wide on the
    // 800-pixel raster and 60 high in three rows: x = 85 is column 1, y = 130 is row 2.
    Press(85, 130);  // row 2, column 1: photo 21
    EXPECT_EQ(folder().CurrentIndex, 21);
    EXPECT_EQ(ShownWidth(), PhotoWidth(21));
    // Leaving the list returns the photo to the one-third size it opens at.
    EXPECT_EQ(form1().Image1->size(), QSize(PhotoWidth(21) / 3, PhotoHeight / 3));
    EXPECT_FALSE(form2().CheckBox1->isChecked());
    EXPECT_EQ(form2().FileListBox1->currentRow(), 21);
    EXPECT_TRUE(form1().ChkDel->isVisible());
    for (QWidget* control : {static_cast<QWidget*>(form2().TrackBar1), static_cast<QWidget*>(form2().FileListBox1),
                             static_cast<QWidget*>(form2().RadioButton7), static_cast<QWidget*>(form2().RadioButton6),
                             static_cast<QWidget*>(form2().BtnDir), static_cast<QWidget*>(form2().BtnNext),
                             static_cast<QWidget*>(form2().BtnPrev), static_cast<QWidget*>(form2().ChkAuto),
                             static_cast<QWidget*>(form2().CheckBox2)})
        EXPECT_TRUE(control->isEnabled());

    // Cell 23 of the last row holds no photo.
    QTest::mouseClick(form2().CheckBox1, Qt::LeftButton);
    // x = 300 is column 3 of row 2, cell 23, past the last photo 22.
    Press(300, 130);
    EXPECT_TRUE(form2().CheckBox1->isChecked());
    EXPECT_EQ(folder().CurrentIndex, 21);
    EXPECT_EQ(form1().Image1->size(), QSize(800, 180));
    EXPECT_TRUE(modal.messages.empty());

    // The list comes before a selection in progress, which waits as it was.
    QTest::mouseClick(form2().CheckBox1, Qt::LeftButton);
    app->settings.AttachmentFolder = attachments.path();
    StartSelection();
    // 'Z' ticks the list while the selection waits for its first corner.
    QTest::keyClick(&form1(), 'Z');
    ASSERT_TRUE(form2().CheckBox1->isChecked());
    // (5, 5) is cell 0; the list takes the press and opens photo 0, and the selection stays at
    // AwaitingCorner.
    Press(5, 5);
    EXPECT_EQ(folder().CurrentIndex, 0);
    EXPECT_EQ(state(), SelectionState::AwaitingCorner);
}

}  // namespace
