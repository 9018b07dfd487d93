#pragma once

#include <QWidget>

#include <string>

class QLabel;
class QPushButton;

// The help window: one explanation text at a time, shared by every help button.
class TForm7 : public QWidget {
public:
    TForm7();

    QLabel* Label1;
    QPushButton* BtnOK;

    // Puts `text` into Label1 (replacing any text on show) and shows the window.
    void ShowText(const std::string& text);
    void BtnOKClick();
};
