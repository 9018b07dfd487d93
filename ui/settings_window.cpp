/*
 * Builds the settings window's controls at fixed positions and wires each to a handler that writes
 * its setting into the application's settings and saves at once. Each non-spontaneous showing
 * loads every box from the settings; check boxes are set under the main window's SuppressEvents
 * flag so their toggle handlers do not store back what was just loaded. Number boxes are parsed on
 * every text change and non-numbers are reported; folder boxes are disabled and filled only
 * through the folder browser.
 */
#include "ui/settings_window.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app/application.h"
#include "common/number_text.h"
#include "ui/form_layout.h"
#include "ui/main_window.h"
#include "ui/modal_interface.h"
#include "ui/suppress_events.h"

namespace {

constexpr char FolderBrowserTitle[] = "フォルダを選択してください";

// Labels take the size of their text.
QLabel* MakeLabel(const char* caption, QWidget* parent, int left, int top)
{
    auto* label = Make<QLabel>(caption, parent, left, top, 0, 0);
    label->adjustSize();
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, int left, int top, int width, bool enabled)
{
    // Boxes are 20 pixels tall; a disabled one only shows a value that a handler puts in with
    // setText.
    auto* box = Make<QLineEdit>("", parent, left, top, width, 20);
    box->setEnabled(enabled);
    return box;
}

QString ShownPath(const std::string& path)
{
    // Settings hold paths in the local 8-bit file-name encoding; decodeName turns them into text
    // for display.
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// One trailing "/" goes; the root "/" stays as it is.
std::string StripTrailingSeparator(std::string path)
{
    // Example: "/home/x/" becomes "/home/x", while "/" has size 1 and stays.
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

TForm4::TForm4(Application& app) : app_(app)
{
    setWindowTitle(QStringLiteral("詳細設定"));
    PlaceWindow(this, 155, 207, 542, 495);
    // Controls must exist before ConnectHandlers hands their pointers to connect.
    CreateControls();
    ConnectHandlers();
}

void TForm4::CreateControls()
{
    Label2 = MakeLabel("DSC内の画像フォルダ", this, 32, 16);
    BtnGet = Make<QPushButton>("参照", this, 416, 8, 73, 17);
    EdGet = MakeEdit(this, 32, 32, 457, false);
    Label3 = MakeLabel("DSCデータの取り込み先フォルダ", this, 32, 64);
    BtnTrg = Make<QPushButton>("参照", this, 416, 56, 73, 17);
    EdTrg = MakeEdit(this, 32, 80, 457, false);
    Label1 = MakeLabel("焼き増しデータを格納するフォルダ", this, 32, 128);
    BtnCpy = Make<QPushButton>("参照", this, 416, 120, 73, 17);
    EdCpy = MakeEdit(this, 32, 144, 457, false);

    GroupBox1 = Make<QGroupBox>("投稿画像用設定", this, 16, 192, 489, 129);
    Label4 = MakeLabel("添付用画像保存フォルダ", GroupBox1, 16, 24);
    BtnWebNam = Make<QPushButton>("参照", GroupBox1, 408, 16, 67, 17);
    EdWebNam = MakeEdit(GroupBox1, 16, 40, 457, false);
    Label5 = MakeLabel("保存画像の大きさ(縦＋横の画素数)", GroupBox1, 16, 76);
    EdMag = MakeEdit(GroupBox1, 208, 72, 89, true);
    Label6 = MakeLabel("圧縮率 (汚い:1 - 100:きれい)", GroupBox1, 16, 100);
    EdComp = MakeEdit(GroupBox1, 208, 96, 89, true);

    GroupBox2 = Make<QGroupBox>("自動画質補正", this, 16, 336, 489, 89);
    ChkWhite = Make<QCheckBox>("ホワイトバランス", GroupBox2, 16, 24, 129, 17);
    ChkNoise = Make<QCheckBox>("ノイズ除去", GroupBox2, 16, 48, 129, 17);
    ChkEdge = Make<QCheckBox>("輪郭補正", GroupBox2, 152, 24, 129, 17);
    ChkCont = Make<QCheckBox>("コントラスト補正", GroupBox2, 152, 48, 129, 17);
    ChkColor = Make<QCheckBox>("肌、緑、空色補正", GroupBox2, 288, 24, 129, 17);
}

void TForm4::ConnectHandlers()
{
    const auto onClick = [this](QPushButton* button, void (TForm4::*handler)()) {
        // The handler is a pointer to member, so one helper serves all four buttons; clicked's
        // checked argument is dropped.
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(BtnGet, &TForm4::BtnGetClick);
    onClick(BtnTrg, &TForm4::BtnTrgClick);
    onClick(BtnCpy, &TForm4::BtnCpyClick);
    onClick(BtnWebNam, &TForm4::BtnWebNamClick);

    // Every change of the text counts, typed or set from code.
    connect(EdMag, &QLineEdit::textChanged, this, [this] { EdMagChange(); });
    connect(EdComp, &QLineEdit::textChanged, this, [this] { EdCompChange(); });

    // A check box's handler runs when its state changes, by a click or from code.
    const auto onToggle = [this](QCheckBox* box, void (TForm4::*handler)()) {
        // Toggled fires on each state change, also from setChecked in FormShow, which is why
        // SetSwitch checks the flag.
        connect(box, &QCheckBox::toggled, this, [this, handler] { (this->*handler)(); });
    };
    onToggle(ChkWhite, &TForm4::ChkWhiteClick);
    onToggle(ChkNoise, &TForm4::ChkNoiseClick);
    onToggle(ChkEdge, &TForm4::ChkEdgeClick);
    onToggle(ChkCont, &TForm4::ChkContClick);
    onToggle(ChkColor, &TForm4::ChkColorClick);
}

void TForm4::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window brought back by the window system is not a new showing.
    if (!event->spontaneous())
        FormShow();
}

void TForm4::FormShow()
{
    const Settings& settings = app_.settings;
    EdCpy->setText(ShownPath(settings.ReprintFolder));
    EdGet->setText(ShownPath(settings.CameraImageFolder));
    EdTrg->setText(ShownPath(settings.ImportTargetFolder));
    EdWebNam->setText(ShownPath(settings.AttachmentFolder));
    // When the text differs from the box's, setText fires textChanged, so EdMagChange and
    // EdCompChange store and save the same values again.
    EdMag->setText(QString::number(settings.AttachmentSize));
    EdComp->setText(QString::number(settings.JpegQuality));

    const CorrectionOptions& options = app_.settings.correctionOptions;
    // The guard restores the flag's former value at scope end, after the last setChecked.
    SuppressedEvents suppressed(app_.Form1->SuppressEvents);
    ChkWhite->setChecked(IsSwitchOn(options.white));
    ChkNoise->setChecked(IsSwitchOn(options.noise));
    ChkEdge->setChecked(IsSwitchOn(options.edge));
    ChkCont->setChecked(IsSwitchOn(options.contrast));
    ChkColor->setChecked(IsSwitchOn(options.color));
}

void TForm4::ChooseFolder(void (Settings::*set)(const std::string&), QLineEdit* box)
{
    // An empty optional means the browser was cancelled; nothing changes then.
    const auto chosen = app_.modal.BrowseFolder(this, FolderBrowserTitle);
    if (!chosen)
        return;
    // Stripped before storing, so the setting and the box hold the same text.
    const std::string folder = StripTrailingSeparator(*chosen);
    (app_.settings.*set)(folder);
    box->setText(ShownPath(folder));
    app_.SaveSettingsOrReport(this);
}

void TForm4::BtnGetClick()
{
    ChooseFolder(&Settings::SetCameraImageFolder, EdGet);
}

void TForm4::BtnTrgClick()
{
    ChooseFolder(&Settings::SetImportTargetFolder, EdTrg);
}

void TForm4::BtnCpyClick()
{
    ChooseFolder(&Settings::SetReprintFolder, EdCpy);
}

void TForm4::BtnWebNamClick()
{
    ChooseFolder(&Settings::SetAttachmentFolder, EdWebNam);
}

bool TForm4::NumberIn(const QLineEdit* box, std::int32_t& value)
{
    const std::string text = box->text().toStdString();
    const auto number = ParseDecimalInteger(text);
    if (!number) {
        // Reported on every change that does not parse, so each mistyped key can bring up a box.
        app_.modal.ShowMessage(this, NotAnIntegerMessage(text));
        return false;
    }
    value = *number;
    return true;
}

void TForm4::EdMagChange()
{
    std::int32_t size = 0;
    // An empty box is skipped silently, so clearing it to type a new value neither reports nor
    // stores anything.
    if (EdMag->text().isEmpty() || !NumberIn(EdMag, size))
        return;
    app_.settings.SetAttachmentSize(size);
    app_.SaveSettingsOrReport(this);
}

void TForm4::EdCompChange()
{
    std::int32_t quality = 0;
    if (EdComp->text().isEmpty() || !NumberIn(EdComp, quality))
        return;
    // The limited text runs this handler once more, which stores it.
    if (quality > 100) {
        // E.g. 150: the box becomes "100", the nested handler stores and saves 100, and this call
        // returns without saving.
        EdComp->setText(QStringLiteral("100"));
        return;
    }
    if (quality < 1) {
        EdComp->setText(QStringLiteral("1"));
        return;
    }
    app_.settings.SetJpegQuality(quality);
    app_.SaveSettingsOrReport(this);
}

void TForm4::SetSwitch(std::int32_t CorrectionOptions::*field, const QCheckBox* box)
{
    // Set while FormShow loads the boxes, so loading does not write settings back.
    if (app_.Form1->SuppressEvents)
        return;
    // The whole options are copied, one field changed and set back, so the other switches keep
    // their values.
    CorrectionOptions options = app_.settings.correctionOptions;
    // A checked box stores 0, an unchecked one -1; FormShow reads them back through IsSwitchOn.
    options.*field = box->isChecked() ? 0 : -1;
    app_.settings.SetCorrectionOptions(options);
    app_.SaveSettingsOrReport(this);
}

void TForm4::ChkWhiteClick()
{
    SetSwitch(&CorrectionOptions::white, ChkWhite);
}

void TForm4::ChkNoiseClick()
{
    SetSwitch(&CorrectionOptions::noise, ChkNoise);
}

void TForm4::ChkEdgeClick()
{
    SetSwitch(&CorrectionOptions::edge, ChkEdge);
}

void TForm4::ChkContClick()
{
    SetSwitch(&CorrectionOptions::contrast, ChkCont);
}

void TForm4::ChkColorClick()
{
    SetSwitch(&CorrectionOptions::color, ChkColor);
}
