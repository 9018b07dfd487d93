#include "folder/folder_state_file.h"

#include "common/atomic_file.h"
#include "common/file_bytes.h"
#include "folder/folder_path.h"

namespace {

// A line of state.txt is read in pieces of at most this many characters, the
// line end counting as one; a longer line goes on in the next piece.
constexpr std::size_t PieceLength = 99;

// One piece: `text` without its line end, `endsLine` whether it had one.
struct Piece {
    std::string text;
    bool endsLine = false;
};

// Cuts the file into pieces; CR LF, LF and a lone CR each end a line.
std::vector<Piece> SplitIntoPieces(const std::string& bytes)
{
    std::vector<Piece> pieces;
    Piece current;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            current.endsLine = true;
            pieces.push_back(std::move(current));
            current = Piece{};
            continue;
        }
        current.text.push_back(c);
        if (current.text.size() == PieceLength) {
            pieces.push_back(std::move(current));
            current = Piece{};
        }
    }
    if (!current.text.empty())
        pieces.push_back(std::move(current));
    return pieces;
}

// The state is the first character minus "0", kept in a byte; the second
// character is skipped unchecked; the name is the rest.
void ApplyPiece(const Piece& piece, const std::vector<std::string>& photoList, std::int32_t count,
                std::vector<PhotoState>& states)
{
    if (piece.text.empty())
        return;  // a bare line end names no photo
    const auto state = static_cast<PhotoState>(static_cast<unsigned char>(piece.text[0]) - '0');
    const std::string name = piece.text.size() > 2 ? piece.text.substr(2) : std::string();
    for (std::int32_t i = 0; i < count && static_cast<std::size_t>(i) < photoList.size(); ++i) {
        if (photoList[static_cast<std::size_t>(i)] == name) {
            if (static_cast<std::size_t>(i) < states.size())
                states[static_cast<std::size_t>(i)] = state;
            return;
        }
    }
}

}  // namespace

std::string FormatFolderState(const std::vector<std::string>& photoList, const std::vector<PhotoState>& states,
                              std::int32_t count)
{
    std::string text;
    for (std::int32_t i = 0; i < count && static_cast<std::size_t>(i) < photoList.size(); ++i) {
        const auto position = static_cast<std::size_t>(i);
        const unsigned state = position < states.size() ? states[position] : 0;
        text += std::to_string(state);
        text += ',';
        text += photoList[position];
        text += "\r\n";
    }
    return text;
}

void ParseFolderState(const std::string& bytes, const std::vector<std::string>& photoList, std::int32_t count,
                      std::vector<PhotoState>& states)
{
    for (std::int32_t i = 0; i < count && static_cast<std::size_t>(i) < states.size(); ++i)
        states[static_cast<std::size_t>(i)] = 0;
    for (const Piece& piece : SplitIntoPieces(bytes))
        ApplyPiece(piece, photoList, count, states);
}

bool SaveFolderState(const PhotoFolderState& folder)
{
    std::string error;
    return WriteFileAtomically(JoinPath(folder.PhotoFolder, StateFileName),
                               FormatFolderState(folder.PhotoList, folder.PhotoStates, folder.PhotoCount), error);
}

void LoadFolderState(const PhotoFolderState& folder, std::vector<PhotoState>& states)
{
    std::string bytes;
    ReadFileBytes(JoinPath(folder.PhotoFolder, StateFileName), bytes);  // unreadable reads as empty
    ParseFolderState(bytes, folder.PhotoList, folder.PhotoCount, states);
}
