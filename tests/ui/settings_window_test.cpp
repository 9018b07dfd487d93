// The settings window: showing it, the folder rows, the number boxes keystroke
// by keystroke and the correction switches, each saved at once.

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/number_text.h"
#include "settings/settings.h"
#include "ui/control_panel.h"
#include "ui/other_functions_window.h"
#include "ui/settings_window.h"
#include "viewer_fixture.h"

namespace {

// Fixture that writes a settings file before the program starts. It then clicks form2's Button1,
// which shows the other-functions window, and that window's BtnSet, after which the tests expect
// form4 to be showing.
class SettingsWindowTest : public ViewerTest {
protected:
    // Starts with a settings file whose switches are on, off, on (as 1), off, on.
    void SetUp() override
    {
        ViewerTest::SetUp();
        Settings saved(settingsPath());
        saved.SetReprintFolder("/dpe");
        saved.SetAttachmentSize(640);
        saved.SetJpegQuality(75);
        // Line CorrectionWhite + 1 is left unwritten. White is stored as "0" and edge as "1", and
        // the showing test expects both ticked, so both values read as on. Contrast holds "-1",
        // which reads as off.
        saved.PutSettingsLine(SettingsLine::CorrectionWhite, "0");
        saved.PutSettingsLine(SettingsLine::CorrectionWhite + 2, "1");
        saved.PutSettingsLine(SettingsLine::CorrectionWhite + 3, "-1");
        // An empty result means the file was written; otherwise SetUp stops here.
        ASSERT_EQ(saved.SaveSettings(), "");
        StartProgram();
        QTest::mouseClick(form2().Button1, Qt::LeftButton);
        QTest::mouseClick(form3().BtnSet, Qt::LeftButton);
    }

    TForm4& form4() { return *app->Form4; }
    // Rereads the file on every call, so it shows exactly what the program has saved so far. at()
    // throws if the file has n or fewer lines.
    std::string SavedLine(int n) { return FileLines(settingsPath()).at(n); }
};

TEST_F(SettingsWindowTest, ShowingFillsTheBoxesAndChangesNoSwitch)
{
    TForm4& window = form4();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("詳細設定"));
    EXPECT_EQ(window.geometry(), QRect(155, 207, 542, 495));
    EXPECT_EQ(window.EdWebNam->parentWidget(), window.GroupBox1);
    EXPECT_EQ(window.EdMag->geometry(), QRect(208, 72, 89, 20));
    EXPECT_EQ(window.ChkColor->parentWidget(), window.GroupBox2);
    EXPECT_EQ(window.ChkColor->pos(), QPoint(288, 24));
    // Every folder box is disabled and is changed only through its button, while the size box
    // EdMag accepts typing.
    for (QLineEdit* folderBox : {window.EdGet, window.EdTrg, window.EdCpy, window.EdWebNam})
        EXPECT_FALSE(folderBox->isEnabled());
    EXPECT_TRUE(window.EdMag->isEnabled());

    EXPECT_EQ(window.EdCpy->text(), QStringLiteral("/dpe"));
    EXPECT_EQ(window.EdGet->text().toStdString(), DefaultFolder());
    EXPECT_EQ(window.EdMag->text(), QStringLiteral("640"));
    EXPECT_EQ(window.EdComp->text(), QStringLiteral("75"));
    EXPECT_TRUE(window.ChkWhite->isChecked());
    EXPECT_FALSE(window.ChkNoise->isChecked());
    EXPECT_TRUE(window.ChkEdge->isChecked());
    EXPECT_FALSE(window.ChkCont->isChecked());
    EXPECT_TRUE(window.ChkColor->isChecked());
    // The "1" written for edge reaches correctionOptions as 1; it is not turned into 0.
    EXPECT_EQ(app->settings.correctionOptions.edge, 1);
    // These two lines would be rewritten if ticking the boxes while showing ran the click handler.
    EXPECT_EQ(SavedLine(SettingsLine::CorrectionWhite + 2), "1") << "ticked without the click handling";
    EXPECT_EQ(SavedLine(SettingsLine::CorrectionWhite + 3), "-1") << "ticked without the click handling";
    EXPECT_TRUE(modal.messages.empty());

    // Noise goes from off to on, and on is stored as 0 both in memory and in the file, which is
    // saved at once.
    QTest::mouseClick(window.ChkNoise, Qt::LeftButton);
    EXPECT_EQ(app->settings.correctionOptions.noise, 0);
    EXPECT_EQ(SavedLine(SettingsLine::CorrectionWhite + 1), "0");
    // White goes from on to off, stored as -1.
    QTest::mouseClick(window.ChkWhite, Qt::LeftButton);
    EXPECT_EQ(app->settings.correctionOptions.white, -1);
    EXPECT_EQ(SavedLine(SettingsLine::CorrectionWhite), "-1");
}

