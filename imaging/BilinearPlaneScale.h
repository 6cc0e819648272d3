#pragma once
#include <windows.h>

// Resizes an 8-bit plane (packed rows) to the same bytes as
// C2PassScale<CBilinearFilter, CDataBYTE>, faster where both directions
// shrink or enlarge by a power of two from 2 to 16: there every weight is a
// whole number over a power of two, so the double sums are exact and equal
// whole-number sums, which are done many at a time. Entries whose weights
// do not fit that pattern (at the borders) are summed in double as the
// resampler does. Returns false, leaving dst alone, for any other scale.
bool ScalePlaneBilinearByPowerOfTwo(const BYTE* src, UINT srcWidth, UINT srcHeight, BYTE* dst, UINT dstWidth,
                                    UINT dstHeight);
