#pragma once

#include <optional>
#include <string>

class QString;
class QWidget;

// Every modal exchange with the user goes through this, so that the program
// uses the toolkit's dialogs and the window tests answer from a script and
// see exactly which texts a user would have read. Texts are UTF-8; paths are
// bytes in the file system's encoding.
class ModalInterface {
public:
    virtual ~ModalInterface() = default;

    // A message box with an OK button.
    virtual void ShowMessage(QWidget* owner, const std::string& text) = 0;

    // An OK/Cancel question with a caption; true for OK.
    virtual bool Confirm(QWidget* owner, const std::string& text, const std::string& caption) = 0;

    // A file-open dialog; `filter` in the toolkit's "description (patterns)"
    // form. The picked file's full path, or nothing when cancelled.
    virtual std::optional<std::string> OpenFileName(QWidget* owner, const QString& filter,
                                                    const std::string& initialFolder) = 0;

    // The folder browser; the chosen folder's full path, or nothing.
    virtual std::optional<std::string> BrowseFolder(QWidget* owner, const std::string& title) = 0;
};
