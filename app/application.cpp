/*
 * Builds the shared program object and its seven windows, starts it, and offers two save helpers
 * that turn a failed write into a message box owned by the given window. Start relies on the
 * windows the constructor made: the first window is shown, then a path from outside is opened
 * through the second.
 */
#include "app/application.h"

#include "folder/folder_messages.h"
#include "folder/folder_state_file.h"
#include "ui/attachment_name_window.h"
#include "ui/control_panel.h"
#include "ui/help_window.h"
#include "ui/import_folder_window.h"
#include "ui/main_window.h"
#include "ui/modal_interface.h"
#include "ui/other_functions_window.h"
#include "ui/settings_window.h"

Application::Application(ModalInterface& modalInterface, std::string settingsFilePath)
    : modal(modalInterface), settings(std::move(settingsFilePath))
{
    // Windows one to six receive the application by reference; the seventh is built without it.
    Form1 = std::make_unique<TForm1>(*this);
    Form2 = std::make_unique<TForm2>(*this);
    Form3 = std::make_unique<TForm3>(*this);
    Form4 = std::make_unique<TForm4>(*this);
    Form5 = std::make_unique<TForm5>(*this);
    Form6 = std::make_unique<TForm6>(*this);
    Form7 = std::make_unique<TForm7>();
}

Application::~Application() = default;

void Application::Start(const std::optional<std::string>& pathToOpen)
{
    Form1->show();
    if (pathToOpen)
        Form2->OpenFromOutside(*pathToOpen);
}

void Application::SaveFolderStateOrReport(QWidget* owner)
{
    if (!SaveFolderState(folder))
        modal.ShowMessage(owner, StateWriteFailedMessage);
}

void Application::SaveSettingsOrReport(QWidget* owner)
{
    // An empty text from SaveSettings means the write succeeded; any other text is the reason
    // shown to the user.
    const std::string message = settings.SaveSettings();
    if (!message.empty())
        modal.ShowMessage(owner, message);
}

void Application::HideOtherWindows()
{
    Form2->hide();
    Form3->hide();
    Form4->hide();
    Form5->hide();
    Form6->hide();
    Form7->hide();
}
