#pragma once

#include <cstdint>

// The five switches of the automatic correction, in the order of the settings
// file: a word of -1 is off, any other value on (0 is written for on).
struct CorrectionOptions {
    int32_t white = -1;
    int32_t noise = -1;
    int32_t edge = 0;
    int32_t contrast = 0;
    int32_t color = 0;
};

inline bool IsSwitchOn(int32_t word) { return word != -1; }
