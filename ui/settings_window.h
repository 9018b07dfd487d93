#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

#include "image/correction_options.h"
#include "settings/settings.h"

class Application;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The settings window: the working folders, the attachment size and JPEG
// quality and the correction switches. No OK button: every change is stored
// and saved at once.
class TForm4 : public QWidget {
public:
    explicit TForm4(Application& app);

    QLabel* Label2;
    QPushButton* BtnGet;
    QLineEdit* EdGet;
    QLabel* Label3;
    QPushButton* BtnTrg;
    QLineEdit* EdTrg;
    QLabel* Label1;
    QPushButton* BtnCpy;
    QLineEdit* EdCpy;
    QGroupBox* GroupBox1;
    QLabel* Label4;
    QPushButton* BtnWebNam;
    QLineEdit* EdWebNam;
    QLabel* Label5;
    QLineEdit* EdMag;
    QLabel* Label6;
    QLineEdit* EdComp;
    QGroupBox* GroupBox2;
    QCheckBox* ChkWhite;
    QCheckBox* ChkNoise;
    QCheckBox* ChkEdge;
    QCheckBox* ChkCont;
    QCheckBox* ChkColor;

    void FormShow();
    void BtnGetClick();
    void BtnTrgClick();
    void BtnCpyClick();
    void BtnWebNamClick();
    void EdMagChange();
    void EdCompChange();
    void ChkWhiteClick();
    void ChkNoiseClick();
    void ChkEdgeClick();
    void ChkContClick();
    void ChkColorClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void ConnectHandlers();
    // The folder browser's choice into a folder setting and its box, saved at once.
    void ChooseFolder(void (Settings::*set)(const std::string&), QLineEdit* box);
    // The box's text as a whole number; a text that is not one is reported.
    bool NumberIn(const QLineEdit* box, std::int32_t& value);
    void SetSwitch(std::int32_t CorrectionOptions::*field, const QCheckBox* box);

    Application& app_;
};
