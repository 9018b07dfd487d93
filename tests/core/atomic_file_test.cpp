#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "common/atomic_file.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

// A write-protected file is kept as the user protected it, whoever runs the
// program (the superuser could write it, but is held to it too); so is one
// reached through a symbolic link.
TEST(AtomicFile, WriteProtectedFileIsNotReplaced)
{
    for (const mode_t mode : {0444, 0400, 0000}) {
        TempFolder folder;
        const std::string path = folder.File("state.txt");
        WriteWholeFile(path, "1,a.jpg\r\n");
        ::chmod(path.c_str(), mode);
        fs::create_symlink("state.txt", folder.File("link.txt"));

        for (const std::string& destination : {path, folder.File("link.txt")}) {
            std::string error;
            EXPECT_FALSE(WriteFileAtomically(destination, "0,a.jpg\r\n", error)) << std::oct << mode;
            EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
        }
        ::chmod(path.c_str(), 0600);
        EXPECT_EQ(ReadWholeFile(path), "1,a.jpg\r\n");
        EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"link.txt", "state.txt"}));
    }
}

// A symbolic link is written through to the file it leads to, which gets the
// new bytes in place of the link being replaced by a plain file; the
// temporary file lies beside the target, and nothing is left of it.
TEST(AtomicFile, SymbolicLinkIsWrittenThrough)
{
    TempFolder folder;
    fs::create_directory(folder.File("real"));
    fs::create_directory(folder.File("photos"));
    WriteWholeFile(folder.File("real/state.txt"), "old");
    ::chmod(folder.File("real/state.txt").c_str(), 0640);
    const struct {
        const char* what;
        std::string link;
        std::string target;  // what the link says
        std::string written; // the file that gets the bytes
    } cases[] = {
        {"relative link", folder.File("photos/state.txt"), "../real/state.txt", folder.File("real/state.txt")},
        {"absolute link", folder.File("photos/abs.txt"), folder.File("real/state.txt"), folder.File("real/state.txt")},
        {"chain of links", folder.File("photos/chain.txt"), "state.txt", folder.File("real/state.txt")},
        {"link to a file not made yet", folder.File("photos/new.txt"), "../real/new.txt", folder.File("real/new.txt")},
    };
    for (const auto& c : cases) {
        fs::create_symlink(c.target, c.link);
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(c.link, c.what, error)) << c.what << ": " << error;
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.what;
        EXPECT_EQ(ReadWholeFile(c.written), c.what);
    }
    struct stat info {};
    ::stat(folder.File("real/state.txt").c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderEntries(folder.File("real")), (std::vector<std::string>{"new.txt", "state.txt"}));
    EXPECT_EQ(FolderEntries(folder.File("photos")),
              (std::vector<std::string>{"abs.txt", "chain.txt", "new.txt", "state.txt"}));
}

TEST(AtomicFile, LoopOfLinksFails)
{
    TempFolder folder;
    fs::create_symlink("b", folder.File("a"));
    fs::create_symlink("a", folder.File("b"));
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(folder.File("a"), "x", error));
    EXPECT_NE(error, "");
    EXPECT_EQ(FolderEntries(folder.path()), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
