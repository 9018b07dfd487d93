#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <string>

class QDropEvent;
class QMimeData;
class QWidget;

// Lets a window take a photo or a folder dropped from the file manager. One
// local JPEG file or folder is taken; anything else is refused, so the cursor
// shows that it cannot be dropped. The drop is always taken as a copy, so the
// source never removes the file, and the opening waits until the drag is over.
class PhotoDrop : public QObject {
public:
    // Made once the window's controls exist.
    PhotoDrop(QWidget* window, std::function<void(const std::string&)> open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes a drag that offers a usable path as a copy; refuses others.
    void AnswerDrag(QDropEvent* event) const;

    std::function<void(const std::string&)> open_;
    std::optional<std::string> offered_;  // what the drag under way offers
};

// The one local path of a drag worth opening: a folder, or a file with a
// photo's name; nothing for several items, remote items or other files.
std::optional<std::string> DroppedPath(const QMimeData& data);
