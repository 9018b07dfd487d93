/*
 * Maps bytes through a 256-entry table, 64 at a time with AVX-512 VBMI when the processor has it
 * and one at a time otherwise, and tests whether a table is the identity.
 */
#include "image/byte_table.h"

#include "image/cpu_features.h"
#include "image/wide_bytes.h"

namespace {

AVX512_VBMI_TARGET void MapBytesWide(const BrightnessTable& table, const std::uint8_t* in, std::uint8_t* out,
                                     std::size_t count)
{
    const WideByteTable wide = LoadWideByteTable(table.data());
    std::size_t i = 0;
    for (; i + 64 <= count; i += 64)
        _mm512_storeu_si512(out + i, LookUpBytes(wide, _mm512_loadu_si512(in + i)));
    if (i < count) {
        // Mask of the count − i bytes left, between 1 and 63, so the shift stays under the mask's
        // width; 5 left gives 0x1F.
        const __mmask64 rest = (__mmask64{1} << (count - i)) - 1;
        _mm512_mask_storeu_epi8(out + i, rest, LookUpBytes(wide, _mm512_maskz_loadu_epi8(rest, in + i)));
    }
}

}  // namespace

void MapBytes(const BrightnessTable& table, const std::uint8_t* in, std::uint8_t* out, std::size_t count)
{
    if (HasAvx512Vbmi()) {
        MapBytesWide(table, in, out, count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        out[i] = table[in[i]];
}

bool IsIdentity(const BrightnessTable& table)
{
    for (int i = 0; i < 256; ++i)
        if (table[i] != i)
            return false;
    return true;
}
