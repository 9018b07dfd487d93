#pragma once

#include <string>

// What a long file operation shows while it runs. The other-functions window
// supplies it in the program; tests record the calls.
class OperationFeedback {
public:
    virtual ~OperationFeedback() = default;

    // The progress bar (range 0 to 100) shown or hidden, and its position.
    virtual void ShowProgressBar(bool shown) = 0;
    virtual void SetProgress(int position) = 0;
    // The screen-wide cursor: the hourglass while true, the arrow after.
    virtual void SetWaitCursor(bool waiting) = 0;
    // Lets pending window events run, so the windows repaint and stay usable.
    virtual void LetPendingEventsRun() = 0;
    // A message box with an OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // The title of the window that shows the progress: the folder being copied.
    virtual void ShowFolderBeingCopied(const std::string& path) = 0;
};

// Position of the progress bar before the i-th of `count` files: i × 20 ÷ N,
// so within one run the bar fills at most a fifth of its range.
int ProgressBeforeFile(long long i, long long count);
