// The photo a further step would show is decoded ahead while the user looks
// at one; it is used only while its file is unchanged, and a file that fails
// still reports its error when it is shown.

#include <fcntl.h>
#include <sys/stat.h>

#include "folder/folder_messages.h"
#include "ui/control_panel.h"
#include "viewer_fixture.h"

namespace {

// Five photos, 1 marked, only unmarked photos shown, photo 0 on show.
class DecodeAheadTest : public ViewerTest {
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        WritePhotos(photos_, {"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"});
        WriteWholeFile(photos_.File("state.txt"), "1,p1.jpg\r\n");
        StartProgram();
        folder().DisplayFilter = 1;
        PickFile(photos_.File("p0.jpg"));
    }

    int ShownPhoto() const { return (ShownWidth() - PhotoWidth(0)) / (PhotoWidth(1) - PhotoWidth(0)); }

    // Asking for the same decode ahead again waits for the one under way.
    void WaitForDecodeAhead() { app->photoDecoder.DecodeAheadAfter(folder(), folder().CurrentIndex); }

    // Overwrites the photo in place with as many bytes of garbage and gives
    // it back its modification time: read again, it fails; by size and time
    // it is unchanged.
    void SpoilKeepingSizeAndTime(const std::string& name)
    {
        const std::string path = photos_.File(name);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        WriteWholeFile(path, std::string(ReadWholeFile(path).size(), 'x'));
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    TempFolder photos_;
};

TEST_F(DecodeAheadTest, NextPhotoForwardUnderTheFilter)
{
    WaitForDecodeAhead();
    SpoilKeepingSizeAndTime("p2.jpg");  // photo 1 is marked: 2 is next
    form2().ShowNextPhoto();
    EXPECT_EQ(ShownPhoto(), 2);
    EXPECT_TRUE(modal.messages.empty());
}

TEST_F(DecodeAheadTest, PreviousPhotoWhenPagingBack)
{
    for (int i = 0; i < 3; ++i)
        form2().ShowNextPhoto();
    form2().ShowPreviousPhoto();
    ASSERT_EQ(ShownPhoto(), 3);
    WaitForDecodeAhead();
    SpoilKeepingSizeAndTime("p2.jpg");
    form2().ShowPreviousPhoto();
    EXPECT_EQ(ShownPhoto(), 2);
    EXPECT_TRUE(modal.messages.empty());
}

TEST_F(DecodeAheadTest, ChangedFileIsDecodedAgain)
{
    WaitForDecodeAhead();
    WriteJpeg(photos_.File("p2.jpg"), 99, PhotoHeight);
    form2().ShowNextPhoto();
    EXPECT_EQ(ShownWidth(), 99);
    EXPECT_TRUE(modal.messages.empty());
}

TEST_F(DecodeAheadTest, BrokenFileShowsItsErrorWhenShown)
{
    WriteWholeFile(photos_.File("p2.jpg"), "not a photo");
    PickFile(photos_.File("p0.jpg"));  // decodes p2 ahead, which fails
    WaitForDecodeAhead();
    EXPECT_TRUE(modal.messages.empty());

    form2().ShowNextPhoto();
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(ShownPhoto(), 0);
    EXPECT_EQ(folder().CurrentIndex, 2);
}

}  // namespace
