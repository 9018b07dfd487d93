#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The readers under test take a path: each fuzz input is written to one file
// in a private folder (in memory where the system has /dev/shm), reused for
// every input of the run.
class FuzzInputFile {
public:
    explicit FuzzInputFile(const std::string& name);
    ~FuzzInputFile();  // removes the folder
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;
    const std::string& folder() const { return folder_; }
    const std::string& path() const { return path_; }
    void Write(const std::uint8_t* data, std::size_t size) const;

private:
    std::string folder_;
    std::string path_;
};
