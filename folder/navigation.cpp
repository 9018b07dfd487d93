/*
 * Steps through the list in either direction, skipping positions the display filter rejects; a
 * position past the end of PhotoStates is judged as state 0. The end functions give the index to
 * restore after a step found nothing.
 */
#include "folder/navigation.h"

#include <algorithm>

#include "folder/display_filter.h"

namespace {

bool Admits(const std::vector<PhotoState>& states, std::int32_t index, std::int32_t displayFilter)
{
    const auto position = static_cast<std::size_t>(index);
    return FilterAdmits(displayFilter, position < states.size() ? states[position] : 0);
}

}  // namespace

StepResult StepForward(const std::vector<PhotoState>& states, std::int32_t count, std::int32_t index,
                       std::int32_t displayFilter)
{
    // Index -5 starts the search at 0; index count - 1 gives count, not found.
    std::int32_t next = std::max(index, -1) + 1;
    while (next < count && !Admits(states, next, displayFilter))
        ++next;
    return {next, next < count};
}

StepResult StepBack(const std::vector<PhotoState>& states, std::int32_t count, std::int32_t index,
                    std::int32_t displayFilter)
{
    std::int32_t previous = std::min(index, count) - 1;
    while (previous >= 0 && !Admits(states, previous, displayFilter))
        --previous;
    return {previous, previous >= 0};
}

std::int32_t IndexAfterForwardEnd(std::int32_t count)
{
    return count - 1;
}

std::int32_t IndexAfterBackEnd()
{
    return 0;
}
