#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Lets a window see every character typed into any of its controls before
// that control does; the character then still reaches the control.
class KeyPreview : public QObject {
public:
    KeyPreview(QWidget* window, std::function<void(QChar)> handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void(QChar)> handler_;
    bool delivering_ = false;
};
