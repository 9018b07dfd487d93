#pragma once

#include <string>

// Comparisons of file names that ignore the letter case of ASCII letters only;
// every other byte, such as those of multi-byte characters, counts as it is.

char AsciiLower(char c);

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b);

// Negative, 0 or positive, comparing unsigned bytes with ASCII letters folded
// to lower case.
int CompareIgnoringAsciiCase(const std::string& a, const std::string& b);
