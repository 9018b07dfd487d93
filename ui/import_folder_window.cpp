/*
 * Handles the naming step of a camera import. Each non-spontaneous showing first saves the open
 * folder's marks and then proposes a folder name. The move button creates that folder and copies
 * the camera photos into it under the progress window. It then opens the new folder as the current
 * one. A name that exists, cannot be created or is too long keeps the window on show with a
 * message. Names pass between the edit field and std::string through the file-name encoding.
 */
#include "ui/import_folder_window.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app/application.h"
#include "folder/folder_messages.h"
#include "folder/folder_opening.h"
#include "ops/camera_import.h"
#include "ops/operation_messages.h"
#include "ui/control_panel.h"
#include "ui/form_layout.h"
#include "ui/main_window.h"
#include "ui/modal_interface.h"
#include "ui/operation_progress.h"
#include "ui/other_functions_window.h"

TForm5::TForm5(Application& app) : app_(app)
{
    setWindowTitle(QStringLiteral("保存先"));
    PlaceWindow(this, 191, 232, 265, 153);
    Label1 = Make<QLabel>("保存するフォルダ名を入力してください。", this, 24, 16, 201, 12);
    EdNam = new QLineEdit(this);
    EdNam->setGeometry(24, 40, 201, 20);
    BtnMov = Make<QPushButton>("移動開始", this, 80, 80, 75, 25);
    connect(BtnMov, &QPushButton::clicked, this, [this] { BtnMovClick(); });
}

void TForm5::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window brought back by the window system is not a new showing.
    if (!event->spontaneous())
        FormShow();
}

void TForm5::FormShow()
{
    // The open folder's marks reach the disk before anything is copied.
    if (app_.folder.PhotoStatesLoaded)
        app_.SaveFolderStateOrReport(this);
    const std::string name = ProposeImportFolderName(app_.settings.ImportTargetFolder, app_.Today());
    // The proposed name is in file-name encoding, so it is decoded for the edit field and encoded
    // back when the move starts.
    EdNam->setText(QFile::decodeName(QByteArray::fromStdString(name)));
}

void TForm5::BtnMovClick()
{
    const QByteArray name = QFile::encodeName(EdNam->text());
    std::string newFolder;
    switch (CreateImportFolder(app_.settings.ImportTargetFolder, name.toStdString(), newFolder)) {
    case ImportFolderResult::AlreadyExists:
        app_.modal.ShowMessage(this, ImportFolderExistsMessage);
        return;
    case ImportFolderResult::CannotCreate:
        app_.modal.ShowMessage(this, ImportFolderNotCreatedMessage);
        return;
    case ImportFolderResult::PathTooLong:
        app_.modal.ShowMessage(this, PathTooLongMessage);
        return;
    case ImportFolderResult::Created:
        break;
    }
    hide();
    // A copy: the settings window may change the setting while files are copied.
    const std::string cameraFolder = app_.settings.CameraImageFolder;
    OperationProgress progress(*app_.Form3, app_.modal);
    // A count of zero or below stops here, without opening the new folder.
    if (ImportCameraPhotos(cameraFolder, newFolder, progress) <= 0)
        return;
    app_.Form3->hide();
    OpenImportedFolder(newFolder);
}

void TForm5::OpenImportedFolder(const std::string& newFolder)
{
    PhotoFolderState& folder = app_.folder;
    if (!OpenFolder(folder, newFolder)) {
        app_.modal.ShowMessage(this, FolderUnreadableMessage);
        return;
    }
    app_.Form1->setWindowTitle(QFile::decodeName(QByteArray::fromStdString(folder.PhotoFolder)));
    app_.settings.SetPhotoFolder(folder.PhotoFolder);
    app_.Form2->BtnNext->setEnabled(true);
    app_.Form2->BtnPrev->setEnabled(true);
    // Saved at once, so the imported folder is the one opened at the next start.
    app_.SaveSettingsOrReport(this);
    app_.Form2->FillFileList();
    app_.Form2->DiscardThumbnailSheet();
    // ShowPhotoAt reads the folder's states for the delete mark, so the states load before the
    // first photo is shown.
    LoadPhotoStates(folder);
    app_.Form3->EnableMarkButtons();
    app_.Form1->ShowPhotoAt(0);
}
