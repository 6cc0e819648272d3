#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManager.h"

// The flat Office XP command-bar theme (theme 1).
// Its own drawing is not built yet: it draws with the plain fills and
// frames the themes share (CXTPThemePlainDrawing).
class CXTPCommandBarsOfficeXPTheme : public CXTPPaintManager
{
    DECLARE_DYNAMIC(CXTPCommandBarsOfficeXPTheme)
public:
    CXTPCommandBarsOfficeXPTheme() = default;

    using CXTPPaintManager::DrawRectangle;

    void DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc) override;
    CSize DrawCommandListItem(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                              CXTPCommandBars* pCommandBars) override;
    void FillBarBackground(CDC* pDC, CXTPCommandBar* pBar) override;
    COLORREF GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                   int nBarType, int nBarPosition) override;
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                       BOOL bPopuped, int nBarType, int nBarPosition) override;
    CSize DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    void GetPopupExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical) override;
    CSize DrawPopupCaptionBand(CDC* pDC, CRect rc, BOOL bActive, BOOL bDraw) override;
    void DrawResizeGripper(CDC* pDC, CRect rc, int nKind) override;
    void DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL bSelected,
                          BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL bToolBar) override;
    CSize DrawCaptionGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    int GetThemeFamily() override;
};
