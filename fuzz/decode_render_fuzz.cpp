// Decodes the input as a photo file, then renders it as the viewer shows it
// and runs the automatic correction over the whole picture.
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include <jpeglib.h>

#include "fuzz/fuzz_input_file.h"
#include "image/correct_image.h"
#include "image/jpeg_file.h"
#include "image/render.h"
#include "image/work_buffer.h"

namespace {

// Pictures above this are skipped so that one input stays in milliseconds;
// the size limit of the decoder itself is tested elsewhere.
constexpr long long kMaxFuzzPixels = 512LL * 512;

struct HeaderError {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
};

void JumpOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<HeaderError*>(info->err)->jump, 1);
}

void IgnoreMessage(j_common_ptr, int) {}

// Whether the header names a picture small enough to decode quickly. Inputs
// without a readable header go on: refusing them is the decoder's work.
bool SmallEnoughToDecode(const std::uint8_t* data, std::size_t size)
{
    jpeg_decompress_struct info{};
    HeaderError error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = JumpOnError;
    error.base.emit_message = IgnoreMessage;
    bool small = true;
    jpeg_create_decompress(&info);
    if (setjmp(error.jump) == 0) {
        jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK)
            small = static_cast<long long>(info.image_width) * info.image_height <= kMaxFuzzPixels;
    }
    jpeg_destroy_decompress(&info);
    return small;
}

// The last byte chooses how the picture is shown, so that the corpus reaches
// every size mode, orientation, window and correction switch.
struct ShowChoice {
    int32_t mode;
    int32_t orientation;
    int32_t brightness;
    RenderFrame frame;
    bool correct;
    CorrectionOptions options;
};

ShowChoice ChooseShow(std::uint8_t byte)
{
    static const RenderFrame frames[] = {{818, 731}, {160, 120}, {40, 40}};
    ShowChoice choice{};
    choice.mode = byte % 4;
    choice.orientation = (byte / 4) % 3;
    choice.frame = frames[(byte / 12) % 3];
    choice.brightness = (byte / 36) % 11;
    choice.correct = (byte & 0x80) != 0;
    const auto on = [byte](int bit) { return (byte >> bit) & 1 ? 0 : -1; };
    choice.options = CorrectionOptions{on(0), on(1), on(2), on(3), on(4)};
    return choice;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzInputFile input("photo.jpg");
    if (!SmallEnoughToDecode(data, size))
        return 0;
    input.Write(data, size);

    DisplayState state;
    std::string error;
    if (!DecodeJpegFile(input.path(), state.photo, error))
        return 0;
    if (state.photo.empty())
        __builtin_trap();  // a decode that succeeds always has pixels

    const ShowChoice choice = ChooseShow(size ? data[size - 1] : 0);
    state.PhotoShown = true;
    state.MagnificationMode = choice.mode;
    state.Orientation = choice.orientation;
    state.brightnessTable = BuildBrightnessTable(choice.brightness);
    RenderRequest request;
    request.frame = choice.frame;
    if (choice.correct)
        request.correction = &choice.options;
    PixelBuffer raster;
    RenderPhoto(state, request, [&raster](int32_t width, int32_t height) {
        return raster.Allocate(width, height) ? RasterView{raster.data(), static_cast<std::ptrdiff_t>(raster.stride())}
                                              : RasterView{};
    });

    WorkBuffer work;
    if (work.Allocate(state.photo.width(), state.photo.height()))
        CorrectImage(state.photo.width(), state.photo.height(), state.photo.data(), work, choice.options);
    return 0;
}
