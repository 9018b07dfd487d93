#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Strict decimal integer: an optional leading "-", then digits, nothing else,
// within the signed 32-bit range.
std::optional<int32_t> ParseDecimalInteger(const std::string& text);

// The message shown when a text is not a whole number; names the text.
std::string NotAnIntegerMessage(const std::string& text);
