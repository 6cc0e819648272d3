/*
 * Shows a list of items as a scrolling grid inside a toolbar or popup, and forwards to its popup
 * base class when styled as a plain button. Reposition registers the gallery with the current item
 * list and lays the items out in unscrolled coordinates; drawing, hit testing, navigation and
 * tooltips then read those positions and subtract the scroll offset. Mouse, keyboard and
 * accessibility input all end in one selected index, whose changes drive the preview notifications
 * to the site, and OnExecute applies the preview and runs the item. Positions are valid only for
 * the list and rectangle they were computed from, so a change to either has to go through
 * Reposition before the positions are used again.
 */
#include "toolkit/commandbars/CXTPControlGallery.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPControlComboBoxGalleryPopupBar.h"
#include "toolkit/commandbars/CXTPControlGalleryItem.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPControlGalleryPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPScrollBarPaintManager.h"
#include "toolkit/foundation/CXTPToolTipContext.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

IMPLEMENT_SERIAL(CXTPControlGallery, CXTPControlPopup, 42 | VERSIONABLE_SCHEMA)

namespace {

int ScaleX(int n)
{
    return DAVGetDpiHelper()->ScaleX(n);
}

int ScaleY(int n)
{
    return DAVGetDpiHelper()->ScaleY(n);
}

// The button style a container's layout assigns to galleries it shows as buttons.
constexpr int kGroupButtonStyle = 4;
// Pixels before DPI scaling; OnMouseMove scales it separately for each axis.
constexpr int kDragDistance = 4;
constexpr int kWheelLines = 3;

BOOL IsKeyDown(int nKey)
{
    // GetKeyState sets the high bit while the key is down; the low bit is only the toggle state
    // and must not count here.
    return (::GetKeyState(nKey) & 0x8000) != 0;
}

} // namespace

CXTPControlGallery::CXTPControlGallery()
{
    m_nType = xtpControlGallery;
    m_nWidth = ScaleX(120);
    m_nHeight = ScaleY(60);
    m_dwFlags = davControlShowToolTip;
    m_spi.fVert = TRUE;
}

// The gallery can hold two references to the same list, one as its owner and one for being
// registered with it, and each is released separately. RemoveGallery comes before the release,
// because that release may be the last one and destroy the list.
CXTPControlGallery::~CXTPControlGallery()
{
    if (m_pBoundItems != nullptr) {
        m_pBoundItems->RemoveGallery(this);
        m_pBoundItems->InternalRelease();
    }
    if (m_pOwnItems != nullptr)
        m_pOwnItems->InternalRelease();
}

// ---- items ----------------------------------------------------------------------

CXTPControlGalleryItems* CXTPControlGallery::GetItems() const
{
    // An attached action takes precedence: its list is used even when the gallery has a list of
    // its own. The cast gives null when the action holds items of another kind, so callers have to
    // allow for a gallery without items.
    if (m_pAction != nullptr)
        return dynamic_cast<CXTPControlGalleryItems*>(m_pAction->GetItems());
    return m_pOwnItems;
}

// With an action the list is stored in the action and shared by its galleries; without one it is
// stored here with a reference. Either way OnItemsChanged then registers with the new list and
// resets the selection and scrolling. Null is accepted and leaves the gallery empty.
void CXTPControlGallery::SetItems(CXTPControlGalleryItems* pItems)
{
    if (m_pAction != nullptr) {
        m_pAction->SetItems(pItems);
        // Every gallery of the action shows the new items.
        for (int i = 0; i < m_pAction->GetCount(); i++) {
            auto* pGallery = dynamic_cast<CXTPControlGallery*>(m_pAction->GetControl(i));
            // This gallery is left out because it gets its own OnItemsChanged call at the end.
            if (pGallery != nullptr && pGallery != this)
                pGallery->OnItemsChanged();
        }
    } else {
        // The new list is referenced before the old one is released, so setting the same list
        // again cannot drop its last reference in between.
        if (pItems != nullptr)
            pItems->InternalAddRef();
        if (m_pOwnItems != nullptr)
            m_pOwnItems->InternalRelease();
        m_pOwnItems = pItems;
    }
    OnItemsChanged();
}

// Keeps the gallery registered with exactly the list GetItems returns. m_pBoundItems remembers the
// list last registered with and holds its own reference, so that list is still alive for
// RemoveGallery even after SetItems has released the owner's reference. Calling this again with an
// unchanged list does nothing.
void CXTPControlGallery::BindItems()
{
    CXTPControlGalleryItems* pItems = GetItems();
    if (pItems == m_pBoundItems)
        return;
    if (m_pBoundItems != nullptr) {
        m_pBoundItems->RemoveGallery(this);
        m_pBoundItems->InternalRelease();
    }
    m_pBoundItems = pItems;
    if (pItems != nullptr) {
        pItems->InternalAddRef();
        pItems->AddGallery(this);
    }
}

int CXTPControlGallery::GetItemCount() const
{
    CXTPControlGalleryItems* pItems = GetItems();
    return pItems != nullptr ? pItems->GetItemCount() : 0;
}

// Callers such as SetSelectedItem, OnToolHitTest and the accessibility methods pass on indexes
// that may be -1 or past the end, and test the result for null.
CXTPControlGalleryItem* CXTPControlGallery::GetItem(int nIndex) const
{
    CXTPControlGalleryItems* pItems = GetItems();
    return pItems != nullptr ? pItems->GetItem(nIndex) : nullptr;
}

CString CXTPControlGallery::GetItemCaption(int nIndex) const
{
    CXTPControlGalleryItem* pItem = GetItem(nIndex);
    return pItem != nullptr ? pItem->GetCaption() : CString();
}

CSize CXTPControlGallery::GetItemSize() const
{
    CXTPControlGalleryItems* pItems = GetItems();
    return pItems != nullptr ? pItems->GetItemSize() : CSize(0, 0);
}

void CXTPControlGallery::SetCheckedItem(int nId)
{
    // The check mark follows the item's ID, not its index, so it survives a change of order, and
    // items that share the ID are all drawn checked.
    if (m_nCheckedId == nId)
        return;
    m_nCheckedId = nId;
    RedrawParent(FALSE);
}

BOOL CXTPControlGallery::IsItemChecked(CXTPControlGalleryItem* pItem) const
{
    return pItem != nullptr && pItem->GetID() == m_nCheckedId;
}

void CXTPControlGallery::ShowBorders(BOOL bShow)
{
    if (m_bShowBorders == bShow)
        return;
    m_bShowBorders = bShow;
    Reposition();
}

void CXTPControlGallery::ShowScrollBar(BOOL bShow)
{
    if (m_bShowScrollBar == bShow)
        return;
    m_bShowScrollBar = bShow;
    Reposition();
}

void CXTPControlGallery::ShowLabels(BOOL bShow)
{
    if (m_bShowLabels == bShow)
        return;
    m_bShowLabels = bShow;
    Reposition();
}

void CXTPControlGallery::OnItemsChanged()
{
    BindItems();
    // The selected index and scroll offset refer to the old list and mean nothing in the new one,
    // so both are reset before the new layout is computed.
    m_nSelectedItem = -1;
    m_nScrollPos = 0;
    Reposition();
    EndPreview();
    RedrawParent(FALSE);
}

// ---- geometry -------------------------------------------------------------------

BOOL CXTPControlGallery::IsButtonStyle() const
{
    // Either the control's own style or the style given by its container is enough. Input, drawing
    // and sizing methods test this first and hand over to CXTPControlPopup, and Reposition
    // computes no layout in this state.
    return GetStyle() == xtpButtonCaption || m_nGroupStyle == kGroupButtonStyle;
}

// True only for a gallery without borders in a popup bar that has a visible control somewhere
// after it. GetBorders and GetScrollRect both use this to keep a strip free at the bottom, so they
// must agree on the answer.
BOOL CXTPControlGallery::IsSeparatorBelow() const
{
    if (m_bShowBorders || m_pParent == nullptr || m_pParent->GetType() != CXTPCommandBar::xtpBarTypePopup)
        return FALSE;
    for (int i = m_nIndex + 1; i < m_pParent->GetControlCount(); i++) {
        CXTPControl* pControl = m_pParent->GetControl(i);
        if (pControl != nullptr && pControl->IsVisible())
            return TRUE;
    }
    return FALSE;
}

