#pragma once

#include <cstdint>

// One photo's state byte: bit 0 the delete mark, the bits above it the
// orientation code (0 upright, 1 clockwise, 2 anticlockwise).
using PhotoState = std::uint8_t;

constexpr std::int32_t OrientationUpright = 0;
constexpr std::int32_t OrientationClockwise = 1;
constexpr std::int32_t OrientationAnticlockwise = 2;

constexpr bool HasDeleteMark(PhotoState state)
{
    return (state & 1) != 0;
}

constexpr std::int32_t OrientationOf(PhotoState state)
{
    return state >> 1;
}

// The same state with bit 0 set or cleared; the orientation bits stay.
constexpr PhotoState WithDeleteMark(PhotoState state, bool marked)
{
    return static_cast<PhotoState>(marked ? (state | 1) : (state & ~1));
}

// The byte the orientation buttons write: orientation × 2, plus 1 when marked.
constexpr PhotoState MakePhotoState(std::int32_t orientation, bool marked)
{
    return static_cast<PhotoState>(orientation * 2 + (marked ? 1 : 0));
}
