// The mouse on the photo: a click on the thumbnail list, the zoom click, and
// the rectangle of an attachment image dragged, confirmed or started again.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

#include "app/application.h"
#include "image/selection_outline.h"
#include "image/thumbnail_sheet.h"
#include "ops/attachment_image.h"
#include "ui/control_panel.h"
#include "ui/main_window.h"
#include "ui/modal_interface.h"
#include "ui/photo_view.h"
#include "ui/suppress_events.h"

namespace {

// Scroll position that brings `point` of the content to the middle of a box
// `box` pixels long, over content `extent` long; a margin of 3 pixels stays
// at the far end. The scroll bar itself keeps the position within its range.
int CenteringScrollPosition(int point, int box, int extent)
{
    int position = point - box / 2;
    if (position < 0)
        position = 0;
    if (position + box > extent - 3)
        position = extent - box - 3;
    return position;
}

}  // namespace

void TForm1::Image1MouseDown(std::int32_t x, std::int32_t y)
{
    // The list comes first: a selection in progress waits, as it was.
    if (app_.Form2->CheckBox1->isChecked()) {
        OpenThumbnailAt(x, y);
        return;
    }
    AttachmentSelection& selection = app_.selection;
    switch (selection.state()) {
    case SelectionState::AwaitingCorner:
        selection.Enter(SelectionState::Dragging);
        selection.rect = {x, y, x, y};
        ToggleSelectionOutline(x, y, x, y);
        return;
    case SelectionState::RectangleSet:
        ConfirmSelection(x, y);
        return;
    case SelectionState::Dragging:  // a further button during a drag
        return;
    case SelectionState::Idle:
        if (app_.display.PhotoShown)
            ZoomInAtPoint(x, y);
        return;
    }
}

void TForm1::OpenThumbnailAt(std::int32_t x, std::int32_t y)
{
    PhotoFolderState& folder = app_.folder;
    const std::int32_t index = ThumbnailIndexAt(x, y);
    if (index < 0 || index >= folder.PhotoCount)
        return;
    ChkDel->show();
    folder.CurrentIndex = index;
    {
        SuppressedEvents suppressed(SuppressEvents);
        TForm2& panel = *app_.Form2;
        panel.FileListBox1->setCurrentRow(index);
        panel.CheckBox1->setChecked(false);
        panel.EnableListLeavingControls();
        panel.BtnDir->setEnabled(true);
    }
    ShowPhotoAt(folder.CurrentIndex);
}

void TForm1::Image1MouseMove(std::int32_t x, std::int32_t y)
{
    AttachmentSelection& selection = app_.selection;
    if (selection.state() != SelectionState::Dragging)
        return;
    SelectionRect& rect = selection.rect;
    ToggleSelectionOutline(rect.x1, rect.y1, rect.x2, rect.y2);
    rect.x2 = ClampToRasterX(x);
    rect.y2 = ClampToRasterY(y);
    ToggleSelectionOutline(rect.x1, rect.y1, rect.x2, rect.y2);
}

void TForm1::Image1MouseUp(std::int32_t x, std::int32_t y)
{
    AttachmentSelection& selection = app_.selection;
    if (selection.state() != SelectionState::Dragging)
        return;
    // The outline on show is that of the last move, as a rule at this point.
    selection.rect.x2 = ClampToRasterX(x);
    selection.rect.y2 = ClampToRasterY(y);
    selection.Enter(SelectionState::RectangleSet);
}

std::int32_t TForm1::ClampToRasterX(std::int32_t x) const
{
    return std::max(0, std::min(x, Image1->raster().width() - 1));
}

std::int32_t TForm1::ClampToRasterY(std::int32_t y) const
{
    return std::max(0, std::min(y, Image1->raster().height() - 1));
}

void TForm1::ConfirmSelection(std::int32_t x, std::int32_t y)
{
    AttachmentSelection& selection = app_.selection;
    SelectionRect& rect = selection.rect;
    ToggleSelectionOutline(rect.x1, rect.y1, rect.x2, rect.y2);
    rect.Order();
    if (!rect.HasInside(x, y)) {
        selection.Enter(SelectionState::AwaitingCorner);
        return;
    }
    app_.Form2->UnlockControlPanel();
    selection.Enter(SelectionState::Idle);
    MakeAttachmentFile();
}

void TForm1::MakeAttachmentFile()
{
    AttachmentRequest request;
    request.target = app_.selection.target;
    request.attachmentSize = app_.settings.AttachmentSize;
    request.jpegQuality = app_.settings.JpegQuality;
    if (app_.Form2->ChkAuto->isChecked())
        request.correction = &app_.settings.correctionOptions;
    app_.modal.ShowMessage(this, MakeAttachmentImage(app_.display, app_.selection.rect, request));
}

void TForm1::ToggleSelectionOutline(std::int32_t xa, std::int32_t ya, std::int32_t xb, std::int32_t yb)
{
    ToggleRectangleOutline(Image1->rasterView(), Image1->raster().width(), Image1->raster().height(), xa, ya, xb,
                           yb);
    Image1->repaint();
}

void TForm1::ZoomInAtPoint(std::int32_t x, std::int32_t y)
{
    std::int32_t px = 0;
    std::int32_t py = 0;
    switch (app_.display.MagnificationMode) {
    case 2:
        app_.Form2->RadioButton3->setChecked(true);
        px = 2 * x;
        py = 2 * y;
        break;
    case 3:
        app_.Form2->RadioButton2->setChecked(true);
        px = 3 * x / 2;
        py = 3 * y / 2;
        break;
    default:
        return;
    }
    ScrollBox1->horizontalScrollBar()->setValue(
        CenteringScrollPosition(px, ScrollBox1->width(), ScrollContent->width()));
    ScrollBox1->verticalScrollBar()->setValue(
        CenteringScrollPosition(py, ScrollBox1->height(), ScrollContent->height()));
}