CXTPPaintManager* CXTPControlGallery::GetGalleryPaintManager() const
{
    return m_pParent != nullptr ? m_pParent->GetPaintManager() : DAVGetPaintManager();
}

// The width depends on how the bar is drawn: with a command bar it is the gallery painter's column
// of buttons, otherwise an ordinary scroll bar, with the system width as fallback. ComputeGeometry
// and Draw make the same distinction.
int CXTPControlGallery::GetScrollBarWidth() const
{
    CXTPPaintManager* pPaintManager = GetGalleryPaintManager();
    if (pPaintManager == nullptr)
        return 0;
    if (GetCommandBar() != nullptr)
        return pPaintManager->GetGalleryPainter()->m_cxPopup;
    CXTPScrollBarPaintManager* pScroll = pPaintManager->GetScrollBarPainter();
    return pScroll != nullptr ? pScroll->m_cxVScroll : ::GetSystemMetrics(SM_CXVSCROLL);
}

// The result is four insets, not a rectangle on screen. For example, at 100% scaling with borders,
// a visible 17 pixel scroll bar and a margin of 2 on each side, left is 1 + 2 = 3 and right is 1 +
// 17 + 2 = 20.
CRect CXTPControlGallery::GetBorders() const
{
    CRect rc(0, 0, 0, 0);
    if (m_bShowBorders)
        rc.SetRect(1, 1, 1, 1);
    if (m_pParent != nullptr) {
        // The width is reserved only while the bar is visible, so changing m_bScrollBarVisible
        // changes the room for items and calls for a new layout.
        if (m_bShowScrollBar && m_bScrollBarVisible)
            rc.right += GetScrollBarWidth();
        // Assigning instead of adding loses nothing: a separator exists only without borders, so
        // the bottom inset is still 0 here.
        if (IsSeparatorBelow())
            rc.bottom = ScaleY(2);
    }
    rc.left += ScaleX(m_rcMargin.left);
    rc.top += ScaleY(m_rcMargin.top);
    rc.right += ScaleX(m_rcMargin.right);
    rc.bottom += ScaleY(m_rcMargin.bottom);
    return rc;
}

CRect CXTPControlGallery::GetItemsRect() const
{
    const CRect rcBorders = GetBorders();
    CRect rc = GetRect();
    rc.left += rcBorders.left;
    rc.top += rcBorders.top;
    rc.right -= rcBorders.right;
    rc.bottom -= rcBorders.bottom;
    return rc;
}

// Checks both the layout array and the current item count, since the list may have grown or shrunk
// since the last layout. The pointer leads into m_arrPositions, which RepositionItems resizes, so
// do not keep it across a call that can lay out again, such as SetScrollPos.
const GALLERYITEM_POSITION* CXTPControlGallery::GetItemPosition(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrPositions.GetSize() || nIndex >= GetItemCount())
        return nullptr;
    return &m_arrPositions[nIndex];
}

// Turns a stored position into the part visible in the parent window. An item stored at 100 to 150
// with a scroll offset of 80 appears at 20 to 70 and is then cut to the items area. An invalid
// index, a hidden label or an item scrolled out of view gives an empty rectangle.
CRect CXTPControlGallery::GetItemDrawRect(int nIndex) const
{
    const GALLERYITEM_POSITION* pPos = GetItemPosition(nIndex);
    if (pPos == nullptr)
        return CRect(0, 0, 0, 0);
    CRect rc = pPos->rcItem;
    rc.OffsetRect(0, -m_nScrollPos);
    CRect rcVisible;
    const CRect rcItems = GetItemsRect();
    if (!rcVisible.IntersectRect(&rc, &rcItems))
        return CRect(0, 0, 0, 0);
    return rcVisible;
}

int CXTPControlGallery::HitTestItem(CPoint point, CRect* pRect) const
{
    if (!GetEnabled() || IsButtonStyle())
        return -1;
    const CRect rcItems = GetItemsRect();
    // The smaller of the two counts is used so that neither the list nor the array is read past
    // its end when the layout is out of date.
    const int nCount = std::min(GetItemCount(), static_cast<int>(m_arrPositions.GetSize()));
    for (int i = 0; i < nCount; i++) {
        const GALLERYITEM_POSITION& pos = m_arrPositions[i];
        CRect rc = pos.rcItem;
        rc.OffsetRect(0, -m_nScrollPos);
        // Rows are laid out downwards in index order, so once an item starts below the visible
        // area no later one can be hit.
        if (rc.top >= rcItems.bottom)
            break;
        if (pos.pItem == nullptr || !pos.pItem->GetEnabled() || !rc.PtInRect(point))
            continue;
        if (pos.pItem->IsLabel())
            return -1;
        // The caller gets the whole item rectangle, shifted by the scroll offset but not cut to
        // the items area as GetItemDrawRect does.
        if (pRect != nullptr)
            *pRect = rc;
        return i;
    }
    return -1;
}

// ---- layout ---------------------------------------------------------------------

void CXTPControlGallery::RepositionItems()
{
    // Fills rows from left to right and wraps when the next item would cross the right edge. With
    // an area 100 wide starting at 0 and items of 40 by 30, the first two start at x = 0 and 40;
    // the third would end at 120, so it starts a row at x = 0, y = 30, and the content height
    // becomes 60. Here x and y are the next free corner and h is the height of the current row so
    // far.
    const CRect r = GetItemsRect();
    const int nCount = GetItemCount();
    m_arrPositions.SetSize(nCount);
    int x = r.left;
    int y = r.top;
    int h = 0;
    BOOL bFirstInRow = TRUE;
    for (int i = 0; i < nCount; i++) {
        GALLERYITEM_POSITION& pos = m_arrPositions[i];
        CXTPControlGalleryItem* pItem = GetItem(i);
        pos.pItem = pItem;
        pos.bBeginRow = FALSE;
        if (pItem->IsLabel()) {
            if (!m_bShowLabels) {
                // A hidden label keeps its entry, so array and list indexes still match, but gets
                // an empty rectangle, which drawing and row navigation skip. It does not end the
                // current row, so groups flow together when labels are off.
                pos.rcItem.SetRectEmpty();
                continue;
            }
            // Starting at y + h closes a row that is not yet full, and the label then takes the
            // full width. Resetting h to 0 afterwards makes the next row start directly below the
            // label and its gap.
            pos.rcItem.SetRect(r.left, y + h, r.right, y + h + pItem->GetSize().cy);
            pos.bBeginRow = TRUE;
            y = pos.rcItem.bottom + ScaleY(1);
            h = 0;
            x = r.left;
            bFirstInRow = TRUE;
            continue;
        }
        CSize sz = pItem->GetSize();
        // A width of zero means the item fills the whole width, which gives a list with one item
        // per row.
        if (sz.cx == 0)
            sz.cx = r.Width();
        // The first item of a row is placed even when it is wider than the area; without that test
        // it would wrap and leave an empty row above it.
        if (bFirstInRow || x + sz.cx > r.right) {
            pos.bBeginRow = TRUE;
            if (!bFirstInRow) {
                x = r.left;
                y += h;
                h = 0;
            }
        }
        pos.rcItem.SetRect(x, y, x + sz.cx, y + sz.cy);
        bFirstInRow = FALSE;
        x += sz.cx;
        // The tallest item sets the row height, so a row of mixed sizes does not overlap the next
        // one.
        h = std::max(h, static_cast<int>(sz.cy));
    }
    // Here y is the top of the last row and h its height. Subtracting r.top makes this a pure
    // height, independent of where the control sits.
    m_nContentHeight = nCount > 0 ? y + h - r.top : 0;
}

