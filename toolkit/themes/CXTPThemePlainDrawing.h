#pragma once
#include <windows.h>

#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"

class CDC;
class CXTPCommandBar;
class CXTPCommandBars;
class CXTPControl;
class CXTPImageManagerIcon;
class CXTPPaintManager;

// The drawing every command-bar theme shares until its own look is built
// (not built yet: each theme's Part brings it): plain fills and frames in
// the paint manager's table colours for the operations the paint-manager
// base leaves to the themes.
class CXTPThemePlainDrawing
{
public:
    static void DrawSplitButtonBack(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPControl* pControl, CRect rc);
    static CSize DrawCommandListItem(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPControl* pControl, CRect rc,
                                     BOOL bSelected, BOOL bDraw);
    static void FillBarBackground(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPCommandBar* pBar);
    static COLORREF GetRectangleTextColor(CXTPPaintManager* pPaintManager, BOOL bSelected, BOOL bPressed,
                                          BOOL bEnabled, BOOL bChecked, BOOL bPopuped, int nBarType,
                                          int nBarPosition);
    static void DrawRectangle(CXTPPaintManager* pPaintManager, CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed,
                              BOOL bEnabled, BOOL bChecked, BOOL bPopuped, int nBarType, int nBarPosition);
    static CSize DrawBarGripper(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw);
    static CSize DrawPopupCaptionBand(CXTPPaintManager* pPaintManager, CDC* pDC, CRect rc, BOOL bActive,
                                      BOOL bDraw);
    static void DrawResizeGripper(CXTPPaintManager* pPaintManager, CDC* pDC, CRect rc);
    static void DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL bEnabled);
};
