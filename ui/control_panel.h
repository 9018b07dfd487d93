#pragma once

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "folder/navigation.h"

class Application;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;

// The control panel beside the main window: folder choice, the photo list,
// paging, slideshow, size, orientation, correction, brightness and the way to
// the other functions.
class TForm2 : public QWidget {
public:
    explicit TForm2(Application& app);

    QPushButton* BtnDir;
    QPushButton* BtnPrev;
    QPushButton* BtnNext;
    QGroupBox* GroupBox2;
    QCheckBox* CheckBox2;
    QLineEdit* Edit1;
    QLabel* Label3;
    QListWidget* FileListBox1;
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton7;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QGroupBox* RadioGroup1;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QCheckBox* ChkAuto;
    QSlider* TrackBar1;
    QLabel* Label2;
    QLabel* Label1;
    QCheckBox* CheckBox1;
    QPushButton* Button1;
    QTimer* Timer1;

    void BtnDirClick();
    // Opens a photo or a folder given from outside the dialog (the command
    // line, a drop) as if it had been picked there; a missing path or one that
    // is no photo or folder is refused with the no-photo message.
    void OpenFromOutside(const std::string& path);
    void BtnPrevClick();
    void BtnNextClick();
    void CheckBox2Click();
    void Timer1Timer();
    void FileListBox1Click(int row);
    void RadioButton7Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void ChkAutoClick();
    void TrackBar1Change();
    void CheckBox1Click();
    void Button1Click();
    void FormKeyPress(QChar key);

    void ShowNextPhoto();
    void ShowPreviousPhoto();

    // The size button of a MagnificationMode; null for a mode without one.
    QRadioButton* MagnificationButton(std::int32_t mode) const;
    // The orientation button that shows an orientation code; codes above 2
    // show as anticlockwise.
    QRadioButton* OrientationButton(std::int32_t orientation) const;
    // Made usable once the first photo is on its way to the screen.
    void EnableViewingControls();
    // Lists PhotoList in the file list, with no entry selected.
    void FillFileList();
    // Makes usable again what the thumbnail list made unusable (all but
    // CheckBox1 itself), as leaving the list does.
    void EnableListLeavingControls();
    // Another folder is opening (or photos were imported): the kept
    // thumbnail list goes, and a list on show is left without redrawing.
    void DiscardThumbnailSheet();
    // While an attachment rectangle is chosen, and after it is confirmed.
    void LockControlPanel();
    void UnlockControlPanel();

private:
    // Unusable until the first photo: size, orientation, correction,
    // brightness and the thumbnail-list box.
    std::vector<QWidget*> ViewingControls() const;
    // Unusable while the thumbnail list is shown.
    std::vector<QWidget*> ListLeavingControls() const;
    void EnterThumbnailList();
    void LeaveThumbnailList();
    std::vector<QWidget*> LockedControls() const;
    void CreateControls();
    // The folder choice once a path is picked: its folder opens at that photo.
    void OpenPickedPhoto(const std::string& picked);
    void ConnectHandlers();
    void SelectInFileList(std::int32_t index);
    // Shows the photo a step found, or says "画像終了" and puts the position
    // in use where paging resumes.
    void ShowStepResult(StepResult step, std::int32_t indexAfterEnd);
    void SetMagnification(std::int32_t mode);
    void SetOrientation(std::int32_t orientation);
    void EndSlideshow();

    Application& app_;
};
