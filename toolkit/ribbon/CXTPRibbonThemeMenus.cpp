#include "toolkit/ribbon/CXTPRibbonTheme.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPStatusBar.h"
#include "toolkit/commandbars/CXTPStatusBarPaintManager.h"
#include "toolkit/commandbars/CXTPStatusBarPane.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"

namespace {
constexpr COLORREF kTransparent = RGB(255, 0, 255);
// Bar type and position of a status-bar switch face: a toolbar at the bottom.
constexpr int kBarTypeToolBar = 1;
constexpr int kBarPositionBottom = 1;
} // namespace

// Least form: menus, tips and popup shapes draw as the resource theme until their style-image drawing lands.
void CXTPRibbonTheme::DrawResizeGripper(CDC* pDC, CRect rc, int nKind)
{
    CXTPResourceTheme::DrawResizeGripper(pDC, rc, nKind);
}

void CXTPRibbonTheme::FillPopupJoint(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    CXTPResourceTheme::FillPopupJoint(pDC, x, y, cx, cy, bExpanded);
}

void CXTPRibbonTheme::DrawKeyTip(CDC* pDC, CWnd* pTip, BOOL bSkip)
{
    CXTPResourceTheme::DrawKeyTip(pDC, pTip, bSkip);
}

void CXTPRibbonTheme::DrawCheckMark(CDC* pDC, CRect rc, BOOL bRadio, BOOL bEnabled, BOOL bSelected)
{
    CXTPResourceTheme::DrawCheckMark(pDC, rc, bRadio, bEnabled, bSelected);
}

void CXTPRibbonTheme::DrawPopupSplitDivider(CDC* pDC, CXTPControl* pControl)
{
    CXTPResourceTheme::DrawPopupSplitDivider(pDC, pControl);
}

void CXTPRibbonTheme::DrawPopupArrow(CDC* pDC, CXTPControl* pControl)
{
    CXTPResourceTheme::DrawPopupArrow(pDC, pControl);
}

void CXTPRibbonTheme::FillPopupLabelEntry(CDC* pDC, CRect rc)
{
    CXTPResourceTheme::FillPopupLabelEntry(pDC, rc);
}

void CXTPRibbonTheme::SetCommandBarRegion(CXTPCommandBar* /*pBar*/) {}

void CXTPRibbonTheme::SetRoundedWindowRegion(CWnd* /*pWnd*/) {}

void CXTPRibbonTheme::FillStatusBar(CDC* pDC, CXTPStatusBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    CRect rc;
    ::GetClientRect(pBar->m_hWnd, &rc);
    int d = rc.Width() - 2 * ::GetSystemMetrics(SM_CXBORDER) - ::GetSystemMetrics(SM_CXVSCROLL);
    int nCount = pBar->GetPaneCount();
    if (nCount > 0) {
        int nStart = std::min(nCount - 1, pBar->m_nLightPartIndex + 1);
        for (int i = std::max(nStart, 0); i < nCount; i++) {
            CXTPStatusBarPane* pPane = pBar->GetPane(i);
            if (pPane->IsVisible()) {
                d = pPane->m_rcPane.left - 3;
                break;
            }
        }
    }
    CXTPResourceImage* pLight = LoadStyleImage(L"STATUSBARLIGHT");
    if (pLight == nullptr)
        return;
    CRect rcLight(rc.left, rc.top, rc.left + d - 3, rc.bottom);
    pLight->DrawImageNineGrid(pDC, rcLight, pLight->GetSource(0, 1), CRect(0, 0, 0, 0));
    int x = rcLight.right;
    if (CXTPResourceImage* pDivider = LoadStyleImage(L"STATUSBARDEVIDER")) {
        CRect rcDivider(x, rc.top, x + DAVGetDpiHelper()->ScaleX(pDivider->GetWidth()), rc.bottom);
        pDivider->DrawImageNineGrid(pDC, rcDivider, pDivider->GetSource(0, 1), CRect(0, 0, 0, 0));
        x = rcDivider.right;
    }
    if (CXTPResourceImage* pDark = LoadStyleImage(L"STATUSBARDARK"))
        pDark->DrawImageNineGrid(pDC, CRect(x, rc.top, rc.right, rc.bottom), pDark->GetSource(0, 1), CRect(0, 0, 0, 0));
}

void CXTPRibbonTheme::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    CXTPResourceImage* pImage = LoadStyleImage(L"STATUSBARGRIPPER");
    if (pDC == nullptr || pImage == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    int cx = pDpi->ScaleX(pImage->GetWidth());
    int cy = pDpi->ScaleY(pImage->GetHeight());
    int nBottom = rcClient.bottom - pDpi->ScaleY(4);
    pImage->DrawImageTransparent(pDC, CRect(rcClient.right - cx, nBottom - cy, rcClient.right, nBottom),
                                 pImage->GetSource(0, 1), CRect(0, 0, 0, 0), kTransparent);
}

