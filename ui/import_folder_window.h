#pragma once

#include <QWidget>

#include <string>

class Application;
class QLabel;
class QLineEdit;
class QPushButton;

// The window "保存先" of the camera import: the name of the new folder under
// the import target folder, proposed from today's date on every showing.
// Closing it abandons the import.
class TForm5 : public QWidget {
public:
    explicit TForm5(Application& app);

    QLabel* Label1;
    QLineEdit* EdNam;
    QPushButton* BtnMov;

    void FormShow();
    void BtnMovClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Opens the folder an import filled, at its first photo whatever the
    // display filter, with no entry of the file list selected.
    void OpenImportedFolder(const std::string& newFolder);

    Application& app_;
};
