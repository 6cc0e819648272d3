#include "toolkit/docking/CXTPTabThemeOffice2000.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"

namespace {

const COLORREF kNone = COLORREF(-1);

void HLine(CDC* pDC, int x, int y, int cx, COLORREF clr)
{
    if (clr != kNone && cx > 0)
        pDC->FillSolidRect(x, y, cx, 1, clr);
}

void VLine(CDC* pDC, int x, int y, int cy, COLORREF clr)
{
    if (clr != kNone && cy > 0)
        pDC->FillSolidRect(x, y, 1, cy, clr);
}

} // namespace

CXTPTabThemeOffice2000::CXTPTabThemeOffice2000()
{
    m_rcHeaderMargin.SetRect(2, 3, 6, 0);
}

CRect CXTPTabThemeOffice2000::GetHeaderClipBox(CDC*, CXTPTabManager* pTabManager) const
{
    CRect rcHeader = pTabManager->m_rcHeaderRect;
    if (pTabManager->GetPosition() == CXTPTabManager::davTabPositionBottom)
        rcHeader.top--;
    else if (pTabManager->GetPosition() == CXTPTabManager::davTabPositionRight)
        rcHeader.left--;
    CRect rcClip;
    rcClip.IntersectRect(&pTabManager->m_rcControl, &rcHeader);
    return rcClip;
}

CRect CXTPTabThemeOffice2000::GetClientMargin() const
{
    CRect rcMargin = m_pPaintManager->m_rcClientMargin;
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    if (pColorSet != nullptr && pColorSet->UsesVisualStyle() &&
        m_pPaintManager->m_nClientFrame == CXTPTabPaintManager::davTabFrameBorder) {
        rcMargin.right += 2;
        const int nPosition = m_pPaintManager->GetPosition();
        if (nPosition == CXTPTabManager::davTabPositionTop || nPosition == CXTPTabManager::davTabPositionLeft)
            rcMargin.bottom += 2;
    }
    return rcMargin;
}

CRect CXTPTabThemeOffice2000::FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rc)
{
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    const int nPosition = pTabManager->GetPosition();

    CRect rcHeader = pTabManager->m_rcHeaderRect;
    switch (nPosition) {
    case CXTPTabManager::davTabPositionLeft: rcHeader.right++; break;
    case CXTPTabManager::davTabPositionBottom: rcHeader.top--; break;
    case CXTPTabManager::davTabPositionRight: rcHeader.left--; break;
    default: rcHeader.bottom++; break;
    }
    if (!rcHeader.IsRectEmpty())
        pColorSet->PaintStripBackground(pDC, pTabManager, rcHeader);

    const CRect rcClient = GetClientRect(rc, pTabManager);
    const int nFrame = m_pPaintManager->m_nClientFrame;
    if (nFrame == CXTPTabPaintManager::davTabFrameNone)
        return pTabManager->m_rcHeaderRect;
    pColorSet->PaintPageBackground(pDC, pTabManager, rcClient);

    const COLORREF clrLight = pColorSet->m_clrRaisedEdgeLight;
    const COLORREF clrShadow = pColorSet->m_clrRaisedEdgeShadow;
    const COLORREF clrDark = pColorSet->m_clrRaisedEdgeDark;
    if (nFrame == CXTPTabPaintManager::davTabFrameBorder) {
        HLine(pDC, rcClient.left, rcClient.top, rcClient.Width() - 1, clrLight);
        VLine(pDC, rcClient.left, rcClient.top, rcClient.Height() - 1, clrLight);
        HLine(pDC, rcClient.left, rcClient.bottom - 1, rcClient.Width(), clrDark);
        VLine(pDC, rcClient.right - 1, rcClient.top, rcClient.Height(), clrDark);
        HLine(pDC, rcClient.left + 1, rcClient.bottom - 2, rcClient.Width() - 2, clrShadow);
        VLine(pDC, rcClient.right - 2, rcClient.top + 1, rcClient.Height() - 2, clrShadow);
        return pTabManager->m_rcHeaderRect;
    }
    // A single line on the header side.
    switch (nPosition) {
    case CXTPTabManager::davTabPositionLeft:
        VLine(pDC, rcClient.left, rcClient.top, rcClient.Height(), clrLight);
        break;
    case CXTPTabManager::davTabPositionBottom:
        HLine(pDC, rcClient.left, rcClient.bottom - 1, rcClient.Width(), clrDark);
        HLine(pDC, rcClient.left, rcClient.bottom - 2, rcClient.Width(), clrShadow);
        break;
    case CXTPTabManager::davTabPositionRight:
        VLine(pDC, rcClient.right - 1, rcClient.top, rcClient.Height(), clrDark);
        VLine(pDC, rcClient.right - 2, rcClient.top, rcClient.Height(), clrShadow);
        break;
    default:
        HLine(pDC, rcClient.left, rcClient.top, rcClient.Width(), clrLight);
        break;
    }
    return pTabManager->m_rcHeaderRect;
}

void CXTPTabThemeOffice2000::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    // Drawn for the top position (the strip's only position so far).
    CXTPTabPaintManagerColorSet* pColorSet = m_pPaintManager->GetColorSet();
    CRect rc = pItem->GetRect();
    const BOOL bSelected = pItem->IsSelected();
    if (bSelected)
        rc.InflateRect(2, 2, 2, 0);

    const COLORREF clrFace = pColorSet->PaintTabFace(pDC, CRect(rc.left, rc.top, rc.right - 1, rc.bottom - 1), pItem);
    const COLORREF clrLight = pColorSet->m_clrRaisedEdgeLight;
    const COLORREF clrShadow = pColorSet->m_clrRaisedEdgeShadow;
    const COLORREF clrDark = pColorSet->m_clrRaisedEdgeDark;
    VLine(pDC, rc.left, rc.top + 2, rc.Height() - 2, clrLight);
    HLine(pDC, rc.left + 1, rc.top + 1, 1, clrLight);
    HLine(pDC, rc.left + 2, rc.top, rc.Width() - 4, clrLight);
    HLine(pDC, rc.right - 2, rc.top + 1, 1, clrDark);
    VLine(pDC, rc.right - 1, rc.top + 2, rc.Height() - 3, clrDark);
    VLine(pDC, rc.right - 2, rc.top + 2, rc.Height() - 3, clrShadow);
    if (bSelected)
        HLine(pDC, rc.left + 1, rc.bottom - 1, rc.Width() - 3, clrFace);

    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}
