#pragma once
#include <functional>

#include "platform/classlib/classlib.h"

class CDialog;
class CZelkoraView;

// Object > Rotate... and Object > Change Object Outline: each asks its
// dialog for values and applies them to the active object or else the
// multi-selection.
class CRotateOutlineCommands
{
public:
    static void Rotate(CZelkoraView& view);
    static void ChangeOutline(CZelkoraView& view);

    // An angle reduced to one turn, keeping its sign (-450 is -90).
    static int ReduceAngle(int angle) { return angle % 360; }

    // Answers the dialogs in a test.
    static inline std::function<INT_PTR(CDialog&)> s_dialogSeam;
};
