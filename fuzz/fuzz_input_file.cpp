/*
 * Creates a private folder once, rewrites one file in it for each input, and removes the folder
 * along with the object.
 */
#include "fuzz/fuzz_input_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

FuzzInputFile::FuzzInputFile(const std::string& name)
{
    std::string pattern = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    pattern += "/pictrin-fuzz-XXXXXX";
    // mkdtemp fills the XXXXXX in the string's own buffer, in place.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("no folder for the fuzz input");
    folder_ = pattern;
    path_ = folder_ + "/" + name;
}

FuzzInputFile::~FuzzInputFile()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void FuzzInputFile::Write(const std::uint8_t* data, std::size_t size) const
{
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    // Any failed write, even at close, aborts, so a run never reads a file that differs from its
    // input.
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
}
