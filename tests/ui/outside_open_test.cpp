// Photos and folders given from outside the folder dialog: the command line
// and drops on the main window and the control panel.

#include <QCheckBox>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <filesystem>

#include "app/command_line.h"
#include "folder/folder_messages.h"
#include "settings/settings.h"
#include "ui/control_panel.h"
#include "ui/main_window.h"
#include "viewer_fixture.h"

namespace {

using Action = CommandLine::Action;

// No arguments run with no path; a relative path is joined to the current folder; "--" makes the
// next argument a path even if it looks like an option; --help or --version wins wherever it
// stands and over an unknown option; an unknown option alone, two paths or an empty string are
// refused, and only a refusal carries an error text.
TEST(ParseCommandLine, OnePathOptionsAndRefusals)
{
    const std::string here = std::filesystem::current_path().string();
    struct Case {
        std::vector<std::string> arguments;
        Action action;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {{}, Action::Run, std::nullopt},
        {{"/photos/IMG_0001.JPG"}, Action::Run, "/photos/IMG_0001.JPG"},
        {{"IMG_0001.JPG"}, Action::Run, here + "/IMG_0001.JPG"},  // against the folder started in
        {{"--", "-odd.jpg"}, Action::Run, here + "/-odd.jpg"},
        {{"--help"}, Action::ShowHelp, std::nullopt},
        {{"a.jpg", "--version"}, Action::ShowVersion, std::nullopt},
        {{"--bogus", "--help"}, Action::ShowHelp, std::nullopt},
        {{"--", "--help"}, Action::Run, here + "/--help"},
        {{"--bogus"}, Action::Refuse, std::nullopt},
        {{"a.jpg", "b.jpg"}, Action::Refuse, std::nullopt},
        {{""}, Action::Refuse, std::nullopt},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        // The first argument labels a failing case.
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.path, c.path) << shown;
        EXPECT_EQ(line.error.empty(), c.action != Action::Refuse) << shown;
    }
}

class OutsideOpenTest : public ViewerTest {
protected:
    // Starts the program as `pictrin PATH` does.
    void StartProgramWith(const std::string& path)
    {
        // Takes the place of StartProgram: the Application gets the fixture's modal and settings
        // path, then starts with the path as the command line would pass it.
        app = std::make_unique<Application>(modal, settingsPath());
        app->Start(path);
    }

    // Drags `urls` onto `window` and drops them there; the opening happens
    // once the drop has returned. Returns whether the window took the drag.
    bool Drop(QWidget& window, const QList<QUrl>& urls, Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
    {
        QMimeData data;
        data.setUrls(urls);
        // Inside the window near its bottom edge; the whole window takes drops, as a later test
        // checks.
        const QPoint where(window.width() / 2, window.height() - 20);
        QDragEnterEvent enter(where, offered, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&window, &enter);
        // A refused enter ends the drag here, and no drop is sent.
        if (!enter.isAccepted())
            return false;
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction) << "a move would let the file manager remove the photo";
        QDropEvent drop(QPointF(where), offered, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&window, &drop);
        // The drop must stay a copy as well as the enter.
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        // Opening the dropped path runs after the drop returns, so pending events are processed
        // before the caller checks the result.
        QCoreApplication::processEvents();
        return drop.isAccepted();
    }

    // Turns each path into a local file URL.
    static QList<QUrl> Files(const std::vector<std::string>& paths)
    {
        QList<QUrl> urls;
        for (const std::string& path : paths)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
        return urls;
    }
};

TEST_F(OutsideOpenTest, StartedWithAPhotoShowsItInItsFolder)
{
    TempFolder photos;
    WritePhotos(photos, {"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG"});
    // Marks IMG_0002 so the delete box shows whether state.txt was read.
    WriteWholeFile(photos.File("state.txt"), "1,IMG_0002.JPG\r\n");

    StartProgramWith(photos.File("IMG_0002.JPG"));

    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(folder().PhotoCount, 3);
    // The named photo is shown, not the first; the title and the saved PhotoFolder line are the
    // folder path.
    EXPECT_EQ(folder().CurrentIndex, 1);
    EXPECT_EQ(ShownWidth(), PhotoWidth(1));
    EXPECT_EQ(form2().FileListBox1->currentRow(), 1);
    EXPECT_TRUE(form1().ChkDel->isChecked()) << "state.txt was read";
    EXPECT_EQ(form1().windowTitle().toStdString(), photos.path());
    EXPECT_EQ(FileLines(settingsPath()).at(SettingsLine::PhotoFolder), photos.path());
}

TEST_F(OutsideOpenTest, StartedWithAFolderShowsItsFirstPhoto)
{
    TempFolder photos;
    WritePhotos(photos, {"a.jpg", "b.jpg"});

    // A trailing slash still names the folder; the title shows the path without it.
    StartProgramWith(photos.path() + "/");

    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(folder().CurrentIndex, 0);
    EXPECT_EQ(ShownWidth(), PhotoWidth(0));
    EXPECT_EQ(form1().windowTitle().toStdString(), photos.path());
}

