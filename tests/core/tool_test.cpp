/*
 * Tests the command-line tool by running it as a separate process. For each subcommand (decode,
 * resample, render, correct, sheet), its output file is read back and compared byte for byte with
 * what the library calls give on the same photo. The fixture writes a 160x120 JPEG and keeps its
 * decoded pixels as the reference. Tool runs the program with its error output in stderr.txt. Bad
 * arguments must give exit code 2 and a usage text; read or write failures give 1 and the reason,
 * and leave earlier outputs and the folder's contents as they were.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "image/brightness.h"
#include "image/correct_image.h"
#include "image/jpeg_file.h"
#include "image/render.h"
#include "image/resample.h"
#include "image/thumbnail_sheet.h"
#include "support/read_only_folder.h"
#include "support/shown_photo.h"
#include "support/test_files.h"
#include "tools/ppm_file.h"

namespace {

// Runs the tool with its error output kept in a file; returns the exit code.
int Tool(const TempFolder& folder, const std::string& arguments)
{
    // The command goes through the shell as one string, so the arguments are split at spaces and
    // the 2> redirection is applied by the shell.
    return RunCommand(std::string(PICTRIN_TOOL_PATH) + " " + arguments + " 2>" + folder.File("stderr.txt"));
}

PixelBuffer ReadPpm(const std::string& path)
{
    PixelBuffer picture;
    std::string error;
    // On a read failure the test goes on with an empty picture, and the byte comparison that
    // follows reports the mismatch.
    EXPECT_TRUE(ReadPpmFile(path, picture, error)) << error;
    return picture;
}

class PictrinTool : public testing::Test {
protected:
    // The photo is decoded back from the JPEG just written, so the reference pixels include the
    // JPEG loss, as the tool will see them.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(EncodeJpegFile(MakePhotoLikePicture(160, 120), folder.File("Photo.JPG"), 85, error)) << error;
        ASSERT_TRUE(DecodeJpegFile(folder.File("Photo.JPG"), photo, error)) << error;
    }

    std::string Stderr() const { return ReadWholeFile(folder.File("stderr.txt")); }

    // What the viewer's render makes of the photo.
    PixelBuffer Rendered(int mode, int orientation, int brightness, RenderFrame frame,
                         const CorrectionOptions* correction = nullptr) const
    {
        // Builds the viewer's display state for the photo and renders it into a PixelBuffer sized
        // by the allocator callback. The raster uses the buffer's own stride.
        DisplayState state = ShowingPhoto(photo, mode, orientation, brightness);
        PixelBuffer picture;
        RenderPhoto(state, RenderRequest{frame, correction}, [&picture](int32_t w, int32_t h) {
            picture.Allocate(w, h);
            return RasterView{picture.data(), static_cast<std::ptrdiff_t>(picture.stride())};
        });
        return picture;
    }

    TempFolder folder;
    PixelBuffer photo;
};

TEST_F(PictrinTool, DecodeWritesThePixelsAsPpmOrJpeg)
{
    ASSERT_EQ(Tool(folder, "decode " + folder.File("Photo.JPG") + " " + folder.File("out.ppm")), 0) << Stderr();
    // A successful run writes nothing to its error output.
    EXPECT_EQ(Stderr(), "");
    EXPECT_EQ(Bytes(ReadPpm(folder.File("out.ppm"))), Bytes(photo));

    // A PPM input, and JPEG output at a given quality.
    ASSERT_EQ(Tool(folder, "decode " + folder.File("out.ppm") + " " + folder.File("again.jpg") + " --quality 50"), 0);
    PixelBuffer again;
    std::string error;
    ASSERT_TRUE(DecodeJpegFile(folder.File("again.jpg"), again, error)) << error;
    EXPECT_EQ(again.width(), 160);
    // The quality-50 re-encode must come out smaller than the quality-85 original.
    EXPECT_LT(ReadWholeFile(folder.File("again.jpg")).size(), ReadWholeFile(folder.File("Photo.JPG")).size());
}

TEST_F(PictrinTool, ResampleMatchesTheLibrary)
{
    ASSERT_EQ(Tool(folder, "resample " + folder.File("Photo.JPG") + " " + folder.File("small.ppm") + " 61 47"), 0)
        << Stderr();
    // The resample is done in place on the fixture's photo; each test gets a fresh fixture, so no
    // other test sees the change.
    ResampleArea(photo, 61, 47);
    EXPECT_EQ(Bytes(ReadPpm(folder.File("small.ppm"))), Bytes(photo));
}

TEST_F(PictrinTool, RenderIsWhatTheViewerShows)
{
    // The empty-options case shows the tool's defaults: mode 3, orientation 0, brightness 5 and an
    // 818x731 window.
    const struct {
        const char* options;
        int mode, orientation, brightness;
        RenderFrame frame;
    } cases[] = {
        {"", 3, 0, 5, {818, 731}},
        {"--mode 0 --orientation 1 --window 100x90", 0, 1, 5, {100, 90}},
        {"--mode 2 --orientation 2 --brightness 0", 2, 2, 0, {818, 731}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Tool(folder, "render " + folder.File("Photo.JPG") + " " + folder.File("shown.ppm") + " " + c.options),
                  0)
            << c.options << Stderr();
        const PixelBuffer expected = Rendered(c.mode, c.orientation, c.brightness, c.frame);
        const PixelBuffer shown = ReadPpm(folder.File("shown.ppm"));
        EXPECT_EQ(shown.width(), expected.width()) << c.options;
        EXPECT_EQ(Bytes(shown), Bytes(expected)) << c.options;
    }
}

TEST_F(PictrinTool, CorrectRunsTheCorrectionOverTheWholePicture)
{
    // The empty-options case shows the default correction switches, -1,-1,0,0,0.
    const struct {
        const char* options;
        CorrectionOptions switches;
    } cases[] = {
        {"", {-1, -1, 0, 0, 0}},
        {"--options -1,-1,-1,-1,-1", {-1, -1, -1, -1, -1}},
        {"--options 0,0,0,0,0", {0, 0, 0, 0, 0}},
        {"--options 1,-1,7,-1,0", {1, -1, 7, -1, 0}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Tool(folder, "correct " + folder.File("Photo.JPG") + " " + folder.File("fixed.ppm") + " " + c.options),
                  0)
            << c.options << Stderr();
        // The correction works in place, so it runs on a copy, which keeps the fixture's photo as
        // the decoded reference.
        PixelBuffer expected = MakePicture(photo.width(), photo.height(), Bytes(photo));
        WorkBuffer work;
        ASSERT_TRUE(work.Allocate(photo.width(), photo.height()));
        CorrectImage(expected.width(), expected.height(), expected.data(), work, c.switches);
        EXPECT_EQ(Bytes(ReadPpm(folder.File("fixed.ppm"))), Bytes(expected)) << c.options;
    }
}

TEST_F(PictrinTool, RenderCorrectTicksTheCorrectionBox)
{
    const struct {
        const char* options;
        int mode, brightness;
        CorrectionOptions switches;
    } cases[] = {
        {"--mode 0 --window 150x120 --correct 0,0,0,0,0", 0, 5, {0, 0, 0, 0, 0}},
        {"--correct -1,-1,0,0,0 --mode 1 --brightness 8", 1, 8, {-1, -1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Tool(folder, "render " + folder.File("Photo.JPG") + " " + folder.File("shown.ppm") + " " + c.options),
                  0)
            << c.options << Stderr();
        // Only the mode 0 case passes --window; the other case is compared with a
        // default-constructed frame.
        const RenderFrame frame = c.mode == 0 ? RenderFrame{150, 120} : RenderFrame{};
        const PixelBuffer corrected = Rendered(c.mode, 0, c.brightness, frame, &c.switches);
        const PixelBuffer uncorrected = Rendered(c.mode, 0, c.brightness, frame);
        const PixelBuffer shown = ReadPpm(folder.File("shown.ppm"));
        EXPECT_EQ(Bytes(shown), Bytes(corrected)) << c.options;
        // The result must also differ from the uncorrected render, so the match cannot hold merely
        // because the correction changed nothing.
        EXPECT_NE(Bytes(shown), Bytes(uncorrected)) << c.options;
    }
}

// The photos of the folder by the viewer's listing rule: .jpg in any case,
// sorted with case ignored, hidden files and other names left out.
TEST_F(PictrinTool, SheetIsTheViewersThumbnailList)
{
    TempFolder photos;
    std::string error;
    ASSERT_TRUE(EncodeJpegFile(MakePhotoLikePicture(400, 300), photos.File("b.JPG"), 85, error)) << error;
    ASSERT_TRUE(EncodeJpegFile(MakePhotoLikePicture(120, 170), photos.File("A.jpg"), 85, error)) << error;
    ASSERT_TRUE(EncodeJpegFile(MakePhotoLikePicture(50, 40), photos.File("c.jpg"), 85, error)) << error;
    WriteWholeFile(photos.File(".hidden.jpg"), "not a picture");
    WriteWholeFile(photos.File("notes.txt"), "not a picture");

    ASSERT_EQ(Tool(folder, "sheet " + photos.path() + " " + folder.File("sheet.ppm")), 0) << Stderr();
    PixelBuffer expected;
    // The expected sheet lists A.jpg, b.JPG, c.jpg in that order. With three photos there is one
    // row, so the sheet is 800x60.
    BuildThumbnailSheet({photos.File("A.jpg"), photos.File("b.JPG"), photos.File("c.jpg")},
                        [&expected](int32_t w, int32_t h) {
                            expected.Allocate(w, h);
                            return RasterView{expected.data(), static_cast<std::ptrdiff_t>(expected.stride())};
                        },
                        nullptr, error);
    const PixelBuffer sheet = ReadPpm(folder.File("sheet.ppm"));
    EXPECT_EQ(sheet.width(), 800);
    EXPECT_EQ(sheet.height(), 60);
    EXPECT_EQ(Bytes(sheet), Bytes(expected));

    // A photo that cannot be decoded fails the command with the decoder's text.
    WriteWholeFile(photos.File("b.JPG"), "not a picture");
    PixelBuffer ignored;
    std::string decoderText;
    ASSERT_FALSE(DecodeJpegFile(photos.File("b.JPG"), ignored, decoderText));
    // A decode failure gives exit 1. The error output must hold the decoder's own text and the
    // file's name, and no output file may be written.
    EXPECT_EQ(Tool(folder, "sheet " + photos.path() + " " + folder.File("bad.ppm")), 1);
    EXPECT_NE(Stderr().find(decoderText), std::string::npos) << Stderr();
    EXPECT_NE(Stderr().find("b.JPG"), std::string::npos) << Stderr();
    EXPECT_FALSE(FileExists(folder.File("bad.ppm")));
}

TEST_F(PictrinTool, FailuresAndBadArguments)
{
    const struct {
        std::string arguments;
        int exitCode;
    } cases[] = {
        {"", 2},
        {"paint a b", 2},
        {"decode " + folder.File("Photo.JPG"), 2},
        {"decode " + folder.File("Photo.JPG") + " out.bmp", 2},
        {"resample " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " ten 5", 2},
        {"render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --mode", 2},
        {"render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --zoom 2", 2},
        {"render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --window 800", 2},
        {"render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --brightness 11", 2},
        {"render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --brightness -1", 2},
        {"render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --mode 1000", 2},
        {"render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --mode -1", 2},
        {"render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --orientation 3", 2},
        {"render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --window -2147483648x100", 2},
        {"render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --window -1x-1", 2},
        {"render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --window 0x100", 2},
        {"render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --window 100x32768", 2},
        {"decode " + folder.File("Photo.JPG") + " " + folder.File("o.jpg") + " --quality 0", 2},
        {"render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --correct", 2},
        {"render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --correct 0,0,0,0", 2},
        {"correct " + folder.File("Photo.JPG"), 2},
        {"correct " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --options 0,0,0,0,0,0", 2},
        {"correct " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --options -1,-1,x,0,0", 2},
        {"correct " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --options -1,,0,0,0", 2},
        {"correct " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --correct 0,0,0,0,0", 2},
        {"correct " + folder.File("missing.jpg") + " " + folder.File("o.ppm"), 1},
        {"decode " + folder.File("missing.jpg") + " " + folder.File("o.ppm"), 1},
        {"decode " + folder.File("stderr.txt") + " " + folder.File("o.ppm"), 1},
        {"resample " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " 161 5", 1},
        {"decode " + folder.File("Photo.JPG") + " " + folder.File("no/such/o.ppm"), 1},
        {"sheet " + folder.path(), 2},
        {"sheet " + folder.path() + " " + folder.File("o.gif"), 2},
        {"sheet " + folder.File("no-such-folder") + " " + folder.File("o.ppm"), 1},
        {"sheet " + folder.File("Photo.JPG") + " " + folder.File("o.ppm"), 1},
    };
    // Each case must write something to the error output; it holds a usage text exactly when the
    // exit code is 2.
    for (const auto& c : cases) {
        EXPECT_EQ(Tool(folder, c.arguments), c.exitCode) << c.arguments;
        const std::string message = Stderr();
        EXPECT_NE(message, "") << c.arguments;
        EXPECT_EQ(message.find("usage:") != std::string::npos, c.exitCode == 2) << c.arguments;
    }
    // None of the cases, failing ones included, may leave an output file behind.
    EXPECT_FALSE(FileExists(folder.File("o.ppm")));
    EXPECT_FALSE(FileExists(folder.File("o.jpg")));

    // The text says what is wrong.
    EXPECT_EQ(Tool(folder, "render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") + " --mode 1000"), 2);
    // rfind with position 0 checks that the error output starts with this exact line.
    EXPECT_EQ(Stderr().rfind("pictrin-tool: --mode must be 0 to 3: 1000\n", 0), 0u) << Stderr();

    // The largest window still renders.
    EXPECT_EQ(Tool(folder, "render " + folder.File("Photo.JPG") + " " + folder.File("o.ppm") +
                               " --mode 0 --window 32767x32767"), 0) << Stderr();
}

// Under a file-size limit the tool's write fails like a full disk: exit 1 with
// the reason, the old output untouched, no temporary file. The limit is set by
// the shell; the signal stays at its default here, so only the tool's own
// start-up keeps it from being killed.
TEST_F(PictrinTool, WriteBeyondTheFileSizeLimitFailsCleanly)
{
    // With SIGXFSZ at its default, a write past the limit ends the process by that signal.
    std::signal(SIGXFSZ, SIG_DFL);
    const std::string limit = "ulimit -f 100; ";  // 100 blocks of 512 bytes
    // A shell reports a command killed by a signal as 128 plus the signal number. This check shows
    // the limit really stops an ordinary writer before the tool is tried.
    ASSERT_EQ(RunCommand(limit + "head -c 200000 /dev/zero >" + folder.File("plain.bin")), 128 + SIGXFSZ)
        << "the limit does not end a plain writer";
    // Removed so that the final folder listing only has the tool's files.
    std::remove(folder.File("plain.bin").c_str());

    std::string error;
    // With the limit at 100*512 = 51200 bytes, a mode 1 render of this 1000x800 photo at quality
    // 100 is expected to pass it.
    ASSERT_TRUE(EncodeJpegFile(MakePhotoLikePicture(1000, 800), folder.File("big.JPG"), 95, error)) << error;
    for (const char* output : {"out.jpg", "out.ppm", "new.jpg"}) {
        // out.jpg and out.ppm already exist holding "old"; new.jpg does not, which checks that a
        // failed write creates nothing.
        const bool replacing = std::string(output) != "new.jpg";
        if (replacing)
            WriteWholeFile(folder.File(output), "old");
        // exec makes the tool replace the shell, so the exit code seen is the tool's own and not
        // the shell's.
        EXPECT_EQ(RunCommand(limit + "exec " + PICTRIN_TOOL_PATH + " render " + folder.File("big.JPG") + " " +
                             folder.File(output) + " --mode 1 --quality 100 2>" + folder.File("stderr.txt")),
                  1)
            << output;
        EXPECT_NE(Stderr().find(folder.File(output)), std::string::npos) << Stderr();
        if (replacing) {
            EXPECT_EQ(ReadWholeFile(folder.File(output)), "old");
        }
    }
    // new.jpg is absent and no temporary file remains, while the replaced outputs are still there.
    EXPECT_EQ(FolderEntries(folder.path()),
              (std::vector<std::string>{"Photo.JPG", "big.JPG", "out.jpg", "out.ppm", "stderr.txt"}));
}

// Output into a folder that takes no new files: exit 1 with the reason, the old
// output as it was, nothing new in the folder.
TEST_F(PictrinTool, OutputIntoAReadOnlyFolderFailsCleanly)
{
    const std::string out = folder.File("ro/out.jpg");
    std::filesystem::create_directory(folder.File("ro"));
    WriteWholeFile(out, "old");
    ReadOnlyFolder readOnly(folder.File("ro"));
    if (!readOnly.Refuses())
        GTEST_SKIP() << "this file system lets the test user write into any folder";

    // The decode to a folder that refuses writes must fail with exit 1, and its reason must name
    // the output path.
    EXPECT_EQ(Tool(folder, "decode " + folder.File("Photo.JPG") + " " + out), 1);
    EXPECT_NE(Stderr().find(out), std::string::npos) << Stderr();
    EXPECT_EQ(ReadWholeFile(out), "old");
    // Only the old out.jpg is in the folder: no temporary file was created.
    EXPECT_EQ(FolderEntries(folder.File("ro")), std::vector<std::string>{"out.jpg"});
}

}  // namespace
