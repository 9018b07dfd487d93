/*
 * Builds the other-functions window and runs its buttons. Ticking a filter button only records a
 * pending filter; OK writes it to the folder state and the settings file, while Cancel just hides
 * the window. The file operations first check their configured folders. A missing target or
 * reprint folder is reported and the settings window is opened. Otherwise they open another window
 * or run the operation with an OperationProgress on this window. The mark buttons change every
 * delete mark of the folder and set the main window's check box while its handlers are kept quiet.
 */
#include "ui/other_functions_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include "app/application.h"
#include "folder/display_filter.h"
#include "folder/state_changes.h"
#include "ops/attachment_image.h"
#include "ops/folder_exists.h"
#include "ops/operation_messages.h"
#include "ops/reprint_copy.h"
#include "ops/shrink_marked.h"
#include "ui/attachment_name_window.h"
#include "ui/control_panel.h"
#include "ui/form_layout.h"
#include "ui/help_texts.h"
#include "ui/help_window.h"
#include "ui/import_folder_window.h"
#include "ui/main_window.h"
#include "ui/modal_interface.h"
#include "ui/operation_progress.h"
#include "ui/settings_window.h"
#include "ui/suppress_events.h"

namespace {

// Help buttons carry a blue italic caption.
QPushButton* MakeHelpButton(const char* caption, QWidget* parent, int left, int top, int width)
{
    // Height 25 like every other push button here. The font and palette are copied, changed and
    // set back, so only these buttons turn italic and blue.
    auto* button = Make<QPushButton>(caption, parent, left, top, width, 25);
    QFont italic = button->font();
    italic.setItalic(true);
    button->setFont(italic);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::blue);
    button->setPalette(palette);
    return button;
}

}  // namespace

TForm3::TForm3(Application& app) : app_(app)
{
    setWindowTitle(QStringLiteral("その他の機能"));
    PlaceWindow(this, 95, 141, 431, 345);
    CreateControls();
    ConnectHandlers();
}

void TForm3::CreateControls()
{
    GroupBox2 = Make<QGroupBox>("写真データの", this, 16, 16, 217, 193);
    BtnGet = Make<QPushButton>("カメラからの取込み", GroupBox2, 24, 32, 137, 25);
    HlpDSC = MakeHelpButton("説明", GroupBox2, 168, 32, 33);
    HlpPrt = MakeHelpButton("説明", GroupBox2, 168, 72, 33);
    BtnWeb = Make<QPushButton>("添付用画像の作成", GroupBox2, 24, 112, 137, 25);
    HlpWeb = MakeHelpButton("説明", GroupBox2, 168, 112, 35);
    BtnRed = Make<QPushButton>("削除画像の縮小", GroupBox2, 24, 152, 137, 25);
    HlpRed = MakeHelpButton("説明", GroupBox2, 168, 152, 35);
    // On the window itself, over the group box, in the column of the other
    // operation buttons.
    BtnPrt = Make<QPushButton>("焼き増し用コピー", this, 40, 88, 137, 25);
    // Raised so it stays above GroupBox2, a sibling that covers the same area. The box spans 16 to
    // 233 by 16 to 209; the button spans 40 to 177 by 88 to 113.
    BtnPrt->raise();

    GroupBox1 = Make<QGroupBox>("表示する写真", this, 248, 168, 137, 73);
    RadAll = Make<QRadioButton>("全部", GroupBox1, 16, 16, 57, 17);
    RadElse = Make<QRadioButton>("削除マーク以外", GroupBox1, 16, 32, 113, 17);
    RadDel = Make<QRadioButton>("削除マークのみ", GroupBox1, 16, 48, 113, 17);

    GroupBox3 = Make<QGroupBox>("削除マーク", this, 248, 16, 137, 137);
    BtnClr = Make<QPushButton>("全部解除", GroupBox3, 24, 24, 89, 25);
    // Both mark buttons stay disabled until EnableMarkButtons, which is called once a folder's
    // delete marks have been loaded.
    BtnClr->setEnabled(false);
    BtnDel = Make<QPushButton>("全部につける", GroupBox3, 24, 60, 89, 25);
    BtnDel->setEnabled(false);
    HlpDel = MakeHelpButton("マークの説明", GroupBox3, 24, 96, 89);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(16, 224, 217, 18);
    // Progress positions are read on a 0 to 100 scale.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    // Hidden until an operation's OperationProgress shows it.
    ProgressBar1->hide();

    BtnSet = Make<QPushButton>("詳細設定", this, 24, 264, 75, 25);
    BtnCncl = Make<QPushButton>("キャンセル", this, 208, 264, 75, 25);
    BtnOk = Make<QPushButton>("OK", this, 304, 264, 75, 25);
}

