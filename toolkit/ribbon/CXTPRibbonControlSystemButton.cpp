/*
 * Implements the ribbon's application button on top of the popup control. Whether the button has a
 * style steers most of it: the minimum size, the reaction to a double click and the area its popup
 * must keep clear. Drawing is left to the ribbon painter, and placing to the ribbon bar. Copy and
 * Clone carry the double-click setting along with the inherited state.
 */
#include "toolkit/ribbon/CXTPRibbonControlSystemButton.h"

#include <algorithm>

#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonPaintManager.h"
#include "toolkit/ribbon/CXTPRibbonSystemPopupBar.h"

IMPLEMENT_SERIAL(CXTPRibbonControlSystemButton, CXTPControlPopup, 42 | VERSIONABLE_SCHEMA)

namespace {

// WM_SYSCOMMAND close, with the low bits a double click on the window menu gives.
constexpr WPARAM kCloseFromSystemMenu = 0xF063;

} // namespace

CXTPRibbonControlSystemButton::CXTPRibbonControlSystemButton()
{
    m_dwFlags = CXTPRibbonBar::davOptionRibbonMenu | CXTPRibbonBar::davOptionNoQuickAccess;
    m_bShowShadow = FALSE;
    EnableAutomation();
}

CString CXTPRibbonControlSystemButton::GetCaption() const
{
    // The capitals are made in the returned string only, so the caption itself keeps its spelling
    // and comes back when the option is switched off.
    CString strCaption = CXTPControlPopup::GetCaption();
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars != nullptr && pCommandBars->GetCommandBarsOptions()->bUpperCaseTabCaptions)
        strCaption.MakeUpper();
    return strCaption;
}

CSize CXTPRibbonControlSystemButton::GetSize(CDC* pDC)
{
    CSize sz = CXTPControlPopup::GetSize(pDC);
    // The popup control's size is only ever raised. At 96 DPI a styled button measured as 40 x 25
    // becomes 56 x 25; an unstyled one keeps its 40 x 25.
    if (IsStyled()) {
        CXTPDpiHelper* pDpi = DAVGetDpiHelper();
        sz.cx = std::max(sz.cx, static_cast<LONG>(pDpi->ScaleX(56)));
        sz.cy = std::max(sz.cy, static_cast<LONG>(pDpi->ScaleY(23)));
    }
    return sz;
}

void CXTPRibbonControlSystemButton::Draw(CDC* pDC)
{
    // A button without a parent uses the global paint manager. If that has no ribbon painter,
    // nothing is drawn.
    CXTPPaintManager* pPaintManager = m_pParent != nullptr ? m_pParent->GetPaintManager() : DAVGetPaintManager();
    CXTPRibbonPaintManager* pRibbonPaintManager = pPaintManager != nullptr ? pPaintManager->GetRibbonPainter() : nullptr;
    if (pRibbonPaintManager != nullptr)
        pRibbonPaintManager->DrawSystemButton(pDC, this, m_rcControl);
}

BOOL CXTPRibbonControlSystemButton::OnLButtonDblClk(CPoint /*point*/)
{
    // The first click may have opened the menu, so popups are closed before the frame is told to
    // close or the command runs.
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->ClosePopups();
    CWnd* pSite = m_pParent != nullptr ? m_pParent->GetSite() : nullptr;
    const BOOL bChildSite = pSite != nullptr && (pSite->GetStyle() & WS_CHILD) != 0;
    // Closing needs an unstyled button, the setting and a site that is not a child window. Failing
    // one of these, the double click runs the command instead.
    if (IsStyled() || bChildSite || !m_bCloseOnDblClick)
        OnExecute();
    else if (pSite != nullptr)
        pSite->SendMessage(WM_SYSCOMMAND, kCloseFromSystemMenu, 0);
    // Handling the close message may destroy the frame, so no member is used after it.
    return TRUE;
}

void CXTPRibbonControlSystemButton::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControlPopup::Copy(pControl, bRecursive);
    // The source may be another kind of control; the setting is then left as it is.
    if (auto* pSource = dynamic_cast<CXTPRibbonControlSystemButton*>(pControl))
        m_bCloseOnDblClick = pSource->m_bCloseOnDblClick;
}

CXTPControl* CXTPRibbonControlSystemButton::Clone(BOOL bRecursive)
{
    auto* pClone = new CXTPRibbonControlSystemButton();
    pClone->Copy(this, bRecursive);
    return pClone;
}

void CXTPRibbonControlSystemButton::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    if (m_pParent != nullptr && m_pParent->IsRibbonBar()) {
        if (IsStyled())
            return;
        auto* pRibbonBar = static_cast<CXTPRibbonBar*>(m_pParent);
        if (pRibbonBar->HasCaptionBand() && pRibbonBar->IsTabsVisible() && m_pCommandBar != nullptr &&
            m_pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPRibbonSystemPopupBar))) {
            // The excluded area ends 18 scaled pixels higher, so a bottom of 60 becomes 42 at 96
            // DPI. This holds only for the system popup bar under a caption with visible tabs; a
            // styled button returns earlier with the rectangle unchanged.
            rc.bottom -= DAVGetDpiHelper()->ScaleY(18);
            return;
        }
    }
    CXTPControlPopup::AdjustExcludeRect(rc, bVertical);
}
