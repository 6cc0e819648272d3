#pragma once
#include "toolkit/foundation/CXTPDpiHelper.h"

// The grid's pixel sizes are written for 96 DPI; these scale them to the screen.
namespace GridDpi {

inline int sx(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

inline int sy(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

} // namespace GridDpi
