// Hostile content in a photo folder: state.txt files of any bytes and damaged
// photos among good ones. The program keeps running, says what it cannot
// show, and writes state.txt back whole.

#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "folder/folder_messages.h"
#include "image/jpeg_file.h"
#include "ui/control_panel.h"
#include "viewer_fixture.h"

namespace {

// What a save writes for the states held now.
std::string StateFileFor(const PhotoFolderState& folder)
{
    // Builds one "state,name\r\n" line per photo in list order. States are read through at(), so a
    // states vector shorter than the list throws rather than reading past its end. For example,
    // states {1,2} with names {a.jpg, b.jpg} give "1,a.jpg\r\n2,b.jpg\r\n".
    std::string text;
    for (std::size_t i = 0; i < folder.PhotoList.size(); ++i)
        text += std::to_string(folder.PhotoStates.at(i)) + "," + folder.PhotoList[i] + "\r\n";
    return text;
}

// Fills count bytes from a fixed seed, so every run feeds the parser the same 64 KiB of noise.
std::string BinaryBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    std::uint32_t seed = 99;
    for (char& byte : bytes) {
        // Unsigned arithmetic wraps modulo 2^32, and each byte takes the top eight bits of the new
        // seed.
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<char>(seed >> 24);
    }
    return bytes;
}

}  // namespace

TEST_F(ViewerTest, StateFilesOfAnyContentOpenPageAndAreRewrittenWhole)
{
    // 93 and 94 letters plus ".jpg" make the 97- and 98-character names. The expected {0,0,0,1}
    // shows that the 97-character line marks its photo while the 98-character line is not taken.
    const std::string name97 = std::string(93, 'n') + ".jpg";
    const std::string name98 = std::string(94, 'm') + ".jpg";
    // Reading the expected states: the megabyte line is skipped and b's 2 is still read; a last
    // line with no line end still counts; the length 24 keeps the NULs, and only a.jpg's line
    // takes; an empty content stands for a folder named state.txt.
    const struct {
        const char* what;
        std::string content;
        std::vector<PhotoState> states;  // empty: whatever the bytes give
    } cases[] = {
        {"binary", BinaryBytes(65536), {}},
        {"one megabyte on one line", std::string(1 << 20, '7') + "\r\n2,b.jpg\r\n", {0, 2, 0, 0}},
        {"no final line end", "1,a.jpg\r\n3,b.jpg", {1, 3, 0, 0}},
        {"NUL bytes", std::string("\0\0\0\r\n5,b.jpg\0\r\n1,a.jpg\r\n", 24), {1, 0, 0, 0}},
        {"names of 97, 98 and 300 characters",
         "1," + name97 + "\r\n1," + name98 + "\r\n1," + std::string(300, 'x') + "\r\n", {0, 0, 0, 1}},
        {"a folder named state.txt", "", {0, 0, 0, 0}},
    };
    // Each case gets a fresh folder with the same four photos, so nothing carries over from the
    // case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder photos;
        WritePhotos(photos, {"a.jpg", "b.jpg", name98, name97});
        // Empty content marks the folder case, so no case here tests an empty file.
        const bool isFolder = c.content.empty();
        if (isFolder)
            std::filesystem::create_directory(photos.File("state.txt"));
        else
            WriteWholeFile(photos.File("state.txt"), c.content);
        // Cleared so that the check after paging sees only this case's messages.
        modal.messages.clear();
        StartProgram();
        PickFile(photos.File("a.jpg"));
        // Binary content has no fixed expectation; it only has to open and page.
        if (!c.states.empty()) {
            EXPECT_EQ(folder().PhotoStates, c.states);
        }

        for (int i = 1; i < 4; ++i) {
            QTest::mouseClick(form2().BtnNext, Qt::LeftButton);
            EXPECT_EQ(ShownWidth(), PhotoWidth(i));
        }
        QTest::mouseClick(form2().BtnNext, Qt::LeftButton);
        EXPECT_EQ(modal.messages, std::vector<std::string>{EndOfPhotosMessage});

        // Taken from memory before the close, so the comparison proves the save writes exactly the
        // states held, not the old bytes.
        const std::string expected = StateFileFor(folder());
        CloseProgram();
        if (isFolder) {
            // back(), because the end-of-photos message came first.
            EXPECT_EQ(modal.messages.back(), StateWriteFailedMessage);
            EXPECT_TRUE(std::filesystem::is_directory(photos.File("state.txt")));
        } else {
            EXPECT_EQ(ReadWholeFile(photos.File("state.txt")), expected);
        }
    }
}

