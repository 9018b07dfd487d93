#pragma once

#include <string>

#include "folder/photo_folder_state.h"

class OperationFeedback;

// Name of the k-th retry of a reprint copy: `storedName` without its last
// "." and what follows, k letters "a", and ".jpg".
std::string ReprintRetryName(const std::string& storedName, int k);

// Copies every photo of the open folder that has no delete mark into
// `reprintFolder`, byte for byte and never overwriting: a name already taken
// there is retried with one, two ... twelve letters "a" before ".jpg"; the
// twelfth retry ends the whole copy with "ディスクが足りないか、ファイルの
// 重複が多すぎます。". A destination path longer than the limit ends it with
// the "path too long" message. Always closes with "コピーが終了しました。".
void CopyUnmarkedForReprint(const PhotoFolderState& folder, const std::string& reprintFolder,
                            OperationFeedback& feedback);
