/*
 * Encodes a picture to an in-memory JPEG through libjpeg's compress sequence, with the layout
 * choosing colour space, luma sampling, progression and quality.
 */
#include "support/test_jpeg.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

std::string EncodeTestJpeg(const PixelBuffer& picture, const TestJpegLayout& layout)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(picture.height());
    info.input_components = layout.space == JCS_GRAYSCALE ? 1 : layout.space == JCS_CMYK ? 4 : 3;
    info.in_color_space = layout.space == JCS_RGB ? JCS_EXT_BGR : layout.space;
    // Defaults come after the colour space is set and before sampling is overridden, because they
    // rebuild the component settings from it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, layout.quality, TRUE);
    if (layout.lumaH > 0) {
        info.comp_info[0].h_samp_factor = layout.lumaH;
        info.comp_info[0].v_samp_factor = layout.lumaV;
    }
    if (layout.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // Sized for four components, the most any layout uses.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(picture.width()) * 4);
    for (int32_t y = 0; y < picture.height(); ++y) {
        const std::uint8_t* in = picture.row(y);
        for (int32_t x = 0; x < picture.width(); ++x)
            for (int c = 0; c < info.input_components; ++c)
                row[static_cast<std::size_t>(x) * info.input_components + c] = in[x * 3 + c % 3];
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    // The buffer comes from jpeg_mem_dest and is released with free once copied.
    std::free(buffer);
    return bytes;
}
