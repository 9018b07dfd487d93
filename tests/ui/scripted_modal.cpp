/*
 * Implements the four dialog overrides of ScriptedModal. Each one first records what the dialog
 * showed, then returns the answer at the front of its own queue, so answers are used in the order
 * they were pushed. A dialog whose queue is empty adds a gtest failure and answers false or
 * nullopt, which callers treat as Cancel.
 */
#include "scripted_modal.h"

#include <QString>

#include <gtest/gtest.h>

void ScriptedModal::ShowMessage(QWidget*, const std::string& text)
{
    messages.push_back(text);
    // The hook runs after the text is recorded, so it already finds the text in messages.
    if (whileMessageOpen)
        whileMessageOpen(text);
}

bool ScriptedModal::Confirm(QWidget*, const std::string& text, const std::string& caption)
{
    // Confirmation texts go into the same list as plain messages, so one vector keeps the order of
    // both.
    messages.push_back(text);
    if (confirmAnswers.empty()) {
        ADD_FAILURE() << "unexpected confirmation \"" << caption << "\": " << text;
        return false;
    }
    const bool answer = confirmAnswers.front();
    confirmAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedModal::OpenFileName(QWidget*, const QString& filter,
                                                       const std::string& initialFolder)
{
    fileDialogFolders.push_back(initialFolder);
    fileDialogFilters.push_back(filter);
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "unexpected file-open dialog";
        return std::nullopt;
    }
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedModal::BrowseFolder(QWidget*, const std::string& title)
{
    folderBrowserTitles.push_back(title);
    if (folderAnswers.empty()) {
        ADD_FAILURE() << "unexpected folder browser: " << title;
        return std::nullopt;
    }
    auto answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
}
