#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "folder/folder_state_file.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

PhotoFolderState FolderWith(const std::string& path, std::vector<std::string> names, std::vector<PhotoState> states)
{
    PhotoFolderState folder;
    folder.PhotoFolder = path;
    folder.PhotoCount = static_cast<std::int32_t>(names.size());
    folder.PhotoList = std::move(names);
    folder.PhotoStates = std::move(states);
    folder.PhotoStatesLoaded = true;
    return folder;
}

std::vector<PhotoState> Parse(const std::string& bytes, const std::vector<std::string>& list)
{
    std::vector<PhotoState> states(list.size(), 9);  // stale values a load must clear
    ParseFolderState(bytes, list, static_cast<std::int32_t>(list.size()), states);
    return states;
}

TEST(SaveFolderState, WritesOneCrLfLinePerPhotoAndReadsItBack)
{
    TempFolder dir;
    const std::string name97(97, 'n');
    const std::string name98 = std::string(93, 'm') + ".jpeg";
    PhotoFolderState folder =
        FolderWith(dir.path(), {"DSC00001.JPG", "DSC00002.JPG", "写真.jpg", "\xff.jpg", name97, name98},
                   {0, 3, 5, 1, 4, 2});

    ASSERT_TRUE(SaveFolderState(folder));

    EXPECT_EQ(ReadWholeFile(dir.File("state.txt")), "0,DSC00001.JPG\r\n3,DSC00002.JPG\r\n5,写真.jpg\r\n"
                                                    "1,\xff.jpg\r\n4," + name97 + "\r\n2," + name98 + "\r\n");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"state.txt"});

    std::vector<PhotoState> loaded(6, 7);
    LoadFolderState(folder, loaded);
    // A name of 98 characters no longer fits a 99-character piece with its
    // state and comma: that photo comes back as 0, one of 97 keeps its state.
    EXPECT_EQ(loaded, (std::vector<PhotoState>{0, 3, 5, 1, 4, 0}));
}

TEST(SaveFolderState, EmptyListWritesAnEmptyFileAndReplacesTheOld)
{
    TempFolder dir;
    WriteWholeFile(dir.File("state.txt"), "1,old.jpg\r\n");
    PhotoFolderState folder = FolderWith(dir.path(), {}, {});
    folder.PhotoStates = {1, 1};  // kept from the folder open before; count is 0
    ASSERT_TRUE(SaveFolderState(folder));
    EXPECT_EQ(ReadWholeFile(dir.File("state.txt")), "");
}