void CXTPControlGallery::Reposition()
{
    // Done before the early return, so the registration is right even when there is no parent or
    // the button style needs no layout.
    BindItems();
    if (m_pParent == nullptr || IsButtonStyle() || GetItems() == nullptr)
        return;
    if (m_bAutoScrollBar && m_bShowScrollBar) {
        // The first pass lays out without a bar, using the full width. Only when the content is
        // too high is the bar switched on and the layout repeated, because the bar takes width and
        // may push items onto further rows. With 120 pixels, 40 wide items and a 17 pixel bar,
        // three per row become two.
        m_bScrollBarVisible = FALSE;
        RepositionItems();
        if (m_nContentHeight > GetItemsRect().Height()) {
            m_bScrollBarVisible = TRUE;
            RepositionItems();
        }
    } else {
        // This is set even when the bar is turned off altogether, so code that needs to know
        // whether a bar is showing has to test m_bShowScrollBar as well.
        m_bScrollBarVisible = TRUE;
        RepositionItems();
    }
    // A shorter list or a taller control can leave the offset past the end, so it is pulled back
    // to the last full page, or to 0 when everything fits.
    const int nMax = std::max(m_nContentHeight - static_cast<int>(GetItemsRect().Height()), 0);
    if (m_nScrollPos > nMax)
        m_nScrollPos = nMax;
    UpdateScrollBar();
}

void CXTPControlGallery::UpdateScrollBar()
{
    UpdateGeometry();
}

void CXTPControlGallery::SetRect(CRect rc)
{
    if (rc == m_rcControl)
        return;
    CXTPControlPopup::SetRect(rc);
    // Item positions are in the parent's coordinates, so a mere move of the control also needs a
    // new layout, not just a change of size.
    Reposition();
}

void CXTPControlGallery::SetAction(CXTPControlAction* pAction)
{
    CXTPControlPopup::SetAction(pAction);
    // GetItems now answers from the new action, so the registration and the positions have to
    // follow it.
    Reposition();
}

// ---- drawing --------------------------------------------------------------------

void CXTPControlGallery::DrawBackground(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = GetGalleryPaintManager();
    if (pPaintManager != nullptr)
        pPaintManager->GetGalleryPainter()->FillGallery(pDC, this, GetRect());
}

void CXTPControlGallery::Draw(CDC* pDC)
{
    if (IsButtonStyle()) {
        CXTPControlPopup::Draw(pDC);
        return;
    }
    CXTPPaintManager* pPaintManager = GetGalleryPaintManager();
    if (pDC == nullptr || pPaintManager == nullptr)
        return;
    DrawBackground(pDC);
    CXTPControlGalleryItems* pItems = GetItems();
    if (pItems != nullptr) {
        const CRect rcItems = GetItemsRect();
        // The clip region cuts off partly scrolled rows at the edge of the items area, so they do
        // not paint over the borders or the scroll bar. RestoreDC removes it again before the bar
        // is drawn.
        const int nSaved = ::SaveDC(pDC->m_hDC);
        ::IntersectClipRect(pDC->m_hDC, rcItems.left, rcItems.top, rcItems.right, rcItems.bottom);
        const BOOL bEnabled = GetEnabled() != 0;
        const int nCount = std::min(GetItemCount(), static_cast<int>(m_arrPositions.GetSize()));
        for (int i = 0; i < nCount; i++) {
            const GALLERYITEM_POSITION& pos = m_arrPositions[i];
            CRect rc = pos.rcItem;
            rc.OffsetRect(0, -m_nScrollPos);
            if (rc.top >= rcItems.bottom)
                break;
            // Skips rows scrolled out above the area as well as hidden labels, whose rectangles
            // are empty.
            if (rc.bottom <= rcItems.top || rc.IsRectEmpty() || pos.pItem == nullptr)
                continue;
            const BOOL bItemEnabled = pos.pItem->GetEnabled() && bEnabled;
            // A hidden selection keeps its index but is not drawn; HideSelection relies on this.
            const BOOL bSelected = i == m_nSelectedItem && !m_bHideSelection;
            const BOOL bPressed = bSelected && m_bItemPressed;
            const BOOL bChecked = IsItemChecked(pos.pItem);
            // The list gets the first chance to draw an item; the item draws itself only when the
            // list returns FALSE.
            if (!pItems->DrawItem(pDC, this, pos.pItem, rc, bItemEnabled, bSelected, bPressed, bChecked))
                pos.pItem->Draw(pDC, this, rc, bItemEnabled, bSelected, bPressed, bChecked);
        }
        ::RestoreDC(pDC->m_hDC, nSaved);
    }
    if (m_bShowScrollBar && m_bScrollBarVisible) {
        // The painters work from the computed scroll bar parts, so these are refreshed for the
        // current size and offset first.
        UpdateGeometry();
        if (GetCommandBar() != nullptr)
            pPaintManager->GetGalleryPainter()->DrawScrollButtons(pDC, this);
        else if (CXTPScrollBarPaintManager* pScroll = pPaintManager->GetScrollBarPainter())
            pScroll->PaintScrollBar(pDC, this);
    }
}

void CXTPControlGallery::RedrawItem(int nIndex, BOOL bAnimate)
{
    if (m_pParent == nullptr || !IsVisible())
        return;
    // An index of -1 or an item out of view gives an empty rectangle and nothing is redrawn, so
    // callers can pass an old or new selection without checking it.
    const CRect rc = GetItemDrawRect(nIndex);
    if (!rc.IsRectEmpty())
        m_pParent->Redraw(&rc, bAnimate);
}

// ---- scrolling ------------------------------------------------------------------

BOOL CXTPControlGallery::CanScrollUp() const
{
    return GetEnabled() && m_nScrollPos > 0;
}

BOOL CXTPControlGallery::CanScrollDown() const
{
    return GetEnabled() && m_nScrollPos < m_nContentHeight - GetItemsRect().Height();
}

void CXTPControlGallery::SetScrollPos(int nPos)
{
    // The largest offset shows the last page: content of 300 in an area of 100 allows 0 to 200.
    // When the content fits, the only offset is 0.
    nPos = std::clamp(nPos, 0, std::max(m_nContentHeight - static_cast<int>(GetItemsRect().Height()), 0));
    // Stopping the animation comes before the comparison below, so a jump to the current offset
    // also ends a running animation rather than letting it carry on.
    if (m_bAnimating) {
        m_bAnimating = FALSE;
        if (m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr)
            m_pParent->KillTimer(kAnimationTimer);
    }
    if (nPos == m_nScrollPos)
        return;
    m_nScrollPos = nPos;
    Reposition();
    UpdateScrollBar();
    RedrawParent(FALSE);
}

void CXTPControlGallery::ScrollAnimated(int nPos)
{
    nPos = std::clamp(nPos, 0, std::max(m_nContentHeight - static_cast<int>(GetItemsRect().Height()), 0));
    // During an animation the request is compared with where it is heading, not with where it is
    // now, so repeating the same target does not restart it.
    if (nPos == (m_bAnimating ? m_nScrollTarget : m_nScrollPos))
        return;
    // Without a window there is no timer to drive the steps, so the offset is set at once.
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr) {
        SetScrollPos(nPos);
        return;
    }
    m_nScrollTarget = nPos;
    // Fast steps while the button repeats quickly, slower ones for a single click.
    const int nDivisor = m_nRepeatDelay <= 200 ? 3 : 8;
    m_dScrollStep = static_cast<double>(m_nScrollTarget - m_nScrollPos) / nDivisor;
    // The step must be at least one pixel. A distance of 3 divided by 8 is 0.375, which
    // OnAnimationTimer would cut to 0, and the target would never be reached.
    if (m_dScrollStep > -1 && m_dScrollStep < 1)
        m_dScrollStep = m_dScrollStep < 0 ? -1 : 1;
    m_bAnimating = TRUE;
    m_pParent->SetTimer(kAnimationTimer, kAnimationInterval, nullptr);
    // Takes the first step right away, so the click has a visible effect before the first timer
    // tick.
    OnAnimationTimer();
}

void CXTPControlGallery::OnAnimationTimer()
{
    if (!m_bAnimating)
        return;
    const int nRemaining = m_nScrollTarget - m_nScrollPos;
    // Whole steps are taken while more than one step remains, and the last one lands exactly on
    // the target. From 0 to 60 with a divisor of 8 the step is 7.5, cut to 7 for each move: eight
    // moves reach 56, then the remaining 4 are covered in one go and the timer is stopped.
    if (std::abs(nRemaining) > std::fabs(m_dScrollStep)) {
        m_nScrollPos += static_cast<int>(m_dScrollStep);
    } else {
        m_nScrollPos = m_nScrollTarget;
        m_bAnimating = FALSE;
        if (m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr)
            m_pParent->KillTimer(kAnimationTimer);
    }
    Reposition();
    UpdateScrollBar();
    RedrawParent(FALSE);
    // Paints now instead of waiting for the queue to empty, so that each step is seen.
    if (m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr)
        m_pParent->UpdateWindow();
}

