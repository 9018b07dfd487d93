/*
 * Tests importing photos from a camera's memory. A free folder name is proposed from the date,
 * with a letter suffix when folders of that name exist, and then created with refusals for bad
 * names. Single files are copied byte for byte with their modification time and never over an
 * existing name. The import walks the image folder and its visible subfolders one level down into
 * one flat folder, prefixing subfolder files with the folder name, and reports through
 * RecordingFeedback. Disk failures are made with a file size limit in a child process, and every
 * failure must leave complete copies only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>

#include "folder/folder_messages.h"
#include "ops/camera_import.h"
#include "ops/file_copy.h"
#include "ops/operation_messages.h"
#include "operation_fixtures.h"
#include "support/read_only_folder.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Expected to appear in folder names as 20260307.
constexpr CalendarDate Day{2026, 3, 7};

void MakeFolder(const std::string& path)
{
    fs::create_directories(path);
}

// Distinct contents, so a copy under the wrong name shows.
void WriteSample(const std::string& path)
{
    WriteWholeFile(path, "photo bytes of " + fs::path(path).filename().string() + std::string(3000, '\xd8'));
}

timespec ModificationTime(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mtim;
}

void SetModificationTime(const std::string& path, time_t seconds, long nanoseconds)
{
    // utimensat takes the access time and then the modification time; both are set so the copy's
    // modification time can be checked to the nanosecond.
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

}  // namespace

TEST(ImportFolderName, DateThenFirstFreeLetter)
{
    TempFolder target;
    EXPECT_EQ(ProposeImportFolderName(target.path(), Day), "20260307");
    // A plain file of that name is no folder.
    WriteWholeFile(target.File("20260307"), "x");
    EXPECT_EQ(ProposeImportFolderName(target.path(), Day), "20260307");
    fs::remove(target.File("20260307"));

    MakeFolder(target.File("20260307"));
    // An existing folder of the date moves the proposal to letter suffixes, starting at a.
    EXPECT_EQ(ProposeImportFolderName(target.path(), Day), "20260307a");
    MakeFolder(target.File("20260307a"));
    EXPECT_EQ(ProposeImportFolderName(target.path(), Day), "20260307b");
    // The first free letter, not the one after the highest.
    MakeFolder(target.File("20260307c"));
    EXPECT_EQ(ProposeImportFolderName(target.path(), Day), "20260307b");
    // Year 999 is padded to four digits, giving 09991231.
    EXPECT_EQ(ProposeImportFolderName(target.path(), {999, 12, 31}), "09991231");
}

TEST(ImportFolderName, AfterZTheFollowingCharactersThenTheLastIsProposed)
{
    TempFolder target;
    MakeFolder(target.File("20260307"));
    for (char letter = 'a'; letter <= 'z'; ++letter)
        MakeFolder(target.File(std::string("20260307") + letter));
    // Suffixes go on in character order past z, so after the 26 letters come {, |, } and ~.
    EXPECT_EQ(ProposeImportFolderName(target.path(), Day), "20260307{");
    for (char letter : {'{', '|', '}', '~'})
        MakeFolder(target.File(std::string("20260307") + letter));
    // Nothing is free: the proposal exists, and using it asks for another name.
    EXPECT_EQ(ProposeImportFolderName(target.path(), Day), "20260307~");
}

TEST(ImportFolderCreation, RefusalsAndTheNewFolder)
{
    TempFolder target;
    MakeFolder(target.File("taken"));
    MakeFolder(target.File("a"));
    struct Case {
        std::string name;
        ImportFolderResult result;
    };
    const Case cases[] = {
        {"taken", ImportFolderResult::AlreadyExists},
        {"", ImportFolderResult::AlreadyExists},  // names the target folder itself
        {"..", ImportFolderResult::AlreadyExists},
        {"a/b", ImportFolderResult::CannotCreate},  // would land below "a"
        {"x/y", ImportFolderResult::CannotCreate},
        {std::string(300, 'n'), ImportFolderResult::PathTooLong},
        {"new", ImportFolderResult::Created},
    };
    for (const Case& c : cases) {
        std::string newFolder;
        EXPECT_EQ(CreateImportFolder(target.path(), c.name, newFolder), c.result) << c.name;
        // The full path is filled in whatever the result, for refusals and the empty name too.
        EXPECT_EQ(newFolder, target.path() + "/" + c.name);
    }
    // Only the created folder was added, nothing landed inside a, and x/y made no x folder.
    EXPECT_EQ(FolderEntries(target.path()), (std::vector<std::string>{"a", "new", "taken"}));
    EXPECT_TRUE(FolderEntries(target.File("a")).empty());
}

TEST(CopyFile, ByteForByteWithTheModificationTimeAndNeverOverwriting)
{
    TempFolder camera, target;
    WriteSample(camera.File("A.JPG"));
    SetModificationTime(camera.File("A.JPG"), 1200000000, 123456789);
    std::string error;
    ASSERT_TRUE(CopyFileNoOverwrite(camera.File("A.JPG"), target.File("A.JPG"), error)) << error;
    EXPECT_EQ(ReadWholeFile(target.File("A.JPG")), ReadWholeFile(camera.File("A.JPG")));
    const timespec copied = ModificationTime(target.File("A.JPG"));
    EXPECT_EQ(copied.tv_sec, 1200000000);
    EXPECT_EQ(copied.tv_nsec, 123456789);

    WriteWholeFile(target.File("B.JPG"), "already here");
    EXPECT_FALSE(CopyFileNoOverwrite(camera.File("A.JPG"), target.File("B.JPG"), error));
    EXPECT_EQ(ReadWholeFile(target.File("B.JPG")), "already here");
    // A dangling link is a name in use too.
    fs::create_symlink(target.File("nowhere"), target.File("C.JPG"));
    EXPECT_FALSE(CopyFileNoOverwrite(camera.File("A.JPG"), target.File("C.JPG"), error));
    // The link is refused by its name, so no file was made at the place it points to.
    EXPECT_FALSE(FileExists(target.File("nowhere")));
    EXPECT_EQ(FolderEntries(target.path()), (std::vector<std::string>{"A.JPG", "B.JPG", "C.JPG"}));
}

TEST(CopyFile, FromAnotherFileSystem)
{
    // A camera is another file system; the kernel may refuse to copy across.
    const std::string source = "/dev/shm/pictrin-copy-test-" + std::to_string(::getpid()) + ".JPG";
    if (!fs::is_directory("/dev/shm"))
        GTEST_SKIP() << "no /dev/shm";
    // Three megabytes in a varying pattern, so a copy cut short or shifted would not compare
    // equal.
    std::string bytes(3'000'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 / 3);
    WriteWholeFile(source, bytes);
    TempFolder target;
    std::string error;
    const bool copied = CopyFileNoOverwrite(source, target.File("A.JPG"), error);
    // Removed before the assertion, so a failed copy does not leave the source behind in /dev/shm.
    fs::remove(source);
    ASSERT_TRUE(copied) << error;
    EXPECT_EQ(ReadWholeFile(target.File("A.JPG")), bytes);
}

TEST(CopyFile, FailingPartWayLeavesNoFile)
{
    TempFolder camera, target;
    WriteWholeFile(camera.File("BIG.JPG"), std::string(200000, 'p'));
    std::string error;
    // The write runs in a child process: it reports a refusal with its reason.
    EXPECT_TRUE(WithFileSizeLimit(50000, [&] {
        return !CopyFileNoOverwrite(camera.File("BIG.JPG"), target.File("BIG.JPG"), error) && !error.empty();
    }));
    // The refused copy leaves no partial file behind.
    EXPECT_TRUE(FolderEntries(target.path()).empty());
    // A missing source and a missing destination folder both fail without creating anything.
    EXPECT_FALSE(CopyFileNoOverwrite(camera.File("MISSING.JPG"), target.File("M.JPG"), error));
    EXPECT_FALSE(CopyFileNoOverwrite(camera.File("BIG.JPG"), target.File("no-such-folder/BIG.JPG"), error));
    EXPECT_TRUE(FolderEntries(target.path()).empty());
}

TEST(CopyFile, ReadOnlyFolderRefusesAndKeepsNothing)
{
    TempFolder camera, target;
    WriteSample(camera.File("A.JPG"));
    ReadOnlyFolder readOnly(target.path());
    // Skipped where the test user can write despite the permissions, for example as the superuser.
    if (!readOnly.Refuses())
        GTEST_SKIP() << "this file system lets the test user write into any folder";
    std::string error;
    EXPECT_FALSE(CopyFileNoOverwrite(camera.File("A.JPG"), target.File("A.JPG"), error));
    readOnly.Lift();
    EXPECT_TRUE(FolderEntries(target.path()).empty());
}

// A camera's memory: photos in the image folder and in numbered subfolders,
// with what an import must leave alone around them.
class CameraLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Six of these are to be copied: TOP.JPG and low.jpg, the three photos in 100CAMERA and
        // 101CAMERA, and dir.jpg/IN.JPG. The extension matches in either case, while text, movie
        // and hidden files stay behind.
        WriteSample(camera.File("TOP.JPG"));
        WriteSample(camera.File("low.jpg"));
        WriteSample(camera.File("notes.txt"));
        WriteSample(camera.File(".hidden.jpg"));
        MakeFolder(camera.File("100CAMERA"));
        WriteSample(camera.File("100CAMERA/DSC00001.JPG"));
        WriteSample(camera.File("100CAMERA/dsc00002.jpg"));
        WriteSample(camera.File("100CAMERA/MOVIE.MOV"));
        MakeFolder(camera.File("100CAMERA/DEEP"));  // two levels down: not visited
        WriteSample(camera.File("100CAMERA/DEEP/DEEP.JPG"));
        MakeFolder(camera.File("101CAMERA"));
        WriteSample(camera.File("101CAMERA/DSC00001.JPG"));
        ::chmod(camera.File("101CAMERA").c_str(), 0555);  // read-only still visited
        MakeFolder(camera.File(".thumbs"));  // hidden: not visited
        WriteSample(camera.File(".thumbs/T.JPG"));
        MakeFolder(camera.File("dir.jpg"));  // a folder named like a photo
        WriteSample(camera.File("dir.jpg/IN.JPG"));
        MakeFolder(elsewhere.File("LINKED"));
        WriteSample(elsewhere.File("LINKED/L.JPG"));
        fs::create_directory_symlink(elsewhere.File("LINKED"), camera.File("LINK"));  // a link: not visited
        // The import folder exists before the import, as CreateImportFolder would leave it.
        MakeFolder(target.File("20260307"));
        newFolder = target.File("20260307");
    }
    // Write permission is restored so the entries of 101CAMERA can be removed with the temporary
    // folder.
    void TearDown() override { ::chmod(camera.File("101CAMERA").c_str(), 0755); }

    TempFolder camera, elsewhere, target;
    std::string newFolder;
    RecordingFeedback feedback;
};

TEST_F(CameraLayout, ImportGivesOneFlatFolderAndLeavesTheCameraAsItWas)
{
    SetModificationTime(camera.File("100CAMERA/DSC00001.JPG"), 1300000000, 0);
    const std::string before = ReadWholeFile(camera.File("100CAMERA/DSC00001.JPG"));

    // The result counts the files copied.
    EXPECT_EQ(ImportCameraPhotos(camera.path(), newFolder, feedback), 6);

    // Files of the image folder keep their names; those from a subfolder get its name and an
    // underscore in front, so the two DSC00001.JPG files do not clash.
    const std::vector<std::string> expected = {"100CAMERA_DSC00001.JPG", "100CAMERA_dsc00002.jpg",
                                               "101CAMERA_DSC00001.JPG", "dir.jpg_IN.JPG",
                                               "low.jpg", "TOP.JPG"};
    std::vector<std::string> entries = FolderEntries(newFolder);
    std::vector<std::string> sortedExpected = expected;
    // Sorted because FolderEntries is compared in sorted order.
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(entries, sortedExpected);
    EXPECT_EQ(ReadWholeFile(newFolder + "/100CAMERA_DSC00001.JPG"), before);
    EXPECT_EQ(ReadWholeFile(newFolder + "/dir.jpg_IN.JPG"), ReadWholeFile(camera.File("dir.jpg/IN.JPG")));
    EXPECT_EQ(ModificationTime(newFolder + "/100CAMERA_DSC00001.JPG").tv_sec, 1300000000);
    // The source keeps its contents and its modification time: the import only reads the camera.
    EXPECT_EQ(ReadWholeFile(camera.File("100CAMERA/DSC00001.JPG")), before);
    EXPECT_EQ(ModificationTime(camera.File("100CAMERA/DSC00001.JPG")).tv_sec, 1300000000);

    // Exactly one message is shown, after the progress bar is hidden and the arrow cursor
    // restored.
    EXPECT_EQ(feedback.messages, std::vector<std::string>{CopyFinishedMessage});
    EXPECT_EQ(std::vector<std::string>(feedback.log.begin(), feedback.log.begin() + 2),
              (std::vector<std::string>{"bar shown", "wait"}));
    EXPECT_EQ(std::vector<std::string>(feedback.log.end() - 3, feedback.log.end()),
              (std::vector<std::string>{"bar hidden", "arrow", "message"}));
    // The title names each folder copied: the image folder first.
    ASSERT_EQ(feedback.titles.size(), 4u);
    EXPECT_EQ(feedback.titles.front(), camera.path());
}

TEST_F(CameraLayout, NameClashInsideTheNewFolderStopsTheImport)
{
    // Copied first from the image folder; the subfolder's file gets the same name.
    WriteSample(camera.File("100CAMERA_DSC00001.JPG"));
    // The second copy would overwrite the first, so the import stops with -1 instead.
    EXPECT_EQ(ImportCameraPhotos(camera.path(), newFolder, feedback), -1);
    EXPECT_EQ(feedback.messages, std::vector<std::string>{CopyFailedMessage});
    EXPECT_EQ(std::vector<std::string>(feedback.log.end() - 3, feedback.log.end()),
              (std::vector<std::string>{"bar hidden", "arrow", "message"}));
    // The earlier copy is kept as it was, not replaced by the subfolder's file.
    EXPECT_EQ(ReadWholeFile(newFolder + "/100CAMERA_DSC00001.JPG"),
              ReadWholeFile(camera.File("100CAMERA_DSC00001.JPG")));
    // The last folder named is 100CAMERA, so 101CAMERA was never reached.
    EXPECT_EQ(feedback.titles.back(), camera.File("100CAMERA"));
}

TEST(CameraImport, NoPhotoAnywhere)
{
    TempFolder camera, target;
    MakeFolder(camera.File("100CAMERA"));
    MakeFolder(camera.File(".hidden"));
    WriteSample(camera.File(".hidden/A.JPG"));
    RecordingFeedback feedback;
    // A photo inside a hidden folder does not count, so the result is 0 and nothing is copied.
    EXPECT_EQ(ImportCameraPhotos(camera.path(), target.path(), feedback), 0);
    EXPECT_EQ(feedback.messages, std::vector<std::string>{NoPhotoDataMessage});
    EXPECT_TRUE(FolderEntries(target.path()).empty());
}

TEST(CameraImport, ProgressStartsAgainForEachFolderAndEventsRunPerFile)
{
    TempFolder camera, target;
    for (const char* name : {"A.JPG", "B.JPG", "C.JPG"})
        WriteSample(camera.File(name));
    RecordingFeedback feedback;
    // The second argument is a prefix that file names are appended to, hence the trailing slash.
    EXPECT_EQ(CopyFolderPhotos(camera.path(), target.path() + "/", feedback), 3);
    EXPECT_EQ(feedback.progress, (std::vector<int>{0, 0, 6, 13}));
    // Pending events are run once for each file copied.
    EXPECT_EQ(std::count(feedback.log.begin(), feedback.log.end(), "events"), 3);
    EXPECT_EQ(feedback.titles, std::vector<std::string>{camera.path()});
}

TEST(CameraImport, FailingDiskKeepsTheCompleteCopiesAndNoPartialOne)
{
    TempFolder camera, target;
    WriteWholeFile(camera.File("A.JPG"), std::string(1000, 'a'));
    WriteWholeFile(camera.File("B.JPG"), std::string(100000, 'b'));
    WriteWholeFile(camera.File("C.JPG"), std::string(1000, 'c'));
    RecordingFeedback feedback;
    // The write runs in a child process: it checks its own messages.
    EXPECT_TRUE(WithFileSizeLimit(50000, [&] {
        return CopyFolderPhotos(camera.path(), target.path() + "/", feedback) == -1 &&
               feedback.messages == std::vector<std::string>{CopyFailedMessage};
    }));
    // Copying stops at B: A stays whole, no part of B remains, and C is absent as well.
    EXPECT_EQ(FolderEntries(target.path()), std::vector<std::string>{"A.JPG"});
    EXPECT_EQ(ReadWholeFile(target.File("A.JPG")), std::string(1000, 'a'));
}

TEST(CameraImport, DestinationPathOverTheLimitIsRefusedNotShortened)
{
    TempFolder camera, target;
    const std::string prefix = target.path() + "/";
    // Destinations of 260 and 259 bytes.
    const std::string tooLong = std::string(260 - prefix.size() - 4, 'L') + ".JPG";
    const std::string longest = std::string(259 - prefix.size() - 4, 'F') + ".JPG";
    WriteSample(camera.File(longest));
    WriteSample(camera.File(tooLong));
    RecordingFeedback feedback;
    // The 259-byte destination is copied, and the 260-byte one is refused whole rather than
    // shortened to fit, making the folder's result -1.
    EXPECT_EQ(CopyFolderPhotos(camera.path(), prefix, feedback), -1);
    EXPECT_EQ(feedback.messages, std::vector<std::string>{PathTooLongMessage});
    EXPECT_EQ(FolderEntries(target.path()), std::vector<std::string>{longest});
}
