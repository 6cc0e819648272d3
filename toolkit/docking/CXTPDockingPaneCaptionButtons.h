#pragma once
#include <windows.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CPoint.h"

class CXTPDockingPaneCaptionButton;

// The caption buttons of one node, owned; the order is the hit-test order.
class CXTPDockingPaneCaptionButtons : public CArray<CXTPDockingPaneCaptionButton*, CXTPDockingPaneCaptionButton*>
{
public:
    CXTPDockingPaneCaptionButtons() = default;
    ~CXTPDockingPaneCaptionButtons() override;

    // Hot-tracks every button at the point; TRUE when any became hot.
    // (-1, -1) clears every hot state.
    BOOL UpdateHotState(CPoint point);
};
