#include "app/qt_setup.h"

#include <QFont>

void SetUpFonts()
{
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
}
