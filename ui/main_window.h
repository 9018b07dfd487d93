#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

#include "image/raster.h"

class Application;
class PhotoView;
class QCheckBox;
class QScrollArea;

// The main window: the photo in a scroll box with the delete-mark box over
// its top-left corner. It shows photos for every other window and owns the
// flag that keeps control handlers quiet while code sets their controls.
class TForm1 : public QWidget {
public:
    explicit TForm1(Application& app);

    QScrollArea* ScrollBox1;
    QWidget* ScrollContent;  // what ScrollBox1 scrolls: Image1 and ChkDel
    PhotoView* Image1;
    QCheckBox* ChkDel;

    bool SuppressEvents = false;

    void FormShow();
    void FormClose();
    void FormResize();
    void FormKeyPress(QChar key);
    void ChkDelClick();

    // Decodes and shows the photo at `index` (CurrentIndex already set to it)
    // with its orientation and delete mark; a file that cannot be decoded is
    // reported and the photo on show stays.
    void ShowPhotoAt(std::int32_t index);
    // Draws the photo on show into Image1 as the controls say.
    void RenderPhoto();
    // Draws the thumbnail list of the open folder into Image1 photo by photo,
    // keeps a copy of it and marks it built. Returns "" or the text of the
    // photo that could not be decoded; the cells drawn until then stay on show
    // and the list is not marked built.
    std::string BuildThumbnailSheet();
    // Puts the kept thumbnail list into Image1.
    void ShowThumbnailSheet();
    // Leaves the thumbnail list with the box: the photo on show comes back,
    // or an empty picture when none is.
    void LeaveThumbnailSheet();

    // The mouse on Image1, in raster pixels; every button acts alike.
    void Image1MouseDown(std::int32_t x, std::int32_t y);
    void Image1MouseMove(std::int32_t x, std::int32_t y);
    void Image1MouseUp(std::int32_t x, std::int32_t y);
    // Inverts the top bit of every byte of the rectangle's outline in the
    // display raster and repaints; a second identical call restores it.
    void ToggleSelectionOutline(std::int32_t xa, std::int32_t ya, std::int32_t xb, std::int32_t yb);
    // A click on the thumbnail list opens the photo of the clicked cell and
    // leaves the list; a click on an empty cell does nothing.
    void OpenThumbnailAt(std::int32_t x, std::int32_t y);
    // A click on a photo at one third or one half shows it one step larger
    // with the clicked point in the middle of the scroll box.
    void ZoomInAtPoint(std::int32_t x, std::int32_t y);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void EnableViewingControls();
    void ApplyLoadedSettings();
    void CheckMagnificationButton();
    void FitScrollContent();
    // Resizes Image1's raster for a picture and makes the scroll box fit it.
    RasterView ResizeDisplayRaster(std::int32_t width, std::int32_t height);
    void ConfirmSelection(std::int32_t x, std::int32_t y);
    void MakeAttachmentFile();
    // A point of a drag kept within the display raster.
    std::int32_t ClampToRasterX(std::int32_t x) const;
    std::int32_t ClampToRasterY(std::int32_t y) const;

    Application& app_;
    bool shownBefore_ = false;
};
