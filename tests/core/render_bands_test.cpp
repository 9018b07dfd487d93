// Renders of photos large enough to be split into row bands and groups, with
// shrink ratios of a camera photo in a window, against the arithmetic written
// out pixel by pixel.

#include <gtest/gtest.h>

#include "image/render.h"
#include "image/resample.h"
#include "support/shown_photo.h"
#include "support/test_files.h"
#include "support/vector_forms.h"

namespace {

// The rendered picture without the raster's row padding, which must stay
// unwritten.
std::vector<std::uint8_t> Render(DisplayState& state, RenderFrame frame, int32_t& width, int32_t& height)
{
    // Three spare bytes a row make the stride differ from width * 3, so a render that assumed
    // packed rows would overwrite the 0xEE filler and fail the check below.
    constexpr std::ptrdiff_t Padding = 3;
    std::vector<std::uint8_t> raster;
    // The callback receives the output size; it records it through the width and height references
    // and fills the whole raster with 0xEE before handing it over.
    RenderPhoto(state, RenderRequest{frame}, [&](int32_t w, int32_t h) {
        width = w;
        height = h;
        raster.assign(static_cast<std::size_t>(w * 3 + Padding) * h, 0xEE);
        return RasterView{raster.data(), w * 3 + Padding};
    });
    std::vector<std::uint8_t> bytes;
    for (int32_t y = 0; y < height; ++y) {
        // Each row starts at y times the padded stride; only its first width * 3 bytes are picture
        // and go into the packed result.
        const std::uint8_t* row = raster.data() + y * (width * 3 + Padding);
        bytes.insert(bytes.end(), row, row + width * 3);
        for (std::ptrdiff_t p = 0; p < Padding; ++p)
            EXPECT_EQ(row[width * 3 + p], 0xEE) << "padding written in row " << y;
    }
    return bytes;
}

// Pixel (r, c) of the upright picture turned: clockwise it shows at
// (c, rows - 1 - r), anticlockwise at (columns - 1 - c, r).
std::vector<std::uint8_t> Turned(const std::vector<std::uint8_t>& upright, int32_t rows, int32_t columns,
                                 int32_t orientation)
{
    // Orientation 0 is upright and comes back unchanged; 1 turns clockwise and any other value
    // anticlockwise, per the formulas above.
    if (orientation == 0)
        return upright;
    std::vector<std::uint8_t> out(upright.size());
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            // The turned picture has `rows` columns, so the destination index multiplies the new
            // row by rows. Example: in a 2-row, 3-column picture turned clockwise, (0, 2) goes to
            // (2, 1).
            const int32_t row = orientation == 1 ? c : columns - 1 - c;
            const int32_t column = orientation == 1 ? rows - 1 - r : r;
            for (int ch = 0; ch < 3; ++ch)
                out[(static_cast<std::size_t>(row) * rows + column) * 3 + ch] =
                    upright[(static_cast<std::size_t>(r) * columns + c) * 3 + ch];
        }
    return out;
}

// One photo size and the divisor d it is shown at; the expected picture is the mean of each d × d
// block.
struct FixedCase {
    int32_t width;
    int32_t height;
    int32_t d;
};

TEST(RenderInBands, FixedModesEqualBlockMeansThroughTheTable)
{
    // The tall photo turns in more than one run of rows a band.
    const FixedCase cases[] = {{203, 157, 1}, {203, 157, 2},   {203, 157, 3},
                               {203, 157, 5}, {1031, 1100, 1}, {1031, 1100, 2}};
    InBothForms([&] {
        for (const FixedCase& fixed : cases)
            for (int32_t orientation : {0, 1, 2})
                for (int brightness : {5, 3}) {
                    const PixelBuffer photo = MakePhotoLikePicture(fixed.width, fixed.height);
                    const int32_t d = fixed.d;
                    // Integer division drops leftover rows and columns: 203 × 157 at d = 2 gives
                    // 101 columns and 78 rows, and the last photo column and row are never shown.
                    const int32_t rows = photo.height() / d;
                    const int32_t columns = photo.width() / d;
                    const BrightnessTable table = BuildBrightnessTable(brightness);
                    std::vector<std::uint8_t> upright;
                    for (int32_t r = 0; r < rows; ++r)
                        for (int32_t c = 0; c < columns; ++c)
                            for (int ch = 0; ch < 3; ++ch) {
                                // A 5 × 5 block sums to at most 25 × 255 = 6375, well within
                                // unsigned; the mean truncates before it indexes the brightness
                                // table.
                                unsigned sum = 0;
                                for (int32_t y = r * d; y < (r + 1) * d; ++y)
                                    for (int32_t x = c * d; x < (c + 1) * d; ++x)
                                        sum += photo.row(y)[x * 3 + ch];
                                upright.push_back(table[sum / (d * d)]);
                            }
                    DisplayState state = ShowingPhoto(photo, d, orientation, brightness);
                    int32_t width = 0;
                    int32_t height = 0;
                    const auto shown = Render(state, RenderFrame{}, width, height);
                    // A turned picture swaps its axes, so its shown width is the upright row
                    // count.
                    EXPECT_EQ(width, orientation == 0 ? columns : rows);
                    EXPECT_EQ(shown, Turned(upright, rows, columns, orientation))
                        << "divisor " << d << " orientation " << orientation << " brightness " << brightness;
                }
    });
}

TEST(RenderInBands, FitAtCameraRatiosEqualsResampleArea)
{
    const PixelBuffer photo = MakePhotoLikePicture(1003, 757);
    const RenderFrame window{218, 231};  // about a fifth of the photo, as a camera photo in the window
    InBothForms([&] {
        for (int32_t orientation : {0, 1, 2}) {
            const bool turned = orientation != 0;
            const int32_t rows = photo.height();
            const int32_t columns = photo.width();
            PixelBuffer picture = MakePicture(turned ? rows : columns, turned ? columns : rows,
                                              Turned(Bytes(photo), rows, columns, orientation));
            // Mode 0 fits the photo into the window: the expected picture is the whole photo
            // turned first, then shrunk by ResampleArea to that layout, then mapped through the
            // table for brightness 3.
            const RenderLayout layout = ComputeRenderLayout(columns, rows, 0, orientation, window);
            ResampleArea(picture, layout.width, layout.height);
            const BrightnessTable table = BuildBrightnessTable(3);
            std::vector<std::uint8_t> expected = Bytes(picture);
            for (std::uint8_t& byte : expected)
                byte = table[byte];

            // The render must give the same turn, shrink and table as the steps above, in one pass
            // straight from the photo.
            DisplayState state = ShowingPhoto(photo, 0, orientation, 3);
            int32_t width = 0;
            int32_t height = 0;
            EXPECT_EQ(Render(state, window, width, height), expected) << "orientation " << orientation;
            EXPECT_EQ(width, layout.width);
        }
    });
}

}  // namespace
