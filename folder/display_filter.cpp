/*
 * Decides from a photo's delete mark whether the chosen display filter lets it through.
 */
#include "folder/display_filter.h"

bool FilterAdmits(std::int32_t displayFilter, PhotoState state)
{
    switch (displayFilter) {
    case FilterUnmarked:
        return !HasDeleteMark(state);
    case FilterMarked:
        return HasDeleteMark(state);
    default:
        return true;
    }
}
