/*
 * Supplies the designed font and puts top-level windows at their designed geometry in that font.
 */
#include "ui/form_layout.h"

#include <QWidget>

QFont DesignedFont()
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    return font;
}

void PlaceWindow(QWidget* window, int left, int top, int width, int height)
{
    window->setFont(DesignedFont());
    window->setGeometry(left, top, width, height);
}
