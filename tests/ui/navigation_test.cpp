// Next and previous under the display filter, delete marks, the filter
// choice, the slideshow and the keys.

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "folder/folder_messages.h"
#include "folder/slideshow_interval.h"
#include "image/brightness.h"
#include "image/jpeg_file.h"
#include "image/render.h"
#include "settings/settings.h"
#include "ui/control_panel.h"
#include "ui/main_window.h"
#include "ui/other_functions_window.h"
#include "ui/photo_view.h"
#include "viewer_fixture.h"

namespace {

// Five photos, 1 and 3 marked, photo 0 on show.
class NavigationTest : public ViewerTest {
protected:
    // The base SetUp runs first; the five photos and state.txt must be on disk before StartProgram
    // and PickFile, so that opening p0.jpg reads the "1,name" lines and starts with photos 1 and 3
    // already marked.
    void SetUp() override
    {
        ViewerTest::SetUp();
        WritePhotos(photos_, {"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"});
        WriteWholeFile(photos_.File("state.txt"), "1,p1.jpg\r\n1,p3.jpg\r\n");
        StartProgram();
        PickFile(photos_.File("p0.jpg"));
    }

    // Photo i is on show when the decoded width is PhotoWidth(i).
    int ShownPhoto() const { return (ShownWidth() - PhotoWidth(0)) / (PhotoWidth(1) - PhotoWidth(0)); }

    // Kept in the fixture so tests can reach the photos after SetUp, as the render comparison does
    // with p0.jpg.
    TempFolder photos_;
};

// The photo fitted into a window of `window` size and corrected with the
// default switches, straight from the render.
QImage CorrectedRender(const std::string& path, QSize window)
{
    // Builds its own DisplayState instead of reading the window's, so the expected image comes
    // only from the decoder and RenderPhoto with default CorrectionOptions; the test compares it
    // with the window's raster once the correction box is ticked.
    DisplayState state;
    std::string error;
    EXPECT_TRUE(DecodeJpegFile(path, state.photo, error)) << error;
    state.PhotoShown = true;
    // Mode 0 is the magnification the window is in at that comparison, as the test asserts before
    // making it.
    state.MagnificationMode = 0;
    const CorrectionOptions options;
    RenderRequest request;
    request.frame = RenderFrame{window.width(), window.height()};
    request.correction = &options;
    QImage image;
    // RenderPhoto asks the lambda for a buffer once it knows the output size; the lambda makes a
    // BGR888 image of that size and hands back its bytes and row stride, so the render writes
    // straight into `image`. The stride is bytesPerLine rather than width × 3 because image rows
    // can be padded.
    RenderPhoto(state, request, [&image](std::int32_t w, std::int32_t h) {
        image = QImage(w, h, QImage::Format_BGR888);
        return RasterView{image.bits(), static_cast<std::ptrdiff_t>(image.bytesPerLine())};
    });
    return image;
}

// One click on the control panel and the state expected after it.
struct Step {
    char command;      // 'n' next button, 'p' previous button
    int index;         // CurrentIndex afterwards
    int shown;         // photo on show afterwards
    bool endMessage;   // "画像終了" was shown
};

// The value written into DisplayFilter and the clicks made under it, starting from photo 0.
struct FilterCase {
    const char* name;
    int filter;
    std::vector<Step> steps;
};

}  // namespace

// With photos 1 and 3 marked, filter 1 walks 0, 2, 4 and filter 2 walks 1, 3. A click with no
// further photo that way shows the end message: going back from 0 keeps CurrentIndex 0, while
// under filter 2 a next from 3 moves CurrentIndex to 4 yet leaves photo 3 on show.
TEST_F(NavigationTest, NextAndPreviousFollowTheDisplayFilter)
{
    const FilterCase cases[] = {
        {"all photos", 0,
         {{'p', 0, 0, true}, {'n', 1, 1, false}, {'n', 2, 2, false}, {'n', 3, 3, false}, {'n', 4, 4, false},
          {'n', 4, 4, true}, {'n', 4, 4, true}, {'p', 3, 3, false}}},
        {"unmarked only", 1,
         {{'n', 2, 2, false}, {'n', 4, 4, false}, {'n', 4, 4, true}, {'p', 2, 2, false}, {'p', 0, 0, false},
          {'p', 0, 0, true}}},
        // After the end the position is the last photo, though photo 3 stays on show.
        {"marked only", 2, {{'n', 1, 1, false}, {'n', 3, 3, false}, {'n', 4, 3, true}, {'p', 3, 3, false}}},
        {"another value admits every photo", 7, {{'n', 1, 1, false}, {'n', 2, 2, false}}},
    };
    // Each case starts again at photo 0 with its own filter, so no case inherits the position the
    // previous one ended on.
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        folder().CurrentIndex = 0;
        form1().ShowPhotoAt(0);
        folder().DisplayFilter = c.filter;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            // Cleared before every click so each step checks only the messages that click raised.
            modal.messages.clear();
            QTest::mouseClick(step.command == 'n' ? form2().BtnNext : form2().BtnPrev, Qt::LeftButton);
            EXPECT_EQ(folder().CurrentIndex, step.index);
            EXPECT_EQ(ShownPhoto(), step.shown);
            EXPECT_EQ(modal.messages,
                      step.endMessage ? std::vector<std::string>{EndOfPhotosMessage} : std::vector<std::string>{});
            // The list row is checked only on steps without the end message, where it should
            // follow CurrentIndex.
            if (!step.endMessage) {
                EXPECT_EQ(form2().FileListBox1->currentRow(), step.index);
            }
        }
    }
}

