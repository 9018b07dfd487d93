#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

class Application;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The other-functions window: the file operations with their help buttons,
// the display filter, the buttons that set or clear every delete mark, the
// way into the settings window and the progress bar of long operations.
class TForm3 : public QWidget {
public:
    explicit TForm3(Application& app);

    QGroupBox* GroupBox2;
    QPushButton* BtnGet;
    QPushButton* HlpDSC;
    QPushButton* HlpPrt;
    QPushButton* BtnWeb;
    QPushButton* HlpWeb;
    QPushButton* BtnRed;
    QPushButton* HlpRed;
    QPushButton* BtnPrt;
    QGroupBox* GroupBox1;
    QRadioButton* RadAll;
    QRadioButton* RadElse;
    QRadioButton* RadDel;
    QGroupBox* GroupBox3;
    QPushButton* BtnClr;
    QPushButton* BtnDel;
    QPushButton* HlpDel;
    QProgressBar* ProgressBar1;
    QPushButton* BtnSet;
    QPushButton* BtnCncl;
    QPushButton* BtnOk;

    // The filter of the radio button ticked last; applied only by OK.
    std::int32_t PendingFilter = 0;

    void FormShow();
    void RadAllClick();
    void RadElseClick();
    void RadDelClick();
    void BtnOkClick();
    void BtnCnclClick();
    void BtnSetClick();
    void BtnClrClick();
    void BtnDelClick();
    void BtnWebClick();
    void HlpDSCClick();
    void HlpPrtClick();
    void HlpWebClick();
    void HlpDelClick();
    void HlpRedClick();
    void BtnGetClick();
    void BtnPrtClick();
    void BtnRedClick();

    // Shows the window "保存先" once the camera's image folder is there.
    void BeginCameraImport();

    // Once a folder's delete marks have been loaded, for good.
    void EnableMarkButtons();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    QRadioButton* FilterButton(std::int32_t filter) const;
    void UntickFilterButtons();
    void SetAllMarks(bool marked);
    void ShowHelp(const std::string& text);
    // A folder setting names no folder: say so and offer the settings window.
    void ReportMissingFolder(const char* message);

    Application& app_;
};
