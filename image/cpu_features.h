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