TEST_F(NavigationTest, DeleteBoxAndMarkButtonsChangeOnlyTheMarkBit)
{
    // From the checks that follow, this click sets a second bit (value 2) in photo 0's state, so
    // the delete box can be seen to toggle only the mark bit: 3 with the tick, 2 without.
    QTest::mouseClick(form2().RadioButton5, Qt::LeftButton);
    QTest::mouseClick(form1().ChkDel, Qt::LeftButton);
    EXPECT_EQ(folder().PhotoStates[0], 3);
    QTest::mouseClick(form1().ChkDel, Qt::LeftButton);
    EXPECT_EQ(folder().PhotoStates[0], 2);

    // Marks every photo; photo 0 keeps its other bit, giving 3.
    QTest::mouseClick(form3().BtnDel, Qt::LeftButton);
    EXPECT_EQ(folder().PhotoStates, (std::vector<PhotoState>{3, 1, 1, 1, 1}));
    EXPECT_TRUE(form1().ChkDel->isChecked());
    folder().DisplayFilter = 1;
    // Under filter 1, unmarked only, nothing is left to step to once every photo is marked.
    QTest::mouseClick(form2().BtnNext, Qt::LeftButton);
    EXPECT_EQ(modal.messages, std::vector<std::string>{EndOfPhotosMessage}) << "every photo is marked";

    // Clears the mark bit of every photo and again leaves photo 0's value 2.
    QTest::mouseClick(form3().BtnClr, Qt::LeftButton);
    EXPECT_EQ(folder().PhotoStates, (std::vector<PhotoState>{2, 0, 0, 0, 0}));
    EXPECT_FALSE(form1().ChkDel->isChecked());

    // After "画像終了" under a filter the box acts on the position, not the photo on show.
    folder().PhotoStates = {0, 1, 0, 1, 0};
    // Filter 2 walks 1, 3, then reports the end with CurrentIndex 4 while photo 3 stays on show.
    folder().CurrentIndex = 0;
    folder().DisplayFilter = 2;
    modal.messages.clear();
    QTest::mouseClick(form2().BtnNext, Qt::LeftButton);
    QTest::mouseClick(form2().BtnNext, Qt::LeftButton);
    QTest::mouseClick(form2().BtnNext, Qt::LeftButton);
    ASSERT_EQ(ShownPhoto(), 3);
    ASSERT_EQ(folder().CurrentIndex, 4);
    QTest::mouseClick(form1().ChkDel, Qt::LeftButton);  // was ticked for photo 3
    // The first click clears photo 4's mark, already clear, and the second sets it, so photo 3
    // keeps its mark and photo 4 gains one.
    QTest::mouseClick(form1().ChkDel, Qt::LeftButton);
    EXPECT_EQ(folder().PhotoStates, (std::vector<PhotoState>{0, 1, 0, 1, 1}));

    // A click on the entry still selected goes back to the photo on show.
    QListWidget& list = *form2().FileListBox1;
    // Row 3 is still the list's current row while CurrentIndex is 4; clicking it sets CurrentIndex
    // back to 3.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(3)).center());
    EXPECT_EQ(folder().CurrentIndex, 3);
}

