#pragma once

#include "ops/operation_feedback.h"

class ModalInterface;
class TForm3;

// A file operation's progress in the other-functions window: its progress
// bar and title, the screen-wide cursor, and message boxes over it.
class OperationProgress : public OperationFeedback {
public:
    OperationProgress(TForm3& window, ModalInterface& modal);
    ~OperationProgress() override;  // the arrow cursor is back, whatever happened
    OperationProgress(const OperationProgress&) = delete;
    OperationProgress& operator=(const OperationProgress&) = delete;

    void ShowProgressBar(bool shown) override;
    void SetProgress(int position) override;
    void SetWaitCursor(bool waiting) override;
    void LetPendingEventsRun() override;
    void ShowMessage(const std::string& text) override;
    void ShowFolderBeingCopied(const std::string& path) override;

private:
    TForm3& window_;
    ModalInterface& modal_;
    bool waiting_ = false;
};
