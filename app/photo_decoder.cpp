/*
 * Implements the two-buffer decoder. Decode swaps a ready or freshly decoded spare into the shown
 * buffer. DecodeAheadAfter and DecodeAheadOf start one background thread that fills the spare.
 * TakeResult, run from a queued call on handOver_, then records which file the spare holds. Every
 * public method calls Finish first, because the worker writes the spare and the read buffer.
 */
#include "app/photo_decoder.h"

#include <QCoreApplication>
#include <QEvent>

#include <sys/stat.h>

#include <system_error>
#include <utility>

#include "folder/folder_path.h"
#include "folder/navigation.h"
#include "folder/photo_folder_state.h"
#include "folder/photo_listing.h"
#include "image/jpeg_file.h"

PhotoDecoder::~PhotoDecoder()
{
    if (worker_.joinable())
        worker_.join();
}

bool PhotoDecoder::FileStamp::operator==(const FileStamp& other) const
{
    return path == other.path && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

std::optional<PhotoDecoder::FileStamp> PhotoDecoder::StampOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp{path, static_cast<unsigned long long>(info.st_ino), static_cast<long long>(info.st_size),
                     info.st_mtim};
}

bool PhotoDecoder::Decode(const std::string& path, PixelBuffer& shown, std::string& error)
{
    Finish();
    const std::optional<FileStamp> stamp = StampOf(path);
    // The spare is used only when a finished decode ahead exists and the path, inode, size and
    // modification time all match. A file that cannot be stat'ed gives no stamp and so is decoded
    // now, which reports the error.
    const bool decodedAhead = stamp && spareStamp_ && *spareStamp_ == *stamp;
    spareStamp_.reset();
    // A decode ahead that failed is done again here, so its error shows now.
    if (!decodedAhead && !DecodeJpegFile(path, spare_, readBuffer_, error))
        return false;
    // After the swap the previously shown pixels sit in the spare and are overwritten by the next
    // decode.
    std::swap(shown, spare_);
    return true;
}

void PhotoDecoder::DecodeAheadAfter(const PhotoFolderState& folder, std::int32_t index)
{
    const bool sameFolder = folder.PhotoFolder == lastFolder_;
    // Forward in a new folder; the same index keeps the last direction; otherwise forward when the
    // index grew, e.g. 5 then 4 gives back.
    const bool forward = !sameFolder || (index == lastIndex_ ? lastForward_ : index > lastIndex_);
    lastFolder_ = folder.PhotoFolder;
    lastIndex_ = index;
    lastForward_ = forward;
    const StepResult next = forward ? StepForward(folder.PhotoStates, folder.PhotoCount, index, folder.DisplayFilter)
                                    : StepBack(folder.PhotoStates, folder.PhotoCount, index, folder.DisplayFilter);
    // Nothing starts when the filter's walk finds no further photo or the step lands beyond the
    // listed names.
    if (!next.found || next.index >= static_cast<std::int32_t>(folder.PhotoList.size()))
        return;
    const std::string& name = folder.PhotoList[static_cast<std::size_t>(next.index)];
    DecodeAheadOf(JoinPath(folder.PhotoFolder, StoredPhotoName(folder.PhotoFolder, name)));
}

void PhotoDecoder::Forget()
{
    Finish();
    spareStamp_.reset();
}

void PhotoDecoder::DecodeAheadOf(const std::string& path)
{
    Finish();
    // A spare already holding this path is kept, so a repeated request does not decode again.
    if (spareStamp_ && spareStamp_->path == path)
        return;
    spareStamp_.reset();
    try {
        worker_ = std::thread([this, path] {
            std::optional<FileStamp> stamp = StampOf(path);
            std::string error;
            if (stamp && !DecodeJpegFile(path, spare_, readBuffer_, error))
                stamp.reset();
            result_ = std::move(stamp);
            QMetaObject::invokeMethod(&handOver_, [this] { TakeResult(); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {  // no thread to be had: the photo is decoded when shown
        return;
    }
    running_ = true;
}

void PhotoDecoder::Finish()
{
    if (!running_)
        return;
    worker_.join();
    // The thread has posted its hand-over; take it now rather than later.
    QCoreApplication::sendPostedEvents(&handOver_, QEvent::MetaCall);
}

void PhotoDecoder::TakeResult()
{
    if (!running_)
        return;
    if (worker_.joinable())
        worker_.join();
    running_ = false;
    spareStamp_ = std::move(result_);
    result_.reset();
}
