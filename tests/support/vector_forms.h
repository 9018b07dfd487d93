#pragma once

#include <gtest/gtest.h>

#include "image/cpu_features.h"

// Runs `check` with the vector forms of the pixel loops and again with the
// plain ones; where the processor has no vector forms both runs are plain.
template <class Check>
void InBothForms(const Check& check)
{
    for (bool vector : {true, false}) {
        SCOPED_TRACE(vector ? "vector forms" : "plain forms");
        UseVectorForms(vector);
        check();
    }
    UseVectorForms(true);
}
