#include "folder/slideshow_interval.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

// The C locale, whatever the program's locale is: the decimal separator is
// always a full stop.
locale_t CLocale()
{
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool ParseSeconds(const std::string& text, double& seconds)
{
    if (text.empty())
        return false;
    const char* start = text.c_str();
    char* end = nullptr;
    seconds = ::strtod_l(start, &end, CLocale());
    return end == start + text.size() && std::isfinite(seconds);
}

std::int32_t ClampToTimerRange(long double milliseconds)
{
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    if (milliseconds <= static_cast<long double>(lowest))
        return lowest;
    if (milliseconds >= static_cast<long double>(highest))
        return highest;
    return static_cast<std::int32_t>(milliseconds);  // cuts the fraction toward zero
}

}  // namespace

bool ConvertSlideshowInterval(const std::string& text, std::int32_t& milliseconds, std::string& error)
{
    double seconds = 0;
    if (!ParseSeconds(text, seconds)) {
        error = NotANumberMessage(text);
        return false;
    }
    // The product is exact in long double, as for every whole number times a
    // double that is then truncated: a double product would round some values
    // up to the next millisecond.
    milliseconds = ClampToTimerRange(static_cast<long double>(seconds) * 1000);
    return true;
}

bool IntervalStartsTimer(std::int32_t milliseconds)
{
    return milliseconds > 0;
}

std::string NotANumberMessage(const std::string& text)
{
    return "'" + text + "' は数値として正しくありません。";
}
