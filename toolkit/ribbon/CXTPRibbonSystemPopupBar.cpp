/*
 * Lays out, paints and hit-tests the ribbon's system menu. The constructor picks the borders, and
 * the layout later uses the bottom one as the band for the button row, so the two must be changed
 * together. Painting goes to the ribbon painter when there is one and otherwise to the ordinary
 * popup.
 */
#include "toolkit/ribbon/CXTPRibbonSystemPopupBar.h"

#include "platform/classlib/CClientDC.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemButton.h"
#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarButton.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"

IMPLEMENT_SERIAL(CXTPRibbonSystemPopupBar, CXTPPopupBar, 42 | VERSIONABLE_SCHEMA)

BEGIN_MESSAGE_MAP(CXTPRibbonSystemPopupBar, CXTPPopupBar)
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {

// The first theme id of the flat looks, whose menus have thin borders.
constexpr int kFirstFlatTheme = 12;

} // namespace

CXTPRibbonSystemPopupBar::CXTPRibbonSystemPopupBar()
{
    CXTPPaintManager* pPaintManager = DAVGetPaintManager();
    const BOOL bFlat = pPaintManager != nullptr && pPaintManager->m_nThemeId >= kFirstFlatTheme;
    // The theme is read once, here. CRect holds left, top, right and bottom, so the wide form
    // leaves 18 above the commands and 29 below them for the buttons, before scaling.
    m_rcBorders = DAVGetDpiHelper()->ScaleRect(bFlat ? CRect(2, 2, 2, 2) : CRect(6, 18, 6, 29));
    m_dwStyle &= ~static_cast<DWORD>(davStyleGripper);
}

void CXTPRibbonSystemPopupBar::FillCommandBarEntry(CDC* pDC)
{
    CXTPRibbonPaintManager* pRibbonPaintManager = GetPaintManager()->GetRibbonPainter();
    if (pRibbonPaintManager != nullptr)
        pRibbonPaintManager->FillSystemPopupBar(pDC, this);
    else
        CXTPPopupBar::FillCommandBarEntry(pDC);
}

CSize CXTPRibbonSystemPopupBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    BOOL bButtons = FALSE;
    for (int i = 0; i < GetControlCount(); i++) {
        CXTPControl* pControl = GetControl(i);
        if (pControl->IsKindOf(RUNTIME_CLASS(CXTPRibbonControlSystemPopupBarButton))) {
            // Hidden for the base layout, the buttons take no place in the command column. The
            // flag is lifted again below, before each one is measured.
            pControl->SetHideFlags(pControl->GetHideFlags() | CXTPControl::xtpHideWrap);
            bButtons = TRUE;
        }
    }
    const CSize sz = CXTPPopupBar::CalcDynamicLayout(nLength, dwMode);
    if (!bButtons)
        return sz;

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CRect rcBorders = GetBorders();
    // Without a window the screen's device context serves for measuring. The regular font is
    // selected for GetSize and the old one put back before the context is released.
    CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
    CFont* pOldFont = dc.SelectObject(GetPaintManager()->GetRegularFont());
    // At 100% scaling, a 200 by 300 menu with the wide borders gives x 195, top 275 and bottom
    // 297. A button 60 wide spans 135 to 195, and the next one ends at 129.
    int x = sz.cx + pDpi->ScaleX(1) - rcBorders.right;
    const int nTop = sz.cy - rcBorders.bottom + pDpi->ScaleY(4);
    const int nBottom = sz.cy - pDpi->ScaleY(3);
    // Placing from the last control back to the first keeps the row in list order from left to
    // right.
    for (int i = GetControlCount() - 1; i >= 0; i--) {
        CXTPControl* pControl = GetControl(i);
        if (!pControl->IsKindOf(RUNTIME_CLASS(CXTPRibbonControlSystemPopupBarButton)))
            continue;
        pControl->SetHideFlags(pControl->GetHideFlags() & ~static_cast<DWORD>(CXTPControl::xtpHideWrap));
        const int nWidth = pControl->GetSize(&dc).cx;
        pControl->SetRect(CRect(x - nWidth, nTop, x, nBottom));
        x -= nWidth + pDpi->ScaleX(6);
    }
    dc.SelectObject(pOldFont);
    // The size is the base layout's; the row does not enlarge it.
    return sz;
}

CXTPCommandBar* CXTPRibbonSystemPopupBar::Clone(BOOL bRecursive)
{
    auto* pClone = new CXTPRibbonSystemPopupBar();
    pClone->Copy(this, bRecursive);
    return pClone;
}

LRESULT CXTPRibbonSystemPopupBar::OnNcHitTest(CPoint point)
{
    // The cast fails for a menu opened by another kind of control, which then gets the ordinary
    // hit test.
    auto* pButton = dynamic_cast<CXTPRibbonControlSystemButton*>(m_pControlPopup);
    if (pButton != nullptr && pButton->GetParent() != nullptr && pButton->GetParent()->GetSafeHwnd() != nullptr) {
        CRect rcButton = pButton->GetRect();
        pButton->GetParent()->ClientToScreen(&rcButton);
        // The point is in screen coordinates, hence the conversion above. HTTRANSPARENT makes
        // Windows offer the hit to the windows of the same thread underneath, so the button's bar
        // can receive the click.
        if (rcButton.PtInRect(point))
            return HTTRANSPARENT;
    }
    return CXTPPopupBar::OnNcHitTest(point);
}
