#pragma once

#include <QApplication>

// The toolkit's application object, with one addition: an error that escapes
// an event handler is shown in a message box with its text, and the program
// goes on with the next event.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The error box for an error that escaped start-up or a handler.
void ShowEscapedError(const char* text);
