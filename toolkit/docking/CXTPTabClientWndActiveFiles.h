#pragma once
#include <windows.h>

#include "toolkit/docking/CXTPTabClientWnd.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"

class CXTPPopupBar;

// The header button of a workspace that drops down a menu of all its
// documents; its glyph shows whether the tabs overflow the header.
class CXTPTabClientWnd::CNavigateButtonActiveFiles : public CXTPTabManagerNavigateButton
{
public:
    static constexpr int kButtonId = 3;

    CNavigateButtonActiveFiles(CWorkspace* pWorkspace, CXTPTabClientWnd* pTabClient);

    void PlaceButton(CRect& rcRest) override;
    void PaintGlyph(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled) override;
    // Shows the menu and activates the chosen document.
    void TrackClick(HWND hWnd, CPoint pt) override;

    // The menu's popup bar: one button per tab with a window (command id =
    // index + 1); the caller releases it. Null without command bars.
    CXTPPopupBar* CreateMenu() const;
    BOOL IsOverflow() const { return m_bOverflow; }

protected:
    BOOL m_bOverflow = FALSE;
    CXTPTabClientWnd* m_pTabClient;
};
