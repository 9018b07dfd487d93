#pragma once

#include <cstdint>
#include <string>

#include "image/correction_options.h"
#include "image/display_state.h"
#include "image/pixel_buffer.h"
#include "image/selection_rect.h"

// Texts the attachment image shows in a message box.
constexpr char AttachmentFolderMissingMessage[] = "指定された保存先フォルダがなくなっています。";
constexpr char AttachmentNeedsPhotoMessage[] = "画像を表示している状態にして下さい。";
constexpr char AttachmentNameTakenMessage[] = "既に同じファイル名がありますので、変更してください。";
constexpr char AttachmentWriteErrorMessage[] = "書き込みエラーが生じました。";
constexpr char AttachmentSavedMessage[] = "添付用データを保存しました。";

// The file an attachment is written to: `name` as typed, ".jpg" appended, in
// `folder`.
struct AttachmentTarget {
    std::string folder;
    std::string name;

    std::string Path() const;
    // A name with "/" (or a zero byte) would put the file elsewhere than
    // directly in the folder: it is refused as the file system refuses a name.
    bool NameUsable() const;
};

// Whether a file of that path is there already: anything that takes the name
// counts, a file that cannot be read as well.
bool AttachmentNameTaken(const std::string& path);

// The first free name of Attach000, Attach001, … Attach999 in `folder`, gaps
// first; once all thousand are taken the count goes on with four digits
// (Attach1000, …).
std::string ProposeAttachmentName(const std::string& folder);

// A confirmed (ordered) rectangle of the display raster as photo pixels, still
// counted in the orientation the photo is shown in: each corner divided by the
// display's scale, truncated exactly. The right column and bottom row lie
// outside the cut.
SelectionRect DisplayRectToPhoto(const SelectionRect& ordered, int32_t magnificationMode, double displayScale);

struct AttachmentSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The size of a w × h cut scaled so that width + height comes to
// `attachmentSize`; a smaller cut keeps its size.
AttachmentSize AttachmentTargetSize(int32_t w, int32_t h, int32_t attachmentSize);

// Copies the photo area `cut` (in the shown orientation, already within the
// shown photo) into `out`, every byte through `table`. False when the memory
// cannot be had.
bool CutShownPhoto(const PixelBuffer& photo, int32_t orientation, const BrightnessTable& table,
                   const SelectionRect& cut, PixelBuffer& out);

struct AttachmentRequest {
    AttachmentTarget target;
    int32_t attachmentSize = 600;
    int32_t jpegQuality = 80;
    // The correction switches while the automatic correction box is checked.
    const CorrectionOptions* correction = nullptr;
};

// Cuts the confirmed rectangle out of the photo on show, scales, corrects and
// writes it; returns the message for the user: saved, or the write error. A
// file that cannot be written completely is not left behind.
const char* MakeAttachmentImage(const DisplayState& display, const SelectionRect& ordered,
                                const AttachmentRequest& request);
