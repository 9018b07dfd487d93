#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "folder/photo_folder_state.h"

constexpr char StateFileName[] = "state.txt";

// The bytes of state.txt: for positions 0 .. count - 1 one line
// "<state as unsigned decimal>,<name>" ended by CR LF.
std::string FormatFolderState(const std::vector<std::string>& photoList, const std::vector<PhotoState>& states,
                              std::int32_t count);

// Reads state.txt bytes into `states` (count entries, first set to 0): lines
// end in CR LF, LF or CR and are read in pieces of at most 99 characters (the
// line end counting as one); a piece gives the state (its first character
// minus "0", modulo 256) to the first list entry equal byte for byte to its
// name (third character up to the line end); the last line naming a photo
// wins; other lines are ignored.
void ParseFolderState(const std::string& bytes, const std::vector<std::string>& photoList, std::int32_t count,
                      std::vector<PhotoState>& states);

// Writes the states of all PhotoCount photos to state.txt in PhotoFolder,
// replacing the file only once it is written whole. False when it could not
// be written: the caller shows StateWriteFailedMessage; the old file and the
// states in memory stay as they were.
bool SaveFolderState(const PhotoFolderState& folder);

// Sets the PhotoCount entries of `states` to 0 and reads state.txt of
// PhotoFolder into them; a missing or unreadable file leaves them all 0.
void LoadFolderState(const PhotoFolderState& folder, std::vector<PhotoState>& states);
