/*
 * Zeroes the structure first, so a failed query yields zero metrics with only cbSize set.
 */
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

#include <cstddef>

NONCLIENTMETRICS DAVGetNonClientMetrics()
{
    NONCLIENTMETRICS ncm = {};
    ncm.cbSize = offsetof(NONCLIENTMETRICS, lfMessageFont) + sizeof(ncm.lfMessageFont);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0);
    return ncm;
}