// A bad path says what the folder dialog says, and the program goes on with
// no folder; a folder without photos opens empty, as the dialog would have it.
TEST_F(OutsideOpenTest, PathsThatCannotBeOpened)
{
    TempFolder place;
    WriteWholeFile(place.File("notes.txt"), "x");
    // A real JPEG whose name starts with a dot, refused like the rest.
    WriteJpeg(place.File(".hidden.jpg"), 20, 20);
    std::filesystem::create_directory(place.File("empty"));
    // Path, then "/", then (259 − path length − 7) x's, then "/a.jpg" of 6 characters: exactly 259
    // characters in all.
    const std::string tooLong = place.path() + "/" + std::string(259 - place.path().size() - 7, 'x') + "/a.jpg";
    ASSERT_EQ(tooLong.size(), 259u);
    struct Case {
        std::string path;
        std::string message;
    };
    const Case refused[] = {
        {place.File("missing.jpg"), NoJpegPhotoMessage},
        {place.File("notes.txt"), NoJpegPhotoMessage},
        {place.File(".hidden.jpg"), NoJpegPhotoMessage},
        {tooLong, PathTooLongMessage},
    };
    // Each refusal shows one message and leaves the program as if nothing was given: no photo
    // list, the default title, Next disabled and no settings file; the Application is dropped
    // before the next start.
    for (const Case& c : refused) {
        modal.messages.clear();
        StartProgramWith(c.path);
        EXPECT_EQ(modal.messages, std::vector<std::string>{c.message}) << c.path;
        EXPECT_FALSE(folder().PhotoListOpened) << c.path;
        EXPECT_EQ(form1().windowTitle(), QStringLiteral("ピクトリン Ver.1.01")) << c.path;
        EXPECT_FALSE(form2().BtnNext->isEnabled()) << c.path;
        EXPECT_FALSE(FileExists(settingsPath())) << c.path;
        app.reset();
    }

    modal.messages.clear();
    // An empty folder gives the same message as a missing photo, but it is opened: the title is
    // its path and PhotoCount is 0.
    StartProgramWith(place.File("empty"));
    EXPECT_EQ(modal.messages, std::vector<std::string>{NoJpegPhotoMessage});
    EXPECT_EQ(form1().windowTitle().toStdString(), place.File("empty"));
    EXPECT_EQ(folder().PhotoCount, 0);
}

TEST_F(OutsideOpenTest, PhotoOrFolderDroppedOnEitherWindowOpens)
{
    TempFolder first;
    TempFolder second;
    WritePhotos(first, {"a.jpg", "b.jpg"});
    WritePhotos(second, {"p.jpg", "q.jpg", "r.jpg"});
    StartProgram();
    PickFile(first.File("a.jpg"));
    // Marks a.jpg so the state.txt written on leaving that folder can be checked.
    QTest::mouseClick(form1().ChkDel, Qt::LeftButton);

    ASSERT_TRUE(Drop(form1(), Files({second.File("r.jpg")})));
    EXPECT_EQ(ReadWholeFile(first.File("state.txt")), "1,a.jpg\r\n0,b.jpg\r\n") << "the other folder saved first";
    EXPECT_EQ(form1().windowTitle().toStdString(), second.path());
    EXPECT_EQ(folder().CurrentIndex, 2);
    EXPECT_EQ(ShownWidth(), PhotoWidth(2));

    // Back to the first folder through the panel: b.jpg shows unmarked.
    ASSERT_TRUE(Drop(form2(), Files({first.File("b.jpg")})));
    EXPECT_EQ(form1().windowTitle().toStdString(), first.path());
    EXPECT_EQ(ShownWidth(), PhotoWidth(1));
    EXPECT_FALSE(form1().ChkDel->isChecked());

    // A dropped folder opens at its first photo and fills the list.
    ASSERT_TRUE(Drop(form2(), Files({second.path()})));
    EXPECT_EQ(ShownWidth(), PhotoWidth(0));
    EXPECT_EQ(form2().FileListBox1->count(), 3);
    EXPECT_TRUE(modal.messages.empty());

    // No control catches a drop for itself: the window takes it wherever it lands.
    for (QWidget* window : {static_cast<QWidget*>(&form1()), static_cast<QWidget*>(&form2())}) {
        for (const QWidget* control : window->findChildren<QWidget*>())
            EXPECT_FALSE(control->acceptDrops()) << control->metaObject()->className();
    }
}

TEST_F(OutsideOpenTest, OtherDropsAreRefused)
{
    TempFolder place;
    WritePhotos(place, {"a.jpg", "b.jpg"});
    WriteWholeFile(place.File("notes.txt"), "x");
    StartProgram();

    // A text file, a missing photo, two files at once, a URL that is not a local file and an empty
    // list.
    const QList<QUrl> refused[] = {
        Files({place.File("notes.txt")}),
        Files({place.File("missing.jpg")}),
        Files({place.File("a.jpg"), place.File("b.jpg")}),
        {QUrl(QStringLiteral("https://example.invalid/a.jpg"))},
        {},
    };
    for (QWidget* window : {static_cast<QWidget*>(&form1()), static_cast<QWidget*>(&form2())}) {
        for (const QList<QUrl>& urls : refused)
            EXPECT_FALSE(Drop(*window, urls)) << urls.size();
        // A source that only offers to move the photo is refused too.
        EXPECT_FALSE(Drop(*window, Files({place.File("a.jpg")}), Qt::MoveAction));
    }
    // Refused drops open nothing and, unlike a bad command-line path, show no message.
    EXPECT_FALSE(folder().PhotoListOpened);
    EXPECT_TRUE(modal.messages.empty());
}

}  // namespace
