#pragma once

// Whether this processor runs the vector forms of the pixel loops. Every
// vector form gives the same bytes as its plain one; tests turn the vector
// forms off to compare the two.
bool HasAvx2();
bool HasAvx512();      // the 512-bit forms
bool HasAvx512Vbmi();  // the 512-bit forms that permute bytes

void UseVectorForms(bool use);

// A loop of integer pixel arithmetic built for the widest vectors the
// processor has, the form picked when the program loads. Integer arithmetic
// gives the same bytes in every form.
#define PIXEL_LOOP __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))

// The instruction sets of the 512-bit forms that permute bytes, for the
// functions that hold them; they run where HasAvx512Vbmi() holds.
#define AVX512_VBMI_TARGET __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi")))
