#pragma once

#include "ui/modal_interface.h"

// The program's modal interaction: the toolkit's message boxes and file
// dialogs.
class QtModal : public ModalInterface {
public:
    void ShowMessage(QWidget* owner, const std::string& text) override;
    bool Confirm(QWidget* owner, const std::string& text, const std::string& caption) override;
    std::optional<std::string> OpenFileName(QWidget* owner, const QString& filter,
                                            const std::string& initialFolder) override;
    std::optional<std::string> BrowseFolder(QWidget* owner, const std::string& title) override;
};