void CXTPControlGallery::OnScroll(UINT nSBCode, int nPos)
{
    // Starts from the target of a running animation, so quick clicks add up. Heading for 60 with
    // items 60 high, another line down aims for 120, not for the half-way offset plus 60.
    int nNew = m_bAnimating ? m_nScrollTarget : m_nScrollPos;
    switch (nSBCode) {
    case SB_LINEUP:
        nNew -= GetItemSize().cy;
        break;
    case SB_LINEDOWN:
        nNew += GetItemSize().cy;
        break;
    case SB_PAGEUP:
        nNew -= GetItemsRect().Height();
        break;
    case SB_PAGEDOWN:
        nNew += GetItemsRect().Height();
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        nNew = nPos;
        break;
    case SB_TOP:
        nNew = 0;
        break;
    case SB_BOTTOM:
        // This lies past the last valid offset on purpose; SetScrollPos limits it to the last
        // page.
        nNew = m_nContentHeight;
        break;
    default:
        break;
    }
    // SB_ENDSCROLL leaves nNew at the running target, and ScrollAnimated ignores an unchanged
    // target. Sent to SetScrollPos instead, it would cut the animation short as soon as the button
    // was released.
    const BOOL bAnimated = nSBCode == SB_LINEUP || nSBCode == SB_LINEDOWN || nSBCode == SB_ENDSCROLL;
    if (GetCommandBar() != nullptr && bAnimated)
        ScrollAnimated(nNew);
    else
        SetScrollPos(nNew);
}

// Windows scroll ranges include their maximum, hence the minus one. Content of 300 with a page of
// 100 gives 0 to 299 and a highest offset of 299 - 100 + 1 = 200, the same limit SetScrollPos
// uses.
void CXTPControlGallery::QueryScrollInfo(SCROLLINFO* pScrollInfo)
{
    pScrollInfo->nMin = 0;
    pScrollInfo->nMax = std::max(m_nContentHeight - 1, 0);
    pScrollInfo->nPage = static_cast<UINT>(std::max(static_cast<int>(GetItemsRect().Height()), 0));
    pScrollInfo->nPos = m_nScrollPos;
}

CWnd* CXTPControlGallery::GetOwnerWindow() const
{
    return GetParent();
}

CXTPScrollBarPaintManager* CXTPControlGallery::GetScrollBarPainter() const
{
    CXTPPaintManager* pPaintManager = GetGalleryPaintManager();
    return pPaintManager != nullptr ? pPaintManager->GetScrollBarPainter() : nullptr;
}

CRect CXTPControlGallery::GetScrollRect() const
{
    // The bar lies at the right edge of the control, inside the border and above the separator
    // strip. GetBorders reserves the matching room, with the right margin falling between the
    // items and the bar, so the two methods have to be changed together.
    if (!m_bShowScrollBar || !m_bScrollBarVisible)
        return CRect(0, 0, 0, 0);
    CRect rc = GetRect();
    rc.left = rc.right - GetScrollBarWidth();
    if (m_bShowBorders) {
        rc.top += 1;
        rc.right -= 1;
        rc.bottom -= 1;
    }
    if (IsSeparatorBelow())
        rc.bottom -= ScaleY(2);
    return rc;
}

void CXTPControlGallery::InvalidateScrollBar()
{
    RedrawParent(FALSE);
}

void CXTPControlGallery::ComputeGeometry(const CRect& rc, SCROLLBARPOSINFO* pSBInfo, const SCROLLINFO* pScrollInfo)
{
    if (GetCommandBar() == nullptr) {
        CXTPScrollBase::ComputeGeometry(rc, pSBInfo, pScrollInfo);
        return;
    }
    // Up, down and popup buttons from the top; no track and no thumb.
    CXTPPaintManager* pPaintManager = GetGalleryPaintManager();
    const CXTPControlGalleryPaintManager* pPainter =
        pPaintManager != nullptr ? pPaintManager->GetGalleryPainter() : nullptr;
    // With rc.top at 0 and both heights 19, the up button covers 0 to 19, the down button 19 to
    // 38, and the popup button starts at 37. Setting pxUpArrow and pxDownArrow to the same value
    // leaves a track of no length between the buttons.
    const int cyUp = pPainter != nullptr ? pPainter->m_cyPopupUp : ScaleY(19);
    const int cyDown = pPainter != nullptr ? pPainter->m_cyPopupDown : ScaleY(19);
    pSBInfo->rc = rc;
    pSBInfo->pxTop = rc.top;
    pSBInfo->pxLeft = rc.left;
    pSBInfo->pxRight = rc.right;
    pSBInfo->pxUpArrow = rc.top + cyUp;
    pSBInfo->pxDownArrow = rc.top + cyUp;
    pSBInfo->pxBottom = rc.top + cyUp + cyDown;
    pSBInfo->pxPopup = rc.top + cyUp + cyDown - 1;
    pSBInfo->pxThumbTop = pSBInfo->pxThumbBottom = pSBInfo->pxUpArrow;
    pSBInfo->pxMin = pSBInfo->pxUpArrow;
    pSBInfo->cpx = 0;
    pSBInfo->cpxThumb = 0;
    pSBInfo->posMin = pScrollInfo->nMin;
    pSBInfo->posMax = pScrollInfo->nMax;
    pSBInfo->page = static_cast<int>(pScrollInfo->nPage);
    pSBInfo->pos = pScrollInfo->nPos;
}

BOOL CXTPControlGallery::OnHookMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    if (GetItems() == nullptr)
        return FALSE;
    // Only the sign of the wheel delta counts, so each message moves by three item heights
    // whatever its size. With items 20 high that is 60 pixels, down for a negative delta, and
    // SetScrollPos limits the result and jumps without animation.
    const int nStep = kWheelLines * GetItemSize().cy;
    SetScrollPos(m_nScrollPos + (zDelta < 0 ? nStep : -nStep));
    return TRUE;
}

// ---- selection and preview ------------------------------------------------------

void CXTPControlGallery::StartPreview()
{
    // m_bPreview makes sure the site gets one start per preview, however many items are visited
    // meanwhile. A preview ends either here with a cancel through EndPreview, or in OnExecute with
    // an apply.
    if (m_bPreview)
        return;
    m_bPreview = TRUE;
    NotifySite(davGalleryPreviewStart);
}

void CXTPControlGallery::EndPreview()
{
    if (!m_bPreview)
        return;
    m_bPreview = FALSE;
    NotifySite(davGalleryPreviewCancel);
}

void CXTPControlGallery::OnSelectionChanged()
{
    NotifySite(davGallerySelectionChanged);
}

// Selects by index for the keyboard and accessibility, scrolls the item into view and moves the
// preview to it. -1 clears the selection. The mouse does not come through here: OnMouseMove sets
// the index itself, since an item under the pointer needs no scrolling.
void CXTPControlGallery::SetSelectedItem(int nIndex)
{
    const int nOld = m_nSelectedItem;
    m_bHideSelection = FALSE;
    m_bItemPressed = FALSE;
    m_nSelectedItem = nIndex;
    // This keeps OnMouseMove from dropping the selection while the pointer rests where there is no
    // item.
    m_bKeyboardSelected = TRUE;

    CXTPControlGalleryItems* pItems = GetItems();
    if (pItems != nullptr && pItems->IsPartialRedraw()) {
        // The old item is redrawn before EnsureVisible can scroll, while its rectangle still
        // matches what is on the screen.
        RedrawItem(nOld, TRUE);
        EnsureVisible(nIndex);
        RedrawItem(nIndex, FALSE);
    } else {
        EnsureVisible(nIndex);
        RedrawParent(FALSE);
    }

    const BOOL bValid = GetItem(nIndex) != nullptr;
    // Accessibility child IDs start at 1, since 0 stands for the control itself, so item 0 is
    // reported as child 1.
    if (bValid && m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr)
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, m_pParent->GetSafeHwnd(), m_nId, nIndex + 1);
    if (bValid) {
        StartPreview();
        NotifySite(davGalleryPreviewChange);
    } else if (nIndex == -1 && m_bPreview) {
        // The site first hears that no item is selected any more, then that the preview is
        // cancelled; EndPreview clears the flag, so this order matters.
        NotifySite(davGalleryPreviewChange);
        EndPreview();
    }
    OnSelectionChanged();
}

