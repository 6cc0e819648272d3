#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"

class CDC;
class CXTPCommandBarsFrameHook;
class CXTPFrameShadow;

// What the frame hook asks of the frame theme that skins its frame: the
// frame metrics, the window region, the caption buttons' sizes and the
// frame's drawing. The themes' frame paint manager implements it; a
// command-bar paint manager makes one through the frame painter class the
// themes register.
class CXTPFramePainter
{
public:
    virtual ~CXTPFramePainter() = default;

    virtual CRect GetCaptionBandRect(CXTPCommandBarsFrameHook* pHook) = 0;
    virtual CRect CalcFrameBorder(CXTPCommandBarsFrameHook* pHook) = 0;
    virtual void OnCaptionButtonsPlaced(CXTPCommandBarsFrameHook* pHook) = 0;
    // Null: no window region.
    virtual HRGN CreateFrameRegion(CXTPCommandBarsFrameHook* pHook, CSize sz) = 0;
    virtual void DrawFrame(CDC* pDC, CXTPCommandBarsFrameHook* pHook) = 0;
    virtual CSize GetCaptionButtonSize(int nId, HWND hwndFrame) = 0;
    virtual int GetCaptionHeight() = 0;
    virtual void RefreshMetrics() = 0;
    virtual CXTPFrameShadow* CreateFrameShadow(HWND hwndFrame) = 0;
    virtual void OnFrameActivate(BOOL bActive, HWND hwndFrame, CXTPFrameShadow* pShadow) = 0;
    // Whether the theme draws the status bar as part of the frame.
    virtual BOOL IsFrameStatusBar() const = 0;
};
