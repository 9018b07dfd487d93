#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "folder/photo_folder_state.h"

class OperationFeedback;

// Outer size of the main window.
struct WindowSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct PictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The size a photo of `photo` pixels is shrunk to for a main window of
// `window`: scaled by the smaller of (width − 20) / W and (height − 40) / H
// when that is below 1, truncated, at least one pixel each way; the photo's
// own size when it fits.
PictureSize ShrunkSize(PictureSize photo, WindowSize window);

// Re-encodes every delete-marked photo of the open folder at the size that
// fits the main window, whose size is asked again for each photo, writing it
// at `quality` over the photo's file only once the new file is complete.
// Photos that fit stay as they are, byte for byte. A photo that cannot be
// decoded is skipped after its error text; a write that fails shows
// "書き込みエラーが生じました。" and ends the run, the remaining photos
// untouched. Otherwise closes with "コピーが終了しました。".
void ShrinkMarkedPhotos(const PhotoFolderState& folder, int quality,
                        const std::function<WindowSize()>& mainWindowSize, OperationFeedback& feedback);
