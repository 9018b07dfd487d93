/*
 * The main window shows the current photo, or the thumbnail sheet, as the raster of a PhotoView
 * inside a scroll box, with a delete-mark box laid over its top-left corner. Its first showing
 * resets the display state, shows the control panel and applies the saved settings. Closing saves
 * the folder's marks, the window size and the magnification. ShowPhotoAt decodes a photo, matches
 * the orientation buttons and delete box to the folder's states, renders the photo at the window's
 * size and starts work ahead. Changes that code makes to controls run under SuppressedEvents, so
 * their handlers ignore them.
 */
#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>

#include <algorithm>
#include <vector>

#include "app/application.h"
#include "folder/folder_opening.h"
#include "folder/folder_path.h"
#include "folder/photo_listing.h"
#include "folder/state_changes.h"
#include "image/render.h"
#include "image/thumbnail_sheet.h"
#include "ui/control_panel.h"
#include "ui/form_layout.h"
#include "ui/key_preview.h"
#include "ui/modal_interface.h"
#include "ui/photo_drop.h"
#include "ui/photo_view.h"
#include "ui/suppress_events.h"

TForm1::TForm1(Application& app) : app_(app)
{
    setWindowTitle(QStringLiteral("ピクトリン Ver.1.01"));
    PlaceWindow(this, 133, 1, 818, 731);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setGeometry(0, 0, 553, 401);
    // No frame: a fitted picture uses the box's full size without scroll bars.
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // Hidden until something is first drawn; ShowPhotoAt and the sheet methods show it.
    ScrollBox1->hide();
    ScrollContent = new QWidget;
    Image1 = new PhotoView(ScrollContent);
    ChkDel = new QCheckBox(QStringLiteral("削除"), ScrollContent);
    ChkDel->setGeometry(8, 4, 49, 17);
    // Opaque in the window's colour, so the caption reads on a busy photo.
    ChkDel->setBackgroundRole(backgroundRole());
    ChkDel->setAutoFillBackground(true);
    // Raised so it stays above the photo view, which was created before it.
    ChkDel->raise();
    // The content covers the check box even before any photo, or the box would be cut off.
    FitScrollContent();
    ScrollBox1->setWidget(ScrollContent);

    connect(ChkDel, &QCheckBox::toggled, this, [this] { ChkDelClick(); });
    Image1->MouseDown = [this](std::int32_t x, std::int32_t y) { Image1MouseDown(x, y); };
    Image1->MouseMove = [this](std::int32_t x, std::int32_t y) { Image1MouseMove(x, y); };
    Image1->MouseUp = [this](std::int32_t x, std::int32_t y) { Image1MouseUp(x, y); };
    // The preview is a child of this window and sees keys typed into any of its controls.
    new KeyPreview(this, [this](QChar key) { FormKeyPress(key); });
    new PhotoDrop(this, [this](const std::string& path) { app_.Form2->OpenFromOutside(path); });
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first showing initialises; later showings change nothing.
    if (shownBefore_)
        return;
    shownBefore_ = true;
    FormShow();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose();
    app_.HideOtherWindows();
    event->accept();
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm1::FormShow()
{
    DisplayState& display = app_.display;
    // Starts from a clean display: no photo, magnification mode 3 until the settings replace it,
    // no kept sheet and no states loaded.
    display.photo.Release();
    display.PhotoShown = false;
    display.MagnificationMode = 3;
    display.ThumbnailSheetBuilt = false;
    app_.folder.PhotoStatesLoaded = false;
    SuppressEvents = false;

    app_.Form2->show();
    ApplyLoadedSettings();
    resize(app_.settings.WindowWidth, app_.settings.WindowHeight);
    CheckMagnificationButton();
    // Built from the slider's value rather than the setting, so a position held within the
    // slider's range is what applies.
    display.brightnessTable = BuildBrightnessTable(app_.Form2->TrackBar1->value());
}

void TForm1::ApplyLoadedSettings()
{
    Settings& settings = app_.settings;
    // LoadSettings returns a message, empty when there is none; it is shown only after every
    // setting has been applied.
    const std::string message = settings.LoadSettings();
    // A start folder that is gone leaves the working directory as it is.
    app_.folder.PhotoFolder = settings.PhotoFolder;
    ChangeWorkingDirectory(settings.PhotoFolder);
    app_.folder.DisplayFilter = settings.DisplayFilter;
    app_.display.MagnificationMode = settings.MagnificationMode;
    {
        // The slider holds the position within its range; when that moves it,
        // its handler records the new position.
        SuppressedEvents suppressed(SuppressEvents);
        app_.Form2->TrackBar1->setValue(settings.BrightnessPosition);
    }
    if (!message.empty())
        app_.modal.ShowMessage(this, message);
}

void TForm1::CheckMagnificationButton()
{
    QRadioButton* button = app_.Form2->MagnificationButton(app_.display.MagnificationMode);
    // A mode without a size button leaves every button as it was.
    if (!button)
        return;
    SuppressedEvents suppressed(SuppressEvents);
    button->setChecked(true);
}

void TForm1::FormClose()
{
    app_.display.photo.Release();
    app_.display.PhotoShown = false;
    app_.display.ThumbnailSheet.Release();
    app_.display.ThumbnailSheetBuilt = false;
    PhotoFolderState& folder = app_.folder;
    // States are saved only if they were loaded, then dropped so a second close does not save them
    // again.
    if (folder.PhotoStatesLoaded) {
        app_.SaveFolderStateOrReport(this);
        folder.PhotoStates.clear();
        folder.PhotoStatesLoaded = false;
    }
    app_.settings.SetWindowSize(width(), height());
    app_.settings.SetMagnificationMode(app_.display.MagnificationMode);
    app_.SaveSettingsOrReport(this);
}

void TForm1::FormResize()
{
    // An 818 by 731 window gives an 803 by 696 box; std::max keeps a very small window from giving
    // a negative size.
    ScrollBox1->resize(std::max(0, width() - 15), std::max(0, height() - 35));
    if (app_.display.PhotoShown)
        RenderPhoto();
}

void TForm1::FormKeyPress(QChar key)
{
    // Keys do nothing until a photo has been shown; letter case never matters.
    if (!app_.display.PhotoShown)
        return;
    QCheckBox* listBox = app_.Form2->CheckBox1;
    // Z toggles the thumbnail-list box whether or not the list is on show.
    if (key == u'Z' || key == u'z')
        listBox->setChecked(!listBox->isChecked());
    // No paging while the list is shown or an attachment is being cut.
    if (listBox->isChecked() || app_.selection.state() != SelectionState::Idle)
        return;
    // A pages forward and Q pages back.
    if (key == u'A' || key == u'a')
        app_.Form2->ShowNextPhoto();
    else if (key == u'Q' || key == u'q')
        app_.Form2->ShowPreviousPhoto();
}

void TForm1::ChkDelClick()
{
    // Ignored while code sets the box, as ShowPhotoAt does for each photo's mark.
    if (SuppressEvents)
        return;
    ApplyDeleteMarkBox(app_.folder, ChkDel->isChecked());
}

void TForm1::ShowPhotoAt(std::int32_t index)
{
    PhotoFolderState& folder = app_.folder;
    // An index outside the list does nothing, not even enabling controls.
    if (index < 0 || index >= static_cast<std::int32_t>(folder.PhotoList.size()))
        return;
    const std::string name = StoredPhotoName(folder.PhotoFolder, folder.PhotoList[index]);
    // The first photo enables the viewing controls before it decodes, so they stay enabled even if
    // decoding fails.
    if (!app_.display.PhotoShown)
        app_.Form2->EnableViewingControls();

    // Decoded aside first, so a file that fails leaves the photo on show.
    std::string error;
    if (!app_.photoDecoder.Decode(JoinPath(folder.PhotoFolder, name), app_.display.photo, error)) {
        app_.modal.ShowMessage(this, error);
        return;
    }
    app_.display.PhotoShown = true;
    ScrollBox1->show();
    {
        SuppressedEvents suppressed(SuppressEvents);
        app_.display.Orientation = OrientationOf(folder.StateAt(folder.CurrentIndex));
        app_.Form2->OrientationButton(app_.display.Orientation)->setChecked(true);
    }
    RenderPhoto();
    {
        SuppressedEvents suppressed(SuppressEvents);
        ChkDel->setChecked(HasDeleteMark(folder.StateAt(index)));
    }
    // Work ahead starts only once this photo is on screen.
    app_.photoDecoder.DecodeAheadAfter(folder, index);
}

void TForm1::RenderPhoto()
{
    RenderRequest request;
    // The frame is the whole window's size, not the scroll box's.
    request.frame = RenderFrame{width(), height()};
    // Without the tick, request.correction keeps its default.
    if (app_.Form2->ChkAuto->isChecked())
        request.correction = &app_.settings.correctionOptions;
    ::RenderPhoto(app_.display, request, [this](std::int32_t w, std::int32_t h) { return Image1->ResizeRaster(w, h); });
    FitScrollContent();
    Image1->repaint();
}

void TForm1::FitScrollContent()
{
    const QRect box = ChkDel->geometry();
    // The check box at (8,4), 49 by 17, ends at x 56 and y 20, so with a 0 by 0 raster the content
    // is 57 by 21 and the box stays visible.
    ScrollContent->resize(std::max(Image1->width(), box.right() + 1), std::max(Image1->height(), box.bottom() + 1));
}

RasterView TForm1::ResizeDisplayRaster(std::int32_t width, std::int32_t height)
{
    // Every raster resize goes through here so the scroll content follows the new size.
    const RasterView raster = Image1->ResizeRaster(width, height);
    FitScrollContent();
    return raster;
}

std::string TForm1::BuildThumbnailSheet()
{
    const PhotoFolderState& folder = app_.folder;
    // PhotoCount is clamped to zero and to the list's size: a PhotoCount of 30 with 25 names lists
    // 25, and a negative count lists none.
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(std::max(folder.PhotoCount, 0)),
                                             folder.PhotoList.size());
    std::vector<std::string> paths;
    paths.reserve(count);
    for (std::size_t n = 0; n < count; ++n)
        paths.push_back(JoinPath(folder.PhotoFolder, StoredPhotoName(folder.PhotoFolder, folder.PhotoList[n])));

    ScrollBox1->show();
    RasterView sheet;
    // The allocator keeps the raster it hands out, so the finished sheet can be copied after the
    // build.
    const auto allocate = [this, &sheet](std::int32_t width, std::int32_t height) {
        return sheet = ResizeDisplayRaster(width, height);
    };
    // Each cell is painted at once, so the grid fills in while the build runs.
    const auto drawn = [this](std::int32_t n) {
        // Cell n sits at column n mod ThumbnailsPerRow and row n div ThumbnailsPerRow; with 5 per
        // row, n = 7 is column 2, row 1.
        Image1->repaint(n % ThumbnailsPerRow * ThumbnailWidth, n / ThumbnailsPerRow * ThumbnailHeight,
                        ThumbnailWidth, ThumbnailHeight);
    };
    std::string error;
    const bool built = ::BuildThumbnailSheet(paths, allocate, drawn, error);
    // A final repaint shows the whole raster whether or not the build succeeded.
    Image1->repaint();
    // A failed build returns its error, and no copy is kept.
    if (!built)
        return error;
    // A copy that cannot be had only means the next showing builds again.
    if (!KeepThumbnailSheet(sheet, static_cast<std::int32_t>(count), app_.display.ThumbnailSheet))
        app_.display.ThumbnailSheet.Release();
    else
        app_.display.ThumbnailSheetBuilt = true;
    // An empty string means the sheet was built.
    return {};
}

void TForm1::ShowThumbnailSheet()
{
    // Redraws from the kept copy without reading the photo files again.
    ScrollBox1->show();
    ::ShowThumbnailSheet(app_.display.ThumbnailSheet,
                         [this](std::int32_t width, std::int32_t height) { return ResizeDisplayRaster(width, height); });
    Image1->repaint();
}

void TForm1::LeaveThumbnailSheet()
{
    // With a photo decoded, leaving the list renders it again at the current window size.
    if (app_.display.PhotoShown) {
        RenderPhoto();
        return;
    }
    // The first photo never decoded: nothing is on show behind the list.
    ResizeDisplayRaster(0, 0);
    Image1->repaint();
}
