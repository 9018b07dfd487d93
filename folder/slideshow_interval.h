#pragma once

#include <cstdint>
#include <string>

// The slideshow interval from the text of its edit box, in seconds: a number
// in the C locale's strtod syntax (full stop as decimal separator) that must
// take up the whole text, converted to the nearest double, times 1000 exactly,
// the fraction cut off toward zero. "3" gives 3000, "2.9999" gives 2999. A value beyond the timer's range is
// held at its limit. A text that is not a finite number gives false and the
// message to show in `error`.
bool ConvertSlideshowInterval(const std::string& text, std::int32_t& milliseconds, std::string& error);

// Whether a timer with this interval ever fires: only a positive one does.
// 0 and negative intervals leave the timer off until the box is unticked.
bool IntervalStartsTimer(std::int32_t milliseconds);

// The message for an interval text that is not a number; names the text.
std::string NotANumberMessage(const std::string& text);
