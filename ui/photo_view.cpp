#include "ui/photo_view.h"

#include <QPaintEvent>
#include <QPainter>

PhotoView::PhotoView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(0, 0);
}

RasterView PhotoView::ResizeRaster(int32_t width, int32_t height)
{
    // A render at the same size writes over the same image: a fresh
    // photo-sized allocation on every slider step costs more than the render.
    if (raster_.width() != width || raster_.height() != height)
        raster_ = width > 0 && height > 0 ? QImage(width, height, QImage::Format_BGR888) : QImage();
    if (raster_.isNull()) {
        setFixedSize(0, 0);
        return {};
    }
    setFixedSize(width, height);
    return {raster_.bits(), static_cast<std::ptrdiff_t>(raster_.bytesPerLine())};
}

void PhotoView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), raster_, event->rect());
}
