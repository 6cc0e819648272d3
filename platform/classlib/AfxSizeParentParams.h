#pragma once
#include <windows.h>

// The record of one layout pass (WM_SIZEPARENT): each control bar takes its
// strip off rect and, unless hDWP is null (a query), moves itself through the
// deferred positioning in hDWP.
struct AFX_SIZEPARENTPARAMS
{
    HDWP hDWP;
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

// Moves a window through the pass's deferred positioning (or not at all in a
// query).
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);
