#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <type_traits>

#include "ui/designed_group_box.h"

class QGroupBox;

// The designed font of every window: "ＭＳ Ｐゴシック", 12 pixels high.
QFont DesignedFont();

// A top-level window at its designed place and size, in the designed font.
void PlaceWindow(QWidget* window, int left, int top, int width, int height);

// A control with a caption at its designed place inside `parent`; group
// boxes drawn as designed, their contents inside the frame.
template <typename Control>
Control* Make(const char* caption, QWidget* parent, int left, int top, int width, int height)
{
    auto* control = new Control(QString::fromUtf8(caption), parent);
    control->setGeometry(left, top, width, height);
    if constexpr (std::is_same_v<Control, QGroupBox>)
        DrawAsDesigned(control);
    return control;
}
