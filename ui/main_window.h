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

    Application& app_;
    bool shownBefore_ = false;
};