TEST_F(NavigationTest, FilterChoiceAppliesOnlyOnOk)
{
    // Button1 opens the filter window with the radio that matches DisplayFilter 0.
    QTest::mouseClick(form2().Button1, Qt::LeftButton);
    ASSERT_TRUE(form3().isVisible());
    EXPECT_TRUE(form3().RadAll->isChecked());

    QTest::mouseClick(form3().RadDel, Qt::LeftButton);
    // Cancel drops the RadDel choice; on reopening, the radios are set again from the filter in
    // effect.
    QTest::mouseClick(form3().BtnCncl, Qt::LeftButton);
    EXPECT_FALSE(form3().isVisible());
    EXPECT_EQ(folder().DisplayFilter, 0);

    QTest::mouseClick(form2().Button1, Qt::LeftButton);
    EXPECT_TRUE(form3().RadAll->isChecked()) << "the unchanged filter is ticked again";
    QTest::mouseClick(form3().RadElse, Qt::LeftButton);
    // OK applies filter 1 and writes it to the settings file straight away.
    QTest::mouseClick(form3().BtnOk, Qt::LeftButton);
    EXPECT_FALSE(form3().isVisible());
    EXPECT_EQ(folder().DisplayFilter, 1);
    EXPECT_EQ(FileLines(settingsPath()).at(SettingsLine::DisplayFilter), "1") << "saved at once";

    // Under filter 1, next from photo 0 skips the marked photo 1.
    QTest::mouseClick(form2().BtnNext, Qt::LeftButton);
    EXPECT_EQ(ShownPhoto(), 2);
}

TEST_F(NavigationTest, SlideshowStepsUnderTheFilterAndEndsOnce)
{
    folder().DisplayFilter = 1;
    // 2.9999 seconds gives 2999 ms: the fraction of a millisecond is dropped, not rounded.
    form2().Edit1->setText("2.9999");
    QTest::mouseClick(form2().CheckBox2, Qt::LeftButton);
    EXPECT_TRUE(form2().Timer1->isActive());
    EXPECT_EQ(form2().Timer1->interval(), 2999);
    EXPECT_FALSE(form2().Edit1->isEnabled());
    EXPECT_FALSE(form2().CheckBox1->isEnabled());

    // Timer1Timer is called directly so the test does not wait on the clock; under filter 1 the
    // first tick from photo 0 lands on 2.
    form2().Timer1Timer();
    EXPECT_EQ(ShownPhoto(), 2);
    EXPECT_EQ(form2().FileListBox1->currentRow(), 2);
    // Next and previous stay usable; the following tick steps on from there.
    QTest::mouseClick(form2().BtnPrev, Qt::LeftButton);
    // BtnPrev moved back to 0 before this tick, so the tick steps from 0 to 2 again and the next
    // one to 4.
    form2().Timer1Timer();
    EXPECT_EQ(ShownPhoto(), 2);
    form2().Timer1Timer();
    EXPECT_EQ(ShownPhoto(), 4);
    EXPECT_TRUE(modal.messages.empty());

    // No unmarked photo comes after 4: the tick shows the end message once, stops the timer,
    // unticks the box and unlocks the interval box and CheckBox1.
    form2().Timer1Timer();
    EXPECT_EQ(modal.messages, std::vector<std::string>{EndOfPhotosMessage});
    EXPECT_FALSE(form2().Timer1->isActive());
    EXPECT_FALSE(form2().CheckBox2->isChecked());
    EXPECT_TRUE(form2().Edit1->isEnabled());
    EXPECT_TRUE(form2().CheckBox1->isEnabled());
    EXPECT_EQ(folder().CurrentIndex, 4);
}

TEST_F(NavigationTest, SlideshowIntervalTexts)
{
    // Each text is typed with the box unlocked, then the slideshow box is ticked and unticked.
    struct IntervalCase {
        const char* text;
        bool runs;
        int interval;
        bool accepted;  // the box locks the interval while ticked
    };
    // 0.0004 s is 0.4 ms, which truncates to 0, so like "0" it is accepted but starts no timer;
    // only texts that are not numbers raise the message and leave the box editable.
    const IntervalCase cases[] = {
        {"3", true, 3000, true},    {"1.5", true, 1500, true},  {"0", false, 0, true},
        {"0.0004", false, 0, true}, {"abc", false, 0, false},   {"", false, 0, false},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.text);
        modal.messages.clear();
        // Unlocked before typing because an accepted text locks the box while it is ticked.
        form2().Edit1->setEnabled(true);
        form2().Edit1->setText(c.text);
        // setChecked is enough, with no click: the timer state is checked right after the box
        // changes.
        form2().CheckBox2->setChecked(true);
        EXPECT_EQ(form2().Timer1->isActive(), c.runs);
        if (c.runs) {
            EXPECT_EQ(form2().Timer1->interval(), c.interval);
        }
        EXPECT_EQ(form2().Edit1->isEnabled(), !c.accepted);
        EXPECT_EQ(modal.messages,
                  c.accepted ? std::vector<std::string>{} : std::vector<std::string>{NotANumberMessage(c.text)});
        form2().CheckBox2->setChecked(false);
        EXPECT_FALSE(form2().Timer1->isActive());
        EXPECT_TRUE(form2().Edit1->isEnabled());
    }
}

