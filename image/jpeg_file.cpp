#include "image/jpeg_file.h"

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <jerror.h>
#include <jpeglib.h>

#include "common/atomic_file.h"
#include "common/file_bytes.h"

namespace {

// libjpeg's default error handler ends the process; this one jumps back to
// the caller with the library's message.
struct ErrorManager {
    jpeg_error_mgr base{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    char endOfFileMessage[JMSG_LENGTH_MAX] = {};  // the file ended: no end-of-image marker came
};

void FailWithMessage(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// A file may end without its end-of-image marker once all of its data is
// there: libjpeg warns and goes on, and that alone is no failure. But a scan
// that runs out of data (at a marker or at the end of the file) before every
// block is decoded would come out grey where the data is missing: that is a
// broken photo, reported with the end-of-file text when the file ended early.
// Other warnings (stray bytes a camera left) are harmless.
void FailOnMissingScanData(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    if (info->err->msg_code == JWRN_JPEG_EOF) {
        (*info->err->format_message)(info, manager->endOfFileMessage);
        return;
    }
    if (info->err->msg_code != JWRN_HIT_MARKER)
        return;
    if (manager->endOfFileMessage[0] != '\0') {
        std::memcpy(manager->message, manager->endOfFileMessage, sizeof manager->message);
        std::longjmp(manager->jump, 1);
    }
    FailWithMessage(info);
}

// A file read in large pieces into storage the caller keeps: the decoder
// takes its fast path through the entropy-coded data while a piece has more
// than a block's worth left, which a 4 KB piece leaves too often. Ends and
// read errors behave as the standard file source's do.
struct PieceSource {
    jpeg_source_mgr base;
    int fd;
    std::string* buffer;
    bool startOfFile;
};

constexpr std::size_t PieceBytes = std::size_t{1} << 20;

void InitPieceSource(j_decompress_ptr) {}

boolean FillPiece(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<PieceSource*>(info->src);
    std::string& buffer = *source->buffer;
    ssize_t count;
    do
        count = ::read(source->fd, buffer.data(), buffer.size());
    while (count < 0 && errno == EINTR);
    if (count <= 0) {
        if (source->startOfFile)
            ERREXIT(info, JERR_INPUT_EMPTY);
        WARNMS(info, JWRN_JPEG_EOF);
        buffer[0] = static_cast<char>(0xFF);  // an end marker, as the standard source inserts
        buffer[1] = static_cast<char>(JPEG_EOI);
        count = 2;
    }
    source->base.next_input_byte = reinterpret_cast<const JOCTET*>(buffer.data());
    source->base.bytes_in_buffer = static_cast<std::size_t>(count);
    source->startOfFile = false;
    return TRUE;
}

void SkipPieceData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr& source = *info->src;
    while (static_cast<std::size_t>(count) > source.bytes_in_buffer) {
        count -= static_cast<long>(source.bytes_in_buffer);
        FillPiece(info);
    }
    source.next_input_byte += count;
    source.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void TermPieceSource(j_decompress_ptr) {}

void UsePieceSource(jpeg_decompress_struct& info, PieceSource& source, int fd, std::string& buffer)
{
    if (buffer.size() != PieceBytes)
        buffer.resize(PieceBytes);
    source.base.init_source = InitPieceSource;
    source.base.fill_input_buffer = FillPiece;
    source.base.skip_input_data = SkipPieceData;
    source.base.resync_to_restart = jpeg_resync_to_restart;
    source.base.term_source = TermPieceSource;
    source.base.next_input_byte = nullptr;
    source.base.bytes_in_buffer = 0;
    source.fd = fd;
    source.buffer = &buffer;
    source.startOfFile = true;
    info.src = &source.base;
}

struct FileDescriptor {
    int fd;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Adobe writes CMYK inverted: each stored byte is 255 minus the ink.
void ConvertInvertedCmykRow(const JSAMPLE* cmyk, std::uint8_t* bgr, JDIMENSION width)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const unsigned k = cmyk[3];
        bgr[0] = static_cast<std::uint8_t>(cmyk[2] * k / 255);
        bgr[1] = static_cast<std::uint8_t>(cmyk[1] * k / 255);
        bgr[2] = static_cast<std::uint8_t>(cmyk[0] * k / 255);
    }
}

bool ChooseOutputColour(jpeg_decompress_struct& info, std::string& error)
{
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        info.out_color_space = JCS_EXT_BGR;
        return true;
    case JCS_CMYK:
    case JCS_YCCK:
        info.out_color_space = JCS_CMYK;
        return true;
    default:
        error = "対応していない色空間の JPEG ファイルです。";
        return false;
    }
}

// After the header: refuses what this viewer does not open and sets the
// decode up as every picture path has it (float inverse DCT, colour out).
bool StartDecompress(jpeg_decompress_struct& info, std::string& error)
{
    jpeg_read_header(&info, TRUE);
    if (static_cast<long long>(info.image_width) * info.image_height > MaxDecodedPixels) {
        error = "画像が大きすぎて開けません (" + std::to_string(info.image_width) + " × " +
                std::to_string(info.image_height) + ")。";
        return false;
    }
    if (!ChooseOutputColour(info, error))
        return false;
    info.dct_method = JDCT_FLOAT;
    info.quantize_colors = FALSE;
    jpeg_start_decompress(&info);
    return true;
}

// Reads the next row into `target` as blue-green-red; CMYK goes through `cmykRow`.
void ReadRow(jpeg_decompress_struct& info, std::uint8_t* target, std::vector<JSAMPLE>& cmykRow)
{
    const bool cmyk = info.out_color_space == JCS_CMYK;
    if (cmyk && cmykRow.size() < static_cast<std::size_t>(info.output_width) * 4)
        cmykRow.resize(static_cast<std::size_t>(info.output_width) * 4);
    JSAMPROW row = cmyk ? cmykRow.data() : target;
    jpeg_read_scanlines(&info, &row, 1);
    if (cmyk)
        ConvertInvertedCmykRow(cmykRow.data(), target, info.output_width);
}

// Errors return to the caller's setjmp with libjpeg's text; a scan that runs
// out of data is an error too.
void InstallErrorManager(jpeg_decompress_struct& info, ErrorManager& manager)
{
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = FailWithMessage;
    manager.base.emit_message = FailOnMissingScanData;
}

}  // namespace