// Quality is held within 1..100 and the box is rewritten to the held value, so "150" saves and
// shows "100". Size is not held, so "-12" is stored as typed. A lone "-" is not an integer: it
// saves nothing and leaves the previous value in the file.
TEST_F(SettingsWindowTest, NumberBoxesStoreClampAndSaveAtEachKeystroke)
{
    struct Key {
        char key;              // typed; '\b' erases one character
        std::string saved;     // the line in the file afterwards
        std::string text;      // the box's text afterwards
    };
    const struct {
        const char* name;
        bool quality;
        std::vector<Key> keys;
    } cases[] = {
        {"150 into quality", true, {{'1', "1", "1"}, {'5', "15", "15"}, {'0', "100", "100"}}},
        {"55 into quality", true, {{'5', "5", "5"}, {'5', "55", "55"}}},
        {"0 into quality", true, {{'0', "1", "1"}}},
        {"-5 into quality", true, {{'-', "75", "-"}, {'5', "1", "1"}}},
        {"0 into size", false, {{'0', "0", "0"}, {'\b', "0", ""}}},
        {"-12 into size", false, {{'-', "640", "-"}, {'1', "-1", "-1"}, {'2', "-12", "-12"}}},
    };
    for (const auto& c : cases) {
        QLineEdit* box = c.quality ? form4().EdComp : form4().EdMag;
        const int line = c.quality ? SettingsLine::JpegQuality : SettingsLine::AttachmentSize;
        // Select-all plus Backspace empties the box. An empty box stores nothing, so the file
        // keeps the value it held before.
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(SavedLine(line), c.quality ? "75" : "640") << c.name << ": emptying stores nothing";
        // Clears earlier messages, so the check after the keys sees only the ones these keys
        // caused.
        modal.messages.clear();
        for (const Key& key : c.keys) {
            if (key.key == '\b')
                QTest::keyClick(box, Qt::Key_Backspace);
            else
                QTest::keyClicks(box, QString(QChar(key.key)));
            EXPECT_EQ(SavedLine(line), key.saved) << c.name << " after '" << key.key << "'";
            EXPECT_EQ(box->text().toStdString(), key.text) << c.name << " after '" << key.key << "'";
        }
        // Only a leading '-' produces a message, one for the text "-". For example, "-5 into
        // quality" reports it and then stores 1 once "-5" is held at the minimum.
        if (c.keys.front().key == '-')
            EXPECT_EQ(modal.messages, std::vector<std::string>{NotAnIntegerMessage("-")}) << c.name;
        else
            EXPECT_TRUE(modal.messages.empty()) << c.name;
        // The in-memory setting agrees with the file after the last key.
        EXPECT_EQ(c.quality ? app->settings.JpegQuality : app->settings.AttachmentSize,
                  std::stoi(SavedLine(line)))
            << c.name;
        // setText goes through the same change handling as typing, so the file returns to "75" or
        // "640". That is the value the next case's emptying check expects.
        box->setText(c.quality ? "75" : "640");
    }
}

TEST_F(SettingsWindowTest, FolderButtonsStoreTheChosenFolder)
{
    const struct {
        QPushButton* button;
        QLineEdit* box;
        int line;
        // Pointer to the Settings member that this row sets, read through
        // app->settings.*row.setting.
        std::string Settings::*setting;
    } rows[] = {
        {form4().BtnGet, form4().EdGet, SettingsLine::CameraImageFolder, &Settings::CameraImageFolder},
        {form4().BtnTrg, form4().EdTrg, SettingsLine::ImportTargetFolder, &Settings::ImportTargetFolder},
        {form4().BtnCpy, form4().EdCpy, SettingsLine::ReprintFolder, &Settings::ReprintFolder},
        {form4().BtnWebNam, form4().EdWebNam, SettingsLine::AttachmentFolder, &Settings::AttachmentFolder},
    };
    for (const auto& row : rows) {
        const std::string before = ReadWholeFile(settingsPath());
        // A single nullopt answer means Cancel, and the file must stay byte-for-byte the same.
        modal.folderAnswers = {std::nullopt};
        QTest::mouseClick(row.button, Qt::LeftButton);
        EXPECT_EQ(ReadWholeFile(settingsPath()), before) << "a cancel writes nothing";

        // A trailing slash is dropped, as in "/media/カード/" → "/media/カード", but the root "/" is
        // kept as it is.
        const std::pair<std::string, std::string> choices[] = {
            {"/media/カード/", "/media/カード"}, {"/", "/"}, {"/home/u/写真", "/home/u/写真"}};
        for (const auto& [chosen, stored] : choices) {
            modal.folderAnswers = {chosen};
            QTest::mouseClick(row.button, Qt::LeftButton);
            EXPECT_EQ(app->settings.*row.setting, stored);
            EXPECT_EQ(row.box->text().toStdString(), stored);
            EXPECT_EQ(SavedLine(row.line), stored);
        }
    }
    // 4 rows × (1 cancel + 3 choices) = 16 browser openings, all with the same title.
    EXPECT_EQ(modal.folderBrowserTitles, std::vector<std::string>(16, "フォルダを選択してください"));
    EXPECT_TRUE(modal.messages.empty());
}

}  // namespace