void CXTPControlGallery::EnsureVisible(int nIndex)
{
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr || GetItems() == nullptr)
        return;
    const GALLERYITEM_POSITION* pPos = GetItemPosition(nIndex);
    if (pPos == nullptr)
        return;
    const CRect rcItems = GetItemsRect();
    // A copy, because SetScrollPos lays the items out again and pPos may not stay valid.
    const CRect rc = pPos->rcItem;
    if (rc.top - m_nScrollPos < rcItems.top) {
        int nTop = rc.top;
        if (m_bShowLabels) {
            // Bring the group's label along when it fits with the item.
            for (int i = nIndex - 1; i >= 0; i--) {
                const GALLERYITEM_POSITION& pos = m_arrPositions[i];
                // Stops the search once including this entry would push the item itself out at the
                // bottom; the item then goes to the top without its label.
                if (rc.bottom - pos.rcItem.top > rcItems.Height())
                    break;
                if (pos.pItem != nullptr && pos.pItem->IsLabel() && !pos.rcItem.IsRectEmpty()) {
                    nTop = pos.rcItem.top;
                    break;
                }
            }
        }
        // Stored positions include the top of the area, so it is subtracted: an item stored at 200
        // in an area starting at 10 needs an offset of 190.
        SetScrollPos(nTop - rcItems.top);
    } else if (rc.bottom - m_nScrollPos > rcItems.bottom) {
        // Scrolls just far enough for the item's bottom edge to meet the bottom of the area, which
        // leaves as much as possible of the earlier rows in view.
        SetScrollPos(rc.bottom - rcItems.bottom);
    }
}

// Returns -1 only when there is no such item. An item that exists but has no position yet still
// gives 0. Near the end of the list the item may not reach the top, as SetScrollPos stops at the
// last page.
int CXTPControlGallery::EnsureVisibleTop(int nIndex)
{
    if (GetItem(nIndex) == nullptr)
        return -1;
    // Not laid out yet (no bar or no room): nothing to scroll.
    if (const GALLERYITEM_POSITION* pPos = GetItemPosition(nIndex))
        SetScrollPos(pPos->rcItem.top - GetItemsRect().top);
    return 0;
}

// Stops showing the selection but keeps its index, so it counts as hidden rather than cleared.
// Moving the mouse back over the same item shows it again, because OnMouseMove treats a hidden
// selection as a change.
void CXTPControlGallery::HideSelection()
{
    m_bHideSelection = TRUE;
    m_bKeyboardSelected = FALSE;
    RedrawItem(m_nSelectedItem);
    if (m_bPreview) {
        if (m_nSelectedItem != -1)
            NotifySite(davGalleryPreviewChange);
        EndPreview();
    }
    OnSelectionChanged();
}

// Finds a caption without regard to case, either whole or by its beginning, and returns -1 when
// nothing matches or the text is empty. With five items and a start of 2 the order is 3, 4, 0, 1,
// 2; a start outside the list begins at 0.
int CXTPControlGallery::FindItem(int nStart, LPCTSTR lpszText, BOOL bExact) const
{
    const int nCount = GetItemCount();
    if (nCount == 0 || lpszText == nullptr || lpszText[0] == 0)
        return -1;
    const int nLength = static_cast<int>(wcslen(lpszText));
    // Once round from the item after the start; the start itself comes last.
    const int nFirst = nStart >= 0 && nStart < nCount ? nStart + 1 : 0;
    for (int n = 0; n < nCount; n++) {
        const int i = (nFirst + n) % nCount;
        const CString strCaption = GetItemCaption(i);
        if (bExact) {
            if (strCaption.CompareNoCase(lpszText) == 0)
                return i;
        } else if (strCaption.GetLength() >= nLength &&
                   ::CompareStringW(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, strCaption.GetString(), nLength, lpszText,
                                    nLength) == CSTR_EQUAL) {
            return i;
        }
    }
    return -1;
}

// ---- navigation -----------------------------------------------------------------

int CXTPControlGallery::GetNextSelectable(int nStart, int nDir) const
{
    // Steps from nStart to the next item that is not a label. From a real index it goes round the
    // ends, so with a label at 0 and items at 1 and 2, going forward from 2 gives 1; if no other
    // item exists it returns nStart. From -1 it begins at the first or last item, depending on the
    // direction, and does not go round.
    const int nCount = GetItemCount();
    if (nCount == 0 || nDir == 0)
        return -1;
    int i = nStart == -1 && nDir < 0 ? nCount - 1 : nStart + nDir;
    int nWraps = 0;
    for (;;) {
        if (i < 0 || i >= nCount) {
            // From -1 the whole list has been seen once an end is reached. Otherwise a second time
            // round means nStart was never met, and stopping here keeps the loop from running
            // forever.
            if (nStart == -1 || ++nWraps > 1)
                return -1;
            i = i < 0 ? nCount - 1 : 0;
        }
        if (i == nStart)
            return nStart;
        CXTPControlGalleryItem* pItem = GetItem(i);
        if (pItem != nullptr && !pItem->IsLabel())
            return i;
        i += nDir;
    }
}

int CXTPControlGallery::ColumnItem(int nIndex, int nDir) const
{
    // Finds the nearest item above or below by comparing left edges, which works because each row
    // starts at the same left edge; rows that lack an item at that position are passed over.
    // Returns -1 at the top or bottom, and OnHookKeyDown then decides between leaving the gallery
    // and going round.
    const GALLERYITEM_POSITION* pPos = GetItemPosition(nIndex);
    if (pPos == nullptr)
        return GetNextSelectable(-1, nDir);
    const int nCount = std::min(GetItemCount(), static_cast<int>(m_arrPositions.GetSize()));
    for (int i = nIndex + (nDir < 0 ? -1 : 1); i >= 0 && i < nCount; i += nDir < 0 ? -1 : 1) {
        const GALLERYITEM_POSITION& pos = m_arrPositions[i];
        if (pos.pItem != nullptr && !pos.pItem->IsLabel() && pos.rcItem.left == pPos->rcItem.left)
            return i;
    }
    return -1;
}

int CXTPControlGallery::RowItem(int nIndex, int nDir) const
{
    const GALLERYITEM_POSITION* pPos = GetItemPosition(nIndex);
    if (GetItemCount() == 0 || pPos == nullptr)
        return -1;
    const int cxItem = GetItemSize().cx;
    // With room for fewer than two columns there is no row to move along, so left and right walk
    // through the list instead.
    if (cxItem == 0 || GetItemsRect().Width() < 2 * cxItem)
        return GetNextSelectable(nIndex, nDir);
    const int nCount = std::min(GetItemCount(), static_cast<int>(m_arrPositions.GetSize()));
    // The row is bounded by the bBeginRow marks from the layout: back to the mark at or before the
    // item, and forward to just before the next one.
    int nRowStart = nIndex;
    while (nRowStart > 0 && !m_arrPositions[nRowStart].bBeginRow)
        nRowStart--;
    int nRowEnd = nIndex;
    while (nRowEnd + 1 < nCount && !m_arrPositions[nRowEnd + 1].bBeginRow)
        nRowEnd++;
    if (nDir > 0) {
        for (int i = nIndex + 1; i <= nRowEnd; i++) {
            if (!m_arrPositions[i].rcItem.IsRectEmpty())
                return i;
        }
        // Movement stays within the row. In a row of items 3, 4 and 5, right from 5 leads to 3 and
        // left from 3 leads to 5.
        return nRowStart;
    }
    if (!pPos->bBeginRow) {
        for (int i = nIndex - 1; i >= nRowStart; i--) {
            if (!m_arrPositions[i].rcItem.IsRectEmpty())
                return i;
        }
    }
    for (int i = nRowEnd; i >= nRowStart; i--) {
        if (!m_arrPositions[i].rcItem.IsRectEmpty())
            return i;
    }
    return nIndex;
}

