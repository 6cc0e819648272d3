#pragma once
#include <windows.h>
#include "platform/classlib/CRect.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CXTPPropertyGridItem;

// An extra control laid into an item's value cell: takes its place from
// the cell, hears of value changes and can be hidden. The program adds none.
class CXTPPropertyGridInplaceControl : public CXTPCmdTarget
{
public:
    // Takes its place from rcValue (showing itself) and narrows it.
    virtual void OnAdjustValueRect(CXTPPropertyGridItem* pItem, CRect& rcValue) = 0;
    virtual void OnValueChanged() {}
    virtual void OnHide() {}
    // The control's window, or null when it has none.
    virtual HWND GetSafeHwnd() const { return nullptr; }
};
