/*
 * Program entry: prepares the process and answers help and version without a display. It then
 * creates the guarded toolkit object and parses the remaining arguments again. Fonts and language
 * are set up, then the Application is built with its settings path and the event loop runs.
 */
#include <QFile>

#include <exception>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/guarded_application.h"
#include "app/qt_setup.h"
#include "common/file_size_signal.h"
#include "common/memory_reuse.h"
#include "settings/settings.h"
#include "settings/settings_location.h"
#include "ui/qt_modal.h"

int main(int argc, char* argv[])
{
    IgnoreFileSizeSignal();
    KeepFreedMemoryForReuse();
    // Help and version need no display, so they are answered before the toolkit starts.
    const CommandLine early = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (early.action == CommandLine::Action::ShowHelp || early.action == CommandLine::Action::ShowVersion)
        return AnswerOnConsole(early);
    GuardedApplication toolkit(argc, argv);
    // The toolkit has taken its own options out of argv by now.
    const CommandLine commandLine = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (commandLine.action != CommandLine::Action::Run)
        return AnswerOnConsole(commandLine);
    SetUpFonts();
    LoadToolkitTranslation();
    QtModal modal;
    try {
        // The executable's path as file-system bytes, from which, together with the user's
        // configuration folder, the settings file location is worked out.
        const std::string executable = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
        Application program(modal, SettingsFileLocation(executable, UserConfigFolder()));
        program.Start(commandLine.path);
        return toolkit.exec();
    } catch (const std::exception& error) {
        ShowEscapedError(error.what());
        // An error that escapes start-up ends the program with status 1 once its box is closed.
        return 1;
    }
}
