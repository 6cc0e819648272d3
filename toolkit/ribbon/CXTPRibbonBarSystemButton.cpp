/*
 * Places the ribbon's system button and tells the caller how much width it takes up. The button is
 * measured first, then one of four layouts is chosen from its style, the caption band and the
 * visibility of the tabs. The tab and caption rectangles are read here, so they must be up to date
 * before the call. The result is the x position to the right of the button including a gap, or 0
 * without a button.
 */
#include "toolkit/ribbon/CXTPRibbonBar.h"

#include "platform/classlib/CClientDC.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"

// ---- the system button's place in the tab row or the caption band ----------------

int CXTPRibbonBar::PlaceSystemButton()
{
    CXTPControl* pButton = m_pControlSystemButton;
    if (pButton == nullptr)
        return 0;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // Without a window the device context is created for no window, so measuring still works. The
    // old font is selected back before dc goes out of scope.
    CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
    CFont* pOldFont = dc.SelectObject(GetPaintManager()->GetRegularFont());
    const CSize sz = pButton->GetSize(&dc);
    dc.SelectObject(pOldFont);
    const int nTabs = m_rcTabControl.Height();
    const BOOL bCaption = HasCaptionBand();

    CRect rc;
    int x = 0;
    if (IsSystemButtonTabStyle()) {
        CXTPRibbonPaintManager* pPaintManager = GetRibbonPaintManager();
        const CRect rcMargins = pPaintManager != nullptr ? pPaintManager->GetSystemButtonMargins() : CRect(0, 0, 0, 0);
        rc.SetRect(rcMargins.left, m_rcTabControl.top + rcMargins.top, rcMargins.left + sz.cx,
                   m_rcTabControl.top + nTabs);
        x = rcMargins.left + sz.cx + pDpi->ScaleX(4) + pDpi->ScaleX(3) + rcMargins.right;
    } else if (!bCaption) {
        const int nTop = m_rcTabControl.top + (nTabs - sz.cy) / 2;
        rc.SetRect(0, nTop, sz.cx, nTop + sz.cy);
        x = sz.cx + pDpi->ScaleX(4);
    } else if (m_bTabsVisible) {
        // The round button spans the quick-access height and the tab row. With heights of 22 and
        // 24 at 96 DPI nSide is 43, the button is 43 x 42 and the result 47.
        const int nSide = m_nQuickAccessHeight + nTabs - pDpi->ScaleY(3);
        const int nTop = m_rcCaption.top + pDpi->ScaleY(4) - pDpi->ScaleY(1);
        rc.SetRect(0, nTop, nSide, nTop + nSide - 1);
        x = nSide + pDpi->ScaleX(4);
    } else {
        // Without tabs the button is centred in the caption, and a quick-access toolbar in the
        // same band has to start to its right.
        const int nTop = m_rcCaption.top + (m_rcCaption.Height() - sz.cy) / 2;
        rc.SetRect(0, nTop, sz.cx, nTop + sz.cy);
        x = sz.cx + pDpi->ScaleX(4);
        if (!m_bQuickAccessBelow)
            m_rcQuickAccess.left = pDpi->ScaleX(12 + 3) + sz.cx;
    }

    // The no-room flag is decided afresh on each call, so the button reappears once there is a
    // caption or a tab row; its other hide flags are kept.
    DWORD dwHide = pButton->GetHideFlags() & ~static_cast<DWORD>(davHideNoRoom);
    if (!bCaption && !m_bTabsVisible)
        dwHide |= davHideNoRoom;
    pButton->SetHideFlags(dwHide);
    pButton->SetRect(rc);
    pButton->SetWrap(TRUE);
    return x;
}
