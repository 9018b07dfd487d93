/*
 * Tests Settings, which holds the settings file as a list of lines, SettingsLines, plus typed
 * fields read from fixed value lines. Loading takes CR LF, LF or CR line ends, keeps lines past
 * the known layout, fills missing lines from the defaults and stops at the first number it cannot
 * convert; saving writes CR LF and leaves the old file whole when it fails. DefaultFileText gives
 * the exact default file for a folder, and FileWith swaps chosen value lines of it to build
 * inputs.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/settings.h"
#include "support/test_files.h"

namespace {

std::string DefaultFileText(const std::string& folder)
{
    // Split at each CR LF this is 41 lines: each section is a header, its values and a blank line.
    return "[Start Folder]\r\n" + folder + "\r\n\r\n[Show Mode]\r\n0\r\n\r\n[Folder Name for DPE]\r\n" + folder +
           "\r\n\r\n[Location of DSC image Folder]\r\n" + folder + "\r\n\r\n[DSC Loading Target Folder]\r\n" +
           folder + "\r\n\r\n[Internet Data Saving Folder]\r\n" + folder +
           "\r\n\r\n[Internet Data Size]\r\n600\r\n\r\n[Internet Data Compressing ratio]\r\n80\r\n\r\n"
           "[Automatic Image Modification]\r\n-1\r\n-1\r\n0\r\n0\r\n0\r\n\r\n[Window Size]\r\n818\r\n731\r\n\r\n"
           "[Magnitude]\r\n3\r\n\r\n[Gamma Position]\r\n5\r\n\r\n";
}

// A file of the standard layout with the given value lines, joined by `eol`.
std::string FileWith(const std::vector<std::string>& values, const std::string& eol)
{
    std::string text = DefaultFileText("F");
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The text ends with CR LF, so the split leaves no empty tail and yields all 41 lines.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // Positions of the 17 value lines in file order: 16 is the attachment folder, 25 to 29 the
    // five values under [Automatic Image Modification], 32 and 33 the window size, 39 the
    // brightness position.
    const int valueLines[] = {1, 4, 7, 10, 13, 16, 19, 22, 25, 26, 27, 28, 29, 32, 33, 36, 39};
    // Fewer than 17 values replace only the first lines; the rest keep the defaults built with
    // folder "F".
    for (std::size_t i = 0; i < values.size(); ++i)
        lines[valueLines[i]] = values[i];
    std::string out;
    for (const auto& line : lines)
        out += line + eol;
    return out;
}

TEST(SettingsFilePath, FromTheExecutableName)
{
    // The extension starts at the first dot of the file name, not of the folders: "/x/a.b.c" gives
    // "/x/a.ini", while "/tools.new" keeps its dot.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/pictrin/pictrin", "/opt/pictrin/pictrin.ini"},
        {"/home/u/.local/bin/pictrin", "/home/u/.local/bin/pictrin.ini"},
        {"/tools.new/viewer.exe", "/tools.new/viewer.ini"},
        {"/x/a.b.c", "/x/a.ini"},
        {"pictrin", "pictrin.ini"},
    };
    for (const auto& [exe, ini] : cases)
        EXPECT_EQ(SettingsFilePath(exe), ini);
}

TEST(Settings, NoFileGivesTheDefaultsAndTheFirstSaveWritesThem)
{
    TempFolder folder;
    Settings settings(folder.File("pictrin.ini"));
    // Loading with no file gives no message and writes nothing.
    EXPECT_EQ(settings.LoadSettings(), "");
    EXPECT_FALSE(FileExists(folder.File("pictrin.ini")));
    EXPECT_EQ(settings.SettingsLines.size(), 41u);
    EXPECT_EQ(settings.PhotoFolder, DefaultFolder());
    EXPECT_EQ(settings.AttachmentFolder, DefaultFolder());
    EXPECT_EQ(settings.AttachmentSize, 600);
    EXPECT_EQ(settings.JpegQuality, 80);
    EXPECT_EQ(settings.correctionOptions.white, -1);
    EXPECT_EQ(settings.correctionOptions.color, 0);
    EXPECT_EQ(settings.WindowWidth, 818);
    EXPECT_EQ(settings.MagnificationMode, 3);
    EXPECT_EQ(settings.BrightnessPosition, 5);

    settings.SetWindowSize(900, 700);
    settings.SetMagnificationMode(0);
    ASSERT_EQ(settings.SaveSettings(), "");
    std::string expected = DefaultFileText(DefaultFolder());
    // The saved file differs from the default text only in the two changed values.
    expected.replace(expected.find("818\r\n731"), 8, "900\r\n700");
    expected.replace(expected.find("[Magnitude]\r\n3"), 14, "[Magnitude]\r\n0");
    EXPECT_EQ(ReadWholeFile(folder.File("pictrin.ini")), expected);
}

TEST(Settings, ReadsAnyLineEndAndCarriesUnknownLines)
{
    const std::vector<std::string> values = {"/photos", "2", "/dpe", "/card", "/target", "/mail", "1000", "95",
                                             "0", "1", "-1", "-1", "7", "1024", "768", "0", "15"};
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        TempFolder folder;
        const std::string path = folder.File("pictrin.ini");
        std::string text = FileWith(values, eol);
        // Renaming a header still reads its value, so values are found by line position, not by
        // header name.
        text.replace(text.find("[Show Mode]"), 11, "[Display]");
        // Two lines past the layout make 43.
        text += std::string("extra line") + eol + "[Mine]" + eol;
        WriteWholeFile(path, text);

        Settings settings(path);
        ASSERT_EQ(settings.LoadSettings(), "") << "line end " << int(eol[0]);
        EXPECT_EQ(settings.PhotoFolder, "/photos");
        EXPECT_EQ(settings.DisplayFilter, 2);
        EXPECT_EQ(settings.ReprintFolder, "/dpe");
        EXPECT_EQ(settings.CameraImageFolder, "/card");
        EXPECT_EQ(settings.ImportTargetFolder, "/target");
        EXPECT_EQ(settings.AttachmentFolder, "/mail");
        EXPECT_EQ(settings.AttachmentSize, 1000);
        EXPECT_EQ(settings.JpegQuality, 95);
        EXPECT_TRUE(IsSwitchOn(settings.correctionOptions.white));
        EXPECT_TRUE(IsSwitchOn(settings.correctionOptions.noise));  // 1 counts as on
        EXPECT_FALSE(IsSwitchOn(settings.correctionOptions.edge));
        EXPECT_EQ(settings.correctionOptions.color, 7);
        EXPECT_EQ(settings.WindowWidth, 1024);
        EXPECT_EQ(settings.WindowHeight, 768);
        EXPECT_EQ(settings.MagnificationMode, 0);
        EXPECT_EQ(settings.BrightnessPosition, 15);  // the slider limits it
        ASSERT_EQ(settings.SettingsLines.size(), 43u);

        settings.SetJpegQuality(70);
        ASSERT_EQ(settings.SaveSettings(), "");
        // Saving writes CR LF whatever line end was read and keeps the renamed header and the
        // extra lines; only the quality line changes.
        std::string expected = FileWith(values, "\r\n");
        expected.replace(expected.find("[Show Mode]"), 11, "[Display]");
        expected.replace(expected.find("\r\n95\r\n"), 6, "\r\n70\r\n");
        expected += "extra line\r\n[Mine]\r\n";
        EXPECT_EQ(ReadWholeFile(path), expected);
    }
}

// A number line that does not convert stops the load there: earlier settings
// hold, later ones keep their defaults, and the message names the text.
TEST(Settings, BadNumberStopsTheLoad)
{
    // The bad value sits on the attachment-size line; the lines before it (folder "/p", filter 1)
    // load, while size, quality and window width keep 600, 80 and 818. Signs, values one past each
    // int32 limit and an exponent are all refused.
    const struct {
        const char* name;
        std::string text;
        std::string offending;
    } cases[] = {
        {"garbage", FileWith({"/p", "1", "/d", "/c", "/t", "/m", "12x", "95"}, "\r\n"), "12x"},
        {"binary", FileWith({"/p", "1", "/d", "/c", "/t", "/m", std::string("\x01\xff\0", 3), "95"}, "\n"),
         std::string("\x01\xff\0", 3)},
        {"empty value", FileWith({"/p", "1", "/d", "/c", "/t", "/m", "", "95"}, "\n"), ""},
        {"leading plus", FileWith({"/p", "1", "/d", "/c", "/t", "/m", "+600", "95"}, "\n"), "+600"},
        {"too large", FileWith({"/p", "1", "/d", "/c", "/t", "/m", "99999999999", "95"}, "\n"), "99999999999"},
        {"one past the largest", FileWith({"/p", "1", "/d", "/c", "/t", "/m", "2147483648", "95"}, "\n"), "2147483648"},
        {"one below the least", FileWith({"/p", "1", "/d", "/c", "/t", "/m", "-2147483649", "95"}, "\n"), "-2147483649"},
        {"exponent", FileWith({"/p", "1", "/d", "/c", "/t", "/m", "1e400", "95"}, "\n"), "1e400"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        WriteWholeFile(folder.File("pictrin.ini"), c.text);
        Settings settings(folder.File("pictrin.ini"));
        const std::string message = settings.LoadSettings();
        EXPECT_NE(message, "") << c.name;
        // The message quotes the offending text in single quotes, even when it is empty or binary.
        EXPECT_NE(message.find("'" + c.offending + "'"), std::string::npos) << c.name;
        EXPECT_EQ(settings.PhotoFolder, "/p") << c.name;
        EXPECT_EQ(settings.DisplayFilter, 1) << c.name;
        EXPECT_EQ(settings.AttachmentSize, 600) << c.name;
        EXPECT_EQ(settings.JpegQuality, 80) << c.name;
        EXPECT_EQ(settings.WindowWidth, 818) << c.name;
    }
}

TEST(Settings, ThousandsOfLinesAreCarried)
{
    TempFolder folder;
    std::string text = FileWith({}, "\r\n");
    // 10000 lines after the 41 give 10041, and saving writes them back byte for byte.
    for (int i = 0; i < 10000; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    WriteWholeFile(folder.File("pictrin.ini"), text);
    Settings settings(folder.File("pictrin.ini"));
    ASSERT_EQ(settings.LoadSettings(), "");
    EXPECT_EQ(settings.SettingsLines.size(), 10041u);
    ASSERT_EQ(settings.SaveSettings(), "");
    EXPECT_EQ(ReadWholeFile(folder.File("pictrin.ini")), text);
}

TEST(Settings, FailedSaveKeepsTheChangeForTheNextSave)
{
    TempFolder folder;
    // A plain file named "file" makes the folder "file/" impossible to create.
    WriteWholeFile(folder.File("file"), "");
    Settings settings(folder.File("file/pictrin.ini"));  // a folder that cannot be made
    settings.LoadSettings();
    settings.SetAttachmentFolder("/somewhere");
    EXPECT_NE(settings.SaveSettings(), "");
    // The failed save keeps the new value in both the line list and the field, so a later save
    // still writes it, and no stray file is left.
    EXPECT_EQ(settings.SettingsLines[16], "/somewhere");
    EXPECT_EQ(settings.AttachmentFolder, "/somewhere");
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"file"});
}

// A disk that fills during the save leaves the old file whole.
TEST(Settings, SaveThatRunsOutOfRoomKeepsTheOldFile)
{
    TempFolder folder;
    Settings settings(folder.File("pictrin.ini"));
    settings.LoadSettings();
    ASSERT_EQ(settings.SaveSettings(), "");
    const std::string before = ReadWholeFile(folder.File("pictrin.ini"));
    for (int i = 0; i < 200; ++i)
        settings.PutSettingsLine(41 + i, std::string(100, 'x'));
    const bool saved = WithFileSizeLimit(4096, [&] { return settings.SaveSettings().empty(); });
    EXPECT_FALSE(saved);
    // The failed save leaves the old file whole and no second file beside it.
    EXPECT_EQ(ReadWholeFile(folder.File("pictrin.ini")), before);
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"pictrin.ini"});
    // In memory all 241 lines remain.
    EXPECT_EQ(settings.SettingsLines.size(), 241u);
}

// A cut-off file takes each missing line from the defaults, header or value,
// so nothing is saved back empty; an empty file is all defaults.
TEST(Settings, ShortFileIsCompletedFromTheDefaults)
{
    const std::string full = DefaultFileText(DefaultFolder());
    // The cut text ends inside the third section without a newline; "/d" is still read as its
    // value.
    const std::string cut = "[Start Folder]\n/p\n\n[Show Mode]\n1\n\n[Folder Name for DPE]\n/d";
    for (const std::string& text : {cut, std::string()}) {
        TempFolder folder;
        WriteWholeFile(folder.File("pictrin.ini"), text);
        Settings settings(folder.File("pictrin.ini"));
        EXPECT_EQ(settings.LoadSettings(), "");
        ASSERT_EQ(settings.SettingsLines.size(), 41u);
        EXPECT_EQ(settings.AttachmentSize, 600);
        EXPECT_EQ(settings.BrightnessPosition, 5);
        ASSERT_EQ(settings.SaveSettings(), "");
        std::string expected = full;
        if (!text.empty()) {
            // Expected: the default file with only the three values the cut file gave.
            expected.replace(0, expected.find("\r\n\r\n[Show Mode]"), "[Start Folder]\r\n/p");
            expected.replace(expected.find("[Show Mode]\r\n0"), 14, "[Show Mode]\r\n1");
            const std::size_t dpe = expected.find("[Folder Name for DPE]\r\n") + 23;
            expected.replace(dpe, expected.find("\r\n", dpe) - dpe, "/d");
            EXPECT_EQ(settings.DisplayFilter, 1);
            EXPECT_EQ(settings.ReprintFolder, "/d");
        }
        EXPECT_EQ(ReadWholeFile(folder.File("pictrin.ini")), expected);
        // The next start reads it without a message.
        Settings again(folder.File("pictrin.ini"));
        EXPECT_EQ(again.LoadSettings(), "");
    }
}

TEST(Settings, PutSettingsLineGrowsAShortList)
{
    TempFolder folder;
    Settings settings(folder.File("pictrin.ini"));
    settings.SettingsLines = {"[Start Folder]", "/p"};
    settings.SetBrightnessPosition(7);
    ASSERT_EQ(settings.SettingsLines.size(), 40u);
    EXPECT_EQ(settings.SettingsLines[39], "7");
    EXPECT_EQ(settings.SettingsLines[20], "");
}

// A settings path that opens but cannot be read is like no file at all.
TEST(Settings, UnreadableFileGivesTheDefaultsWithoutAMessage)
{
    TempFolder folder;
    // A folder stands at the settings path, so it opens but reads as nothing.
    std::filesystem::create_directory(folder.File("pictrin.ini"));
    Settings settings(folder.File("pictrin.ini"));
    EXPECT_EQ(settings.LoadSettings(), "");
    EXPECT_EQ(settings.SettingsLines.size(), 41u);
    EXPECT_EQ(settings.PhotoFolder, DefaultFolder());
    EXPECT_EQ(settings.JpegQuality, 80);
}

}  // namespace