// With no folder open CurrentIndex stays -1, and the first tick reports the end and unticks the
// box.
TEST_F(ViewerTest, SlideshowBeforeAnyFolderEndsAtItsFirstTick)
{
    StartProgram();
    QTest::mouseClick(form2().CheckBox2, Qt::LeftButton);
    form2().Timer1Timer();
    EXPECT_EQ(modal.messages, std::vector<std::string>{EndOfPhotosMessage});
    EXPECT_EQ(folder().CurrentIndex, -1);
    EXPECT_FALSE(form2().CheckBox2->isChecked());
}

TEST_F(NavigationTest, KeysPageFromEitherWindowAndStillReachTheFocusedControl)
{
    // 'a' and 'A' page forward, 'q' and 'Q' back, from either window.
    QTest::keyClick(&form1(), 'a');
    EXPECT_EQ(ShownPhoto(), 1);
    QTest::keyClick(&form2(), 'A');
    EXPECT_EQ(ShownPhoto(), 2);
    QTest::keyClick(&form1(), 'q');
    EXPECT_EQ(ShownPhoto(), 1);
    // A key a button leaves unused pages once, not once per parent it passes.
    QTest::keyClick(form2().BtnDir, 'Q');
    EXPECT_EQ(ShownPhoto(), 0);

    // Typed into the interval box, "a" both pages and is entered.
    QTest::keyClick(form2().Edit1, 'a');
    EXPECT_EQ(ShownPhoto(), 1);
    EXPECT_EQ(form2().Edit1->text(), QStringLiteral("3a"));

    // "z" toggles the thumbnail-list box; paging keys wait while it is ticked.
    QTest::keyClick(&form1(), 'z');
    EXPECT_TRUE(form2().CheckBox1->isChecked());
    QTest::keyClick(&form1(), 'a');
    EXPECT_EQ(ShownPhoto(), 1);
    QTest::keyClick(&form2(), 'Z');
    EXPECT_FALSE(form2().CheckBox1->isChecked());
    QTest::keyClick(&form1(), 'a');
    EXPECT_EQ(ShownPhoto(), 2);
    EXPECT_TRUE(modal.messages.empty());
}

TEST_F(NavigationTest, ViewingControlsRenderThePhoto)
{
    struct RenderCase {
        // A pointer to member, so each case reads the button from the live panel when it runs.
        QRadioButton* TForm2::*button;
        QSize size;
    };
    const int w = PhotoWidth(0);
    const int h = PhotoHeight;
    // Full, half and third size, then RadioButton7; RadioButton5 swaps width and height and
    // RadioButton4 puts them back.
    const RenderCase cases[] = {
        {&TForm2::RadioButton3, {w, h}},         {&TForm2::RadioButton2, {w / 2, h / 2}},
        {&TForm2::RadioButton1, {w / 3, h / 3}}, {&TForm2::RadioButton7, {w, h}},
        {&TForm2::RadioButton5, {h, w}},         {&TForm2::RadioButton4, {w, h}},
    };
    for (const RenderCase& c : cases) {
        QTest::mouseClick(form2().*c.button, Qt::LeftButton);
        EXPECT_TRUE((form2().*c.button)->isChecked());
        EXPECT_EQ(form1().Image1->size(), c.size);
    }
    // The last size button clicked was RadioButton7, and the mode is then 0.
    EXPECT_EQ(app->display.MagnificationMode, 0);
    EXPECT_TRUE(form2().RadioButton7->isChecked()) << "size and orientation buttons are separate groups";

    // The first pixel before any brightness change, the reference for the table lookups below.
    const QRgb identity = form1().Image1->raster().pixel(0, 0);
    // Position 0's table is applied to each channel of that pixel, and the position is stored in
    // the settings lines as text.
    form2().TrackBar1->setValue(0);
    const BrightnessTable dark = BuildBrightnessTable(0);
    EXPECT_EQ(form1().Image1->raster().pixel(0, 0),
              qRgb(dark[qRed(identity)], dark[qGreen(identity)], dark[qBlue(identity)]));
    EXPECT_EQ(app->settings.SettingsLines[SettingsLine::BrightnessPosition], "0");

    // The correction box puts the slider back to 5 and renders corrected.
    QTest::mouseClick(form2().ChkAuto, Qt::LeftButton);
    EXPECT_EQ(form2().TrackBar1->value(), 5);
    EXPECT_EQ(app->display.brightnessTable, BuildBrightnessTable(5));
    EXPECT_EQ(app->settings.SettingsLines[SettingsLine::BrightnessPosition], "5");
    EXPECT_EQ(form1().Image1->raster(), CorrectedRender(photos_.File("p0.jpg"), form1().size()));

    // Unticking gives back the first pixel with the slider still at 5, so at 5 that pixel renders
    // as before the slider moved.
    QTest::mouseClick(form2().ChkAuto, Qt::LeftButton);
    EXPECT_EQ(form1().Image1->raster().pixel(0, 0), identity);
}
