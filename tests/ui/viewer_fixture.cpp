/*
 * Helpers that write test photos and read settings files back, plus the lifetime of the ViewerTest
 * fixture. SetUp remembers the working directory, StartProgram builds an Application on the
 * scripted modal and the temporary settings path and starts it, and TearDown destroys the program
 * before returning to that directory. PickFile queues one file answer, then clicks BtnDir so that
 * the program's own file dialog uses it.
 */
#include "viewer_fixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "image/jpeg_file.h"
#include "ui/control_panel.h"
#include "ui/main_window.h"

namespace fs = std::filesystem;

void WriteJpeg(const std::string& path, int width, int height)
{
    PixelBuffer picture;
    ASSERT_TRUE(picture.Allocate(width, height));
    for (std::size_t i = 0; i < picture.byteCount(); ++i)
        picture.data()[i] = static_cast<std::uint8_t>(60 + i % 3 * 50);
    std::string error;
    ASSERT_TRUE(EncodeJpegFile(picture, path, 90, error)) << error;
}

std::vector<std::string> FileLines(const std::string& path)
{
    const std::string text = ReadWholeFile(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only lines ended by CR LF are returned, so any text after the last CR LF is dropped.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

int PhotoWidth(int i)
{
    // Each photo is 4 pixels wider than the one before: photo 0 is 40 wide, photo 4 is 56.
    return 40 + 4 * i;
}

void WritePhotos(const TempFolder& folder, const std::vector<std::string>& names)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        WriteJpeg(folder.File(names[i]), PhotoWidth(static_cast<int>(i)), PhotoHeight);
}

std::vector<std::string> ListTexts(const QListWidget& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i)
        texts.push_back(list.item(i)->text().toStdString());
    return texts;
}

void ViewerTest::SetUp()
{
    workingDirectory_ = fs::current_path().string();
}

void ViewerTest::TearDown()
{
    // The program must be gone before the working directory is restored.
    app.reset();
    // The program moves into the folders it opens; they are about to go.
    fs::current_path(workingDirectory_);
}

void ViewerTest::StartProgram()
{
    app = std::make_unique<Application>(modal, settingsPath());
    app->Start();
}

void ViewerTest::CloseProgram()
{
    form1().close();
    app.reset();
}

void ViewerTest::PickFile(const std::string& path)
{
    modal.fileAnswers.push_back(path);
    QTest::mouseClick(form2().BtnDir, Qt::LeftButton);
}
