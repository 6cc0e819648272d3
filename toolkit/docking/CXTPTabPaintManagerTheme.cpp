#include "toolkit/docking/CXTPTabPaintManagerTheme.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CRgn.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/docking/CXTPTabPaintManagerColorSet.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPFontDC.h"

void CXTPTabPaintManagerTheme::RefreshMetrics()
{
    HDC hDC = ::GetDC(nullptr);
    CDC* pDC = CDC::FromHandle(hDC);
    {
        CXTPFontDC font(pDC, CFont::FromHandle(static_cast<HFONT>(m_pPaintManager->m_fntNormal.GetSafeHandle())));
        m_nRowTextHeight = std::max(static_cast<int>(pDC->GetTextExtent(L" ", 1).cy) + 3, 18);
    }
    ::ReleaseDC(nullptr, hDC);
}

int CXTPTabPaintManagerTheme::GetButtonHeight(const CXTPTabManager* pTabManager) const
{
    const CRect& rcMargin = m_pPaintManager->m_rcItemMargin;
    int nHeight = m_nRowTextHeight + rcMargin.top + rcMargin.bottom;
    if (m_pPaintManager->m_bShowIcons) {
        CSize szIcon = m_pPaintManager->m_szIcon;
        pTabManager->DrawIcon(nullptr, CPoint(0, 0), nullptr, FALSE, szIcon);
        nHeight = std::max(nHeight, static_cast<int>(std::max(szIcon.cx, szIcon.cy) + 4 + rcMargin.top + rcMargin.bottom));
    }
    return nHeight;
}

int CXTPTabPaintManagerTheme::GetHeaderHeight(const CXTPTabManager* pTabManager) const
{
    if (!m_pPaintManager->m_bShowTabs)
        return 0;
    const CRect rcMargin = GetHeaderMargin();
    return rcMargin.top + rcMargin.bottom + GetButtonHeight(pTabManager);
}

CRect CXTPTabPaintManagerTheme::GetHeaderRect(CRect rc, CXTPTabManager* pTabManager) const
{
    const int nHeight = GetHeaderHeight(pTabManager);
    switch (pTabManager->GetPosition()) {
    case CXTPTabManager::davTabPositionLeft:
        rc.right = rc.left + nHeight;
        break;
    case CXTPTabManager::davTabPositionBottom:
        rc.top = rc.bottom - nHeight;
        break;
    case CXTPTabManager::davTabPositionRight:
        rc.left = rc.right - nHeight;
        break;
    default:
        rc.bottom = rc.top + nHeight;
        break;
    }
    return rc;
}

CRect CXTPTabPaintManagerTheme::GetHeaderClipBox(CDC* pDC, CXTPTabManager* pTabManager) const
{
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    rcClip.IntersectRect(&rcClip, &pTabManager->m_rcHeaderRect);
    return rcClip;
}

CRect CXTPTabPaintManagerTheme::GetClientRect(CRect rc, CXTPTabManager* pTabManager) const
{
    if (pTabManager->GetItemCount() == 0 || !m_pPaintManager->m_bShowTabs)
        return rc;
    const CRect rcHeader = GetHeaderRect(rc, pTabManager);
    switch (pTabManager->GetPosition()) {
    case CXTPTabManager::davTabPositionLeft:
        rc.left = rcHeader.right - 1;
        break;
    case CXTPTabManager::davTabPositionBottom:
        rc.bottom = rcHeader.top + 1;
        break;
    case CXTPTabManager::davTabPositionRight:
        rc.right = rcHeader.left + 1;
        break;
    default:
        rc.top = rcHeader.bottom - 1;
        break;
    }
    return rc;
}

CRect CXTPTabPaintManagerTheme::GetClientMargin() const
{
    return m_pPaintManager->m_rcClientMargin;
}

CRect CXTPTabPaintManagerTheme::GetItemDrawRect(CXTPTabManagerItem* pItem) const
{
    CRect rc = pItem->GetRect();
    rc.InflateRect(2, 2);
    return rc;
}

int CXTPTabPaintManagerTheme::GetItemLength(CDC* pDC, CXTPTabManagerItem* pItem) const
{
    return m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), FALSE);
}

void CXTPTabPaintManagerTheme::DrawText(CDC* pDC, CXTPTabManager*, const CString& str, LPRECT lpRect, UINT nFormat)
{
    pDC->DrawText(str, lpRect, nFormat);
}

void CXTPTabPaintManagerTheme::DrawSingleButton(CDC*, CXTPTabManagerItem*)
{
}

CRect CXTPTabPaintManagerTheme::FillTabControl(CXTPTabManager* pTabManager, CDC*, CRect)
{
    return pTabManager->m_rcHeaderRect;
}