int CXTPControlGallery::PageItem(int nIndex, int nDir) const
{
    // Without a current item the paging starts from the first or last selectable one, depending on
    // the direction.
    if (GetItemPosition(nIndex) == nullptr)
        nIndex = GetNextSelectable(-1, nDir);
    const GALLERYITEM_POSITION* pPos = GetItemPosition(nIndex);
    if (pPos == nullptr)
        return -1;
    // Goes as far as possible while staying less than one page away. With single rows 20 high and
    // a page of 60, paging down accepts distances of 20 and 40 and stops at 60, so it moves two
    // rows and the starting row can stay in view. Where a row has several items, the one furthest
    // in the direction of travel is taken.
    const int cyPage = GetItemsRect().Height();
    const int nCount = std::min(GetItemCount(), static_cast<int>(m_arrPositions.GetSize()));
    int nResult = nIndex;
    if (nDir < 0) {
        for (int i = nIndex - 1; i >= 0; i--) {
            const GALLERYITEM_POSITION& pos = m_arrPositions[i];
            if (pos.pItem == nullptr || pos.pItem->IsLabel())
                continue;
            if (pPos->rcItem.top - pos.rcItem.top >= cyPage)
                break;
            nResult = i;
        }
    } else {
        for (int i = nIndex + 1; i < nCount; i++) {
            const GALLERYITEM_POSITION& pos = m_arrPositions[i];
            if (pos.pItem == nullptr || pos.pItem->IsLabel())
                continue;
            if (pos.rcItem.bottom - pPos->rcItem.bottom >= cyPage)
                break;
            nResult = i;
        }
    }
    return nResult;
}

// Tells whether the parent has another visible control before or after this one; OnHookKeyDown
// uses it to decide if an arrow key may leave the gallery.
BOOL CXTPControlGallery::HasOtherControl(int nDir) const
{
    if (m_pParent == nullptr)
        return FALSE;
    const int nCount = m_pParent->GetControlCount();
    for (int i = m_nIndex + (nDir < 0 ? -1 : 1); i >= 0 && i < nCount; i += nDir < 0 ? -1 : 1) {
        CXTPControl* pControl = m_pParent->GetControl(i);
        if (pControl != nullptr && pControl->IsVisible())
            return TRUE;
    }
    return FALSE;
}

// ---- keyboard -------------------------------------------------------------------

BOOL CXTPControlGallery::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (IsButtonStyle())
        return CXTPControlPopup::OnHookKeyDown(nChar, lParam);
    if (m_pParent == nullptr || !GetSelected())
        return FALSE;
    CXTPDrawHelpers::KeyToLayout(m_pParent, nChar);
    // With a command bar and no item selected, the gallery acts like a button: Enter and Space
    // open the popup and other keys are passed back.
    if (GetItem(m_nSelectedItem) == nullptr && GetCommandBar() != nullptr) {
        if (nChar == VK_RETURN || nChar == VK_SPACE) {
            m_pParent->SetPopuped(m_nIndex, TRUE);
            return TRUE;
        }
        return FALSE;
    }
    int nFound = -1;
    switch (nChar) {
    case VK_TAB: {
        const int nDir = IsKeyDown(VK_SHIFT) ? -1 : 1;
        nFound = GetNextSelectable(m_nSelectedItem, nDir);
        // GetNextSelectable goes round at the ends, so a result that is not further along means
        // Tab has reached the last item, or the first with Shift. Returning FALSE then leaves the
        // key to the caller instead of trapping it here.
        if (nFound == -1 || (nDir > 0 ? nFound <= m_nSelectedItem : nFound >= m_nSelectedItem))
            return FALSE;
        break;
    }
    case VK_RETURN:
    case VK_SPACE:
        OnExecute();
        return FALSE;
    case VK_PRIOR:
        nFound = PageItem(m_nSelectedItem, -1);
        break;
    case VK_NEXT:
        nFound = PageItem(m_nSelectedItem, 1);
        break;
    case VK_END:
        nFound = GetNextSelectable(-1, -1);
        break;
    case VK_HOME:
        nFound = GetNextSelectable(-1, 1);
        break;
    case VK_LEFT:
        nFound = RowItem(m_nSelectedItem, -1);
        break;
    case VK_RIGHT:
        nFound = RowItem(m_nSelectedItem, 1);
        break;
    case VK_UP:
    case VK_DOWN: {
        const int nDir = nChar == VK_UP ? -1 : 1;
        nFound = ColumnItem(m_nSelectedItem, nDir);
        if (nFound == -1) {
            // At the edge of the grid the key is passed back if there is another control to move
            // to. Otherwise the selection goes round: up from the top row picks the last item,
            // down from the bottom row the first.
            if (HasOtherControl(nDir))
                return FALSE;
            nFound = GetNextSelectable(-1, nDir);
        }
        break;
    }
    default:
        return FALSE;
    }
    // The key counts as handled even when no target was found; the selection then stays as it was.
    if (nFound != -1)
        SetSelectedItem(nFound);
    return TRUE;
}

// ---- mouse ----------------------------------------------------------------------

void CXTPControlGallery::OnMouseMove(CPoint point)
{
    if (IsButtonStyle()) {
        CXTPControlPopup::OnMouseMove(point);
        return;
    }
    const int nHit = HitTestItem(point);
    BOOL bChange = TRUE;
    // Over no item there are three cases: a keyboard selection stays, the point (-1, -1) hides the
    // selection but keeps its index, and any other point clears it to -1.
    if (nHit == -1) {
        if (m_bKeyboardSelected) {
            bChange = FALSE;
        } else if (point == CPoint(-1, -1) && m_nSelectedItem != -1) {
            if (!m_bHideSelection)
                HideSelection();
            bChange = FALSE;
        }
    }
    // The same item still counts as a change when its selection was hidden or came from the
    // keyboard, so the mouse takes it over.
    if (bChange && (nHit != m_nSelectedItem || m_bHideSelection || m_bKeyboardSelected)) {
        const int nOld = m_nSelectedItem;
        m_nSelectedItem = nHit;
        m_bHideSelection = FALSE;
        m_bItemPressed = FALSE;
        m_bKeyboardSelected = FALSE;
        RedrawItem(nOld);
        RedrawItem(nHit);
        // A running preview follows the pointer at once. Otherwise the hover timer is started and
        // OnMouseHover begins the preview, so merely crossing the gallery starts none.
        if (m_bPreview)
            NotifySite(davGalleryPreviewChange);
        else if (nHit != -1 && m_pParent != nullptr && m_pParent->GetSafeHwnd() != nullptr)
            m_pParent->SetTimer(CXTPCommandBar::kHoverTimer, kHoverDelay, nullptr);
        if (nHit == -1)
            EndPreview();
        OnSelectionChanged();
    }
    // A point of (0, 0) means no drag is pending. Resetting it before the notification makes each
    // press report at most one drag, once the pointer has moved more than the scaled distance on
    // either axis.
    if (m_bItemPressed && m_ptPressed != CPoint(0, 0) && m_nSelectedItem != -1 &&
        (std::abs(point.x - m_ptPressed.x) > ScaleX(kDragDistance) ||
         std::abs(point.y - m_ptPressed.y) > ScaleY(kDragDistance))) {
        m_ptPressed = CPoint(0, 0);
        NotifySite(davGalleryBeginDrag);
    }
    // While a scroll bar part is being tracked its state belongs to the tracking, so highlighting
    // under the pointer is left alone.
    if (m_bShowScrollBar && m_bScrollBarVisible && m_spi.pSBTrack == nullptr) {
        UpdateGeometry();
        const int nHot = point == CPoint(-1, -1) ? static_cast<int>(xtpHitNone) : HitTest(point);
        if (nHot != m_spi.ht) {
            m_spi.ht = nHot;
            RedrawParent(FALSE);
        }
    }
}

void CXTPControlGallery::OnMouseHover()
{
    if (!IsButtonStyle() && !m_bHideSelection && GetItem(m_nSelectedItem) != nullptr && !m_bPreview && GetSelected()) {
        StartPreview();
        NotifySite(davGalleryPreviewChange);
    }
    if (m_pParent != nullptr && m_pParent->IsHoverTracking())
        CXTPControlPopup::OnMouseHover();
}