void TForm3::ConnectHandlers()
{
    // A filter button's handler runs when it becomes ticked, by a click or from code.
    const auto onTicked = [this](QRadioButton* button, void (TForm3::*handler)()) {
        // toggled fires for the button losing the tick as well as for the one gaining it, and also
        // for setChecked from code. Only the newly ticked button runs its handler.
        connect(button, &QRadioButton::toggled, this, [this, handler](bool ticked) {
            if (ticked)
                (this->*handler)();
        });
    };
    onTicked(RadAll, &TForm3::RadAllClick);
    onTicked(RadElse, &TForm3::RadElseClick);
    onTicked(RadDel, &TForm3::RadDelClick);

    const auto onClick = [this](QPushButton* button, void (TForm3::*handler)()) {
        // clicked carries a bool that the handlers do not take, so the lambda drops it.
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(BtnOk, &TForm3::BtnOkClick);
    onClick(BtnCncl, &TForm3::BtnCnclClick);
    onClick(BtnSet, &TForm3::BtnSetClick);
    onClick(BtnClr, &TForm3::BtnClrClick);
    onClick(BtnDel, &TForm3::BtnDelClick);
    onClick(BtnWeb, &TForm3::BtnWebClick);
    onClick(HlpDSC, &TForm3::HlpDSCClick);
    onClick(HlpPrt, &TForm3::HlpPrtClick);
    onClick(HlpWeb, &TForm3::HlpWebClick);
    onClick(HlpDel, &TForm3::HlpDelClick);
    onClick(HlpRed, &TForm3::HlpRedClick);
    onClick(BtnGet, &TForm3::BtnGetClick);
    onClick(BtnPrt, &TForm3::BtnPrtClick);
    onClick(BtnRed, &TForm3::BtnRedClick);
}

void TForm3::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window brought back by the window system is not a new showing.
    if (!event->spontaneous())
        FormShow();
}

void TForm3::FormShow()
{
    // Ticking from code fires the toggled handler, which sets PendingFilter. A button already
    // ticked emits nothing, but PendingFilter then already holds that button's filter.
    QRadioButton* button = FilterButton(app_.folder.DisplayFilter);
    if (button) {
        button->setChecked(true);
        return;
    }
    // A filter no button stands for (from an edited settings file): none is
    // ticked, and OK without a choice keeps it.
    UntickFilterButtons();
    PendingFilter = app_.folder.DisplayFilter;
}

QRadioButton* TForm3::FilterButton(std::int32_t filter) const
{
    switch (filter) {
    case FilterAll:
        return RadAll;
    case FilterUnmarked:
        return RadElse;
    case FilterMarked:
        return RadDel;
    default:
        return nullptr;
    }
}

