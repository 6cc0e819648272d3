/*
 * Adds a pin at the right end of a list entry. The rectangle from GetPinRect decides for clicks,
 * mouse moves and selection whether the pin or the entry is meant. m_bSelected holds more than
 * true or false: kSelectedPin marks the pointer being on the pin, and Draw then leaves the pin
 * area out of the highlight. The pinned state is changed through the checked state of the control.
 */
#include "toolkit/ribbon/CXTPRibbonControlSystemPopupBarPinableListItem.h"

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"

IMPLEMENT_SERIAL(CXTPRibbonControlSystemPopupBarPinableListItem, CXTPRibbonControlSystemPopupBarListItem,
                 42 | VERSIONABLE_SCHEMA)

CXTPRibbonControlSystemPopupBarPinableListItem::CXTPRibbonControlSystemPopupBarPinableListItem()
    : m_pPinImages(new CXTPImageManager())
{
    // No command array: the three pictures get the ids 0, 1 and 2.
    m_pPinImages->SetIconsFromResource(kPinImagesResource, nullptr, 3, CSize(16, 16));
}

CXTPRibbonControlSystemPopupBarPinableListItem::~CXTPRibbonControlSystemPopupBarPinableListItem()
{
    // The image manager is created in the constructor and given up here through its reference
    // count, not with delete.
    m_pPinImages->InternalRelease();
}

CRect CXTPRibbonControlSystemPopupBarPinableListItem::GetPinRect() const
{
    // The pin takes the last 28 scaled pixels over the full height, the same width that Draw keeps
    // free of text.
    return CRect(m_rcControl.right - DAVGetDpiHelper()->ScaleX(28), m_rcControl.top, m_rcControl.right,
                 m_rcControl.bottom);
}

void CXTPRibbonControlSystemPopupBarPinableListItem::Draw(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = m_pParent != nullptr ? m_pParent->GetPaintManager() : DAVGetPaintManager();
    if (pPaintManager == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const int nPinLeft = m_rcControl.right - pDpi->ScaleX(28);
    CRect rcBack = m_rcControl;
    if (m_bSelected == kSelectedPin)
        rcBack.right = nPinLeft;
    const int nBarType = m_pParent != nullptr ? m_pParent->GetType() : CXTPCommandBar::xtpBarTypePopup;
    const int nBarPosition = m_pParent != nullptr ? m_pParent->GetPosition() : CXTPCommandBar::xtpBarPopup;
    pPaintManager->DrawRectangle(pDC, rcBack, m_bSelected, GetPressed(), GetEnabled(), FALSE, FALSE, nBarType,
                                 nBarPosition);
    pDC->SetTextColor(pPaintManager->GetControlTextColor(this));
    pDC->SetBkMode(TRANSPARENT);
    DrawContent(pDC, CRect(m_rcControl.left, m_rcControl.top, nPinLeft, m_rcControl.bottom));

    const UINT nPin = IsPinned() ? davPinPinned : davPinUnpinned;
    if (CXTPImageManagerIcon* pIcon = m_pPinImages->GetImage(nPin, 16)) {
        // The picture is centred in the pin area. For an entry from 0 to 300 at 96 DPI the area
        // starts at 272, so the 16 pixel picture is drawn at 286 - 8 = 278.
        const CPoint pt((m_rcControl.right + nPinLeft) / 2 - pDpi->ScaleX(8),
                        (m_rcControl.top + m_rcControl.bottom) / 2 - pDpi->ScaleY(8));
        pIcon->Draw(pDC, pt, pDpi->ScaleSize(pIcon->GetExtent()));
    }
}

void CXTPRibbonControlSystemPopupBarPinableListItem::OnLButtonUp(CPoint point)
{
    // A click on the pin only toggles it. Returning here keeps the release from the inherited
    // handling, which would treat it as a click on the entry.
    if (GetPinRect().PtInRect(point)) {
        SetChecked(IsPinned() ? 0 : 1);
        return;
    }
    CXTPRibbonControlSystemPopupBarListItem::OnLButtonUp(point);
}

void CXTPRibbonControlSystemPopupBarPinableListItem::OnMouseMove(CPoint point)
{
    const BOOL bOnPin = GetPinRect().PtInRect(point);
    // Only an entry that is already selected switches between its two highlights, and it is
    // redrawn only on a real change. A point outside the entry changes nothing here.
    if (m_bSelected != 0 && m_bSelected != kSelectedPin && bOnPin) {
        m_bSelected = kSelectedPin;
        RedrawParent(FALSE);
    } else if (m_bSelected == kSelectedPin && !bOnPin && m_rcControl.PtInRect(point)) {
        m_bSelected = 1;
        RedrawParent(FALSE);
    }
}

// Lets the inherited selection run first and then refines it. The pointer may already rest on the
// pin when the entry becomes selected, so its position is asked for instead of waiting for the
// next mouse move.
BOOL CXTPRibbonControlSystemPopupBarPinableListItem::SetSelected(int nSelected)
{
    const BOOL bChanged = CXTPRibbonControlSystemPopupBarListItem::SetSelected(nSelected);
    // The values 0, 2 and 3 keep the inherited result. So does a parent without a window, for
    // which the screen position could not be converted.
    if (nSelected == 0 || nSelected == 2 || nSelected == 3 || m_pParent == nullptr ||
        m_pParent->GetSafeHwnd() == nullptr)
        return bChanged;
    CPoint pt;
    ::GetCursorPos(&pt);
    m_pParent->ScreenToClient(&pt);
    if (GetPinRect().PtInRect(pt) && m_bSelected != kSelectedPin) {
        m_bSelected = kSelectedPin;
        RedrawParent(FALSE);
    }
    // The result is that of the inherited call, even if the pin highlight was set in between.
    return bChanged;
}

CXTPControl* CXTPRibbonControlSystemPopupBarPinableListItem::Clone(BOOL bRecursive)
{
    // The constructor gives the clone an image manager of its own, so each object releases only
    // what it created.
    auto* pClone = new CXTPRibbonControlSystemPopupBarPinableListItem();
    pClone->Copy(this, bRecursive);
    return pClone;
}