TEST(ParseFolderState, ReadingRules)
{
    const std::vector<std::string> list = {"a.jpg", "B.jpg", "c d.jpg", "x"};
    const std::string long99 = "1," + std::string(97, 'z');  // a whole piece without line end
    const struct {
        const char* what;
        std::string bytes;
        std::vector<PhotoState> expected;
    } cases[] = {
        {"empty file", "", {0, 0, 0, 0}},
        {"CR LF", "1,a.jpg\r\n2,B.jpg\r\n", {1, 2, 0, 0}},
        {"LF", "1,a.jpg\n2,B.jpg\n", {1, 2, 0, 0}},
        {"CR", "1,a.jpg\r2,B.jpg\r", {1, 2, 0, 0}},
        {"mixed ends, no final end", "1,a.jpg\r\n\n3,c d.jpg\r5,x", {1, 0, 3, 5}},
        {"case must match", "1,A.JPG\r\n1,b.jpg\r\n", {0, 0, 0, 0}},
        {"last line wins", "1,a.jpg\r\n4,a.jpg\r\n5,x\r\n0,x\r\n", {4, 0, 0, 0}},
        {"unknown names ignored", "1,gone.jpg\r\n3,B.jpg\r\n", {0, 3, 0, 0}},
        {"second character unchecked", "1;a.jpg\r\n2xB.jpg\r\n", {1, 2, 0, 0}},
        {"missing comma shifts the name", "1a.jpg\r\n1x\r\n", {0, 0, 0, 0}},
        {"digit 7", "7,a.jpg\r\n", {7, 0, 0, 0}},
        {"two digits: only the first counts, the name loses", "13,a.jpg\r\n", {0, 0, 0, 0}},
        {"letter minus '0'", "A,a.jpg\r\nz,B.jpg\r\n", {17, 74, 0, 0}},
        {"below '0' wraps", " ,a.jpg\r\n", {240, 0, 0, 0}},
        {"short lines", "1\r\n1,\r\n,\r\n\r\n", {0, 0, 0, 0}},
        {"spaces are part of the name", "1,a.jpg \r\n2,c d.jpg\r\n", {0, 0, 2, 0}},
        {"NUL inside a name matches nothing", std::string("1,a.jpg\0\r\n2,B.jpg\r\n", 19), {0, 2, 0, 0}},
        {"binary garbage", std::string("\x00\xff\x80,\x1a\r\n\xfe\xfe\xfe", 10) + "\r\n3,x\r\n", {0, 0, 0, 3}},
        {"rest of a long line is a piece of its own", long99 + "5,x\r\n", {0, 0, 0, 5}},
        {"piece of exactly 99 characters", long99 + "\r\n4,a.jpg\r\n", {4, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.bytes, list), c.expected) << c.what;
}

TEST(ParseFolderState, FirstOfTwoEqualEntriesGetsTheState)
{
    // The list never holds a name twice, but the search stops at the first.
    EXPECT_EQ(Parse("1,a.jpg\r\n", {"a.jpg", "a.jpg"}), (std::vector<PhotoState>{1, 0}));
}

// A state.txt that is missing, or that opens but cannot be read (a folder
// of that name), leaves every state 0 without an error.
TEST(LoadFolderState, MissingOrUnreadableFileClearsEveryState)
{
    TempFolder missing;
    TempFolder withFolder;
    fs::create_directory(withFolder.File("state.txt"));
    for (const TempFolder* dir : {&missing, &withFolder}) {
        const PhotoFolderState folder = FolderWith(dir->path(), {"a.jpg", "b.jpg"}, {});
        std::vector<PhotoState> states = {5, 3};
        LoadFolderState(folder, states);
        EXPECT_EQ(states, (std::vector<PhotoState>{0, 0})) << dir->path();
    }
}

// Saves as an ordinary user would: the superuser writes into read-only
// folders, so under it the save runs in a child process with the identity of
// an unprivileged user that owns the folder.
bool SaveAsOrdinaryUser(const PhotoFolderState& folder)
{
    if (::geteuid() != 0)
        return SaveFolderState(folder);
    constexpr uid_t nobody = 65534;
    if (::chown(folder.PhotoFolder.c_str(), nobody, nobody) != 0)
        return true;  // reported as a save that did not fail
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
        ::_exit(dropped && !SaveFolderState(folder) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The caller then shows the write-failure message; the marks stay in memory,
// the old file as it was, and no temporary file is left.
TEST(SaveFolderState, ReadOnlyFolderFails)
{
    TempFolder dir;
    WriteWholeFile(dir.File("state.txt"), "1,a.jpg\r\n");
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const PhotoFolderState folder = FolderWith(dir.path(), {"a.jpg", "b.jpg"}, {1, 4});

    EXPECT_FALSE(SaveAsOrdinaryUser(folder));

    EXPECT_EQ(folder.PhotoStates, (std::vector<PhotoState>{1, 4}));
    EXPECT_EQ(ReadWholeFile(dir.File("state.txt")), "1,a.jpg\r\n");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"state.txt"});
}

// A state.txt that is a folder cannot be replaced, whoever runs the test.
TEST(SaveFolderState, StateFileThatIsAFolderFails)
{
    TempFolder dir;
    fs::create_directory(dir.File("state.txt"));
    const PhotoFolderState folder = FolderWith(dir.path(), {"a.jpg"}, {1});

    EXPECT_FALSE(SaveFolderState(folder));

    EXPECT_TRUE(fs::is_directory(dir.File("state.txt")));
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"state.txt"});
}

// Running out of room half-way (a file size limit stands in for a full disk)
// leaves the old state.txt whole.
TEST(SaveFolderState, WriteCutShortKeepsTheOldFile)
{
    TempFolder dir;
    WriteWholeFile(dir.File("state.txt"), "1,a.jpg\r\n");
    std::vector<std::string> names;
    for (int i = 0; i < 2000; ++i)
        names.push_back("DSC" + std::to_string(10000 + i) + ".JPG");
    const PhotoFolderState folder = FolderWith(dir.path(), names, std::vector<PhotoState>(names.size(), 1));

    const bool written = WithFileSizeLimit(4096, [&] { return SaveFolderState(folder); });

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadWholeFile(dir.File("state.txt")), "1,a.jpg\r\n");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"state.txt"});
}

}  // namespace