void TForm3::UntickFilterButtons()
{
    for (QRadioButton* button : {RadAll, RadElse, RadDel}) {
        // An auto-exclusive radio button cannot be unticked while it is the ticked one.
        // Exclusivity is turned off around setChecked(false) and then restored.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

void TForm3::RadAllClick()
{
    PendingFilter = FilterAll;
}

void TForm3::RadElseClick()
{
    PendingFilter = FilterUnmarked;
}

void TForm3::RadDelClick()
{
    PendingFilter = FilterMarked;
}

void TForm3::BtnOkClick()
{
    // The window hides even when saving fails; SaveSettingsOrReport reports the failure.
    app_.folder.DisplayFilter = PendingFilter;
    app_.settings.SetDisplayFilter(PendingFilter);
    app_.SaveSettingsOrReport(this);
    hide();
}

void TForm3::BtnCnclClick()
{
    hide();
}

void TForm3::BtnSetClick()
{
    // Raised and activated so the settings window comes to the front even when it is already open.
    app_.Form4->show();
    app_.Form4->raise();
    app_.Form4->activateWindow();
}

void TForm3::SetAllMarks(bool marked)
{
    SetAllDeleteMarks(app_.folder, marked);
    // ChkDel shows the mark of the photo on show, which now matches every other photo. The guard
    // keeps ChkDelClick from acting on a change made by code.
    SuppressedEvents suppressed(app_.Form1->SuppressEvents);
    app_.Form1->ChkDel->setChecked(marked);
}

void TForm3::BtnClrClick()
{
    SetAllMarks(false);
}

void TForm3::BtnDelClick()
{
    SetAllMarks(true);
}

void TForm3::BtnWebClick()
{
    if (!FolderExists(app_.settings.AttachmentFolder)) {
        ReportMissingFolder(AttachmentFolderMissingMessage);
        return;
    }
    // A folder opened without a photo on show would leave the selection
    // nothing to cut and the control panel locked.
    if (!app_.folder.PhotoListOpened || !app_.display.PhotoShown || app_.Form2->CheckBox1->isChecked()) {
        app_.modal.ShowMessage(this, AttachmentNeedsPhotoMessage);
        return;
    }
    app_.Form6->show();
    app_.Form6->raise();
    app_.Form6->activateWindow();
}

void TForm3::EnableMarkButtons()
{
    BtnClr->setEnabled(true);
    BtnDel->setEnabled(true);
}

void TForm3::ShowHelp(const std::string& text)
{
    app_.Form7->ShowText(text);
}

void TForm3::HlpDSCClick()
{
    ShowHelp(CameraImportHelpText());
}

void TForm3::HlpPrtClick()
{
    ShowHelp(ReprintCopyHelpText());
}

void TForm3::HlpWebClick()
{
    ShowHelp(AttachmentImageHelpText());
}

void TForm3::HlpDelClick()
{
    ShowHelp(DeleteMarkHelpText());
}

void TForm3::HlpRedClick()
{
    ShowHelp(ShrinkingHelpText());
}

void TForm3::ReportMissingFolder(const char* message)
{
    app_.modal.ShowMessage(this, message);
    // After the message, the settings window opens so the folder can be set.
    BtnSetClick();
}

void TForm3::BtnGetClick()
{
    if (!FolderExists(app_.settings.ImportTargetFolder)) {
        ReportMissingFolder(ImportTargetMissingMessage);
        return;
    }
    // Only a missing import target opens the settings window. A missing camera folder in
    // BeginCameraImport is just reported.
    BeginCameraImport();
}

void TForm3::BeginCameraImport()
{
    if (!FolderExists(app_.settings.CameraImageFolder)) {
        app_.modal.ShowMessage(this, CameraFolderMissingMessage);
        return;
    }
    app_.Form5->show();
    app_.Form5->raise();
}

void TForm3::BtnPrtClick()
{
    if (!FolderExists(app_.settings.ReprintFolder)) {
        ReportMissingFolder(ReprintFolderMissingMessage);
        return;
    }
    if (!app_.folder.PhotoListOpened) {
        app_.modal.ShowMessage(this, NoFolderOpenedMessage);
        return;
    }
    const std::string reprintFolder = app_.settings.ReprintFolder;  // may change while the copy runs
    // Destroyed when the function returns, after hide(), and that is when the cursor goes back to
    // the arrow.
    OperationProgress progress(*this, app_.modal);
    CopyUnmarkedForReprint(app_.folder, reprintFolder, progress);
    hide();
}

void TForm3::BtnRedClick()
{
    if (!app_.folder.PhotoListOpened) {
        app_.modal.ShowMessage(this, NoFolderOpenedMessage);
        return;
    }
    if (app_.modal.Confirm(this, ShrinkConfirmText, ShrinkConfirmCaption)) {
        OperationProgress progress(*this, app_.modal);
        // Passed as a function, so the main window's size is read each time it is called rather
        // than once here.
        const auto mainWindowSize = [this] { return WindowSize{app_.Form1->width(), app_.Form1->height()}; };
        ShrinkMarkedPhotos(app_.folder, app_.settings.JpegQuality, mainWindowSize, progress);
    }
    // Hides whether the user confirmed or cancelled.
    hide();
}