// Damaged files among good photos: paging forward shows each decoder text
// once, keeps the last good photo on show, and shows the good ones, also a
// whole photo that only lacks its end marker.
TEST_F(ViewerTest, PagingPastDamagedPhotosShowsEachErrorOnce)
{
    TempFolder photos;
    // a.jpg is the source of the damaged copies below, and scan is the offset where its compressed
    // data begins.
    WriteJpeg(photos.File("a.jpg"), PhotoWidth(0), PhotoHeight);
    const std::string good = ReadWholeFile(photos.File("a.jpg"));
    const std::size_t scan = ScanDataStart(good);
    WriteWholeFile(photos.File("b.jpg"), "");
    WriteWholeFile(photos.File("c.jpg"), "これは写真ではありません");
    WriteJpeg(photos.File("d.jpg"), PhotoWidth(3), PhotoHeight);
    // e.jpg is cut 10 bytes into the scan data, f.jpg has its headers followed straight by an end
    // marker, and g.jpg claims a 65500 by 65500 frame.
    WriteWholeFile(photos.File("e.jpg"), good.substr(0, scan + 10));
    WriteWholeFile(photos.File("f.jpg"), good.substr(0, scan) + "\xFF\xD9");
    WriteWholeFile(photos.File("g.jpg"), WithFrameSize(good, 65500, 65500));
    // h.jpg loses its last two bytes, its end marker, yet it is expected to show.
    WriteJpeg(photos.File("h.jpg"), PhotoWidth(7), PhotoHeight);
    const std::string whole = ReadWholeFile(photos.File("h.jpg"));
    WriteWholeFile(photos.File("h.jpg"), whole.substr(0, whole.size() - 2));

    // The decoder's own text for each damaged file, in paging order, is what the program must
    // show. ASSERT_FALSE stops the test if any of these files decodes.
    std::vector<std::string> decoderTexts;
    for (const char* name : {"b.jpg", "c.jpg", "e.jpg", "f.jpg", "g.jpg"}) {
        PixelBuffer ignored;
        std::string text;
        ASSERT_FALSE(DecodeJpegFile(photos.File(name), ignored, text)) << name;
        decoderTexts.push_back(text);
    }
    StartProgram();
    PickFile(photos.File("a.jpg"));

    // Steps 0 and 1 reach b and c, which both fail, so a (0) stays. Step 2 shows d (3). Steps 3 to
    // 5 fail on e, f and g. Step 6 shows h (7).
    const int shownAfter[] = {0, 0, 3, 3, 3, 3, 7};  // width index on show after each step
    for (int step = 0; step < 7; ++step) {
        QTest::mouseClick(form2().BtnNext, Qt::LeftButton);
        EXPECT_EQ(ShownWidth(), PhotoWidth(shownAfter[step])) << "step " << step;
    }
    EXPECT_EQ(modal.messages, decoderTexts);
    // One more click past h adds only the end message.
    QTest::mouseClick(form2().BtnNext, Qt::LeftButton);
    EXPECT_EQ(modal.messages.size(), decoderTexts.size() + 1);
    EXPECT_EQ(modal.messages.back(), EndOfPhotosMessage);
    // Paging adds and removes no files: no state.txt appears before a save.
    EXPECT_EQ(FolderEntries(photos.path()),
              (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg", "g.jpg", "h.jpg"}));
}
