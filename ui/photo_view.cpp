/*
 * Shows a BGR 24-bit raster in a widget sized exactly to it and hands render code a view of its
 * rows to fill in place. Mouse press, move and release reach optional handlers as whole raster
 * pixels.
 */
#include "ui/photo_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

void Report(const PhotoView::MouseHandler& handler, const QMouseEvent* event)
{
    if (!handler)
        return;
    const QPointF at = event->position();
    // Flooring rather than truncating keeps positions left of or above the raster negative: x =
    // -0.5 gives -1, not 0.
    handler(static_cast<int32_t>(std::floor(at.x())), static_cast<int32_t>(std::floor(at.y())));
}

}  // namespace

PhotoView::PhotoView(QWidget* parent) : QWidget(parent)
{
    // Painting copies every exposed pixel from the raster, so the widget's background need not be
    // erased first.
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

void PhotoView::mousePressEvent(QMouseEvent* event)
{
    Report(MouseDown, event);
}

void PhotoView::mouseMoveEvent(QMouseEvent* event)
{
    Report(MouseMove, event);
}

void PhotoView::mouseReleaseEvent(QMouseEvent* event)
{
    Report(MouseUp, event);
}
