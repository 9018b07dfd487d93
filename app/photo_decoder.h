#pragma once

#include <QObject>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "image/pixel_buffer.h"

struct PhotoFolderState;

// Decodes the photos the main window shows, with two photo buffers kept for
// the whole run: the one on show and a spare. While the user looks at a
// photo, the photo that a further step in the same direction would show is
// decoded into the spare on a background thread, so that showing it costs no
// decode. The thread touches nothing but the spare and hands it back through
// the event loop. Used from the user-interface thread only.
class PhotoDecoder {
public:
    PhotoDecoder() = default;
    ~PhotoDecoder();
    PhotoDecoder(const PhotoDecoder&) = delete;
    PhotoDecoder& operator=(const PhotoDecoder&) = delete;

    // Makes `shown` the photo of the file at `path`: the one decoded ahead
    // when it is of this file and the file is unchanged since (size and
    // modification time), otherwise decoded now into the spare. The buffer
    // `shown` held becomes the spare. On failure `shown` stays as it was and
    // `error` holds the decoder's text.
    bool Decode(const std::string& path, PixelBuffer& shown, std::string& error);

    // After photo `index` of `folder` has been shown: starts decoding the
    // photo that a further step in the direction of travel (forward in a new
    // folder) would show under the display filter.
    void DecodeAheadAfter(const PhotoFolderState& folder, std::int32_t index);

    // Starts decoding the photo at `path` (a picked photo, while its folder
    // is read).
    void DecodeAheadOf(const std::string& path);

    // Drops a photo decoded ahead (another folder opens); the buffer stays.
    void Forget();

private:
    struct FileStamp {
        std::string path;
        unsigned long long inode = 0;  // a file replaced by renaming is another file
        long long size = 0;
        std::timespec modified{};
        bool operator==(const FileStamp& other) const;
    };
    static std::optional<FileStamp> StampOf(const std::string& path);

    // Waits for a decode under way and takes its result in.
    void Finish();
    // Runs from the event loop once the background decode has ended.
    void TakeResult();

    PixelBuffer spare_;
    std::string readBuffer_;  // the decoder's reads; one decode at a time uses it
    std::optional<FileStamp> spareStamp_;  // the file the spare holds, decoded ahead
    std::optional<FileStamp> result_;      // written by the background thread
    bool running_ = false;
    std::thread worker_;
    QObject handOver_;                     // receives the thread's result in the event loop

    std::string lastFolder_;
    std::int32_t lastIndex_ = -1;
    bool lastForward_ = true;
};
