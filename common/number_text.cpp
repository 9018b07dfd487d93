/*
 * Parses strict decimal 32-bit integers with from_chars and builds the Japanese error message that
 * names the rejected text.
 */
#include "common/number_text.h"

#include <charconv>

std::optional<int32_t> ParseDecimalInteger(const std::string& text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a leading "-" but no "+" and no spaces, as wanted.
    if (first == last || (*first == '-' && first + 1 == last))
        return std::nullopt;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value, 10);
    // Out-of-range text sets an error, and trailing bytes such as "12a" leave end short of last.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

std::string NotAnIntegerMessage(const std::string& text)
{
    return "'" + text + "' は整数として正しくありません。";
}
