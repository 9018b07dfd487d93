#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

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
    // Rows of the raster as it is now, for drawing over it in place.
    RasterView rasterView() { return {raster_.bits(), static_cast<std::ptrdiff_t>(raster_.bytesPerLine())}; }

    // Mouse press, move and release in raster pixels, whatever the button;
    // while a button is held they keep coming from outside the raster too.
    using MouseHandler = std::function<void(int32_t x, int32_t y)>;
    MouseHandler MouseDown;
    MouseHandler MouseMove;
    MouseHandler MouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage raster_;
};
