/*
 * A window that asks for the name of the attachment file cut out of the photo. Each showing that
 * is not spontaneous fills the edit with a name proposed for the attachment folder from the
 * settings. OK stores that folder and the typed name in the application's selection target,
 * refuses a name that is already taken, then hides this window and the other-functions window,
 * locks the control panel and moves the selection to AwaitingCorner.
 */
#include "ui/attachment_name_window.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app/application.h"
#include "ops/attachment_image.h"
#include "ui/control_panel.h"
#include "ui/form_layout.h"
#include "ui/modal_interface.h"
#include "ui/other_functions_window.h"

TForm6::TForm6(Application& app) : app_(app)
{
    setWindowTitle(QStringLiteral("添付用ファイルの名前設定"));
    PlaceWindow(this, 193, 305, 453, 155);
    Label1 = Make<QLabel>("OKボタンを押した後、画像の切り取りたい範囲をマウスでドラッグしてください。", this, 24, 16,
                          389, 12);
    Label2 = Make<QLabel>("ドラックのあと、枠内でクリックしたらファイルを作成します。", this, 72, 32, 295, 12);
    Label3 = Make<QLabel>("枠外でクリックしたら、範囲の設定をやり直すことができます。", this, 64, 48, 309, 12);
    Label4 = Make<QLabel>("作成するファイル名", this, 16, 88, 99, 12);
    BtnOK = Make<QPushButton>("OK", this, 264, 88, 75, 25);
    BtnCncl = Make<QPushButton>("Cancel", this, 360, 88, 75, 25);
    EdNam = Make<QLineEdit>("", this, 120, 85, 121, 20);
    setTabOrder(BtnOK, BtnCncl);
    setTabOrder(BtnCncl, EdNam);

    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(BtnCncl, &QPushButton::clicked, this, [this] { BtnCnclClick(); });
}

void TForm6::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window brought back by the window system is not a new showing.
    if (!event->spontaneous())
        FormShow();
}

void TForm6::FormShow()
{
    AttachmentTarget& target = app_.selection.target;
    target.folder = app_.settings.AttachmentFolder;
    // Proposed afresh at each showing, so a name used by the previous attachment is not offered
    // again.
    target.name = ProposeAttachmentName(target.folder);
    EdNam->setText(QFile::decodeName(QByteArray::fromStdString(target.name)));
    BtnOK->setFocus();
}

void TForm6::BtnOKClick()
{
    AttachmentTarget& target = app_.selection.target;
    target.folder = app_.settings.AttachmentFolder;
    // encodeName gives the local 8-bit file-name bytes, the reverse of the decodeName used in
    // FormShow.
    target.name = QFile::encodeName(EdNam->text()).toStdString();
    if (AttachmentNameTaken(target.Path())) {
        // The window stays open with the typed name so it can be changed.
        app_.modal.ShowMessage(this, AttachmentNameTakenMessage);
        return;
    }
    app_.Form3->hide();
    hide();
    app_.Form2->LockControlPanel();
    app_.selection.Enter(SelectionState::AwaitingCorner);
}

void TForm6::BtnCnclClick()
{
    hide();
}
