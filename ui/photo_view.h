#pragma once

#include <QImage>
#include <QWidget>

#include "image/raster.h"

// The main window's image control: paints the 24-bit display raster at its
// top-left corner and is always exactly the raster's size.
class PhotoView : public QWidget {
public:
    explicit PhotoView(QWidget* parent);

    // Makes the raster width × height pixels (contents undefined) and returns
    // its rows for a render to fill; bits are null for an empty raster or when
    // the memory cannot be had.
    RasterView ResizeRaster(int32_t width, int32_t height);

    const QImage& raster() const { return raster_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage raster_;
};
