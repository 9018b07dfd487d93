#pragma once

#include <functional>
#include <string>
#include <vector>

#include "folder/photo_folder_state.h"
#include "folder/photo_listing.h"
#include "ops/operation_feedback.h"
#include "support/test_files.h"

// Records what a file operation shows, in order, as short lines:
// "bar shown", "bar hidden", "progress 6", "wait", "arrow", "events",
// "title <path>", and the message texts alone in `messages`.
class RecordingFeedback : public OperationFeedback {
public:
    void ShowProgressBar(bool shown) override { log.push_back(shown ? "bar shown" : "bar hidden"); }
    void SetProgress(int position) override { progress.push_back(position); }
    void SetWaitCursor(bool waiting) override { log.push_back(waiting ? "wait" : "arrow"); }
    void LetPendingEventsRun() override
    {
        log.push_back("events");
        if (whileEventsRun)
            whileEventsRun();
    }
    void ShowMessage(const std::string& text) override
    {
        log.push_back("message");
        messages.push_back(text);
    }
    void ShowFolderBeingCopied(const std::string& path) override { titles.push_back(path); }

    std::vector<std::string> log;
    std::vector<int> progress;
    std::vector<std::string> messages;
    std::vector<std::string> titles;
    // Runs where pending events would, as a user's action might.
    std::function<void()> whileEventsRun;
};

// The open folder as the viewer holds it, with the photos at `marked`
// carrying the delete mark.
inline PhotoFolderState OpenedFolder(const TempFolder& photos, const std::vector<int>& marked)
{
    PhotoFolderState state;
    state.PhotoFolder = photos.path();
    EXPECT_TRUE(ListPhotos(photos.path(), state.PhotoList));
    state.PhotoCount = static_cast<std::int32_t>(state.PhotoList.size());
    state.PhotoStates.assign(state.PhotoList.size(), 0);
    state.PhotoStatesLoaded = state.PhotoListOpened = true;
    for (int i : marked)
        state.PhotoStates[static_cast<std::size_t>(i)] = 1;
    return state;
}
