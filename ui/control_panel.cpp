/*
 * The control panel beside the photo window: it opens a folder from a file dialog or a dropped
 * path, fills the file list, steps through photos forwards, backwards or on a slideshow timer, and
 * sets magnification, orientation, brightness and the thumbnail list. Handlers write to the
 * application's shared folder and display state and then ask Form1 to show or render. Changes made
 * from code run inside a SuppressedEvents scope on Form1's SuppressEvents flag, and several
 * handlers return early while it is set, so filling the list or resetting the slider does not show
 * or render a second time.
 */
#include "ui/control_panel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <algorithm>

#include "app/application.h"
#include "folder/folder_messages.h"
#include "folder/folder_opening.h"
#include "folder/folder_path.h"
#include "folder/navigation.h"
#include "folder/outside_path.h"
#include "folder/slideshow_interval.h"
#include "folder/state_changes.h"
#include "image/brightness.h"
#include "ui/form_layout.h"
#include "ui/key_preview.h"
#include "ui/main_window.h"
#include "ui/modal_interface.h"
#include "ui/other_functions_window.h"
#include "ui/photo_drop.h"
#include "ui/suppress_events.h"

namespace {

// The file list's rows are 12 pixels high as designed, or as high as a line
// of the font when that is taller, so that underscores and descenders show.
constexpr int DesignedFileListRowHeight = 12;

// The file-open dialog lists .jpg files in any letter case, as the photo list does.
const char* const JpegFileFilter = "*.jpg (*.[jJ][pP][gG])";

}  // namespace

TForm2::TForm2(Application& app) : app_(app)
{
    setWindowTitle(QStringLiteral("操作盤"));
    PlaceWindow(this, 6, 1, 127, 731);
    // Controls must exist before ConnectHandlers, and the initial setChecked calls run before any
    // handler is connected, so construction renders nothing.
    CreateControls();
    ConnectHandlers();
}

void TForm2::CreateControls()
{
    BtnDir = Make<QPushButton>("フォルダ指定", this, 8, 16, 97, 25);
    BtnPrev = Make<QPushButton>("前[Q]", this, 8, 56, 45, 25);
    BtnPrev->setEnabled(false);
    BtnNext = Make<QPushButton>("次[A]", this, 60, 56, 45, 25);
    BtnNext->setEnabled(false);

    GroupBox2 = Make<QGroupBox>("スライドショー", this, 8, 96, 97, 73);
    CheckBox2 = Make<QCheckBox>("実行", GroupBox2, 16, 16, 65, 17);
    Edit1 = Make<QLineEdit>("3", GroupBox2, 16, 43, 33, 20);
    Label3 = Make<QLabel>("秒間隔", GroupBox2, 54, 48, 36, 12);

    FileListBox1 = new QListWidget(this);
    FileListBox1->setGeometry(8, 184, 105, 169);
    // Lets the list take every row's size from one item; FillFileList gives all items the same
    // height.
    FileListBox1->setUniformItemSizes(true);

    GroupBox1 = Make<QGroupBox>("倍率", this, 8, 368, 97, 89);
    RadioButton7 = Make<QRadioButton>("自動", GroupBox1, 16, 16, 65, 17);
    RadioButton1 = Make<QRadioButton>("1/3倍", GroupBox1, 16, 32, 57, 17);
    RadioButton2 = Make<QRadioButton>("1/2倍", GroupBox1, 16, 48, 65, 17);
    RadioButton3 = Make<QRadioButton>("1/1倍", GroupBox1, 16, 64, 65, 17);
    RadioButton1->setChecked(true);

    // A frame only: the orientation buttons sit on the window itself.
    RadioGroup1 = Make<QGroupBox>("向き", this, 8, 464, 97, 73);
    RadioButton4 = Make<QRadioButton>("通常", this, 16, 480, 73, 17);
    RadioButton5 = Make<QRadioButton>("時計回転", this, 16, 496, 73, 17);
    RadioButton6 = Make<QRadioButton>("反時計回転", this, 16, 512, 81, 17);
    RadioButton4->setChecked(true);
    // Their own group: radio buttons exclude every other one below their
    // parent, and that would take in the size buttons.
    auto* orientationGroup = new QButtonGroup(this);
    for (QRadioButton* button : {RadioButton4, RadioButton5, RadioButton6})
        orientationGroup->addButton(button);

    ChkAuto = Make<QCheckBox>("自動画質補正", this, 16, 552, 97, 17);

    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setGeometry(8, 576, 105, 33);
    TrackBar1->setRange(0, 10);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(2);
    TrackBar1->setTickInterval(1);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setValue(5);
    Label2 = Make<QLabel>("暗", this, 16, 612, 12, 12);
    Label1 = Make<QLabel>("明", this, 96, 612, 12, 12);

    CheckBox1 = Make<QCheckBox>("一覧表示(Zｷｰ)", this, 12, 632, 100, 17);
    Button1 = Make<QPushButton>("その他の機能", this, 8, 664, 97, 25);

    // Nothing can be viewed before a folder is opened; EnableViewingControls turns these back on.
    for (QWidget* control : ViewingControls())
        control->setEnabled(false);

    Timer1 = new QTimer(this);
}

