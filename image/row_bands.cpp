#include "image/row_bands.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace {

// Below this a second thread costs more than it saves.
constexpr int32_t MinimumRowsForTwoBands = 16;

}  // namespace

int32_t RowBandCount(int32_t count)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return cores > 1 && count >= 2 * MinimumRowsForTwoBands ? 2 : 1;
}

void ForEachRowBand(int32_t count, const std::function<void(int32_t begin, int32_t end)>& work)
{
    if (count <= 0)
        return;
    if (RowBandCount(count) == 1) {
        work(0, count);
        return;
    }
    const int32_t middle = count / 2;
    std::thread helper;
    try {
        helper = std::thread(work, middle, count);
    } catch (const std::system_error&) {  // no thread to be had: one band does it all
        work(0, count);
        return;
    }
    work(0, middle);
    helper.join();
}