bool DecodeJpegFile(const std::string& path, PixelBuffer& out, std::string& error)
{
    std::string readBuffer;
    return DecodeJpegFile(path, out, readBuffer, error);
}

bool DecodeJpegFile(const std::string& path, PixelBuffer& out, std::string& readBuffer, std::string& error)
{
    out.Clear();
    const FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }

    jpeg_decompress_struct info{};
    ErrorManager manager;
    InstallErrorManager(info, manager);
    PieceSource source{};
    std::vector<JSAMPLE> cmykRow;

    if (setjmp(manager.jump)) {
        jpeg_destroy_decompress(&info);
        out.Clear();
        error = manager.message;
        return false;
    }
    jpeg_create_decompress(&info);
    UsePieceSource(info, source, file.fd, readBuffer);
    if (!StartDecompress(info, error)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (!out.Allocate(static_cast<int32_t>(info.output_width), static_cast<int32_t>(info.output_height))) {
        error = "画像を開くためのメモリが足りません。";
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height)
        ReadRow(info, out.row(static_cast<int32_t>(info.output_scanline)), cmykRow);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool DecodeJpegFileRows(const std::string& path, const JpegRowPicker& pick, const JpegRowTaker& take,
                        std::string& fileBytes, std::string& error)
{
    // With all of the data at hand the decoder takes its fast path through
    // the entropy-coded data, which a 4 KB read buffer leaves most of the time.
    if (!ReadFileBytes(path, fileBytes)) {
        error = path + ": " + std::strerror(errno);
        return false;
    }

    jpeg_decompress_struct info{};
    ErrorManager manager;
    InstallErrorManager(info, manager);
    std::vector<JSAMPLE> cmykRow;
    std::vector<std::uint8_t> row;
    std::vector<int32_t> wanted;

    if (setjmp(manager.jump)) {
        jpeg_destroy_decompress(&info);
        error = manager.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(fileBytes.data()),
                 static_cast<unsigned long>(fileBytes.size()));
    if (!StartDecompress(info, error)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const auto width = static_cast<int32_t>(info.output_width);
    const auto height = static_cast<int32_t>(info.output_height);
    wanted = pick(width, height);
    row.resize(static_cast<std::size_t>(width) * 3);
    for (const int32_t y : wanted) {
        if (y < static_cast<int32_t>(info.output_scanline) || y >= height)
            continue;
        jpeg_skip_scanlines(&info, static_cast<JDIMENSION>(y) - info.output_scanline);
        ReadRow(info, row.data(), cmykRow);
        take(y, row.data());
    }
    // The last row is read, not skipped: skipping to the end would stop
    // reading the scan, and a file cut short must fail here as it does in a
    // whole decode.
    if (info.output_scanline < info.output_height) {
        jpeg_skip_scanlines(&info, info.output_height - 1 - info.output_scanline);
        ReadRow(info, row.data(), cmykRow);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool EncodeJpegFile(const PixelBuffer& picture, const std::string& path, int quality, std::string& error)
{
    if (picture.width() < 1 || picture.height() < 1) {
        error = path + ": 空の画像は保存できません。";
        return false;
    }
    AtomicFile file(path);
    if (!file.Open(error))
        return false;

    jpeg_compress_struct info{};
    ErrorManager manager;
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = FailWithMessage;
    if (setjmp(manager.jump)) {
        jpeg_destroy_compress(&info);
        error = path + ": " + manager.message;
        return false;  // the AtomicFile removes its temporary file
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.stream());
    info.image_width = static_cast<JDIMENSION>(picture.width());
    info.image_height = static_cast<JDIMENSION>(picture.height());
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.dct_method = JDCT_FLOAT;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.row(static_cast<int32_t>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return file.Commit(error);
}
