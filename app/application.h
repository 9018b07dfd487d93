#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/photo_decoder.h"
#include "folder/photo_folder_state.h"
#include "image/display_state.h"
#include "ops/calendar_date.h"
#include "settings/settings.h"
#include "ui/photo_selection.h"

class ModalInterface;
class QWidget;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;

// The running program: the state every window shares and the windows
// themselves, created hidden in their fixed order and kept until the end.
// Windows reach the state and each other through it.
class Application {
public:
    Application(ModalInterface& modal, std::string settingsFilePath);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Shows the main window; its first showing sets everything else up. A
    // photo or folder given on the command line then opens as if picked.
    void Start(const std::optional<std::string>& pathToOpen = std::nullopt);

    // Writes state.txt of the open folder, telling the user when it cannot.
    void SaveFolderStateOrReport(QWidget* owner);
    // Writes the settings file, telling the user when it cannot.
    void SaveSettingsOrReport(QWidget* owner);
    // The main window has closed: the others go too, so the program ends.
    void HideOtherWindows();

    ModalInterface& modal;
    Settings settings;
    DisplayState display;
    PhotoFolderState folder;
    AttachmentSelection selection;
    // Today's date for the camera import's folder name; tests fix it.
    std::function<CalendarDate()> Today = LocalToday;
    PhotoDecoder photoDecoder;

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm3> Form3;
    std::unique_ptr<TForm4> Form4;
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<TForm6> Form6;
    std::unique_ptr<TForm7> Form7;
};
