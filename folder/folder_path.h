#pragma once

#include <cstddef>
#include <string>

// Longest picked path accepted, in bytes of the file system's encoding.
constexpr std::size_t MaxPickedPathBytes = 258;

bool IsPickedPathTooLong(const std::string& path);

// A picked file's path split at its last "/".
struct PickedPath {
    std::string folder;  // without a trailing "/"; a file in the root gives "/"
    std::string name;
};

// A path without any "/" names a file of the working directory: folder ".".
PickedPath SplitPickedPath(const std::string& path);

// `folder` + "/" + `name`; the root gives "/name", never "//name", and an
// empty folder the bare name.
std::string JoinPath(const std::string& folder, const std::string& name);
