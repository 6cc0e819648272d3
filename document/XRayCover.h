#pragma once
#include <vector>

#include "platform/classlib/classlib.h"

// What one x-ray object shows during a Mega-Render: its own key and the keys
// of the objects beneath it, in the order they are composited.
struct XRayCover
{
    CString Key;
    std::vector<CString> Keys;
};
