#include "image/row_bands.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace {

// Below this a second thread costs more than it saves.
constexpr int32_t MinimumRowsForTwoBands = 16;

// The second core's thread, started once and kept: a thread made for every
// render costs its start and a fresh stack, and the scratch it keeps in
// thread-local storage would go with it. Never destroyed: the thread waits
// for work until the process ends, and nothing ever joins it (a forked
// child has no copy of it to join).
class BandHelper {
public:
    // Runs work(begin, end) on the helper while the caller goes on; false
    // when the helper is busy with another caller's band or cannot be had.
    bool Start(const RowBandWork& work, int32_t begin, int32_t end)
    {
        if (!user_.try_lock())
            return false;
        if (!StartThread()) {
            user_.unlock();
            return false;
        }
        {
            const std::lock_guard lock(mutex_);
            work_ = &work;
            begin_ = begin;
            end_ = end;
            failure_ = nullptr;
        }
        wake_.notify_all();
        return true;
    }

    // Waits for the band Start gave; rethrows what it threw.
    void Finish()
    {
        std::exception_ptr failure;
        {
            std::unique_lock lock(mutex_);
            finished_.wait(lock, [this] { return work_ == nullptr; });
            failure = failure_;
        }
        user_.unlock();
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    bool StartThread()
    {
        if (thread_.joinable())  // a forked child has no copy of the thread
            return process_ == ::getpid();
        try {
            process_ = ::getpid();
            thread_ = std::thread([this] { Serve(); });
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }

    void Serve()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return work_ != nullptr; });
            lock.unlock();
            std::exception_ptr failure;
            try {
                (*work_)(begin_, end_);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            failure_ = failure;
            work_ = nullptr;
            finished_.notify_all();
        }
    }

    std::mutex user_;  // held by the caller whose band the helper runs
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    const RowBandWork* work_ = nullptr;
    int32_t begin_ = 0;
    int32_t end_ = 0;
    std::exception_ptr failure_;
    pid_t process_ = 0;
    std::thread thread_;
};

BandHelper& Helper()
{
    static BandHelper& helper = *new BandHelper;
    return helper;
}

}  // namespace

int32_t RowBandCount(int32_t count)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return cores > 1 && count >= 2 * MinimumRowsForTwoBands ? 2 : 1;
}

int32_t RowBandEnd(int32_t count, int32_t band)
{
    return RowBandCount(count) == 2 && band == 0 ? count / 2 : count;
}

void ForEachRowBand(int32_t count, const RowBandWork& work)
{
    if (count <= 0)
        return;
    if (RowBandCount(count) == 1) {
        work(0, count);
        return;
    }
    const int32_t middle = RowBandEnd(count, 0);
    if (!Helper().Start(work, middle, count)) {  // the helper is busy: both bands here, one after the other
        work(0, middle);
        work(middle, count);
        return;
    }
    try {
        work(0, middle);
    } catch (...) {
        Helper().Finish();
        throw;
    }
    Helper().Finish();
}