void CXTPTabPaintManagerTheme::DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rc)
{
    CXTPTabPaintManager* pPaintManager = m_pPaintManager;
    if (pPaintManager->m_bFillBackground)
        pDC->FillSolidRect(&rc, DAVGetColorManager()->GetColor(COLOR_BTNFACE));
    pPaintManager->DeflateRectEx(rc, pPaintManager->m_rcControlMargin, pTabManager->GetPosition());
    pDC->SetBkMode(TRANSPARENT);
    if (pPaintManager->m_bFillBackground)
        FillTabControl(pTabManager, pDC, rc);

    CRect rcClip;
    if (pPaintManager->m_bClipHeader)
        rcClip = GetHeaderClipBox(pDC, pTabManager);
    else
        pDC->GetClipBox(&rcClip);
    if (rcClip.IsRectEmpty())
        return;

    CRgn rgnClip;
    if (pPaintManager->m_bClipHeader) {
        const CPoint ptOrigin = pDC->GetWindowOrg();
        CRect rcRegion = rcClip;
        rcRegion.OffsetRect(-ptOrigin.x, -ptOrigin.y);
        rgnClip.CreateRectRgnIndirect(&rcRegion);
        pDC->SelectClipRgn(&rgnClip);
    }
    pPaintManager->DrawRow(pTabManager, pDC, rcClip);
    if (pPaintManager->m_bClipHeader)
        pDC->SelectClipRgn(nullptr);
}

void CXTPTabPaintManagerTheme::AdjustItems(CXTPTabManager* pTabManager, CDC* pDC, CRect rc)
{
    CXTPTabPaintManager* pPaintManager = m_pPaintManager;
    const int nPosition = pTabManager->GetPosition();
    if (pTabManager->IsDrawStaticFrame())
        pPaintManager->DeflateRectEx(rc, CRect(2, 1, 2, 2), nPosition);
    pPaintManager->DeflateRectEx(rc, pPaintManager->m_rcControlMargin, nPosition);

    const int nCount = pTabManager->GetItemCount();
    if (!pPaintManager->m_bShowTabs) {
        pTabManager->m_rcHeaderRect.SetRectEmpty();
        for (int i = 0; i < nCount; i++)
            pTabManager->GetItem(i)->SetRect(CRect(0, 0, 0, 0));
        return;
    }

    for (int i = 0; i < nCount; i++) {
        CXTPTabManagerItem* pItem = pTabManager->GetItem(i);
        const int nLength = pItem->IsVisible() ? GetItemLength(pDC, pItem) : 0;
        pItem->m_nNeededLength = nLength;
        pItem->m_nLength = nLength + (pItem->IsVisible() ? pPaintManager->m_nItemSpacing : 0);
    }
    pTabManager->m_rcHeaderRect = GetHeaderRect(rc, pTabManager);
    if (nCount == 0)
        return;

    const CRect rcMargin = GetHeaderMargin();
    const int nRowHeight = GetButtonHeight(pTabManager);
    const BOOL bHorizontal = pTabManager->IsHorizontalPosition();
    int nCross = 0;
    switch (nPosition) {
    case CXTPTabManager::davTabPositionLeft:
        nCross = rc.left + rcMargin.top;
        break;
    case CXTPTabManager::davTabPositionBottom:
        nCross = rc.bottom - rcMargin.top - nRowHeight;
        break;
    case CXTPTabManager::davTabPositionRight:
        nCross = rc.right - rcMargin.top - nRowHeight;
        break;
    default:
        nCross = rc.top + rcMargin.top;
        break;
    }

    // Scrolled past the end: pull the items back.
    const CRect& rcHeader = pTabManager->m_rcHeaderRect;
    const int nAvail = (bHorizontal ? rcHeader.Width() : rcHeader.Height()) - rcMargin.left - rcMargin.right;
    const int nOffset = pTabManager->GetScrollOffset();
    const int nItemsLength = pTabManager->GetItemsLength();
    if (nOffset < 0 && nItemsLength + nOffset < nAvail)
        pTabManager->m_nScrollOffset = nAvail - nItemsLength <= 0 ? nAvail - nItemsLength : 0;

    int p = (bHorizontal ? rcHeader.left : rcHeader.top) + pTabManager->GetScrollOffset() + rcMargin.left;
    for (int i = 0; i < nCount; i++) {
        CXTPTabManagerItem* pItem = pTabManager->GetItem(i);
        const int nLength = pItem->GetLength();
        pItem->SetRect(bHorizontal ? CRect(p, nCross, p + nLength, nCross + nRowHeight)
                                   : CRect(nCross, p, nCross + nRowHeight, p + nLength));
        p += nLength;
    }
}

void CXTPTabPaintManagerTheme::AdjustClientRect(CXTPTabManager* pTabManager, CRect& rc) const
{
    CXTPTabPaintManager* pPaintManager = m_pPaintManager;
    const int nPosition = pTabManager->GetPosition();
    if (pTabManager->IsDrawStaticFrame())
        pPaintManager->DeflateRectEx(rc, CRect(2, 1, 2, 2), nPosition);
    if (pTabManager->GetItemCount() == 0)
        return;
    pPaintManager->DeflateRectEx(rc, pPaintManager->m_rcControlMargin, nPosition);
    if (pPaintManager->m_bShowTabs)
        rc = GetClientRect(rc, pTabManager);
    pPaintManager->DeflateRectEx(rc, GetClientMargin(), nPosition);
    switch (pPaintManager->m_nClientFrame) {
    case CXTPTabPaintManager::davTabFrameBorder:
        rc.DeflateRect(2, 2);
        break;
    case CXTPTabPaintManager::davTabFrameSingleLine:
        pPaintManager->DeflateRectEx(rc, CRect(0, 2, 0, 0), nPosition);
        break;
    default:
        break;
    }
}
