#pragma once
#include <windows.h>

// What the colour wheel dialog calls on the window it notifies when a drag
// on its wheel ends: the canvas view implements it to apply the colour to
// its selection.
class CColorWheelTarget
{
public:
    virtual ~CColorWheelTarget() = default;
    virtual void ApplyWheelColor(COLORREF clr) = 0;
};
