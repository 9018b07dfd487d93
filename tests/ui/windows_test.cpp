// Start-up, layout, help texts and what the close stores.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>

#include <filesystem>
#include <sstream>

#include "image/brightness.h"
#include "settings/settings.h"
#include "ui/control_panel.h"
#include "ui/help_texts.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/other_functions_window.h"
#include "ui/import_folder_window.h"
#include "ui/settings_window.h"
#include "ui/photo_view.h"
#include "viewer_fixture.h"

namespace {

// Takes left, top, width and height, the order of the expected window figures.
QRect Rect(int left, int top, int width, int height)
{
    return QRect(left, top, width, height);
}

}  // namespace

TEST_F(ViewerTest, FirstStartShowsTheDesignedWindowsWithDefaults)
{
    // Built without Start, so the windows can be checked while still hidden.
    app = std::make_unique<Application>(modal, settingsPath());
    for (QWidget* window : std::initializer_list<QWidget*>{&form1(), &form2(), &form3(), app->Form4.get(), app->Form5.get(), app->Form7.get()})
        EXPECT_FALSE(window->isVisible()) << "created hidden";
    // Start shows form1 and form2; the other windows stay hidden.
    app->Start();

    EXPECT_TRUE(form1().isVisible());
    EXPECT_EQ(form1().windowTitle(), QStringLiteral("ピクトリン Ver.1.01"));
    EXPECT_EQ(form1().geometry(), Rect(133, 1, 818, 731));
    EXPECT_EQ(form1().font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(form1().font().pixelSize(), 12);
    EXPECT_FALSE(form1().ScrollBox1->isVisible());
    EXPECT_EQ(form1().ScrollBox1->size(), QSize(803, 696));
    EXPECT_EQ(form1().ChkDel->geometry(), Rect(8, 4, 49, 17));

    EXPECT_TRUE(form2().isVisible());
    EXPECT_EQ(form2().windowTitle(), QStringLiteral("操作盤"));
    EXPECT_EQ(form2().geometry(), Rect(6, 1, 127, 731));
    EXPECT_TRUE(form2().BtnDir->isEnabled());
    EXPECT_FALSE(form2().BtnPrev->isEnabled());
    EXPECT_FALSE(form2().BtnNext->isEnabled());
    EXPECT_TRUE(form2().CheckBox2->isEnabled());
    EXPECT_EQ(form2().Edit1->text(), QStringLiteral("3"));
    EXPECT_EQ(form2().FileListBox1->count(), 0);
    EXPECT_TRUE(form2().RadioButton1->isChecked());
    EXPECT_TRUE(form2().RadioButton4->isChecked());
    // These stay disabled until a photo is open.
    for (QWidget* control : std::initializer_list<QWidget*>{form2().RadioButton7, form2().RadioButton4,
                                                            form2().ChkAuto, form2().TrackBar1, form2().CheckBox1})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_EQ(form2().TrackBar1->value(), 5);
    EXPECT_EQ(form2().TrackBar1->geometry(), Rect(8, 576, 105, 33));
    EXPECT_EQ(form2().CheckBox1->geometry(), Rect(12, 632, 100, 17));
    EXPECT_EQ(form2().RadioButton6->parentWidget(), &form2());
    EXPECT_EQ(form2().RadioButton2->parentWidget(), form2().GroupBox1);

    EXPECT_FALSE(form3().isVisible());
    EXPECT_EQ(form3().windowTitle(), QStringLiteral("その他の機能"));
    EXPECT_EQ(form3().geometry(), Rect(95, 141, 431, 345));
    EXPECT_EQ(form3().BtnPrt->geometry(), Rect(40, 88, 137, 25));
    EXPECT_FALSE(form3().BtnClr->isEnabled());
    EXPECT_FALSE(form3().BtnDel->isEnabled());
    EXPECT_FALSE(form3().ProgressBar1->isVisibleTo(&form3()));
    EXPECT_TRUE(form3().HlpDel->font().italic());
    EXPECT_FALSE(app->Form7->isVisible());
    EXPECT_EQ(app->Form7->windowTitle(), QStringLiteral("説明"));
    EXPECT_EQ(app->Form7->geometry(), Rect(84, 123, 569, 291));

    // With no settings file, magnification mode is 3 and the brightness table follows the slider's
    // default position, 5.
    EXPECT_EQ(app->display.MagnificationMode, 3);
    EXPECT_EQ(app->display.brightnessTable, BuildBrightnessTable(5));
    // The default folder becomes the working directory.
    EXPECT_EQ(std::filesystem::current_path().string(), DefaultFolder());
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_FALSE(FileExists(settingsPath())) << "nothing is saved before a change";

    // Keys before any photo do nothing.
    QTest::keyClick(&form1(), 'a');
    QTest::keyClick(&form2(), 'z');
    EXPECT_FALSE(form2().CheckBox1->isChecked());
    EXPECT_TRUE(modal.messages.empty());
}

TEST_F(ViewerTest, SavedSettingsSizeTheWindowAndSetTheControls)
{
    TempFolder start;
    Settings saved(settingsPath());
    saved.SetPhotoFolder(start.path());
    saved.SetDisplayFilter(2);
    saved.SetWindowSize(1000, 800);
    saved.SetMagnificationMode(0);
    saved.SetBrightnessPosition(15);
    ASSERT_EQ(saved.SaveSettings(), "");

    StartProgram();

    EXPECT_EQ(form1().size(), QSize(1000, 800));
    // The scroll box is always 15 narrower and 35 shorter than the window: 1000 × 800 gives 985 ×
    // 765, and 818 × 731 gives 803 × 696.
    EXPECT_EQ(form1().ScrollBox1->size(), QSize(985, 765));
    // Magnification mode 0 ticks RadioButton7.
    EXPECT_TRUE(form2().RadioButton7->isChecked());
    EXPECT_EQ(app->display.MagnificationMode, 0);
    EXPECT_EQ(folder().DisplayFilter, 2);
    EXPECT_EQ(std::filesystem::current_path().string(), start.path());
    // 15 is held at the slider's end, and the new position recorded.
    EXPECT_EQ(form2().TrackBar1->value(), 10);
    EXPECT_EQ(app->settings.SettingsLines[SettingsLine::BrightnessPosition], "10");
    EXPECT_EQ(app->display.brightnessTable, BuildBrightnessTable(10));
    EXPECT_TRUE(modal.messages.empty());
}

TEST_F(ViewerTest, BadNumberInTheSettingsFileIsReportedAndStartUpGoesOn)
{
    Settings saved(settingsPath());
    saved.SetWindowSize(900, 700);
    saved.PutSettingsLine(SettingsLine::MagnificationMode, "x");
    ASSERT_EQ(saved.SaveSettings(), "");

    StartProgram();

    // The bad value is reported once with its text quoted, and the other lines still apply.
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_NE(modal.messages[0].find("'x'"), std::string::npos) << modal.messages[0];
    EXPECT_EQ(form1().size(), QSize(900, 700));
    EXPECT_TRUE(form2().RadioButton1->isChecked());
    // The unreadable line leaves the default mode 3 and RadioButton1 ticked.
    EXPECT_EQ(app->display.MagnificationMode, 3);
}

TEST_F(ViewerTest, CloseStoresWindowSizeMagnificationAndBrightness)
{
    TempFolder photos;
    WritePhotos(photos, {"a.jpg"});
    StartProgram();
    PickFile(photos.File("a.jpg"));

    // RadioButton7 stands for magnification mode 0, which the close saves as "0".
    QTest::mouseClick(form2().RadioButton7, Qt::LeftButton);
    form1().resize(900, 700);
    EXPECT_EQ(form1().ScrollBox1->size(), QSize(885, 665));
    form2().TrackBar1->setValue(8);
    // Moving the slider changes the setting in memory only; the file keeps "5" until the close.
    EXPECT_EQ(FileLines(settingsPath()).at(SettingsLine::BrightnessPosition), "5") << "recorded, not yet saved";

    CloseProgram();

    const std::vector<std::string> lines = FileLines(settingsPath());
    // A saved settings file has 41 CR LF lines.
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[SettingsLine::PhotoFolder], photos.path());
    EXPECT_EQ(lines[SettingsLine::WindowWidth], "900");
    EXPECT_EQ(lines[SettingsLine::WindowHeight], "700");
    EXPECT_EQ(lines[SettingsLine::MagnificationMode], "0");
    EXPECT_EQ(lines[SettingsLine::BrightnessPosition], "8");
    EXPECT_TRUE(modal.messages.empty());
}

