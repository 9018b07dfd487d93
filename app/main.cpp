#include <QFile>

#include <exception>

#include "app/application.h"
#include "app/guarded_application.h"
#include "app/qt_setup.h"
#include "common/file_size_signal.h"
#include "settings/settings.h"
#include "ui/qt_modal.h"

int main(int argc, char* argv[])
{
    IgnoreFileSizeSignal();
    GuardedApplication toolkit(argc, argv);
    SetUpFonts();
    QtModal modal;
    try {
        const std::string executable = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
        Application program(modal, SettingsFilePath(executable));
        program.Start();
        return toolkit.exec();
    } catch (const std::exception& error) {
        ShowEscapedError(error.what());
        return 1;
    }
}
