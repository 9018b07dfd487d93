// `cmake --install`: the programs, the menu entry, the icon and the metadata.

#include <gtest/gtest.h>

#include "package_support.h"

namespace {

// The menu entry and metadata paths are named once because the file list below and the validators
// both use them.
const std::string DesktopEntry = "share/applications/org.pictrin.Pictrin.desktop";
const std::string Metadata = "share/metainfo/org.pictrin.Pictrin.metainfo.xml";

TEST(Install, PutsExactlyTheProgramsMenuEntryIconAndMetadata)
{
    TempFolder prefix;
    // Installing into a fresh empty prefix means every file found there afterwards came from this
    // install.
    const CommandResult install =
        RunCapturing("cmake --install " + Quoted(PICTRIN_BUILD_DIR) + " --prefix " + Quoted(prefix.path()));
    // Nothing below is meaningful when the install failed, so the test stops here.
    ASSERT_EQ(install.status, 0) << install.errors;

    // FilesUnder sorts its result, so the expected list is written in sorted order; any extra or
    // missing file fails the comparison.
    EXPECT_EQ(FilesUnder(prefix.path()), (std::vector<std::string>{
                                             "bin/pictrin",
                                             "bin/pictrin-tool",
                                             DesktopEntry,
                                             "share/icons/hicolor/scalable/apps/pictrin.svg",
                                             Metadata,
                                         }));

    const CommandResult entryCheck = RunCapturing("desktop-file-validate " + Quoted(prefix.File(DesktopEntry)));
    EXPECT_EQ(entryCheck.status, 0) << entryCheck.output << entryCheck.errors;
    // Requiring empty output as well makes even non-fatal hints from the validator fail the test.
    EXPECT_EQ(entryCheck.output + entryCheck.errors, "") << "no hints either";
    const CommandResult metadataCheck = RunCapturing("appstreamcli validate --no-net " + Quoted(prefix.File(Metadata)));
    EXPECT_EQ(metadataCheck.status, 0) << metadataCheck.output << metadataCheck.errors;

    const std::string entry = ReadWholeFile(prefix.File(DesktopEntry));
    EXPECT_EQ(DesktopEntryValue(entry, "Name"), "ピクトリン");
    EXPECT_EQ(DesktopEntryValue(entry, "Exec"), "pictrin %f");
    EXPECT_EQ(DesktopEntryValue(entry, "Icon"), "pictrin");
    EXPECT_EQ(DesktopEntryValue(entry, "MimeType"), "image/jpeg;inode/directory;");
    EXPECT_EQ(DesktopEntryValue(entry, "Categories"), "Graphics;Viewer;Photography;");

    // The installed copy under the prefix is run, not the build-tree program.
    const CommandResult version = RunCapturing(Quoted(prefix.File("bin/pictrin")) + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "ピクトリン (pictrin) 1.01\n");
}

}  // namespace
