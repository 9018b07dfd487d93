#pragma once

#include <cstdio>
#include <string>

// Writes a file under a temporary name in the destination's folder and renames
// it over the destination only once everything was written and flushed to
// disk. A write that fails or is abandoned removes the temporary file and
// leaves an existing destination as it was.
//
// A destination that is a symbolic link is written through to the file it
// leads to (the temporary file then lies in that file's folder), so the link
// stays. A destination the user has write-protected is not replaced: Open
// fails with "Permission denied".
class AtomicFile {
public:
    explicit AtomicFile(std::string destination);
    ~AtomicFile();  // abandons the write unless Commit succeeded
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file; false with `error` set when it cannot.
    bool Open(std::string& error);
    // The open temporary file; valid between Open and Commit.
    std::FILE* stream() const { return stream_; }
    // Flushes, syncs and renames over the destination.
    bool Commit(std::string& error);

private:
    void Abandon();

    std::string destination_;
    std::string target_;  // the destination with its symbolic links followed
    std::string temporary_;
    std::FILE* stream_ = nullptr;
};

// The whole of `bytes` written to `path` through an AtomicFile.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& error);
