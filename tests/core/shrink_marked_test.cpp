/*
 * Tests the shrinking of marked photos in a folder. Each test writes JPEGs into a temporary folder
 * and passes the folder, with the listed indices marked, to ShrinkMarkedPhotos along with quality
 * 80, a window-size callback and a RecordingFeedback. The results are checked in three ways: the
 * decoded sizes, byte-for-byte equality of the files that must stay as they were, and the folder
 * listing, so that no stray file goes unseen. The failure cases are a file-size limit, a read-only
 * folder and an undecodable file; each checks that the originals survive and which messages were
 * reported.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "folder/photo_listing.h"
#include "image/jpeg_file.h"
#include "ops/operation_messages.h"
#include "ops/shrink_marked.h"
#include "operation_fixtures.h"
#include "support/read_only_folder.h"
#include "support/test_files.h"

namespace {

// An ASSERT failing here only returns from this helper, so the calling test runs on with a missing
// or partial photo.
void WritePhoto(const std::string& path, int width, int height)
{
    std::string error;
    ASSERT_TRUE(EncodeJpegFile(MakePhotoLikePicture(width, height), path, 90, error)) << error;
}

// EXPECT rather than ASSERT, because a value must be returned; on a failed decode the size comes
// from whatever the buffer holds.
PictureSize DecodedSize(const std::string& path)
{
    PixelBuffer picture;
    std::string error;
    EXPECT_TRUE(DecodeJpegFile(path, picture, error)) << error;
    return {picture.width(), picture.height()};
}

const auto Window1000x800 = [] { return WindowSize{1000, 800}; };

}  // namespace

TEST(ShrunkSize, FitsTheWindowLessItsMargins)
{
    struct Case {
        PictureSize photo;
        WindowSize window;
        PictureSize expected;
    };
    // The expected sizes fit the photo into the window less 20 across and 40 down (980x760),
    // keeping the aspect ratio. For 2048x1536 the width limits: 1536*980/2048 = 735. For 1536x2048
    // the height limits: 1536*760/2048 = 570. A photo already inside that room keeps its size, and
    // no room at all still yields one pixel a side.
    const Case cases[] = {
        {{2048, 1536}, {1000, 800}, {980, 735}},
        {{1536, 2048}, {1000, 800}, {570, 760}},  // stored upright size, even for a turned photo
        {{640, 480}, {1000, 800}, {640, 480}},
        {{980, 760}, {1000, 800}, {980, 760}},  // exactly fits
        {{2048, 1536}, {10, 10}, {1, 1}},       // no room at all
    };
    for (const Case& c : cases) {
        const PictureSize size = ShrunkSize(c.photo, c.window);
        EXPECT_EQ(size.width, c.expected.width) << c.photo.width << "x" << c.photo.height;
        EXPECT_EQ(size.height, c.expected.height) << c.photo.width << "x" << c.photo.height;
    }
}

TEST(ShrinkMarkedPhotos, MarkedLargePhotoShrinksOthersStayByteForByte)
{
    TempFolder photos;
    WritePhoto(photos.File("a_large.jpg"), 2048, 1536);
    WritePhoto(photos.File("b_small.jpg"), 640, 480);
    WritePhoto(photos.File("c_unmarked.jpg"), 2048, 1536);
    const std::string small = ReadWholeFile(photos.File("b_small.jpg"));
    const std::string unmarked = ReadWholeFile(photos.File("c_unmarked.jpg"));

    RecordingFeedback feedback;
    ShrinkMarkedPhotos(OpenedFolder(photos, {0, 1}), 80, Window1000x800, feedback);

    const PictureSize shrunk = DecodedSize(photos.File("a_large.jpg"));
    EXPECT_EQ(shrunk.width, 980);
    EXPECT_EQ(shrunk.height, 735);
    // Index 1 is marked but already fits, so its file must not even be rewritten.
    EXPECT_EQ(ReadWholeFile(photos.File("b_small.jpg")), small);
    EXPECT_EQ(ReadWholeFile(photos.File("c_unmarked.jpg")), unmarked);
    EXPECT_EQ(feedback.messages, std::vector<std::string>{CopyFinishedMessage});
    EXPECT_EQ(feedback.progress, (std::vector<int>{0, 0, 6, 13}));
    // Three entries means the write left no temporary file behind.
    EXPECT_EQ(FolderEntries(photos.path()).size(), 3u);  // no temporary file left

    // A second run finds them fitting.
    const std::string once = ReadWholeFile(photos.File("a_large.jpg"));
    // After the first run a_large.jpg is 980x735, which fits, so a second run must leave its bytes
    // untouched.
    ShrinkMarkedPhotos(OpenedFolder(photos, {0, 1}), 80, Window1000x800, feedback);
    EXPECT_EQ(ReadWholeFile(photos.File("a_large.jpg")), once);
}

TEST(ShrinkMarkedPhotos, WindowSizeIsTakenAgainForEachPhoto)
{
    TempFolder photos;
    WritePhoto(photos.File("a.jpg"), 800, 600);
    WritePhoto(photos.File("b.jpg"), 800, 600);
    int asked = 0;
    // The first call gives 420x340, so a.jpg's room is 400x300 and 800x600 becomes 400 wide. Later
    // calls give 220x190, a room of 200x150, so b.jpg becomes 200 wide. The second width shows the
    // window is asked again for each photo.
    const auto shrinkingWindow = [&asked] { return ++asked == 1 ? WindowSize{420, 340} : WindowSize{220, 190}; };
    RecordingFeedback feedback;
    ShrinkMarkedPhotos(OpenedFolder(photos, {0, 1}), 80, shrinkingWindow, feedback);
    EXPECT_EQ(DecodedSize(photos.File("a.jpg")).width, 400);
    EXPECT_EQ(DecodedSize(photos.File("b.jpg")).width, 200);
}

TEST(ShrinkMarkedPhotos, FailingWriteLeavesEveryOriginalAsItWas)
{
    TempFolder photos;
    WritePhoto(photos.File("a.jpg"), 2048, 1536);
    WritePhoto(photos.File("b.jpg"), 2048, 1536);
    const std::string a = ReadWholeFile(photos.File("a.jpg"));
    const std::string b = ReadWholeFile(photos.File("b.jpg"));
    RecordingFeedback feedback;
    // The write runs in a child process: it checks its own feedback. It stops
    // at the first failure, without the closing message.
    EXPECT_TRUE(WithFileSizeLimit(2000, [&] {
        ShrinkMarkedPhotos(OpenedFolder(photos, {0, 1}), 80, Window1000x800, feedback);
        return feedback.messages == std::vector<std::string>{ShrinkWriteFailedMessage} &&
               std::vector<std::string>(feedback.log.end() - 3, feedback.log.end()) ==
                   std::vector<std::string>{"message", "bar hidden", "arrow"} &&
               std::count(feedback.log.begin(), feedback.log.end(), "events") == 1;
    }));
    // Both originals must survive, even one that was never reached.
    EXPECT_EQ(ReadWholeFile(photos.File("a.jpg")), a);
    EXPECT_EQ(ReadWholeFile(photos.File("b.jpg")), b);
    // Only the two originals remain: no partial or temporary file.
    EXPECT_EQ(FolderEntries(photos.path()), (std::vector<std::string>{"a.jpg", "b.jpg"}));
}

TEST(ShrinkMarkedPhotos, ReadOnlyFolderLeavesEveryOriginalAsItWas)
{
    TempFolder photos;
    WritePhoto(photos.File("a.jpg"), 2048, 1536);
    const std::string a = ReadWholeFile(photos.File("a.jpg"));
    ReadOnlyFolder readOnly(photos.path());
    // Skipped where the folder still takes new files despite its permissions, since the failure
    // path could not be reached there.
    if (!readOnly.Refuses())
        GTEST_SKIP() << "this file system lets the test user write into any folder";
    RecordingFeedback feedback;
    ShrinkMarkedPhotos(OpenedFolder(photos, {0}), 80, Window1000x800, feedback);
    readOnly.Lift();
    EXPECT_EQ(ReadWholeFile(photos.File("a.jpg")), a);
    EXPECT_EQ(FolderEntries(photos.path()), std::vector<std::string>{"a.jpg"});
    EXPECT_EQ(feedback.messages, std::vector<std::string>{ShrinkWriteFailedMessage});
}

TEST(ShrinkMarkedPhotos, UndecodablePhotoIsSkippedAfterItsMessage)
{
    TempFolder photos;
    WriteWholeFile(photos.File("a_broken.jpg"), "not a jpeg at all");
    WritePhoto(photos.File("b.jpg"), 2048, 1536);
    RecordingFeedback feedback;
    ShrinkMarkedPhotos(OpenedFolder(photos, {0, 1}), 80, Window1000x800, feedback);
    ASSERT_EQ(feedback.messages.size(), 2u);
    std::string decodeError;
    PixelBuffer unused;
    // The expected text is whatever the decoder itself reports for this file, so the test does not
    // depend on the decoder's wording.
    DecodeJpegFile(photos.File("a_broken.jpg"), unused, decodeError);
    EXPECT_EQ(feedback.messages[0], decodeError);
    EXPECT_EQ(feedback.messages[1], CopyFinishedMessage);
    EXPECT_EQ(ReadWholeFile(photos.File("a_broken.jpg")), "not a jpeg at all");
    // The broken first photo does not stop the run: the second still shrinks to the 980 width.
    EXPECT_EQ(DecodedSize(photos.File("b.jpg")).width, 980);
}
