#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/modal_interface.h"

// Answers every dialog from a script and records every text a user would
// have read. A dialog the script has no answer for fails the test and is
// answered with Cancel.
class ScriptedModal : public ModalInterface {
public:
    void ShowMessage(QWidget* owner, const std::string& text) override;
    bool Confirm(QWidget* owner, const std::string& text, const std::string& caption) override;
    std::optional<std::string> OpenFileName(QWidget* owner, const QString& filter,
                                            const std::string& initialFolder) override;
    std::optional<std::string> BrowseFolder(QWidget* owner, const std::string& title) override;

    // Every message box and confirmation text, in order.
    std::vector<std::string> messages;
    // Runs while a message box is open, as timer ticks may.
    std::function<void(const std::string&)> whileMessageOpen;

    std::deque<std::optional<std::string>> fileAnswers;    // nullopt = Cancel
    std::deque<std::optional<std::string>> folderAnswers;  // nullopt = Cancel
    std::deque<bool> confirmAnswers;

    std::vector<std::string> fileDialogFolders;  // the initial folder of each file-open dialog
    std::vector<QString> fileDialogFilters;
    std::vector<std::string> folderBrowserTitles;
};
