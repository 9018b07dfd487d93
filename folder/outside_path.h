#pragma once

#include <optional>
#include <string>

// A path given from outside the folder dialog (the command line, a drop) as
// the dialog would have returned it: a photo stays as it is, a folder becomes
// the path of its first photo (or the folder and "/" when it has none, which
// opens it empty). Nothing for a path that is missing or is neither a folder
// nor a file with a photo's name.
std::optional<std::string> PickedPathFor(const std::string& path);
