#include "support/failing_listing.h"

#include <cerrno>
#include <dirent.h>
#include <dlfcn.h>

namespace {

// Entries still to be given out before the failure; -1 while no failure is set.
int entriesLeft = -1;

}  // namespace

FailingFolderListing::FailingFolderListing(int entries)
{
    entriesLeft = entries;
}

FailingFolderListing::~FailingFolderListing()
{
    entriesLeft = -1;
}

// Stands in for the C library's readdir in the test programs; passes every
// call through unless a FailingFolderListing is alive.
extern "C" dirent* readdir(DIR* dir)
{
    using Readdir = dirent* (*)(DIR*);
    static const auto next = reinterpret_cast<Readdir>(::dlsym(RTLD_NEXT, "readdir"));
    if (entriesLeft == 0) {
        errno = EIO;
        return nullptr;
    }
    if (entriesLeft > 0)
        --entriesLeft;
    return next(dir);
}
