/*
 * Carries a file operation's feedback into the other-functions window: its progress bar and title,
 * message boxes through the modal interface, and a screen-wide wait cursor that is pushed at most
 * once and popped again by the destructor.
 */
#include "ui/operation_progress.h"

#include <QApplication>
#include <QFile>
#include <QProgressBar>

#include "ui/modal_interface.h"
#include "ui/other_functions_window.h"

OperationProgress::OperationProgress(TForm3& window, ModalInterface& modal) : window_(window), modal_(modal) {}

OperationProgress::~OperationProgress()
{
    SetWaitCursor(false);
}

void OperationProgress::ShowProgressBar(bool shown)
{
    window_.ProgressBar1->setVisible(shown);
}

void OperationProgress::SetProgress(int position)
{
    window_.ProgressBar1->setValue(position);
}

void OperationProgress::SetWaitCursor(bool waiting)
{
    // The toolkit keeps a stack of cursors: push and pop exactly once.
    if (waiting == waiting_)
        return;
    waiting_ = waiting;
    if (waiting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void OperationProgress::LetPendingEventsRun()
{
    QCoreApplication::processEvents();
}

void OperationProgress::ShowMessage(const std::string& text)
{
    modal_.ShowMessage(&window_, text);
}

void OperationProgress::ShowFolderBeingCopied(const std::string& path)
{
    // The path is bytes in the file system's encoding, so it is decoded with that encoding rather
    // than read as UTF-8.
    window_.setWindowTitle(QFile::decodeName(QByteArray::fromStdString(path)));
}
