/*
 * Implements the modal interface with Qt message boxes and file dialogs, each blocking until the
 * user answers. Paths cross as std::string in the local 8-bit file-name encoding through
 * QFile::encodeName and decodeName, and a cancelled dialog gives an empty optional.
 */
#include "ui/qt_modal.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Plain messages carry the program's name as their caption.
constexpr char MessageBoxCaption[] = "ピクトリン";

}  // namespace

void QtModal::ShowMessage(QWidget* owner, const std::string& text)
{
    // Unlike Confirm, the caption is fixed and the box shows no icon.
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(MessageBoxCaption), QString::fromStdString(text),
                    QMessageBox::Ok, owner);
    box.exec();
}

bool QtModal::Confirm(QWidget* owner, const std::string& text, const std::string& caption)
{
    const auto answer = QMessageBox::question(owner, QString::fromStdString(caption), QString::fromStdString(text),
                                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    // Any answer but Ok, Cancel included, counts as a refusal.
    return answer == QMessageBox::Ok;
}

std::optional<std::string> QtModal::OpenFileName(QWidget* owner, const QString& filter,
                                                 const std::string& initialFolder)
{
    const QString path = QFileDialog::getOpenFileName(owner, QString(), QFile::decodeName(initialFolder.c_str()),
                                                      filter);
    // An empty path is how the dialog reports cancelling.
    if (path.isEmpty())
        return std::nullopt;
    return QFile::encodeName(path).toStdString();
}

std::optional<std::string> QtModal::BrowseFolder(QWidget* owner, const std::string& title)
{
    const QString path = QFileDialog::getExistingDirectory(owner, QString::fromStdString(title));
    if (path.isEmpty())
        return std::nullopt;
    return QFile::encodeName(path).toStdString();
}
