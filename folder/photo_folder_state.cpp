/*
 * Guards every state read: an index counts only when it is inside both PhotoCount and PhotoStates,
 * and any other index reads as 0.
 */
#include "folder/photo_folder_state.h"

bool PhotoFolderState::HoldsState(std::int32_t index) const
{
    return index >= 0 && index < PhotoCount && static_cast<std::size_t>(index) < PhotoStates.size();
}

PhotoState PhotoFolderState::StateAt(std::int32_t index) const
{
    return HoldsState(index) ? PhotoStates[static_cast<std::size_t>(index)] : 0;
}
