/*
 * Checks that RenderPhoto with correction options writes the same bytes as its steps done by hand:
 * computing the layout, drawing the scaled photo, correcting it and mapping every byte through the
 * brightness table. PaddedRaster stands for a destination with padded rows; its allocator records
 * the size that RenderPhoto asks for and fills the buffer with 0xEE, so any write into the padding
 * shows up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "image/correct_image.h"
#include "image/render.h"
#include "support/test_files.h"

namespace {

// A raster with padded rows, as the window's image has.
struct PaddedRaster {
    // Five padding bytes make the stride no multiple of 3, so a renderer that assumes packed rows
    // would land its rows in the wrong places.
    static constexpr std::ptrdiff_t kPadding = 5;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<std::uint8_t> bytes;

    RasterAllocator Allocator()
    {
        return [this](int32_t w, int32_t h) {
            width = w;
            height = h;
            // 0xEE marks every byte as unwritten, so the padding can be checked after rendering.
            bytes.assign(static_cast<std::size_t>(stride()) * h, 0xEE);
            return RasterView{bytes.data(), stride()};
        };
    }
    std::ptrdiff_t stride() const { return static_cast<std::ptrdiff_t>(width) * 3 + kPadding; }

    // The picture's bytes without the padding.
    std::vector<std::uint8_t> Picture() const
    {
        std::vector<std::uint8_t> picture;
        for (int32_t y = 0; y < height; ++y) {
            // Rows start at multiples of the stride; only the first width·3 bytes of each row
            // belong to the picture.
            const std::uint8_t* row = bytes.data() + y * stride();
            picture.insert(picture.end(), row, row + static_cast<std::ptrdiff_t>(width) * 3);
        }
        return picture;
    }
};

std::vector<std::uint8_t> CorrectedByHand(const DisplayState& state, RenderFrame frame,
                                          const CorrectionOptions& options)
{
    const RenderLayout layout = ComputeRenderLayout(state.photo.width(), state.photo.height(),
                                                    state.MagnificationMode, state.Orientation, frame);
    PixelBuffer picture;
    WorkBuffer work;
    EXPECT_TRUE(picture.Allocate(layout.width, layout.height));
    EXPECT_TRUE(work.Allocate(layout.width, layout.height));
    DrawScaledPhoto(state.photo, state.MagnificationMode, state.Orientation, layout,
                    RasterView{picture.data(), static_cast<std::ptrdiff_t>(picture.stride())});
    // Correction runs on the drawn picture before the brightness table is applied, and the
    // comparison depends on that order.
    CorrectImage(layout.width, layout.height, picture.data(), work, options);
    std::vector<std::uint8_t> bytes = Bytes(picture);
    for (std::uint8_t& b : bytes)
        b = state.brightnessTable[b];
    return bytes;
}

TEST(RenderPhotoCorrection, EqualsDrawingCorrectingAndTheTableByHand)
{
    struct Case {
        int32_t mode, orientation, brightness;
    };
    const Case cases[] = {{0, 0, 5}, {0, 1, 7}, {1, 0, 3}, {2, 2, 5}, {3, 1, 10}, {0, 2, 0}};
    const RenderFrame frame{260, 230};
    // Zero in every word switches every correction step on.
    const CorrectionOptions allOn{0, 0, 0, 0, 0};
    for (const Case& c : cases) {
        DisplayState state;
        state.photo = MakePhotoLikePicture(300, 200);
        state.PhotoShown = true;
        state.MagnificationMode = c.mode;
        state.Orientation = c.orientation;
        state.brightnessTable = BuildBrightnessTable(c.brightness);

        PaddedRaster corrected;
        RenderRequest request{frame, &allOn};
        RenderPhoto(state, request, corrected.Allocator());
        EXPECT_EQ(corrected.Picture(), CorrectedByHand(state, frame, allOn))
            << "mode " << c.mode << " orientation " << c.orientation;
        // Every padding byte must still hold 0xEE, so each rendered row writes only its width·3
        // picture bytes.
        for (int32_t y = 0; y < corrected.height; ++y)
            for (std::ptrdiff_t i = 0; i < PaddedRaster::kPadding; ++i)
                ASSERT_EQ(corrected.bytes[y * corrected.stride() + corrected.width * 3 + i], 0xEE);

        PaddedRaster plain;
        // Without options nothing is corrected, so the result must differ from the corrected one.
        RenderPhoto(state, RenderRequest{frame, nullptr}, plain.Allocator());
        EXPECT_NE(plain.Picture(), corrected.Picture()) << "mode " << c.mode << " orientation " << c.orientation;
    }
}

TEST(RenderPhotoCorrection, ReadsTheSwitchesOfTheRequest)
{
    DisplayState state;
    state.photo = MakePhotoLikePicture(90, 60);
    state.PhotoShown = true;
    state.MagnificationMode = 1;
    const RenderFrame frame;
    // Only the last switch is on.
    const CorrectionOptions onlyColour{-1, -1, -1, -1, 0};
    PaddedRaster raster;
    RenderPhoto(state, RenderRequest{frame, &onlyColour}, raster.Allocator());
    EXPECT_EQ(raster.Picture(), CorrectedByHand(state, frame, onlyColour));
    // The result must also differ from a correction by hand with default-constructed options, so
    // the request's own switches are the ones read.
    EXPECT_NE(raster.Picture(), CorrectedByHand(state, frame, CorrectionOptions{}));
}

}  // namespace
