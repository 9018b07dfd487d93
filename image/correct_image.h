#pragma once

#include <cstdint>

#include "image/correction_options.h"
#include "image/work_buffer.h"

// Automatic image-quality correction of a packed w × h blue-green-red picture,
// in place: white balance, noise removal, edge enhancement, contrast and
// skin/green/sky colour, each as its switch in `options` says. `work` must be
// allocated for w × h; a picture it does not fit is left as it is.
void CorrectImage(int32_t w, int32_t h, std::uint8_t* pixels, WorkBuffer& work, const CorrectionOptions& options);
