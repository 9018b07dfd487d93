#pragma once

#include <string>

// A copy of a file written under a hidden temporary name beside its
// destination, not yet given that name. Dropping it removes the temporary
// file, so a copy that fails or is abandoned leaves nothing behind.
class PendingCopy {
public:
    PendingCopy() = default;
    ~PendingCopy();
    PendingCopy(PendingCopy&& other) noexcept;
    PendingCopy& operator=(PendingCopy&& other) noexcept;
    PendingCopy(const PendingCopy&) = delete;
    PendingCopy& operator=(const PendingCopy&) = delete;

    // Copies `source` byte for byte with its modification time (as a file
    // copy of the desktop keeps it) and starts writing it to disk. Refuses a
    // `destination` that exists (a file or a link). The source is only read.
    bool Start(const std::string& source, const std::string& destination, std::string& error);
    // Waits until the copy is on disk and gives it its name, refusing to
    // replace anything that appeared there meanwhile.
    bool Finish(std::string& error);
    bool started() const { return fd_ >= 0; }

private:
    void Abandon();

    int fd_ = -1;
    std::string temporary_;
    std::string destination_;
};

// One whole copy: Start, then Finish. False with `error` set on failure;
// never overwrites and never leaves a partial file.
bool CopyFileNoOverwrite(const std::string& source, const std::string& destination, std::string& error);