namespace {

struct HelpCase {
    const char* button;
    std::string (*text)();
    // Leading spaces are counted for each line, with -1 marking a line that must be empty.
    std::vector<int> leadingSpaces;  // per line; -1 for an empty line
};

// getline drops the empty piece after a final line feed, so one is added back. For example, "a\n"
// gives {"a", ""}, and an empty text gives no lines.
std::vector<std::string> SplitOnLineFeeds(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    if (!text.empty() && text.back() == '\n')
        lines.emplace_back();
    return lines;
}

}  // namespace

TEST(HelpTexts, KeepTheirLinesAndLeadingSpaces)
{
    const HelpCase cases[] = {
        {"HlpDSC", CameraImportHelpText, {0, 0, 0, 0, -1, 2, 10, 10, -1, 2, 10, 10}},
        {"HlpPrt", ReprintCopyHelpText, {0, 0, 0, -1, 2, 10, 10, 10}},
        {"HlpWeb", AttachmentImageHelpText, {0, 0, 0, 0, 0, 0, -1, 2, 10, 10, -1, 2, 10, -1, 2, 10}},
        {"HlpDel", DeleteMarkHelpText, {0, -1, 2, 5, 5, -1, 2, 5, -1, 2, 5, -1, 2, 5}},
        {"HlpRed", ShrinkingHelpText, {0, 0, 0, 0, 0, -1, 2, -1, 2, -1, 2, -1, 2}},
    };
    for (const HelpCase& c : cases) {
        const std::vector<std::string> lines = SplitOnLineFeeds(c.text());
        ASSERT_EQ(lines.size(), c.leadingSpaces.size()) << c.button;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (c.leadingSpaces[i] < 0) {
                EXPECT_EQ(line, "") << c.button << " line " << i + 1;
                continue;
            }
            // The count of leading spaces is the position of the first character that is not a
            // space.
            const auto spaces = static_cast<int>(line.find_first_not_of(' '));
            EXPECT_EQ(spaces, c.leadingSpaces[i]) << c.button << " line " << i + 1;
        }
    }
    // The fourth line is checked in full, to prove its five leading spaces and the exact text.
    EXPECT_EQ(SplitOnLineFeeds(DeleteMarkHelpText())[3],
              "     削除マークをつけた画像を飛ばして見るためには、「その他の機能ウィンドウ」の「表示する写真」で");
}

TEST_F(ViewerTest, HelpButtonsShareOneHelpWindow)
{
    StartProgram();
    QTest::mouseClick(form2().Button1, Qt::LeftButton);
    ASSERT_TRUE(form3().isVisible());

    QTest::mouseClick(form3().HlpPrt, Qt::LeftButton);
    TForm7& help = *app->Form7;
    EXPECT_TRUE(help.isVisible());
    // The label holds the help text exactly, with its line breaks and leading spaces.
    EXPECT_EQ(help.Label1->text().toStdString(), ReprintCopyHelpText());
    QTest::mouseClick(form3().HlpRed, Qt::LeftButton);
    // A second help button reuses the same Form7 and replaces its text.
    EXPECT_EQ(help.Label1->text().toStdString(), ShrinkingHelpText());
    EXPECT_EQ(help.Label1->pos(), QPoint(16, 16));
    // The label grows with the longer text while its position stays fixed.
    EXPECT_GT(help.Label1->width(), 400) << "the label grows with its text";

    // OK hides only the help window; the other-functions window stays open.
    QTest::mouseClick(help.BtnOK, Qt::LeftButton);
    EXPECT_FALSE(help.isVisible());
    EXPECT_TRUE(form3().isVisible());
}
