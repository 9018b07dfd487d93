/*
 * Maps file i of count to i × 20 ÷ count: file 3 of 10 gives 6.
 */
#include "ops/operation_feedback.h"

int ProgressBeforeFile(long long i, long long count)
{
    return count > 0 ? static_cast<int>(i * 20 / count) : 0;
}