void CXTPControlGallery::OnClick(BOOL bKeyboard, CPoint pt)
{
    if (IsButtonStyle()) {
        CXTPControlPopup::OnClick(bKeyboard, pt);
        return;
    }
    if (m_pParent == nullptr)
        return;
    if (IsCustomizeMode()) {
        m_pParent->SetPopuped(-1, FALSE);
        m_pParent->SetSelected(-1, 0);
        OnCustomizeMouseDown(pt);
        return;
    }
    // Only mouse presses are handled from here on; keyboard execution goes through OnHookKeyDown.
    if (bKeyboard || !GetEnabled())
        return;
    m_pParent->SetPopuped(-1, FALSE);
    m_pParent->SetSelected(m_nIndex, CXTPCommandBar::davSelectMouse);
    // Brings the selection and the scroll bar parts up to date for this point, as the press may
    // arrive without a mouse move before it.
    OnMouseMove(pt);
    UpdateGeometry();
    const int nPart = m_bShowScrollBar && m_bScrollBarVisible ? HitTest(pt) : static_cast<int>(xtpHitNone);
    if (nPart == xtpHitEndZone && GetCommandBar() != nullptr) {
        m_pParent->SetPopuped(m_nIndex, FALSE);
    } else if (nPart != xtpHitNone) {
        if (m_pParent->GetSafeHwnd() != nullptr)
            TrackMouse(m_pParent->GetSafeHwnd(), pt, &m_spi, IsKeyDown(VK_SHIFT));
    } else if (m_nSelectedItem != -1 && !m_bKeyboardSelected) {
        m_ptPressed = pt;
        m_bItemPressed = TRUE;
        RedrawParent(FALSE);
    }
}

void CXTPControlGallery::OnLButtonUp(CPoint point)
{
    if (IsButtonStyle()) {
        CXTPControlPopup::OnLButtonUp(point);
        return;
    }
    const BOOL bPopupBar = m_pParent != nullptr && m_pParent->GetPosition() == CXTPCommandBar::xtpBarPopup;
    // In a popup the button may have gone down elsewhere, for instance on the control that opened
    // it, so releasing over a selected item is enough to run it there. Elsewhere the press must
    // have begun on an item.
    if (m_bItemPressed || (bPopupBar && !m_bHideSelection && GetItem(m_nSelectedItem) != nullptr)) {
        m_bItemPressed = FALSE;
        RedrawParent(FALSE);
        OnExecute();
    }
}

BOOL CXTPControlGallery::OnSetPopup(BOOL bPopup)
{
    // Both opening and closing a popup cancel a running preview before the base class acts.
    EndPreview();
    return CXTPControlPopup::OnSetPopup(bPopup);
}

void CXTPControlGallery::OnExecute()
{
    if (m_bPreview) {
        // Cleared before the notification, so a later EndPreview, for example from a closing
        // popup, does not send a cancel after the apply.
        m_bPreview = FALSE;
        NotifySite(davGalleryPreviewApply);
    }
    CXTPControlGalleryItem* pItem = IsButtonStyle() ? nullptr : GetItem(m_nSelectedItem);
    // An item that returns TRUE has dealt with the click itself; otherwise the control's normal
    // execution follows.
    if (pItem != nullptr && pItem->OnClick())
        return;
    CXTPControlPopup::OnExecute();
}

BOOL CXTPControlGallery::SetSelected(int nSelected)
{
    if (IsButtonStyle())
        return CXTPControlPopup::SetSelected(nSelected);
    // Losing the selection releases a pressed item, clears the scroll bar highlight and hides the
    // selected item, which also cancels its preview.
    if (nSelected == 0) {
        m_bItemPressed = FALSE;
        m_spi.ht = xtpHitNone;
        if (!m_bHideSelection && m_nSelectedItem != -1)
            HideSelection();
        else
            m_bHideSelection = TRUE;
    } else if ((nSelected == 2 || nSelected == 3) && (m_bHideSelection || GetItem(m_nSelectedItem) == nullptr)) {
        // With a command bar no item is chosen, so that Enter and Space open the popup in
        // OnHookKeyDown. Otherwise 2 enters at the first selectable item and 3 at the last.
        if (GetCommandBar() != nullptr)
            SetSelectedItem(-1);
        else
            SetSelectedItem(GetNextSelectable(-1, nSelected == 2 ? 1 : -1));
    }
    // Calls CXTPControl directly and so passes over the popup class's own handling, which is used
    // only in the button style.
    return CXTPControl::SetSelected(nSelected);
}

BOOL CXTPControlGallery::IsFocused() const
{
    return !IsButtonStyle() && GetSelected() != 0;
}

// ---- size and customisation -----------------------------------------------------

CSize CXTPControlGallery::GetSize(CDC* pDC)
{
    if (IsButtonStyle()) {
        const int nWidth = m_nWidth;
        const int nHeight = m_nHeight;
        // The stored size is that of the grid. It is set to 0 for the call so that it does not
        // enter the base class's calculation for a button, and is put back afterwards.
        m_nWidth = 0;
        m_nHeight = 0;
        const CSize sz = CXTPControlPopup::GetSize(pDC);
        m_nWidth = nWidth;
        m_nHeight = nHeight;
        return sz;
    }
    int nWidth = m_nWidth;
    if (GetItems() != nullptr && m_nResizable != 0)
        nWidth = std::max(nWidth, GetCustomizeMinWidth());
    return CSize(nWidth, m_nHeight);
}

int CXTPControlGallery::GetCustomizeMinWidth() const
{
    if (m_pParent == nullptr || GetItems() == nullptr)
        return 0;
    if (auto* pPopup = dynamic_cast<CXTPPopupBar*>(m_pParent)) {
        CXTPControlPopup* pOpener = pPopup->GetControlPopup();
        // In a popup opened from another gallery the opener's width is the minimum, so the popup's
        // grid is no narrower than the gallery it belongs to.
        if (pOpener != nullptr && pOpener != this && pOpener->GetType() == xtpControlGallery)
            return pOpener->GetWidth();
    }
    const CRect rcBorders = GetBorders();
    // Leaves room for one item, or 16 scaled pixels if that is more. An item 48 wide with insets
    // of 1 and 18 gives 67.
    return std::max(static_cast<int>(GetItemSize().cx), ScaleX(16)) +
           static_cast<int>(rcBorders.left + rcBorders.right);
}

int CXTPControlGallery::GetCustomizeMinHeight() const
{
    if (m_pParent == nullptr || GetItems() == nullptr)
        return 0;
    const CRect rcBorders = GetBorders();
    return std::max(static_cast<int>(GetItemSize().cy + rcBorders.top + rcBorders.bottom), ScaleY(32));
}

BOOL CXTPControlGallery::IsCustomizeResizeAllowed() const
{
    return !IsButtonStyle() && GetItems() != nullptr && m_nResizable != 0;
}

void CXTPControlGallery::OnCalcDynamicSize(DWORD /*dwMode*/)
{
    if (m_pParent != nullptr && m_pParent->IsKindOf(RUNTIME_CLASS(CXTPControlComboBoxGalleryPopupBar)))
        return;
    m_nSelectedItem = -1;
    m_bHideSelection = FALSE;
    m_bItemPressed = FALSE;
}

void CXTPControlGallery::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    if (IsButtonStyle()) {
        CXTPControlPopup::AdjustExcludeRect(rc, bVertical);
        return;
    }
    // The popup opens over the gallery.
    const CPoint pt(rc.left - ScaleX(1), rc.top);
    // The area to avoid shrinks to a single point, so it no longer keeps the popup off the
    // gallery. For a gallery at (100, 40) and 100% scaling that point is (99, 40).
    rc.SetRect(pt.x, pt.y, pt.x, pt.y);
}

