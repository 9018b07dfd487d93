#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.h"
#include "scripted_modal.h"
#include "support/test_files.h"

class QListWidget;

// A one-colour JPEG file of width × height pixels.
void WriteJpeg(const std::string& path, int width, int height);
// The lines of a settings file, CR LF ended.
std::vector<std::string> FileLines(const std::string& path);

// Photos named `names`, written in that order; photo i is PhotoWidth(i)
// pixels wide, so the decoded width tells which one is on show.
void WritePhotos(const TempFolder& folder, const std::vector<std::string>& names);
int PhotoWidth(int i);
constexpr int PhotoHeight = 30;
// The texts of a list box's entries, in order.
std::vector<std::string> ListTexts(const QListWidget& list);

// The program with its windows, a scripted modal interface and a settings
// file in a temporary folder.
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the windows and shows the main window (its start-up runs).
    void StartProgram();
    // Closes the main window (its close handler runs) and ends the program.
    void CloseProgram();
    // Picks `path` in the folder dialog through a click on "フォルダ指定".
    void PickFile(const std::string& path);

    TForm1& form1() { return *app->Form1; }
    TForm2& form2() { return *app->Form2; }
    TForm3& form3() { return *app->Form3; }
    PhotoFolderState& folder() { return app->folder; }
    // Width of the photo on show, which tells which photo it is.
    int ShownWidth() const { return app->display.photo.width(); }

    std::string settingsPath() const { return settingsFolder_.File("pictrin.ini"); }

    ScriptedModal modal;
    std::unique_ptr<Application> app;

private:
    TempFolder settingsFolder_;
    std::string workingDirectory_;
};
