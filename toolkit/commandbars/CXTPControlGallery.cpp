#include "toolkit/commandbars/CXTPControlGallery.h"

#include <algorithm>

#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControlGalleryItem.h"
#include "toolkit/foundation/CXTPControlGalleryPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPPaintManager.h"

CXTPControlGallery::CXTPControlGallery()
{
    SetType(xtpControlGallery);
    m_nWidth = DAVGetDpiHelper()->ScaleX(120);
    m_nHeight = DAVGetDpiHelper()->ScaleY(60);
    m_spi.fVert = TRUE;
}

CXTPControlGallery::~CXTPControlGallery()
{
    if (m_pItems != nullptr)
        m_pItems->InternalRelease();
}

void CXTPControlGallery::SetItems(CXTPControlGalleryItems* pItems)
{
    if (pItems != nullptr)
        pItems->InternalAddRef();
    if (m_pItems != nullptr)
        m_pItems->InternalRelease();
    m_pItems = pItems;
}

BOOL CXTPControlGallery::IsItemChecked(CXTPControlGalleryItem* pItem) const
{
    return pItem != nullptr && pItem->GetID() == m_nCheckedId;
}

BOOL CXTPControlGallery::IsSeparatorBelow() const
{
    // Whether another control follows in the bar comes with the gallery's
    // layout; a borderless gallery of a popup bar is taken to have one.
    return !m_bShowBorders && GetParent() != nullptr && GetParent()->GetType() == CXTPCommandBar::xtpBarTypePopup;
}

CXTPPaintManager* CXTPControlGallery::GetGalleryPaintManager() const
{
    return GetParent() != nullptr ? GetParent()->GetPaintManager() : DAVGetPaintManager();
}

CWnd* CXTPControlGallery::GetOwnerWindow() const
{
    return GetParent();
}

CXTPScrollBarPaintManager* CXTPControlGallery::GetScrollBarPainter() const
{
    return GetGalleryPaintManager()->GetScrollBarPainter();
}

CRect CXTPControlGallery::GetScrollRect() const
{
    if (!m_bShowScrollBar)
        return CRect(0, 0, 0, 0);
    CRect rc = GetRect();
    rc.left = rc.right - GetGalleryPaintManager()->GetGalleryPainter()->m_cxPopup;
    if (m_bShowBorders) {
        rc.top += 1;
        rc.right -= 1;
        rc.bottom -= 1;
    }
    if (IsSeparatorBelow())
        rc.bottom -= DAVGetDpiHelper()->ScaleY(2);
    return rc;
}

CRect CXTPControlGallery::GetItemsRect() const
{
    CRect rc = GetRect();
    if (m_bShowBorders)
        rc.DeflateRect(1, 1);
    if (m_bShowScrollBar)
        rc.right -= GetGalleryPaintManager()->GetGalleryPainter()->m_cxPopup;
    if (IsSeparatorBelow())
        rc.bottom -= DAVGetDpiHelper()->ScaleY(2);
    return rc;
}

BOOL CXTPControlGallery::CanScrollUp() const
{
    return GetEnabled() && m_nScrollPos > 0;
}

BOOL CXTPControlGallery::CanScrollDown() const
{
    return GetEnabled() && m_nScrollPos < m_nContentHeight - GetItemsRect().Height();
}

void CXTPControlGallery::QueryScrollInfo(SCROLLINFO* pScrollInfo)
{
    pScrollInfo->nMin = 0;
    pScrollInfo->nMax = std::max(m_nContentHeight - 1, 0);
    pScrollInfo->nPage = static_cast<UINT>(std::max(static_cast<int>(GetItemsRect().Height()), 0));
    pScrollInfo->nPos = m_nScrollPos;
}

void CXTPControlGallery::OnScroll(UINT nSBCode, int nPos)
{
    if (nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION)
        m_nScrollPos = std::clamp(nPos, 0, std::max(m_nContentHeight - static_cast<int>(GetItemsRect().Height()), 0));
}
