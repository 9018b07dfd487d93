#pragma once

#include <QFont>

class QWidget;

// The designed font of every window: "ＭＳ Ｐゴシック", 12 pixels high.
QFont DesignedFont();

// A top-level window at its designed place and size, in the designed font.
void PlaceWindow(QWidget* window, int left, int top, int width, int height);
