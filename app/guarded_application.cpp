/*
 * Catches any exception thrown while an event is delivered, shows its text in a modal error box,
 * and reports the event as unhandled.
 */
#include "app/guarded_application.h"

#include <QMessageBox>

#include <exception>

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowEscapedError(error.what());
    } catch (...) {
        ShowEscapedError("不明なエラーが発生しました。");
    }
    return false;
}

void ShowEscapedError(const char* text)
{
    QMessageBox::critical(nullptr, QStringLiteral("ピクトリン"), QString::fromUtf8(text));
}