void TForm2::ConnectHandlers()
{
    connect(BtnDir, &QPushButton::clicked, this, [this] { BtnDirClick(); });
    connect(BtnPrev, &QPushButton::clicked, this, [this] { BtnPrevClick(); });
    connect(BtnNext, &QPushButton::clicked, this, [this] { BtnNextClick(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // A new selection, by mouse or arrow key, shows its photo; a click on the
    // selected entry does so too when the position in use has moved off it
    // (after "画像終了" under a display filter).
    connect(FileListBox1, &QListWidget::currentRowChanged, this, [this](int row) { FileListBox1Click(row); });
    connect(FileListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = FileListBox1->row(item);
        // A click on the row already in use is skipped, since it is already shown; a click on a
        // different row is shown here.
        if (row != app_.folder.CurrentIndex)
            FileListBox1Click(row);
    });

    // A radio button's handler runs when it becomes checked, by a click or from code.
    const auto onChecked = [this](QRadioButton* button, void (TForm2::*handler)()) {
        // toggled fires for both the button being unchecked and the one being checked; only the
        // checked one runs its handler, so one click renders once.
        connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
            if (checked)
                (this->*handler)();
        });
    };
    onChecked(RadioButton7, &TForm2::RadioButton7Click);
    onChecked(RadioButton1, &TForm2::RadioButton1Click);
    onChecked(RadioButton2, &TForm2::RadioButton2Click);
    onChecked(RadioButton3, &TForm2::RadioButton3Click);
    onChecked(RadioButton4, &TForm2::RadioButton4Click);
    onChecked(RadioButton5, &TForm2::RadioButton5Click);
    onChecked(RadioButton6, &TForm2::RadioButton6Click);

    connect(ChkAuto, &QCheckBox::toggled, this, [this] { ChkAutoClick(); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Both helpers are created with this window as parent and live as long as it does.
    new KeyPreview(this, [this](QChar key) { FormKeyPress(key); });
    new PhotoDrop(this, [this](const std::string& path) { OpenFromOutside(path); });
}

void TForm2::BtnDirClick()
{
    // Saved before the dialog, so a cancel keeps the marks on disk as well.
    if (app_.folder.PhotoStatesLoaded)
        app_.SaveFolderStateOrReport(this);
    const auto picked = app_.modal.OpenFileName(this, QString::fromUtf8(JpegFileFilter), ".");
    if (!picked)
        return;
    OpenPickedPhoto(*picked);
}

void TForm2::OpenFromOutside(const std::string& path)
{
    if (app_.folder.PhotoStatesLoaded)
        app_.SaveFolderStateOrReport(this);
    // PickedPathFor's result is checked again in OpenPickedPhoto.
    if (IsPickedPathTooLong(path)) {
        app_.modal.ShowMessage(this, PathTooLongMessage);
        return;
    }
    const auto picked = PickedPathFor(path);
    if (!picked) {
        app_.modal.ShowMessage(this, NoJpegPhotoMessage);
        return;
    }
    OpenPickedPhoto(*picked);
}

void TForm2::OpenPickedPhoto(const std::string& picked)
{
    PhotoFolderState& folder = app_.folder;
    if (IsPickedPathTooLong(picked)) {
        app_.modal.ShowMessage(this, PathTooLongMessage);
        return;
    }
    // The folder's photo decoded ahead is dropped, and the picked photo, the
    // one most likely shown, is decoded while the folder is read.
    app_.photoDecoder.Forget();
    const PickedPath split = SplitPickedPath(picked);
    app_.photoDecoder.DecodeAheadOf(JoinPath(split.folder, split.name));
    if (!OpenPickedFolder(folder, picked)) {
        app_.modal.ShowMessage(this, FolderUnreadableMessage);
        return;
    }
    FillFileList();
    // Title, settings, the step buttons and the settings save happen once the folder is read, even
    // when it turns out to hold no photos.
    app_.Form1->setWindowTitle(QFile::decodeName(QByteArray::fromStdString(folder.PhotoFolder)));
    app_.settings.SetPhotoFolder(folder.PhotoFolder);
    BtnNext->setEnabled(true);
    BtnPrev->setEnabled(true);
    app_.SaveSettingsOrReport(this);
    if (folder.PhotoCount < 1) {
        app_.modal.ShowMessage(this, NoJpegPhotoMessage);
        return;
    }
    // The old folder's sheet is dropped before its marks are replaced by the new folder's.
    DiscardThumbnailSheet();
    LoadPhotoStates(folder);
    app_.Form3->EnableMarkButtons();
    // Selecting under suppression keeps FileListBox1Click from showing the photo; ShowPhotoAt then
    // shows it once.
    SelectInFileList(folder.CurrentIndex);
    app_.Form1->ShowPhotoAt(folder.CurrentIndex);
}

void TForm2::FillFileList()
{
    // Clearing and adding rows change the current row; suppression keeps each change from showing
    // a photo.
    SuppressedEvents suppressed(app_.Form1->SuppressEvents);
    FileListBox1->clear();
    // With a 15-pixel font line the rows are 15 high; with a 10-pixel line they stay 12.
    const int rowHeight = std::max(DesignedFileListRowHeight, FileListBox1->fontMetrics().height());
    for (const std::string& name : app_.folder.PhotoList) {
        auto* item = new QListWidgetItem(QFile::decodeName(QByteArray::fromStdString(name)), FileListBox1);
        item->setSizeHint(QSize(FileListBox1->fontMetrics().horizontalAdvance(item->text()) + 4, rowHeight));
    }
}

void TForm2::SelectInFileList(std::int32_t index)
{
    SuppressedEvents suppressed(app_.Form1->SuppressEvents);
    FileListBox1->setCurrentRow(index);
}

void TForm2::BtnPrevClick()
{
    ShowPreviousPhoto();
}

void TForm2::BtnNextClick()
{
    ShowNextPhoto();
}

void TForm2::ShowNextPhoto()
{
    const PhotoFolderState& folder = app_.folder;
    ShowStepResult(StepForward(folder.PhotoStates, folder.PhotoCount, folder.CurrentIndex, folder.DisplayFilter),
                   IndexAfterForwardEnd(folder.PhotoCount));
}

void TForm2::ShowPreviousPhoto()
{
    const PhotoFolderState& folder = app_.folder;
    ShowStepResult(StepBack(folder.PhotoStates, folder.PhotoCount, folder.CurrentIndex, folder.DisplayFilter),
                   IndexAfterBackEnd());
}

void TForm2::ShowStepResult(StepResult step, std::int32_t indexAfterEnd)
{
    PhotoFolderState& folder = app_.folder;
    // When no photo is found, a message is shown and CurrentIndex is parked at the after-end index
    // the caller passes.
    folder.CurrentIndex = step.index;
    if (step.found) {
        SelectInFileList(step.index);
        app_.Form1->ShowPhotoAt(step.index);
        return;
    }
    app_.modal.ShowMessage(this, EndOfPhotosMessage);
    folder.CurrentIndex = indexAfterEnd;
}

void TForm2::CheckBox2Click()
{
    // Unticking stops the timer and unlocks the interval edit and the list box; an invalid
    // interval leaves the box ticked with the timer off and both controls still enabled.
    if (!CheckBox2->isChecked()) {
        Timer1->stop();
        Edit1->setEnabled(true);
        CheckBox1->setEnabled(true);
        return;
    }
    std::int32_t milliseconds = 0;
    std::string error;
    if (!ConvertSlideshowInterval(Edit1->text().toStdString(), milliseconds, error)) {
        app_.modal.ShowMessage(this, error);
        return;
    }
    // A timer of 0 ms would never fire: it is left off until the box is unticked.
    if (IntervalStartsTimer(milliseconds))
        Timer1->start(milliseconds);
    // Locked while the slideshow runs; unticking the box or EndSlideshow unlocks them.
    Edit1->setEnabled(false);
    CheckBox1->setEnabled(false);
}

void TForm2::Timer1Timer()
{
    PhotoFolderState& folder = app_.folder;
    const StepResult step = StepForward(folder.PhotoStates, folder.PhotoCount, folder.CurrentIndex,
                                        folder.DisplayFilter);
    folder.CurrentIndex = step.index;
    if (step.found) {
        SelectInFileList(step.index);
        app_.Form1->ShowPhotoAt(step.index);
        return;
    }
    // The timer stops before the message, whose modal loop could otherwise let it fire again.
    EndSlideshow();
    app_.modal.ShowMessage(this, EndOfPhotosMessage);
    folder.CurrentIndex = IndexAfterForwardEnd(folder.PhotoCount);
}

void TForm2::EndSlideshow()
{
    Timer1->stop();
    Edit1->setEnabled(true);
    CheckBox1->setEnabled(true);
    // Unchecking emits toggled, so CheckBox2Click's untick branch also runs.
    CheckBox2->setChecked(false);
}

void TForm2::FileListBox1Click(int row)
{
    // Row is -1 when the list is emptied or has no current row.
    if (app_.Form1->SuppressEvents || row < 0)
        return;
    app_.folder.CurrentIndex = row;
    app_.Form1->ShowPhotoAt(row);
}

void TForm2::SetMagnification(std::int32_t mode)
{
    if (app_.Form1->SuppressEvents)
        return;
    // Mode numbers follow the buttons: 0 automatic, 1 for 1/1, 2 for 1/2, 3 for 1/3;
    // MagnificationButton maps them back.
    app_.display.MagnificationMode = mode;
    app_.Form1->RenderPhoto();
}

void TForm2::RadioButton7Click()
{
    SetMagnification(0);
}

void TForm2::RadioButton3Click()
{
    SetMagnification(1);
}

void TForm2::RadioButton2Click()
{
    SetMagnification(2);
}

void TForm2::RadioButton1Click()
{
    SetMagnification(3);
}

QRadioButton* TForm2::MagnificationButton(std::int32_t mode) const
{
    switch (mode) {
    case 0:
        return RadioButton7;
    case 1:
        return RadioButton3;
    case 2:
        return RadioButton2;
    case 3:
        return RadioButton1;
    default:
        // Any other mode has no button, so callers get nullptr.
        return nullptr;
    }
}

void TForm2::SetOrientation(std::int32_t orientation)
{
    if (app_.Form1->SuppressEvents)
        return;
    app_.display.Orientation = orientation;
    WriteOrientation(app_.folder, orientation, app_.Form1->ChkDel->isChecked());
    app_.Form1->RenderPhoto();
}

void TForm2::RadioButton4Click()
{
    SetOrientation(OrientationUpright);
}

void TForm2::RadioButton5Click()
{
    SetOrientation(OrientationClockwise);
}

void TForm2::RadioButton6Click()
{
    SetOrientation(OrientationAnticlockwise);
}

QRadioButton* TForm2::OrientationButton(std::int32_t orientation) const
{
    if (orientation == OrientationUpright)
        return RadioButton4;
    if (orientation == OrientationClockwise)
        return RadioButton5;
    // Any value other than upright or clockwise maps to the anticlockwise button.
    return RadioButton6;
}

void TForm2::TrackBar1Change()
{
    // Slider positions run 0 to 10. Under suppression the table is not rebuilt and nothing
    // renders, but the position is still recorded, as when ChkAutoClick resets it to 5.
    const int position = TrackBar1->value();
    if (!app_.Form1->SuppressEvents) {
        app_.display.brightnessTable = BuildBrightnessTable(position);
        if (app_.display.PhotoShown)
            app_.Form1->RenderPhoto();
    }
    // Recorded always; the file gets it with the next save.
    app_.settings.SetBrightnessPosition(position);
}

void TForm2::ChkAutoClick()
{
    // Either toggle resets the slider to 5 under suppression, so TrackBar1Change only records the
    // position; the table is rebuilt and the photo rendered here.
    SuppressedEvents suppressed(app_.Form1->SuppressEvents);
    TrackBar1->setValue(5);
    app_.display.brightnessTable = BuildBrightnessTable(5);
    app_.Form1->RenderPhoto();
}

void TForm2::CheckBox1Click()
{
    if (app_.Form1->SuppressEvents)
        return;
    if (CheckBox1->isChecked())
        EnterThumbnailList();
    else
        LeaveThumbnailList();
}

void TForm2::EnterThumbnailList()
{
    // The box stays disabled while the sheet is shown or built and is enabled again at the end,
    // whether building succeeded or not.
    CheckBox1->setEnabled(false);
    for (QWidget* control : ListLeavingControls())
        control->setEnabled(false);
    app_.Form1->ChkDel->hide();
    if (app_.display.ThumbnailSheetBuilt) {
        app_.Form1->ShowThumbnailSheet();
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const std::string error = app_.Form1->BuildThumbnailSheet();
        // The wait cursor is restored before any message, so the message is not shown with it.
        QApplication::restoreOverrideCursor();
        // The list stays as far as it got; the box leaves it as usual.
        if (!error.empty())
            app_.modal.ShowMessage(app_.Form1.get(), error);
    }
    CheckBox1->setEnabled(true);
}

void TForm2::LeaveThumbnailList()
{
    app_.Form1->LeaveThumbnailSheet();
    EnableListLeavingControls();
    app_.Form1->ChkDel->show();
}

void TForm2::DiscardThumbnailSheet()
{
    app_.display.ThumbnailSheet.Release();
    app_.display.ThumbnailSheetBuilt = false;
    if (!CheckBox1->isChecked())
        return;
    {
        // Unticking under suppression keeps CheckBox1Click from calling LeaveThumbnailList; the
        // controls and ChkDel are restored here instead.
        SuppressedEvents suppressed(app_.Form1->SuppressEvents);
        CheckBox1->setChecked(false);
    }
    EnableListLeavingControls();
    app_.Form1->ChkDel->show();
}

void TForm2::Button1Click()
{
    // show, raise and activateWindow together bring the other-functions window to the front even
    // if it is already open.
    app_.Form3->show();
    app_.Form3->raise();
    app_.Form3->activateWindow();
}

void TForm2::FormKeyPress(QChar key)
{
    app_.Form1->FormKeyPress(key);
}

void TForm2::EnableViewingControls()
{
    for (QWidget* control : ViewingControls())
        control->setEnabled(true);
}

void TForm2::EnableListLeavingControls()
{
    for (QWidget* control : ListLeavingControls())
        control->setEnabled(true);
}

// Disabled while the thumbnail list is shown; unlike ViewingControls this includes the file list,
// the slideshow box and both step buttons, but not CheckBox1.
std::vector<QWidget*> TForm2::ListLeavingControls() const
{
    return {TrackBar1,    Label1,       Label2,       FileListBox1, RadioButton7, RadioButton1, RadioButton2,
            RadioButton3, RadioButton4, RadioButton5, RadioButton6, ChkAuto,      CheckBox2,    BtnNext,
            BtnPrev};
}

// Enabled once photos can be viewed; includes the thumbnail box CheckBox1, while BtnNext and
// BtnPrev are enabled separately when a folder opens.
std::vector<QWidget*> TForm2::ViewingControls() const
{
    return {TrackBar1,    RadioButton7, RadioButton1, RadioButton2, RadioButton3,
            RadioButton4, RadioButton5, RadioButton6, CheckBox1,    ChkAuto};
}
