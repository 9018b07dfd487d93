#include "ui/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

KeyPreview::KeyPreview(QWidget* window, std::function<void(QChar)> handler)
    : QObject(window), window_(window), handler_(std::move(handler))
{
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (delivering_ || event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget*>(watched)->window() != window_)
        return false;
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.size() != 1)
        return false;

    // The toolkit offers a key that a control leaves unused to each of its
    // parents in turn, through this filter again; so the window's handler
    // runs here once, and the event is then delivered in full from here.
    QPointer<QObject> receiver = watched;
    handler_(text.front());
    if (receiver) {
        delivering_ = true;
        QCoreApplication::sendEvent(receiver, event);
        delivering_ = false;
    }
    event->accept();
    return true;
}
