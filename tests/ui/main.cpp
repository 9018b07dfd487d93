#include <QApplication>

#include <gtest/gtest.h>

#include "app/qt_setup.h"

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform cannot stack windows; raising one only makes it say so.
void QuietenStackingNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support raise()"))
        return;
    standardHandler(type, context, message);
}

}  // namespace

// Window tests run without a display unless told otherwise.
int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    SetUpFonts();
    standardHandler = qInstallMessageHandler(QuietenStackingNotes);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