INT_PTR CXTPControlGallery::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // Returns -1 when the gallery offers no item tooltips at all, and 0 when it does but there is
    // no item at the point. Otherwise the item's image ID serves as the tool ID.
    if (IsButtonStyle() || GetItems() == nullptr)
        return -1;
    const int nHit = HitTestItem(point);
    CXTPControlGalleryItem* pItem = GetItem(nHit);
    if (pItem == nullptr)
        return 0;
    const INT_PTR nId = pItem->GetImageId();
    if (pTI != nullptr && m_pParent != nullptr) {
        CXTPToolTipContext::FillInToolInfoEx(pTI, m_pParent->GetSafeHwnd(), GetItemDrawRect(nHit),
                                             static_cast<UINT_PTR>(nId), pItem->GetToolTip(), pItem->GetToolTip(),
                                             pItem->GetDescription(), GetItems()->GetImageManager());
    }
    return nId;
}

// ---- settings and copies --------------------------------------------------------

void CXTPControlGallery::DoPropExchange(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    CXTPControlPopup::DoPropExchange(pPX);
    PX_Bool(pPX, L"ShowLabels", m_bShowLabels, TRUE);
    PX_Bool(pPX, L"ShowBorders", m_bShowBorders, TRUE);
    PX_Bool(pPX, L"ShowScrollBar", m_bShowScrollBar, TRUE);
    const CRect rcEmpty(0, 0, 0, 0);
    PX_RectDpi(pPX, L"GalleryMargin", m_rcMargin, &rcEmpty);
    // Settings with schema 23 or lower do not contain this value, so m_nResizable keeps what it
    // had.
    if (pPX->GetSchema() > 23)
        PX_Int(pPX, L"Resizable", m_nResizable, 0);
}

void CXTPControlGallery::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    if (pControl == nullptr || pControl == this)
        return;
    CXTPControlPopup::Copy(pControl, bRecursive);
    auto* pSource = dynamic_cast<CXTPControlGallery*>(pControl);
    if (pSource == nullptr)
        return;
    m_bShowLabels = pSource->m_bShowLabels;
    m_bShowBorders = pSource->m_bShowBorders;
    m_bShowScrollBar = pSource->m_bShowScrollBar;
    m_rcMargin = pSource->m_rcMargin;
    m_nResizable = pSource->m_nResizable;
    // The item list is shared, not duplicated: SetItems adds a reference, so later changes to the
    // list show in both galleries. This comes last because SetItems lays out again and needs the
    // labels, borders and margins copied above. With an action, the items come from the action
    // instead.
    if (m_pAction == nullptr && pSource->m_pOwnItems != nullptr)
        SetItems(pSource->m_pOwnItems);
}

CXTPControl* CXTPControlGallery::Clone(BOOL bRecursive)
{
    CXTPControlGallery* pClone = new CXTPControlGallery;
    pClone->Copy(this, bRecursive);
    return pClone;
}

// ---- accessibility --------------------------------------------------------------

namespace {

// These equal ROLE_SYSTEM_LIST and ROLE_SYSTEM_LISTITEM of Microsoft Active Accessibility.
constexpr long kRoleList = 33;
constexpr long kRoleListItem = 34;

// Allocates a new BSTR, which by COM convention the caller frees with SysFreeString.
HRESULT ReturnText(const CString& strText, BSTR* pszText)
{
    if (pszText == nullptr)
        return E_INVALIDARG;
    *pszText = ::SysAllocString(strText.GetString());
    return S_OK;
}

} // namespace

HRESULT CXTPControlGallery::GetAccessibleChildCount(long* pcountChildren)
{
    // Children are numbered from 1 in list order and 0 means the gallery itself, so the methods
    // below use nChild - 1 as the item index. Labels are counted too, which keeps the numbers in
    // step with the list.
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    *pcountChildren = GetItemCount();
    return S_OK;
}

HRESULT CXTPControlGallery::GetAccessibleChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    // Items are simple children: no objects of their own.
    return GetChildIndex(&varChild) == 0 ? CXTPControlPopup::GetAccessibleChild(varChild, ppdispChild) : S_FALSE;
}

HRESULT CXTPControlGallery::GetAccessibleName(VARIANT varChild, BSTR* pszName)
{
    const long nChild = GetChildIndex(&varChild);
    if (nChild == 0)
        return CXTPControlPopup::GetAccessibleName(varChild, pszName);
    CXTPControlGalleryItem* pItem = GetItem(nChild - 1);
    if (pItem == nullptr)
        return E_INVALIDARG;
    CString strName = pItem->GetCaption();
    // Removes the mnemonic marks, so "&Red" is read out as "Red". Items without a caption, such as
    // plain pictures, are named by their tooltip.
    strName.Replace(L"&", L"");
    if (strName.IsEmpty())
        strName = pItem->GetToolTip();
    return ReturnText(strName, pszName);
}

HRESULT CXTPControlGallery::GetAccessibleRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (pvarRole == nullptr)
        return E_INVALIDARG;
    const long nChild = GetChildIndex(&varChild);
    if (nChild != 0 && GetItem(nChild - 1) == nullptr)
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = nChild == 0 ? kRoleList : kRoleListItem;
    return S_OK;
}

HRESULT CXTPControlGallery::GetAccessibleState(VARIANT varChild, VARIANT* pvarState)
{
    const long nChild = GetChildIndex(&varChild);
    if (nChild == 0)
        return CXTPControlPopup::GetAccessibleState(varChild, pvarState);
    CXTPControlGalleryItem* pItem = GetItem(nChild - 1);
    if (pvarState == nullptr || pItem == nullptr)
        return E_INVALIDARG;
    long nState = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
    // The two states differ: focused marks the item the selection is on, selected marks the
    // checked item.
    if (nChild - 1 == m_nSelectedItem)
        nState |= STATE_SYSTEM_FOCUSED;
    if (IsItemChecked(pItem))
        nState |= STATE_SYSTEM_SELECTED;
    pvarState->vt = VT_I4;
    pvarState->lVal = nState;
    return S_OK;
}

HRESULT CXTPControlGallery::GetAccessibleDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (GetChildIndex(&varChild) == 0)
        return CXTPControlPopup::GetAccessibleDefaultAction(varChild, pszDefaultAction);
    return ReturnText(L"Click", pszDefaultAction);
}

HRESULT CXTPControlGallery::AccessibleSelect(long flagsSelect, VARIANT varChild)
{
    const long nChild = GetChildIndex(&varChild);
    if (nChild == 0)
        return CXTPControlPopup::AccessibleSelect(flagsSelect, varChild);
    if (GetItem(nChild - 1) == nullptr)
        return E_INVALIDARG;
    // Every combination of selection flags has the same effect on an item, because flagsSelect is
    // not looked at.
    SetSelectedItem(nChild - 1);
    return S_OK;
}

HRESULT CXTPControlGallery::AccessibleDoDefaultAction(VARIANT varChild)
{
    const long nChild = GetChildIndex(&varChild);
    if (nChild == 0)
        return CXTPControlPopup::AccessibleDoDefaultAction(varChild);
    if (GetItem(nChild - 1) == nullptr)
        return E_INVALIDARG;
    SetSelectedItem(nChild - 1);
    return S_OK;
}

HRESULT CXTPControlGallery::AccessibleLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight,
                                               VARIANT varChild)
{
    if (pxLeft == nullptr || pyTop == nullptr || pcxWidth == nullptr || pcyHeight == nullptr)
        return E_INVALIDARG;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    const long nChild = GetChildIndex(&varChild);
    // The results were set to 0 above, so a gallery that is not on the screen reports success with
    // an empty location.
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr || !IsVisible())
        return S_OK;
    // For an item this is only its visible part, so one scrolled out of view reports a width and
    // height of 0.
    CRect rc = nChild == 0 ? GetRect() : GetItemDrawRect(nChild - 1);
    m_pParent->ClientToScreen(&rc);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

HRESULT CXTPControlGallery::AccessibleHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    pvarChild->vt = VT_EMPTY;
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return S_FALSE;
    CRect rcWindow;
    m_pParent->GetWindowRect(&rcWindow);
    if (!rcWindow.PtInRect(CPoint(xLeft, yTop)))
        return S_FALSE;
    CPoint pt(xLeft, yTop);
    m_pParent->ScreenToClient(&pt);
    const int nHit = HitTestItem(pt);
    pvarChild->vt = VT_I4;
    // Adding 1 turns an index into a child ID and also turns the -1 for no item into 0, the
    // gallery itself: item 2 becomes 3, a gap becomes 0.
    pvarChild->lVal = nHit + 1;
    return S_OK;
}
