#pragma once

#include <string>

// Makes a folder refuse new files for as long as it lives. Root passes over
// permission bits, so for root the folder gets the immutable attribute.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string path);
    ~ReadOnlyFolder() { Lift(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether creating a file there fails now (some file systems take no
    // immutable attribute).
    bool Refuses() const;
    void Lift();

private:
    void SetImmutable(bool on) const;

    std::string path_;
};
