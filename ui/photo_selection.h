#pragma once

#include <cstdint>

#include "image/selection_rect.h"
#include "ops/attachment_image.h"

// Progress of an attachment selection on the photo.
enum class SelectionState : std::int32_t {
    Idle = 0,            // no selection: a press zooms in
    AwaitingCorner = 1,  // the name is confirmed: a press begins the drag
    Dragging = 2,        // a button is held: the corner follows the pointer
    RectangleSet = 3,    // released: a press inside makes the file, outside starts again
};

// The attachment in the making: its file and the rectangle on the photo.
class AttachmentSelection {
public:
    AttachmentSelection() = default;
    ~AttachmentSelection();
    AttachmentSelection(const AttachmentSelection&) = delete;
    AttachmentSelection& operator=(const AttachmentSelection&) = delete;

    SelectionState state() const { return state_; }
    // Changes the state and shows its cursor application-wide: the cross while
    // a corner is awaited or dragged, the help cursor over a finished
    // rectangle, the arrow otherwise.
    void Enter(SelectionState state);

    SelectionRect rect;
    AttachmentTarget target;  // the file the confirmed rectangle is written to

private:
    SelectionState state_ = SelectionState::Idle;
    bool cursorSet_ = false;
};
