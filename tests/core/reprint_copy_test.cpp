/*
 * Exercises CopyUnmarkedForReprint, which copies the photos of an opened folder that lack the
 * delete mark into a prints folder and reports through RecordingFeedback. A name already taken in
 * the target gets a retry name from ReprintRetryName, one more "a" and a lowercase ".jpg" each
 * attempt; after the twelfth retry the copy stops with TooManyRetriesMessage. In each case here
 * the run ends with CopyFinishedMessage, whether it copied, found nothing to copy or had a write
 * fail.
 */
#include <gtest/gtest.h>

#include "folder/folder_opening.h"
#include "ops/operation_messages.h"
#include "ops/reprint_copy.h"
#include "operation_fixtures.h"
#include "support/test_files.h"

TEST(ReprintCopy, UnmarkedPhotosTwiceGiveASecondSetWithOneA)
{
    TempFolder photos, prints;
    for (const char* name : {"A.JPG", "b.jpg", "C.JPG", "d.jpg", "E.JPG"})
        WriteWholeFile(photos.File(name), std::string("bytes of ") + name);
    // Marking index 2 leaves C.JPG out, so four files reach the prints folder.
    const PhotoFolderState folder = OpenedFolder(photos, {2});

    RecordingFeedback first;
    CopyUnmarkedForReprint(folder, prints.path(), first);
    EXPECT_EQ(FolderEntries(prints.path()), (std::vector<std::string>{"A.JPG", "E.JPG", "b.jpg", "d.jpg"}));
    EXPECT_EQ(first.messages, std::vector<std::string>{CopyFinishedMessage});
    // Progress goes 0, 0, then up by 4 for each copied file to 16.
    EXPECT_EQ(first.progress, (std::vector<int>{0, 0, 4, 8, 12, 16}));

    RecordingFeedback second;
    CopyUnmarkedForReprint(folder, prints.path(), second);
    // The second run finds each name taken and uses the first retry name, with the original's
    // bytes.
    EXPECT_EQ(FolderEntries(prints.path()), (std::vector<std::string>{"A.JPG", "Aa.jpg", "E.JPG", "Ea.jpg", "b.jpg",
                                                                      "ba.jpg", "d.jpg", "da.jpg"}));
    EXPECT_EQ(ReadWholeFile(prints.File("A.JPG")), "bytes of A.JPG");
    EXPECT_EQ(ReadWholeFile(prints.File("Aa.jpg")), "bytes of A.JPG");
    EXPECT_EQ(second.messages, std::vector<std::string>{CopyFinishedMessage});
}

TEST(ReprintCopy, TwelfthRetryIsTheLastAndEndsTheCopy)
{
    TempFolder photos, prints;
    WriteWholeFile(photos.File("IMG_0001.JPG"), "first");
    WriteWholeFile(photos.File("IMG_0002.JPG"), "second");
    WriteWholeFile(prints.File("IMG_0001.JPG"), "taken");
    // Retry names with one to eleven "a"s are already taken, so the twelfth,
    // IMG_0001aaaaaaaaaaaa.jpg, gets the copy, and the run stops before IMG_0002.JPG.
    for (int k = 1; k <= 11; ++k)
        WriteWholeFile(prints.File(ReprintRetryName("IMG_0001.JPG", k)), "taken");
    RecordingFeedback feedback;
    CopyUnmarkedForReprint(OpenedFolder(photos, {}), prints.path(), feedback);
    EXPECT_EQ(ReadWholeFile(prints.File("IMG_0001aaaaaaaaaaaa.jpg")), "first");
    EXPECT_FALSE(FileExists(prints.File("IMG_0002.JPG")));
    EXPECT_EQ(feedback.messages, (std::vector<std::string>{TooManyRetriesMessage, CopyFinishedMessage}));
    // The original, eleven taken retry names and the one written make 13.
    EXPECT_EQ(FolderEntries(prints.path()).size(), 13u);
}

TEST(ReprintCopy, FailingDiskEndsAfterTheRetriesWithNothingHalfWritten)
{
    TempFolder photos, prints;
    WriteWholeFile(photos.File("BIG.JPG"), std::string(100000, 'b'));
    RecordingFeedback feedback;
    // The write runs in a child process: it checks its own messages.
    EXPECT_TRUE(WithFileSizeLimit(1000, [&] {
        CopyUnmarkedForReprint(OpenedFolder(photos, {}), prints.path(), feedback);
        return feedback.messages == std::vector<std::string>{TooManyRetriesMessage, CopyFinishedMessage};
    }));
    // No partial file remains after the failed writes.
    EXPECT_TRUE(FolderEntries(prints.path()).empty());
}

TEST(ReprintCopy, NothingToCopyStillCloses)
{
    TempFolder photos, prints;
    WriteWholeFile(photos.File("A.JPG"), "a");
    // Two cases: the only photo marked, and a default state with no listing.
    for (const PhotoFolderState& folder : {OpenedFolder(photos, {0}), PhotoFolderState{}}) {
        RecordingFeedback feedback;
        CopyUnmarkedForReprint(folder, prints.path(), feedback);
        EXPECT_EQ(feedback.messages, std::vector<std::string>{CopyFinishedMessage});
        // The finished message is the last thing shown.
        EXPECT_EQ(feedback.log.back(), "message");
    }
    EXPECT_TRUE(FolderEntries(prints.path()).empty());
}

TEST(ReprintCopy, RetryNames)
{
    EXPECT_EQ(ReprintRetryName("DSC00012.JPG", 1), "DSC00012a.jpg");
    EXPECT_EQ(ReprintRetryName("DSC00012.JPG", 2), "DSC00012aa.jpg");
    // Only the last dot starts the extension.
    EXPECT_EQ(ReprintRetryName("my.trip.jpg", 1), "my.tripa.jpg");
}
