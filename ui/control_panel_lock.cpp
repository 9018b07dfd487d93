// The control panel while an attachment rectangle is being chosen: nothing
// that would change the folder, the photo or its look may be used.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "ui/control_panel.h"

std::vector<QWidget*> TForm2::LockedControls() const
{
    // GroupBox1 carries the four size buttons with it; the orientation
    // buttons stand on the panel itself.
    return {BtnDir,       BtnNext,      BtnPrev,   CheckBox2, Edit1,   FileListBox1, GroupBox1,
            RadioButton4, RadioButton5, RadioButton6, TrackBar1, CheckBox1, Button1,      ChkAuto};
}

void TForm2::LockControlPanel()
{
    for (QWidget* control : LockedControls())
        control->setEnabled(false);
}

void TForm2::UnlockControlPanel()
{
    for (QWidget* control : LockedControls()) {
        control->setEnabled(true);
        if (control == RadioButton6)
            RadioButton7->setEnabled(true);
    }
}
