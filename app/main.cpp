#include <QApplication>
#include <QWidget>

#include "app/qt_setup.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    SetUpFonts();
    QWidget mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("ピクトリン Ver.1.01"));
    mainWindow.resize(818, 731);
    mainWindow.show();
    return application.exec();
}
