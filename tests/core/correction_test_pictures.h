/*
 * Builds small test pictures stored as three bytes per pixel, in blue, green, red order with no
 * row padding, plus helpers around the correction pass. Correct allocates a WorkBuffer sized to
 * the picture and runs CorrectImage over the picture's own bytes in place. UniformPlanes and
 * PlaneAt fill and address the three 16-bit planes of a WorkBuffer directly, without going through
 * a picture.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "image/correct_image.h"
#include "image/correction_planes.h"
#include "image/work_buffer.h"

// Small packed blue-green-red pictures for the correction tests.
struct TestPicture {
    int32_t w = 0;
    int32_t h = 0;
    std::vector<std::uint8_t> bytes;

    // Every byte starts at level, and width is widened before multiplying, so the byte count is
    // worked out in size_t rather than int32.
    TestPicture(int32_t width, int32_t height, std::uint8_t level = 0)
        : w(width), h(height), bytes(static_cast<std::size_t>(width) * height * 3, level) {}

    // The offset is (y·w + x)·3 with no bounds check, so (2, 1) in a 4-wide picture starts at byte
    // 18.
    std::uint8_t* at(int32_t x, int32_t y) { return bytes.data() + (static_cast<std::size_t>(y) * w + x) * 3; }

    void Set(int32_t x, int32_t y, std::uint8_t blue, std::uint8_t green, std::uint8_t red)
    {
        std::uint8_t* p = at(x, y);
        p[0] = blue;
        p[1] = green;
        p[2] = red;
    }

    void FillGrey(std::uint8_t level) { bytes.assign(bytes.size(), level); }

    // Deterministic pseudo-random bytes.
    void FillNoise(uint32_t seed)
    {
        for (std::uint8_t& b : bytes) {
            seed = seed * 1664525u + 1013904223u;
            // Keeps the top eight bits of each new state, so one seed always gives the same bytes.
            b = static_cast<std::uint8_t>(seed >> 24);
        }
    }
};

inline CorrectionOptions AllSwitches(int32_t word)
{
    // Every field of the options gets the same value.
    return {word, word, word, word, word};
}

inline void Correct(TestPicture& picture, const CorrectionOptions& options)
{
    WorkBuffer work;
    // A failed allocation returns from this helper only, so the test keeps running with the
    // picture unchanged.
    ASSERT_TRUE(work.Allocate(picture.w, picture.h));
    CorrectImage(picture.w, picture.h, picture.bytes.data(), work, options);
}

// Planes for a w × h picture with every pixel at (y, cr, cb).
inline WorkBuffer UniformPlanes(int32_t w, int32_t h, int16_t y, int16_t cr, int16_t cb)
{
    WorkBuffer work;
    work.Allocate(w, h);
    const std::size_t count = work.pixelCount();
    std::fill(work.plane(0), work.plane(0) + count, y);
    std::fill(work.plane(1), work.plane(1) + count, cr);
    std::fill(work.plane(2), work.plane(2) + count, cb);
    return work;
}

inline int16_t& PlaneAt(WorkBuffer& work, int plane, int32_t x, int32_t y)
{
    // Rows step by the buffer's width, so x must stay below work.width().
    return work.plane(plane)[static_cast<std::size_t>(y) * work.width() + x];
}