void CXTPRibbonTheme::DrawStatusBarPaneBorder(CDC* pDC, CRect& rc, CXTPStatusBarPane* pPane)
{
    CXTPStatusBar* pBar = pPane != nullptr ? pPane->GetStatusBar() : nullptr;
    if (pBar == nullptr || pPane->GetIndex() >= pBar->m_nLightPartIndex)
        return;
    rc.SetRect(rc.right - 2, rc.top - 2, rc.right, rc.bottom);
    CXTPResourceImage* pImage = LoadStyleImage(L"STATUSBARSEPARATOR");
    if (pDC != nullptr && pImage != nullptr)
        pImage->DrawImageNineGrid(pDC, rc, pImage->GetSource(0, 1), CRect(0, 2, 0, 2));
}

void CXTPRibbonTheme::DrawStatusBarPaneSeparator(CDC* pDC, CRect& rc, CXTPStatusBarPane* pPane)
{
    CXTPStatusBar* pBar = pPane != nullptr ? pPane->GetStatusBar() : nullptr;
    if (pBar == nullptr || pPane->GetIndex() > pBar->m_nLightPartIndex)
        return;
    rc.SetRect(rc.left - 2, rc.top - 2, rc.left, rc.bottom);
    CXTPResourceImage* pImage = LoadStyleImage(L"STATUSBARSEPARATOR");
    if (pDC != nullptr && pImage != nullptr)
        pImage->DrawImageNineGrid(pDC, rc, pImage->GetSource(0, 1), CRect(0, 2, 0, 2));
}

int CXTPRibbonTheme::DrawStatusBarSwitchPane(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane)
{
    if (pPane == nullptr)
        return 0;
    int nCount = pPane->GetSwitchCount();
    if (pDC == nullptr) {
        // The end switches are one pixel wider for the rounded ends.
        int cxTotal = 0;
        for (int i = 0; i < nCount; i++) {
            CXTPStatusBarPane::SWITCH* pSwitch = pPane->GetSwitchAt(i);
            pSwitch->nWidth = i == 0 || i == nCount - 1 ? 19 : 18;
            cxTotal += pSwitch->nWidth;
        }
        return cxTotal;
    }
    CXTPStatusBar* pBar = pPane->GetStatusBar();
    CXTPImageManager* pIcons = pBar != nullptr ? pBar->GetImageManager() : nullptr;
    BOOL bRtl = pBar != nullptr && pBar->GetSafeHwnd() != nullptr &&
                (::GetWindowLongW(pBar->m_hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    CXTPResourceImage* pImage = LoadStyleImage(L"STATUSBARSWITCHES");
    int x = rc.left;
    for (int i = 0; i < nCount; i++) {
        CXTPStatusBarPane::SWITCH* pSwitch = pPane->GetSwitchAt(i);
        CRect rcSwitch(x, rc.top, x + pSwitch->nWidth, rc.bottom);
        x = rcSwitch.right;
        BOOL bActive = (pPane->GetStyle() & SBPS_DISABLED) == 0 && pSwitch->bEnabled;
        if (pImage != nullptr) {
            int nRow = !bActive            ? 5
                       : pSwitch->bPressed ? 2
                       : pSwitch->bChecked ? (pSwitch->bHot ? 4 : 3)
                                           : (pSwitch->bHot ? 1 : 0);
            int nColumn = nCount == 1 ? 3 : i == 0 ? 0 : i == nCount - 1 ? 2 : 1;
            if (bRtl)
                nColumn = 3 - nColumn;
            CRect rcRow = pImage->GetSource(nRow, 6);
            int cxCell = rcRow.Width() / 4;
            CRect rcSrc(rcRow.left + nColumn * cxCell, rcRow.top, rcRow.left + (nColumn + 1) * cxCell, rcRow.bottom);
            pImage->EnableMirror(bRtl);
            pImage->DrawImageTransparent(pDC, rcSwitch, rcSrc, CRect(2, 2, 2, 2), kTransparent);
        } else if (bActive && (pSwitch->bHot || pSwitch->bChecked || pSwitch->bPressed)) {
            DrawRectangle(pDC, rcSwitch, pSwitch->bHot, pSwitch->bPressed, TRUE, pSwitch->bChecked, FALSE,
                          kBarTypeToolBar, kBarPositionBottom);
        }
        CXTPStatusBarPaintManager::DrawSwitchIcon(pDC, rcSwitch, pIcons, pSwitch->nID, bActive, pSwitch->bChecked);
    }
    return 0;
}
