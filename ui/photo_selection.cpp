/*
 * Keeps the selection's state and an application-wide override cursor in step: the cursor is
 * pushed once, changed in place while the state wants a non-arrow shape, and popped on the arrow,
 * so this object holds at most one override.
 */
#include "ui/photo_selection.h"

#include <QApplication>
#include <QCursor>

namespace {

Qt::CursorShape CursorOf(SelectionState state)
{
    switch (state) {
    case SelectionState::AwaitingCorner:
    case SelectionState::Dragging:
        return Qt::CrossCursor;
    case SelectionState::RectangleSet:
        return Qt::WhatsThisCursor;
    default:
        return Qt::ArrowCursor;
    }
}

}  // namespace

AttachmentSelection::~AttachmentSelection()
{
    // Pops any cursor still pushed.
    Enter(SelectionState::Idle);
}

void AttachmentSelection::Enter(SelectionState state)
{
    state_ = state;
    const Qt::CursorShape shape = CursorOf(state);
    if (shape == Qt::ArrowCursor) {
        if (cursorSet_)
            QApplication::restoreOverrideCursor();
        cursorSet_ = false;
    } else if (cursorSet_) {
        QApplication::changeOverrideCursor(QCursor(shape));
    } else {
        QApplication::setOverrideCursor(QCursor(shape));
        cursorSet_ = true;
    }
}
