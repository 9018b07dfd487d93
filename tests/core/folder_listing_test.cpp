/*
 * Checks how a folder's photos are found and ordered, and how picking one file opens its folder.
 * The name rules, path helpers and ListPhotos are tested on their own, then OpenPickedFolder is
 * tested end to end on a PhotoFolderState, including its effect on the working directory.
 * FailingFolderListing makes listings fail while it is alive, and that drives the all-or-nothing
 * cases. Tests that open a folder use the FolderOpening fixture, so the working directory is put
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "folder/folder_opening.h"
#include "folder/folder_path.h"
#include "folder/photo_listing.h"
#include "support/failing_listing.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

// Opening a folder moves the working directory; every test gets it back.
class FolderOpening : public ::testing::Test {
protected:
    // TearDown runs before folder_ is destroyed, so the process leaves the temporary folder before
    // that folder goes away.
    void SetUp() override { saved_ = fs::current_path(); }
    void TearDown() override { fs::current_path(saved_); }

    TempFolder folder_;

private:
    fs::path saved_;
};

void Touch(const std::string& path)
{
    // Creates or empties the file, since the tests only need it to exist.
    WriteWholeFile(path, "");
}

TEST(IsPhotoFileName, OnlyVisibleJpgInAnyCase)
{
    // The extension match ignores case but must be exactly .jpg at the very end. A name starting
    // with a dot is never a photo, not even ".jpg" alone.
    const std::pair<const char*, bool> cases[] = {
        {"a.jpg", true},    {"B.JPG", true},     {"c.JpG", true},       {"写真.jpg", true},
        {"x.jpg.jpg", true}, {".jpg", false},    {".hidden.jpg", false}, {"a.jpeg", false},
        {"a.jpg.txt", false}, {"ajpg", false},   {"a.jp", false},       {"", false},
        {"a.jpg ", false},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(IsPhotoFileName(name), expected) << name;
}

// Only plain .jpg files, in name order with case ignored, each in its own
// letter case; names differing only in case come in byte order, whatever
// order the directory returns them in.
TEST_F(FolderOpening, ListsPlainJpgFilesInCaseInsensitiveOrder)
{
    for (const char* name : {"b.JPG", "a.jpg", "A.jpg", "C10.jpg", "c2.Jpg", "_x.jpg", "写真.jpg", "\xff\xfe.jpg",
                             ".hidden.jpg", "d.jpeg", "notes.txt", "e.jpg.bak"})
        Touch(folder_.File(name));
    // A directory and a dangling link named like photos are left out. A link to an existing photo
    // is listed under the link's own name.
    fs::create_directory(folder_.File("folder.jpg"));
    fs::create_symlink("b.JPG", folder_.File("link.jpg"));
    fs::create_symlink("missing.jpg", folder_.File("dangling.jpg"));

    // '_x.jpg' comes first because '_' (0x5F) is below 'a' (0x61) once letters compare in lower
    // case. 'C10' precedes 'c2' because '1' < '2', with no numeric ordering. Names with bytes
    // above ASCII come after all ASCII names.
    const std::vector<std::string> expected = {"_x.jpg", "A.jpg", "a.jpg", "b.JPG", "C10.jpg", "c2.Jpg",
                                               "link.jpg", "写真.jpg", "\xff\xfe.jpg"};
    std::vector<std::string> names;
    EXPECT_TRUE(ListPhotos(folder_.path(), names));
    EXPECT_EQ(names, expected);
}

TEST(ListPhotos, MissingFolderListsNothing)
{
    TempFolder folder;
    // A missing folder is a success with an empty list, and stale entries in the output are
    // cleared.
    std::vector<std::string> names = {"stale.jpg"};
    EXPECT_TRUE(ListPhotos(folder.File("gone"), names));
    EXPECT_TRUE(names.empty());
}

// A listing that breaks off part way is a failure, not a shorter list.
TEST(ListPhotos, ReadErrorPartWayFails)
{
    TempFolder folder;
    for (int i = 0; i < 10; ++i)
        Touch(folder.File(std::to_string(i) + ".jpg"));
    std::vector<std::string> names;
    {
        // The failure holds only while failing lives, so the listing after the block succeeds with
        // all ten names.
        FailingFolderListing failing(6);
        EXPECT_FALSE(ListPhotos(folder.path(), names));
    }
    // The failed listing leaves no partial names behind.
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(ListPhotos(folder.path(), names));
    EXPECT_EQ(names.size(), 10u);
}

TEST(PhotoNameLess, CaseIgnoredThenBytes)
{
    EXPECT_TRUE(PhotoNameLess("a.jpg", "B.jpg"));
    // A tie once case is ignored is broken by bytes, so 'B' (0x42) comes before 'b' (0x62).
    EXPECT_TRUE(PhotoNameLess("B.jpg", "b.jpg"));
    EXPECT_FALSE(PhotoNameLess("b.jpg", "B.jpg"));
    EXPECT_FALSE(PhotoNameLess("a.jpg", "a.jpg"));
    // '.' (0x2E) is below 'b', so a.jpg precedes ab.jpg.
    EXPECT_TRUE(PhotoNameLess("a.jpg", "ab.jpg"));
    // Bytes compare as unsigned, so 0x80 sorts after 'z' (0x7A).
    EXPECT_TRUE(PhotoNameLess("z.jpg", "\x80.jpg"));
}

TEST(StoredPhotoName, FollowsARenameInLetterCaseOnly)
{
    TempFolder folder;
    Touch(folder.File("dsc001.JPG"));
    Touch(folder.File("Same.jpg"));
    EXPECT_EQ(StoredPhotoName(folder.path(), "Same.jpg"), "Same.jpg");
    // When only letter case differs, the name as stored on disk is returned. A name that is not
    // found comes back as given.
    EXPECT_EQ(StoredPhotoName(folder.path(), "DSC001.JPG"), "dsc001.JPG");
    EXPECT_EQ(StoredPhotoName(folder.path(), "gone.jpg"), "gone.jpg");
}

TEST(PickedPath, LengthLimitIs258Bytes)
{
    const std::string folder = "/photos/";
    EXPECT_FALSE(IsPickedPathTooLong(folder + std::string(250, 'a')));  // 258 bytes
    EXPECT_TRUE(IsPickedPathTooLong(folder + std::string(251, 'a')));   // 259 bytes
    // Multi-byte characters count by their bytes: 3 × 83 + 9 = 258, then 261.
    std::string kana;
    for (int i = 0; i < 83; ++i)
        kana += "あ";
    EXPECT_FALSE(IsPickedPathTooLong(folder + kana + "a"));
    EXPECT_TRUE(IsPickedPathTooLong(folder + kana + "あ"));
}

TEST(PickedPath, SplitsAtTheLastSlash)
{
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/home/u/photos/DSC1.JPG", "/home/u/photos", "DSC1.JPG"},
        {"/top.jpg", "/", "top.jpg"},
        {"bare.jpg", ".", "bare.jpg"},
        {"/a/b/", "/a/b", ""},
    };
    // A path at the root keeps "/" as its folder, a bare name gets ".", and a trailing slash gives
    // an empty name.
    for (const auto& c : cases) {
        const PickedPath picked = SplitPickedPath(c.path);
        EXPECT_EQ(picked.folder, c.folder) << c.path;
        EXPECT_EQ(picked.name, c.name) << c.path;
    }
    EXPECT_EQ(JoinPath("/home/u", "state.txt"), "/home/u/state.txt");
    EXPECT_EQ(JoinPath("/", "state.txt"), "/state.txt");
    // An empty folder yields the name alone, with no leading slash.
    EXPECT_EQ(JoinPath("", "state.txt"), "state.txt");
}

TEST(StartIndexFor, FirstNameEqualIgnoringAsciiCase)
{
    const std::vector<std::string> list = {"a.jpg", "B.jpg", "b.JPG", "写真.jpg"};
    // The first entry equal when ASCII case is ignored wins, so both spellings give 1, not 2.
    EXPECT_EQ(StartIndexFor(list, "b.jpg"), 1);
    EXPECT_EQ(StartIndexFor(list, "B.JPG"), 1);
    // Only the ASCII ".JPG" differs in case here, and the other characters must match byte for
    // byte.
    EXPECT_EQ(StartIndexFor(list, "写真.JPG"), 3);
    // A name not in the list, or an empty list, starts at 0.
    EXPECT_EQ(StartIndexFor(list, "typed.jpg"), 0);
    EXPECT_EQ(StartIndexFor({}, "a.jpg"), 0);
}

TEST_F(FolderOpening, PickedFileOpensItsFolderAtThatPhoto)
{
    for (const char* name : {"DSC3.JPG", "dsc1.jpg", "Dsc2.jpg"})
        Touch(folder_.File(name));
    PhotoFolderState state;
    state.PhotoStates = {1, 2};  // left from a folder open before
    state.PhotoStatesLoaded = true;

    // The picked name differs in case from the stored "Dsc2.jpg". The list sorts to dsc1, Dsc2,
    // DSC3 when case is ignored, so the start index is 1.
    OpenPickedFolder(state, folder_.File("DSC2.jpg"));

    EXPECT_EQ(state.PhotoFolder, folder_.path());
    EXPECT_TRUE(state.PhotoListOpened);
    EXPECT_EQ(state.PhotoList, (std::vector<std::string>{"dsc1.jpg", "Dsc2.jpg", "DSC3.JPG"}));
    EXPECT_EQ(state.PhotoCount, 3);
    EXPECT_EQ(state.CurrentIndex, 1);
    EXPECT_EQ(fs::current_path(), fs::path(folder_.path()));
    EXPECT_EQ(state.PhotoStates, (std::vector<PhotoState>{1, 2}));  // until LoadPhotoStates

    // Loading resizes the states to the three listed photos, all 0 because this folder has no
    // state.txt.
    LoadPhotoStates(state);
    EXPECT_EQ(state.PhotoStates, (std::vector<PhotoState>{0, 0, 0}));
    EXPECT_TRUE(state.PhotoStatesLoaded);
}

// A folder without photos is still recorded as open; the states of the folder
// open before stay, so the next save writes an empty state.txt here.
TEST_F(FolderOpening, FolderWithoutPhotosKeepsTheOldStates)
{
    Touch(folder_.File("readme.txt"));
    PhotoFolderState state;
    state.PhotoStates = {1};
    state.PhotoStatesLoaded = true;

    // The typed name is absent and the folder holds no photos, so the index stays 0, yet the
    // working directory still moves.
    OpenPickedFolder(state, folder_.File("typed.jpg"));

    EXPECT_EQ(state.PhotoFolder, folder_.path());
    EXPECT_EQ(state.PhotoCount, 0);
    EXPECT_EQ(state.CurrentIndex, 0);
    EXPECT_EQ(state.PhotoStates, std::vector<PhotoState>{1});
    EXPECT_TRUE(state.PhotoStatesLoaded);
    EXPECT_EQ(fs::current_path(), fs::path(folder_.path()));
}

TEST_F(FolderOpening, RelativeFolderBecomesAbsolute)
{
    fs::create_directory(folder_.File("sub"));
    Touch(folder_.File("sub/p.jpg"));
    // The relative pick below resolves against this working directory.
    fs::current_path(folder_.path());
    PhotoFolderState state;

    OpenPickedFolder(state, "sub/p.jpg");

    EXPECT_EQ(state.PhotoFolder, folder_.File("sub"));
    EXPECT_EQ(state.PhotoCount, 1);
}

// A folder whose listing fails opens nothing: the folder open before stays
// open with its list, and the working directory stays where it was.
TEST_F(FolderOpening, FolderThatCannotBeListedWholeChangesNothing)
{
    TempFolder other;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        Touch(other.File(name));
    Touch(folder_.File("old.jpg"));
    PhotoFolderState state;
    // Opens a first folder, so there is a state that the failed open must leave untouched.
    ASSERT_TRUE(OpenPickedFolder(state, folder_.File("old.jpg")));
    const PhotoFolderState before = state;

    // failing lives to the end of the test, so the second open's listing fails.
    FailingFolderListing failing(3);
    EXPECT_FALSE(OpenPickedFolder(state, other.File("c.jpg")));

    EXPECT_EQ(state.PhotoFolder, before.PhotoFolder);
    EXPECT_EQ(state.PhotoList, before.PhotoList);
    EXPECT_EQ(state.PhotoCount, 1);
    EXPECT_EQ(state.CurrentIndex, 0);
    // The working directory is still the one the first open set.
    EXPECT_EQ(fs::current_path(), fs::path(folder_.path()));
}

TEST_F(FolderOpening, MissingFolderOpensEmpty)
{
    PhotoFolderState state;
    OpenPickedFolder(state, folder_.File("gone/p.jpg"));
    // The missing folder is still recorded, as an absolute path, with an empty list.
    EXPECT_EQ(state.PhotoFolder, folder_.File("gone"));
    EXPECT_EQ(state.PhotoCount, 0);
    EXPECT_TRUE(state.PhotoListOpened);
}

}  // namespace
