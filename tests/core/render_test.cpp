/*
 * Checks the image pipeline piece by piece: the brightness lookup table, the in-place area shrink
 * ResampleArea against a two-array reference, the truncating product used for fitted sizes, the
 * sizes ComputeRenderLayout picks for each magnification mode and turn, and RenderPhoto itself.
 * Every RenderPhoto test goes through RenderPadded, which hands the renderer a padded raster
 * through its size callback and packs the rows again, so each render also checks that row padding
 * is never written. ShowPhoto builds the DisplayState a render starts from out of a picture, a
 * mode and an orientation.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "image/brightness.h"
#include "image/exact_product.h"
#include "image/render.h"
#include "image/resample.h"
#include "support/test_files.h"

namespace {

TEST(BuildBrightnessTable, KnownValues)
{
    // Position 5 is the identity: each value 0 to 255 maps to itself.
    const BrightnessTable identity = BuildBrightnessTable(5);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(identity[i], i);
    const struct {
        int position, in, out;
    } cases[] = {{0, 128, 19}, {0, 255, 252}, {10, 1, 57}, {10, 128, 212}, {10, 255, 255}, {0, 0, 0}, {10, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(BuildBrightnessTable(c.position)[c.in], c.out) << "position " << c.position << " value " << c.in;
}

// One channel per pixel in the examples; the other two carry the same value.
PixelBuffer GreyRow(const std::vector<std::uint8_t>& levels)
{
    std::vector<std::uint8_t> bytes;
    for (std::uint8_t level : levels)
        bytes.insert(bytes.end(), {level, level, level});
    return MakePicture(static_cast<int32_t>(levels.size()), 1, bytes);
}

TEST(ResampleArea, RowExamples)
{
    // Three pixels into two gives each output 1.5 inputs: the first takes 0 whole and half of 90,
    // (0 + 45) / 1.5 = 30; the second takes half of 90 and all of 180, (45 + 180) / 1.5 = 150.
    PixelBuffer row = GreyRow({0, 90, 180});
    ResampleArea(row, 2, 1);
    EXPECT_EQ(Bytes(row), (std::vector<std::uint8_t>{30, 30, 30, 150, 150, 150}));

    // The mean of 10 and 11 is 10.5, which the conversion truncates to 10.
    row = GreyRow({10, 11});
    ResampleArea(row, 1, 1);
    EXPECT_EQ(Bytes(row), (std::vector<std::uint8_t>{10, 10, 10}));

    // At the same size the ratio is 1, so each pixel is copied and the photo stays unchanged.
    PixelBuffer photo = MakePhotoLikePicture(13, 7);
    const auto before = Bytes(photo);
    ResampleArea(photo, 13, 7);
    EXPECT_EQ(Bytes(photo), before);
}

// The shrink exactly as written, in two separate arrays: an independent check
// that the in-place passes never read a pixel they already overwrote.
std::vector<std::uint8_t> ShrinkLiterally(const std::vector<std::uint8_t>& in, int sw, int sh, int nw, int nh)
{
    // `rows` holds the horizontal pass at new width and old height; the vertical pass reads only
    // `rows` and writes only `out`, so no input value is replaced before it is read.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(nw) * sh * 3), out(static_cast<std::size_t>(nw) * nh * 3);
    // a is how many source pixels one output pixel covers; it is 1 where a size is kept.
    double a = static_cast<double>(sw) / nw;
    for (int r = 0; r < sh; ++r)
        for (int j = 0; j < nw; ++j)
            for (int ch = 0; ch < 3; ++ch) {
                const auto px = [&](int k) { return in[(static_cast<std::size_t>(r) * sw + k) * 3 + ch]; };
                const double x0 = j * a;
                const int k = static_cast<int>(x0);
                // The first source pixel counts only for the part from x0 to its right edge: with
                // a = 1.5 and j = 1, x0 = 1.5, k = 1, weight 0.5.
                double sum = px(k) * ((k + 1) - x0);
                const double x1 = (j + 1) * a;
                const int end = static_cast<int>(x1);
                for (int i = k + 1; i < end; ++i)
                    sum += px(i);
                // A tail below 0.0001 counts as none, so an x1 that lands a rounding hair past a
                // pixel edge does not read pixel `end`, which for the last output pixel would lie
                // past the row.
                if (x1 - end > 0.0001)
                    sum += px(end) * (x1 - end);
                // Dividing by a turns the weighted sum into a mean; the cast truncates toward
                // zero.
                rows[(static_cast<std::size_t>(r) * nw + j) * 3 + ch] = static_cast<std::uint8_t>(sum / a);
            }
    // Second pass: the same weights down the columns, one byte column at a time across the nw * 3
    // interleaved bytes.
    a = static_cast<double>(sh) / nh;
    for (int i = 0; i < nh; ++i)
        for (int x = 0; x < nw * 3; ++x) {
            const auto px = [&](int row) { return rows[static_cast<std::size_t>(row) * nw * 3 + x]; };
            const double y0 = i * a;
            const int c = static_cast<int>(y0);
            double sum = px(c) * ((c + 1) - y0);
            const double y1 = (i + 1) * a;
            const int e = static_cast<int>(y1);
            for (int row = c + 1; row < e; ++row)
                sum += px(row);
            if (y1 - e > 0.0001)
                sum += px(e) * (y1 - e);
            out[static_cast<std::size_t>(i) * nw * 3 + x] = static_cast<std::uint8_t>(sum / a);
        }
    return out;
}

TEST(ResampleArea, InPlaceEqualsTheTwoPassesDoneApart)
{
    // The cases shrink by one pixel each way, shrink strongly, go to a single row and to a single
    // column; 300 × 2 to 1 × 2 keeps the height, so its vertical pass runs at ratio 1.
    const int sizes[][4] = {{97, 61, 40, 25}, {64, 48, 63, 47}, {50, 50, 7, 3}, {9, 200, 9, 1}, {300, 2, 1, 2}};
    for (const auto& s : sizes) {
        PixelBuffer photo = MakePhotoLikePicture(s[0], s[1]);
        const auto expected = ShrinkLiterally(Bytes(photo), s[0], s[1], s[2], s[3]);
        ResampleArea(photo, s[2], s[3]);
        EXPECT_EQ(photo.width(), s[2]);
        EXPECT_EQ(Bytes(photo), expected) << s[0] << "x" << s[1] << " -> " << s[2] << "x" << s[3];
    }
}

TEST(TruncatedProduct, IsExactWhereADoubleProductRoundsUp)
{
    // scale is 696 / 1600, which a double holds only approximately.
    const double scale = (731.0 - 35) / 1600;
    EXPECT_EQ(1200 * scale, 522.0);  // the plain product rounds up
    // The double for scale lies just below 0.435, so its exact product with 1200 is a little under
    // 522 and truncates to 521; with 1600 it is just under 696, giving 695.
    EXPECT_EQ(TruncatedProduct(1200, scale), 521);
    EXPECT_EQ(TruncatedProduct(1600, scale), 695);
    EXPECT_EQ(TruncatedProduct(7, 0.5), 3);
    EXPECT_EQ(TruncatedProduct(3, 2.0), 6);
    EXPECT_EQ(TruncatedProduct(0, 0.7), 0);
    // The largest int32 times 1.0 must come back unchanged, with no overflow in the conversion.
    EXPECT_EQ(TruncatedProduct(2147483647, 1.0), 2147483647);
}

TEST(ComputeRenderLayout, SizesInTheDefaultWindow)
{
    // The window matches the default size in the settings file, 818 × 731.
    const RenderFrame window{818, 731};
    // In mode 0 the picture fits within 798 × 696: 1600 × 1200 upright gets scale 798 / 1600,
    // width 798 and height 598.5 truncated to 598; turned, the 1600 side stands upright and binds,
    // scale 696 / 1600, giving 521 × 695. Modes 3 and 4 divide each side (100 × 75 becomes 33 × 25
    // and 25 × 18, a 2 × 5 photo becomes 0 × 1), mode -1 keeps the full size, and none of these is
    // fitted.
    const struct {
        int w, h, mode, orientation, outW, outH;
        bool fitted;
        double scale;
    } cases[] = {
        {640, 480, 0, 0, 640, 480, true, 1.0},
        {1600, 1200, 0, 0, 798, 598, true, 798.0 / 1600},
        {1600, 1200, 0, 1, 521, 695, true, 696.0 / 1600},
        {1600, 1200, 0, 2, 521, 695, true, 696.0 / 1600},
        {1280, 960, 0, 0, 797, 598, true, 798.0 / 1280},
        {2048, 1536, 0, 0, 798, 598, true, 798.0 / 2048},
        {100, 75, 3, 0, 33, 25, false, 1.0},
        {100, 75, 3, 1, 25, 33, false, 1.0},
        {100, 75, 4, 0, 25, 18, false, 1.0},
        {2, 5, 3, 0, 0, 1, false, 1.0},
        {100, 75, -1, 0, 100, 75, false, 1.0},
    };
    for (const auto& c : cases) {
        const RenderLayout layout = ComputeRenderLayout(c.w, c.h, c.mode, c.orientation, window);
        EXPECT_EQ(layout.width, c.outW) << c.w << "x" << c.h << " mode " << c.mode << " turn " << c.orientation;
        EXPECT_EQ(layout.height, c.outH) << c.w << "x" << c.h << " mode " << c.mode << " turn " << c.orientation;
        EXPECT_EQ(layout.fitted, c.fitted);
        EXPECT_DOUBLE_EQ(layout.scale, c.scale);
    }
    // A window smaller than the margins still yields a 1 × 1 picture with a positive scale.
    const RenderLayout tiny = ComputeRenderLayout(1600, 1200, 0, 0, RenderFrame{10, 10});
    EXPECT_EQ(tiny.width, 1);
    EXPECT_EQ(tiny.height, 1);
    EXPECT_GT(tiny.scale, 0.0);

    // Whatever size a settings file holds, the arithmetic stays in range.
    constexpr int32_t least = std::numeric_limits<int32_t>::min();
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    // Negative frame sizes from a settings file give a 1 × 1 picture instead of a negative or
    // overflowing size.
    for (const RenderFrame frame : {RenderFrame{least, least}, RenderFrame{least, 731}, RenderFrame{818, least}}) {
        const RenderLayout layout = ComputeRenderLayout(1600, 1200, 0, 1, frame);
        EXPECT_EQ(layout.width, 1);
        EXPECT_EQ(layout.height, 1);
    }
    // A window larger than the photo never enlarges it: the scale stays 1.
    const RenderLayout huge = ComputeRenderLayout(1600, 1200, 0, 0, RenderFrame{most, most});
    EXPECT_EQ(huge.width, 1600);
    EXPECT_DOUBLE_EQ(huge.scale, 1.0);
}

// Renders into a raster whose rows are padded, as a window's image is, and
// returns the picture packed again; the padding must stay untouched.
struct RenderedPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<std::uint8_t> bytes;
};

RenderedPicture RenderPadded(DisplayState& state, RenderFrame frame = {})
{
    constexpr std::ptrdiff_t Padding = 5;
    std::vector<std::uint8_t> raster;
    RenderedPicture picture;
    RenderPhoto(state, RenderRequest{frame}, [&](int32_t w, int32_t h) {
        picture.width = w;
        picture.height = h;
        raster.assign(static_cast<std::size_t>(w * 3 + Padding) * h + 1, 0xEE);
        return RasterView{raster.data(), w * 3 + Padding};
    });
    for (int32_t y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = raster.data() + y * (picture.width * 3 + Padding);
        picture.bytes.insert(picture.bytes.end(), row, row + picture.width * 3);
        for (std::ptrdiff_t p = 0; p < Padding; ++p)
            EXPECT_EQ(row[picture.width * 3 + p], 0xEE) << "padding written in row " << y;
    }
    return picture;
}

// brightnessTable and DisplayScale keep DisplayState's defaults; the tests that need them set them
// afterwards.
DisplayState ShowPhoto(PixelBuffer photo, int32_t mode, int32_t orientation)
{
    DisplayState state;
    state.photo = std::move(photo);
    state.PhotoShown = true;
    state.MagnificationMode = mode;
    state.Orientation = orientation;
    return state;
}

TEST(RenderPhoto, NothingWithoutAPhoto)
{
    // A default DisplayState shows no photo, so RenderPhoto must return before asking for a
    // raster.
    DisplayState state;
    bool asked = false;
    RenderPhoto(state, RenderRequest{}, [&](int32_t, int32_t) {
        asked = true;
        return RasterView{};
    });
    EXPECT_FALSE(asked);
}

TEST(RenderPhoto, HalfSizeBlockMeanTruncates)
{
    // The reds 1, 2, 2, 2 sum to 7, and 7 / 4 truncates to 1 where rounding would give 2.
    DisplayState state = ShowPhoto(MakePicture(2, 2, {1, 0, 0, 2, 0, 0, 2, 0, 0, 2, 0, 0}), 2, 0);
    const RenderedPicture shown = RenderPadded(state);
    EXPECT_EQ(shown.bytes, (std::vector<std::uint8_t>{1, 0, 0}));
}

TEST(RenderPhoto, FullSizeTurnsEitherWay)
{
    // 4 × 2 photo whose pixel (x, y) has blue = 10·y + x.
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            bytes.insert(bytes.end(), {static_cast<std::uint8_t>(10 * y + x), 0, 0});
    const auto blues = [](const RenderedPicture& p) {
        std::vector<int> b;
        for (std::size_t i = 0; i < p.bytes.size(); i += 3)
            b.push_back(p.bytes[i]);
        return b;
    };
    // Clockwise, the photo's bottom row (blues 10 to 13) becomes the left column, so the 2 × 4
    // result read row by row is 10, 0, 11, 1, and so on.
    DisplayState clockwise = ShowPhoto(MakePicture(4, 2, bytes), 1, 1);
    const RenderedPicture cw = RenderPadded(clockwise);
    EXPECT_EQ(cw.width, 2);
    EXPECT_EQ(cw.height, 4);
    EXPECT_EQ(blues(cw), (std::vector<int>{10, 0, 11, 1, 12, 2, 13, 3}));

    DisplayState anticlockwise = ShowPhoto(MakePicture(4, 2, bytes), 1, 2);
    // Anticlockwise the rightmost column comes up top: 3, 13, then 2, 12.
    EXPECT_EQ(blues(RenderPadded(anticlockwise)), (std::vector<int>{3, 13, 2, 12, 1, 11, 0, 10}));
}

// Turning whole blocks must equal averaging the turned photo.
TEST(RenderPhoto, FixedModesTurnBlocksLikePixels)
{
    const PixelBuffer photo = MakePhotoLikePicture(31, 20);
    for (int mode : {2, 3, 4})
        for (int orientation : {1, 2}) {
            // Mode 1 renders the full-size turned photo, 20 × 31, used as the reference grid.
            DisplayState turnedFirst = ShowPhoto(MakePicture(31, 20, Bytes(photo)), 1, orientation);
            const RenderedPicture turned = RenderPadded(turnedFirst);
            const bool cw = orientation == 1;
            // Block means taken from the turned photo, block by block.
            DisplayState direct = ShowPhoto(MakePicture(31, 20, Bytes(photo)), mode, orientation);
            const RenderedPicture shown = RenderPadded(direct);
            const int d = mode;
            ASSERT_EQ(shown.width, 20 / d);
            ASSERT_EQ(shown.height, 31 / d);
            for (int r = 0; r < shown.height; ++r)
                for (int c = 0; c < shown.width; ++c) {
                    // The turned photo has 20 columns and 31 rows; the upright
                    // block grid's leftover rows and columns land on the turned
                    // picture's left or top edge, depending on the direction.
                    const int offsetX = cw ? 20 % d : 0;
                    // With d = 3 clockwise, 20 % 3 = 2 columns on the left belong to no block;
                    // anticlockwise, 31 % 3 = 1 row on top is skipped.
                    const int offsetY = cw ? 0 : 31 % d;
                    unsigned sum = 0;
                    for (int y = 0; y < d; ++y)
                        for (int x = 0; x < d; ++x)
                            sum += turned.bytes[((offsetY + r * d + y) * 20 + offsetX + c * d + x) * 3];
                    EXPECT_EQ(shown.bytes[(r * shown.width + c) * 3], sum / (d * d))
                        << "mode " << mode << " turn " << orientation << " at " << r << "," << c;
                }
        }
}

// The fitted render shrinks straight out of the photo; it must give exactly
// what turning a full copy and shrinking it in place gives.
TEST(RenderPhoto, FittedEqualsTurnedCopyShrunkInPlace)
{
    const PixelBuffer photo = MakePhotoLikePicture(400, 300);
    const RenderFrame window{218, 231};
    for (int orientation : {0, 1, 2}) {
        PixelBuffer upright = MakePicture(400, 300, Bytes(photo));
        DisplayState full = ShowPhoto(std::move(upright), 1, orientation);
        const RenderedPicture copy = RenderPadded(full);
        // The full-size turned render, packed back into a picture, is what ResampleArea then
        // shrinks in place.
        PixelBuffer turned = MakePicture(copy.width, copy.height, copy.bytes);

        DisplayState fitted = ShowPhoto(MakePicture(400, 300, Bytes(photo)), 0, orientation);
        // A stale DisplayScale of 7 must be replaced by the layout's scale after a fitted render.
        fitted.DisplayScale = 7;
        const RenderedPicture shown = RenderPadded(fitted, window);
        const RenderLayout layout = ComputeRenderLayout(400, 300, 0, orientation, window);
        ResampleArea(turned, layout.width, layout.height);
        EXPECT_EQ(shown.width, layout.width);
        EXPECT_EQ(shown.bytes, Bytes(turned)) << "orientation " << orientation;
        EXPECT_DOUBLE_EQ(fitted.DisplayScale, layout.scale);
    }
}

TEST(RenderPhoto, BrightnessTableOnEveryByteAndDisplayScaleKeptInFixedModes)
{
    // Position 10 maps 1 to 57, 128 to 212 and 255 to 255 on every channel, while fixed mode 1
    // leaves DisplayScale as it was.
    DisplayState state = ShowPhoto(MakePicture(1, 1, {1, 128, 255}), 1, 0);
    state.brightnessTable = BuildBrightnessTable(10);
    state.DisplayScale = 0.25;
    EXPECT_EQ(RenderPadded(state).bytes, (std::vector<std::uint8_t>{57, 212, 255}));
    EXPECT_EQ(state.DisplayScale, 0.25);
}

TEST(RenderPhoto, PhotoSmallerThanTheDivisorShowsEmpty)
{
    // 2 / 3 is 0 both ways, so the shown picture is empty.
    DisplayState state = ShowPhoto(MakePhotoLikePicture(2, 2), 3, 0);
    const RenderedPicture shown = RenderPadded(state);
    EXPECT_EQ(shown.width, 0);
    EXPECT_EQ(shown.height, 0);
}

}  // namespace
