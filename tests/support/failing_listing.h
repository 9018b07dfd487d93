#pragma once

// While an object lives, every folder listing of this process fails after
// `entries` entries with an I/O error, as a damaged directory or a lost
// network share does: readdir returns no entry and sets errno to EIO.
class FailingFolderListing {
public:
    explicit FailingFolderListing(int entries);
    ~FailingFolderListing();
    FailingFolderListing(const FailingFolderListing&) = delete;
    FailingFolderListing& operator=(const FailingFolderListing&) = delete;
};
