#pragma once

#include <QWidget>

class Application;
class QLabel;
class QLineEdit;
class QPushButton;

// The attachment file name window: proposes the first free AttachNNN name and,
// on OK, starts the rectangle selection on the photo.
class TForm6 : public QWidget {
public:
    explicit TForm6(Application& app);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* EdNam;
    QPushButton* BtnOK;
    QPushButton* BtnCncl;

    void FormShow();
    void BtnOKClick();
    void BtnCnclClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Application& app_;
};
