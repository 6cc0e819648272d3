#include "toolkit/ribbon/CXTPRibbonThemeOffice2007System.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/docking/CXTPTabManagerItem.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"

namespace {

void FillClient(CDC* pDC, CWnd* pWnd, COLORREF clr)
{
    CRect rc;
    pWnd->GetClientRect(&rc);
    pDC->FillSolidRect(&rc, clr);
}

} // namespace

CXTPRibbonThemeOffice2007System::CXTPRibbonThemeOffice2007System(CXTPPaintManager* pPaintManager)
    : CXTPRibbonPaintManager(pPaintManager)
{}

void CXTPRibbonThemeOffice2007System::RefreshMetrics()
{
    CXTPRibbonPaintManager::RefreshMetrics();
    m_clrRibbonFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrRibbonInactiveFace = ::GetSysColor(COLOR_3DLIGHT);
    m_clrRibbonBorder = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrGroupCaptionText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrFileButtonText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrMinimizedFrameEdgeHighLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrMinimizedFrameEdgeShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrRecentFileListEdgeShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrRecentFileListEdgeHighLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
}

void CXTPRibbonThemeOffice2007System::DrawGroup(CDC* pDC, CXTPRibbonGroup* pGroup)
{
    const CRect rc = pGroup->GetRect();
    pDC->Draw3dRect(&rc, m_clrRibbonBorder, m_clrRibbonBorder);
    CRect rcCaption = pGroup->GetCaptionRect();
    pDC->SetTextColor(m_clrGroupCaptionText);
    CFont* pOld = pDC->SelectObject(GetCaptionFont());
    pDC->DrawText(pGroup->GetCaption(), &rcCaption, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    pDC->SelectObject(pOld);
}

void CXTPRibbonThemeOffice2007System::FillGroupsArea(CDC* pDC, CXTPRibbonTab*, CRect rcGroups)
{
    pDC->FillSolidRect(&rcGroups, m_clrRibbonFace);
}

CSize CXTPRibbonThemeOffice2007System::DrawGroupPopupButton(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    const CSize sz(DAVGetDpiHelper()->ScaleX(42), GetEditHeight() * 3);
    if (bDraw && pDC != nullptr) {
        const CRect rc = pControl->GetRect();
        pDC->Draw3dRect(&rc, m_clrRibbonBorder, m_clrRibbonBorder);
    }
    return sz;
}

void CXTPRibbonThemeOffice2007System::FillRibbonBar(CDC* pDC, CXTPRibbonBar* pRibbonBar)
{
    FillClient(pDC, pRibbonBar, m_clrRibbonFace);
}

CSize CXTPRibbonThemeOffice2007System::DrawGroupOptionButton(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    if (bDraw && pDC != nullptr) {
        const CRect rc = pControl->GetRect();
        pDC->Draw3dRect(&rc, m_clrRibbonBorder, m_clrRibbonBorder);
    }
    return GetOptionButtonSize();
}

void CXTPRibbonThemeOffice2007System::DrawContextHeaders(CDC* pDC, CXTPRibbonBar*,
                                                         CXTPRibbonTabContextHeaders* pHeaders)
{
    for (int i = 0; i < pHeaders->GetCount(); i++) {
        CXTPRibbonTabContextHeader* pHeader = pHeaders->GetAt(i);
        CRect rc = pHeader->m_rcRect;
        pDC->FillSolidRect(&rc, m_clrRibbonInactiveFace);
        pDC->DrawText(pHeader->m_strCaption, &rc, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
}

void CXTPRibbonThemeOffice2007System::DrawRibbonTab(CDC* pDC, CXTPTabManagerItem* pItem)
{
    const CRect rc = pItem->GetRect();
    if (pItem->IsSelected())
        pDC->FillSolidRect(&rc, m_clrRibbonFace);
    if (pItem->IsSelected() || pItem->IsHighlighted())
        pDC->Draw3dRect(&rc, m_clrRibbonBorder, m_clrRibbonBorder);
}

void CXTPRibbonThemeOffice2007System::FillTabControl(CDC* pDC, CXTPRibbonBar*, CRect rc)
{
    pDC->FillSolidRect(&rc, m_clrRibbonInactiveFace);
}

void CXTPRibbonThemeOffice2007System::FillGroupPopupToolBar(CDC* pDC, CXTPRibbonGroup*, CXTPCommandBar* pBar)
{
    if (pBar != nullptr)
        FillClient(pDC, pBar, m_clrRibbonFace);
}

void CXTPRibbonThemeOffice2007System::DrawCaptionBar(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL)
{
    const CRect rc = pRibbonBar->GetCaptionRect();
    pDC->FillSolidRect(&rc, m_clrRibbonInactiveFace);
}

void CXTPRibbonThemeOffice2007System::DrawFrameCaption(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL bActive)
{
    DrawCaptionBar(pDC, pRibbonBar, bActive);
    DrawContextHeaders(pDC, pRibbonBar, pRibbonBar->GetContextHeaders());
}

void CXTPRibbonThemeOffice2007System::DrawQuickAccessCustomizeButton(CDC* pDC, CXTPControl* pControl)
{
    const CRect rc = pControl->GetRect();
    pDC->Draw3dRect(&rc, m_clrRibbonBorder, m_clrRibbonBorder);
}

void CXTPRibbonThemeOffice2007System::DrawQuickAccessMoreButton(CDC* pDC, CXTPControl* pControl)
{
    DrawQuickAccessCustomizeButton(pDC, pControl);
}

void CXTPRibbonThemeOffice2007System::DrawSystemButton(CDC* pDC, CXTPControl*, CRect rc)
{
    pDC->FillSolidRect(&rc, m_clrRibbonBorder);
}

void CXTPRibbonThemeOffice2007System::DrawGroupsScrollButton(CDC* pDC, CXTPControl* pControl, BOOL)
{
    const CRect rc = pControl->GetRect();
    pDC->FillSolidRect(&rc, m_clrRibbonInactiveFace);
}

void CXTPRibbonThemeOffice2007System::DrawMorePopupToolBarFrame(CDC* pDC, CXTPCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    pDC->Draw3dRect(&rc, m_clrRibbonBorder, m_clrRibbonBorder);
}

void CXTPRibbonThemeOffice2007System::FillSystemPopupBar(CDC* pDC, CXTPPopupBar* pBar)
{
    FillClient(pDC, pBar, m_clrRibbonFace);
}

void CXTPRibbonThemeOffice2007System::DrawSystemPopupBarButton(CDC* pDC, CXTPControl* pControl)
{
    // The button's own drawing comes here: draw it as the toolbar button it is measured as.
    if (m_pPaintManager != nullptr)
        m_pPaintManager->DrawToolBarControl(pDC, pControl, TRUE);
}

BOOL CXTPRibbonThemeOffice2007System::DrawGroupedControlBackground(CDC*, CXTPControl*)
{
    return FALSE;
}

int CXTPRibbonThemeOffice2007System::GetCaptionHeight(CXTPRibbonBar*)
{
    return ::GetSystemMetrics(SM_CYCAPTION);
}

CSize CXTPRibbonThemeOffice2007System::GetOptionButtonSize()
{
    return CSize(DAVGetDpiHelper()->ScaleX(15), DAVGetDpiHelper()->ScaleY(14));
}
