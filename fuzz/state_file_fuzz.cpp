// Reads the input as a folder's state.txt, then checks that the states read
// are written back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "folder/folder_state_file.h"
#include "fuzz/fuzz_input_file.h"

namespace {

// Names around the 99-character reading pieces, with a comma, bytes above
// 127 and a case twin.
std::vector<std::string> FuzzPhotoList()
{
    return {
        "DSC00001.JPG",
        "dsc00001.jpg",
        "a,b.jpg",
        "\x83\x73\x83\x4e.jpg",
        std::string(92, 'n') + ".jpg",   // 96 characters
        std::string(93, 'n') + ".jpg",   // 97: the longest that gets its state back
        std::string(94, 'n') + ".jpg",   // 98
        std::string(296, 'n') + ".jpg",  // 300
        "x.jpg",
    };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzInputFile input(StateFileName);
    static const std::vector<std::string> list = FuzzPhotoList();
    input.Write(data, size);

    PhotoFolderState folder;
    folder.PhotoFolder = input.folder();
    folder.PhotoList = list;
    folder.PhotoCount = static_cast<std::int32_t>(list.size());
    // The folder choice sizes the array; the reader clears it first.
    std::vector<PhotoState> states(list.size(), 0xA5);
    LoadFolderState(folder, states);

    // Single-digit states of names short enough to be read back survive a
    // write and a read.
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i] > 9 || list[i].size() > 97)
            states[i] = 0;
    }
    std::vector<PhotoState> again(list.size(), 0xA5);
    ParseFolderState(FormatFolderState(list, states, folder.PhotoCount), list, folder.PhotoCount, again);
    if (again != states)
        __builtin_trap();
    return 0;
}
