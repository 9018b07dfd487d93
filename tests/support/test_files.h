#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/pixel_buffer.h"

// A folder under the system's temporary folder, removed with everything in it
// when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A smooth, photo-like test picture (gradients with some texture), the same
// for the same size every time.
PixelBuffer MakePhotoLikePicture(int32_t width, int32_t height);

// A picture from its blue, green, red bytes, row after row.
PixelBuffer MakePicture(int32_t width, int32_t height, const std::vector<std::uint8_t>& bytes);

std::vector<std::uint8_t> Bytes(const PixelBuffer& picture);

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

// Names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::string& folder);

// Runs `write` in a child process that starts as the programs do (their
// start-up signal setting) and in which no file may grow past `bytes`: a
// write beyond fails as on a full disk, for every user, the superuser too.
// Returns what `write` returned; throws when the child was killed instead.
// Only the files the child wrote are seen afterwards, not its memory.
bool WithFileSizeLimit(std::size_t bytes, const std::function<bool()>& write);

// Puts a size into the first frame header (SOF0) of a baseline JPEG file.
std::string WithFrameSize(std::string jpeg, int width, int height);

// Offset of the first byte of entropy-coded data after the first start of
// scan of a JPEG file.
std::size_t ScanDataStart(const std::string& jpeg);

// Runs a shell command line; returns its exit status (-1 when it did not run).
int RunCommand(const std::string& commandLine);

// Reads a binary PNM written by a reference tool (P6, or P5 expanded to three
// equal bytes) into blue-green-red order. Fails the calling test on bad input.
PixelBuffer ReadReferencePnm(const std::string& path);
