#include "ui/photo_drop.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "folder/outside_path.h"

PhotoDrop::PhotoDrop(QWidget* window, std::function<void(const std::string&)> open)
    : QObject(window), open_(std::move(open))
{
    window->setAcceptDrops(true);
    // The whole window is one drop target: a control that takes drops of its
    // own (an edit box takes text) would catch a photo dropped on it.
    for (QWidget* control : window->findChildren<QWidget*>())
        control->setAcceptDrops(false);
    window->installEventFilter(this);
}

bool PhotoDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
        offered_ = DroppedPath(*static_cast<QDropEvent*>(event)->mimeData());
        AnswerDrag(static_cast<QDropEvent*>(event));
        return true;
    case QEvent::DragMove:  // the same drag again: answered from what it offered on entering
        AnswerDrag(static_cast<QDropEvent*>(event));
        return true;
    case QEvent::DragLeave:
        offered_.reset();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        offered_ = DroppedPath(*drop->mimeData());
        AnswerDrag(drop);
        if (drop->isAccepted()) {
            // Opened once the drop has returned: a message box must not hold
            // the file manager's drag open.
            QTimer::singleShot(0, this, [this, path = *offered_] { open_(path); });
        }
        offered_.reset();
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

void PhotoDrop::AnswerDrag(QDropEvent* event) const
{
    if (!offered_ || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

std::optional<std::string> DroppedPath(const QMimeData& data)
{
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    const std::string path = QFile::encodeName(urls.front().toLocalFile()).toStdString();
    if (!PickedPathFor(path))
        return std::nullopt;
    return path;
}
