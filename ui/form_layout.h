#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

// The designed font of every window: "ＭＳ Ｐゴシック", 12 pixels high.
QFont DesignedFont();

// A top-level window at its designed place and size, in the designed font.
void PlaceWindow(QWidget* window, int left, int top, int width, int height);

// A control with a caption at its designed place inside `parent`.
template <typename Control>
Control* Make(const char* caption, QWidget* parent, int left, int top, int width, int height)
{
    auto* control = new Control(QString::fromUtf8(caption), parent);
    control->setGeometry(left, top, width, height);
    return control;
}
