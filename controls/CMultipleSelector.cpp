/*
 * Keeps the selector's items and works out which one sits at a given position, where its cell lies
 * and which one is current. Positions seen by the user go through ItemOfVisible, which looks them
 * up in m_filtered while m_strSearch holds text and otherwise takes them as item indices.
 * ApplySearchFilter rebuilds m_filtered and then finds the selection again by its saved name, so
 * it has to follow a change that leaves text in m_strSearch. GetLayout supplies the cell sizes
 * that HitTest and EnsureVisible combine with m_nOffset, which is zero at the top and negative
 * when scrolled down.
 */
#include "controls/CMultipleSelector.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "controls/ControlMessages.h"
#include "controls/ControlResources.h"
#include "resources/Resource.h"
#include "toolkit/foundation/DAVGetNonClientMetrics.h"

BEGIN_MESSAGE_MAP(CMultipleSelector, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSELEAVE()
    ON_MESSAGE(WM_THUMBS_DROPPED, OnThumbsDropped)
    ON_MESSAGE(WM_THUMBS_DRAG_OVER, OnThumbsDragOver)
END_MESSAGE_MAP()

namespace {

CString Lower(const CString& text)
{
    CString result(text);
    result.MakeLower();
    return result;
}

} // namespace

CMultipleSelector::CMultipleSelector()
{
    // lfHeight is negative when it gives a character height, hence the abs. With -12 the font
    // height is 12, m_nUnit becomes int(9.9996 + 0.5) = 10 and, at the default zoom of 2.5,
    // m_nItemSize becomes 30.
    m_nFontHeight = std::abs(static_cast<int>(DAVGetNonClientMetrics().lfMenuFont.lfHeight));
    m_nUnit = static_cast<int>(m_nFontHeight * 0.8333 + 0.5);
    m_nItemSize = static_cast<int>(m_nFontHeight * m_dZoom);
    m_hPanCursor = LoadControlCursor(IDC_CURSOR_PAN);
}

CMultipleSelector::~CMultipleSelector()
{
    if (m_hPanCursor != nullptr)
        ::DestroyCursor(m_hPanCursor);
    // The array holds plain pointers to items that AddItem allocated; RemoveAll alone would leak
    // them.
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete m_items[i];
    m_items.RemoveAll();
    m_strSearch.Empty();
    m_dragImage.DeleteImageList();
}

BOOL CMultipleSelector::CreateFromPlaceholder(CWnd* pParent, CWnd* pPlaceholder)
{
    if (pParent == nullptr || pPlaceholder == nullptr)
        return FALSE;
    // A child is placed in its parent's client coordinates, but GetWindowRect gives screen
    // coordinates. A window that already exists is only shown again and not moved.
    CRect rect;
    pPlaceholder->GetWindowRect(&rect);
    pParent->ScreenToClient(&rect);
    if (m_hWnd == nullptr)
        Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, kControlId);
    if (m_hWnd != nullptr)
        ShowWindow(SW_SHOW);
    pPlaceholder->ShowWindow(SW_HIDE);
    return m_hWnd != nullptr;
}

// Layout.

CMultipleSelector::Layout CMultipleSelector::GetLayout() const
{
    Layout layout;
    if (m_hWnd != nullptr)
        GetClientRect(&layout.client);
    const CRect& rc = layout.client;
    // With m_nUnit 10, four columns and a client width of 410, the padding is 2 and a column is
    // (410 - 2 - 8) / 4 = 100 wide. At the default aspect of 0.75 a grid row is then 75 high; list
    // rows take their height from the zoom instead.
    const int nPad = m_nUnit / 5;
    layout.content.top = rc.top + nPad;
    if (!m_strSearch.IsEmpty() || m_bSearchBarAlways || !m_strCaption.IsEmpty())
        layout.content.top += 17;
    layout.content.left = rc.left + nPad;
    layout.content.bottom = rc.bottom - m_nUnit;
    layout.content.right = rc.right;
    const int nColumns = std::max(1, m_nColumns);
    layout.columnWidth = (layout.content.right - layout.content.left - 8) / nColumns;
    layout.rowHeight = m_bListMode ? m_nItemSize : static_cast<int>(layout.columnWidth * m_fAspect);
    return layout;
}

void CMultipleSelector::SetZoom(double dZoom)
{
    m_dZoom = dZoom;
    m_nItemSize = static_cast<int>(m_nFontHeight * dZoom);
}

void CMultipleSelector::GetThumbSize(int& nWidth, int& nHeight) const
{
    if (m_hWnd == nullptr) {
        nWidth = nHeight = m_nUnit;
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    // Uses the same column width as GetLayout, less 8. A 100 pixel column gives a thumbnail 92
    // wide and, in the grid, int(92 * 0.75 - 13) = 56 high.
    nWidth = (rc.Width() - m_nUnit / 5 - 8) / std::max(1, m_nColumns) - 8;
    nHeight = m_bListMode ? m_nItemSize : static_cast<int>(nWidth * m_fAspect - 13.0);
}

// Items.

int CMultipleSelector::AddItem(const CISImageEx* pImage, LPCTSTR lpszName, LPCTSTR lpszDescription, LPCTSTR lpszPath,
                               int nData, BOOL bFit, int nValue)
{
    // Without a search, visible positions and item indices are the same, so the index returned
    // below is valid as both.
    m_strSearch.Empty();
    SelectorItem* pItem = new (std::nothrow) SelectorItem;
    if (pItem == nullptr)
        return GetCount() - 1;
    const bool bPixels = pImage != nullptr && pImage->HasPixels() && pImage->m_width > 0 && pImage->m_height > 0;
    if (bPixels) {
        bool bFitted = false;
        if (bFit && m_nEmphasised < 0) {
            const Layout layout = GetLayout();
            int w = layout.columnWidth;
            int h = 0;
            if (m_bFullCell) {
                h = layout.rowHeight;
            } else {
                // Keeps the picture's proportions: the full column width is tried first, and the
                // height limit then shrinks both sides. In a grid cell of 100 by 75 the limit is
                // 58, so a 200 x 100 picture becomes 100 x 50 and a square one 58 x 58.
                const double dRatio = static_cast<double>(pImage->m_height) / pImage->m_width;
                h = static_cast<int>(layout.columnWidth * dRatio);
                const int nLimit = m_bListMode ? layout.rowHeight - 4 : layout.rowHeight - 17;
                if (h > nLimit) {
                    h = nLimit;
                    w = static_cast<int>(nLimit / dRatio);
                }
            }
            // A window too small for a thumbnail keeps the picture as it is.
            if (w > 0 && h > 0)
                bFitted = pItem->thumbnail.ResizeFrom(*pImage, w, h, 20, FALSE) == 0;
        }
        // Also reached when no fitting was asked for, when an item is emphasised, or when
        // ResizeFrom reports an error by a nonzero result.
        if (!bFitted)
            pItem->thumbnail.CopyFrom(*pImage);
    }
    pItem->name = lpszName != nullptr ? lpszName : L"";
    pItem->description = lpszDescription != nullptr ? lpszDescription : L"";
    pItem->path = lpszPath != nullptr ? lpszPath : L"";
    pItem->data = nData;
    pItem->value = nValue;
    m_items.Add(pItem);
    return GetCount() - 1;
}

void CMultipleSelector::RemoveAllItems()
{
    // With the search gone m_filtered is no longer consulted. m_nCurrent keeps its number, which
    // ItemOfVisible resolves to -1 while the list is empty.
    m_strSearch.Empty();
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        delete m_items[i];
    m_items.RemoveAll();
}

CString CMultipleSelector::GetItemName(int nItem) const
{
    if (nItem < 0 || nItem >= GetCount() || m_items[nItem] == nullptr)
        return CString();
    return m_items[nItem]->name;
}

void CMultipleSelector::SetItemName(int nItem, LPCTSTR lpszName)
{
    if (nItem >= 0 && nItem < GetCount() && m_items[nItem] != nullptr)
        m_items[nItem]->name = lpszName != nullptr ? lpszName : L"";
}

int CMultipleSelector::GetItemDataAt(int nItem) const
{
    if (nItem < 0 || nItem >= GetCount() || m_items[nItem] == nullptr)
        return -1;
    return m_items[nItem]->data;
}

CString CMultipleSelector::GetItemPathAt(int nItem) const
{
    if (nItem < 0 || nItem >= GetCount() || m_items[nItem] == nullptr)
        return CString();
    return m_items[nItem]->path;
}

SelectorItem* CMultipleSelector::FindItemByData(int nData) const
{
    // Data values need not be unique; the first item in list order wins.
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        if (m_items[i] != nullptr && m_items[i]->data == nData)
            return m_items[i];
    }
    return nullptr;
}

BOOL CMultipleSelector::GetItemImage(int nItem, CISImageEx& image) const
{
    if (nItem < 0 || nItem >= GetCount() || m_items[nItem] == nullptr || !m_items[nItem]->thumbnail.HasPixels())
        return FALSE;
    return image.CopyFrom(m_items[nItem]->thumbnail) == 0;
}

// Indices.

int CMultipleSelector::VisibleToItem(int nVisible) const
{
    // If the filter kept items 2, 5 and 7, visible position 1 yields item 5, and ItemToVisible(5)
    // leads back to 1.
    if (m_filtered.IsEmpty() || nVisible < 0 || nVisible >= m_filtered.GetSize())
        return -1;
    return static_cast<int>(m_filtered[nVisible]);
}

int CMultipleSelector::ItemToVisible(int nItem) const
{
    for (INT_PTR i = 0; i < m_filtered.GetSize(); ++i) {
        if (static_cast<int>(m_filtered[i]) == nItem)
            return static_cast<int>(i);
    }
    return -1;
}

int CMultipleSelector::ItemOfVisible(int nVisible) const
{
    // The range check below covers both ways of getting the index, so callers may pass -1 or a
    // position past the end and need only test for -1.
    const int nItem = m_strSearch.IsEmpty() ? nVisible : VisibleToItem(nVisible);
    return nItem >= 0 && nItem < GetCount() ? nItem : -1;
}

int CMultipleSelector::GetItemData(int nVisible) const
{
    return GetItemDataAt(ItemOfVisible(nVisible));
}

CString CMultipleSelector::GetItemPath(int nVisible) const
{
    return GetItemPathAt(ItemOfVisible(nVisible));
}

void CMultipleSelector::GetReorderResult(int& nSourceData, int& nTargetData) const
{
    // An insert position just past the last row belongs to no item, so the target data is then -1.
    nSourceData = GetItemData(m_nReorderSource);
    nTargetData = GetItemData(m_nReorderInsert);
}

BOOL CMultipleSelector::IsReorderDrag() const
{
    // Stays true after the button is released, because OnLButtonUp clears only m_bReorderActive.
    // The parent can therefore still ask when the posted message reaches it; the next left press
    // resets the state.
    return m_bReorder && ((m_nReorderSource != -1 && m_nReorderInsert != -1) || m_bRemove);
}

// Selection.

void CMultipleSelector::RefreshCurrentCopies(int nVisible)
{
    // The copies outlive changes of the filter, and ApplySearchFilter uses the name to find the
    // selection again. A position without an item empties both.
    const int nItem = ItemOfVisible(nVisible);
    m_strCurName = GetItemName(nItem);
    m_strCurPath = GetItemPathAt(nItem);
}

void CMultipleSelector::SetCurSel(int nIndex)
{
    // Clearing the search first makes nIndex an item index as well as a visible position.
    m_strSearch.Empty();
    if (nIndex != m_nCurrent)
        m_nPopStep = 0;
    m_nCurrent = nIndex;
    RefreshCurrentCopies(nIndex);
    EnsureVisible();
}

void CMultipleSelector::SelectItemByName(LPCTSTR lpszName)
{
    SelectItemBy(&SelectorItem::name, lpszName);
}

void CMultipleSelector::SelectItemByPath(LPCTSTR lpszPath)
{
    SelectItemBy(&SelectorItem::path, lpszPath);
}

void CMultipleSelector::SelectItemBy(CString SelectorItem::*pField, LPCTSTR lpszKey)
{
    // The whole field has to equal the key, unlike the substring search of the filter, and the
    // first match ends the loop.
    const CString key = Lower(CString(lpszKey != nullptr ? lpszKey : L""));
    for (int i = 0; i < GetCount(); ++i) {
        if (m_items[i] == nullptr || Lower(m_items[i]->*pField) != key)
            continue;
        // An item that the filter hides gives -1 here. The saved name is not touched, so the item
        // can be selected again once the filter lets it through.
        m_nCurrent = m_strSearch.IsEmpty() ? i : ItemToVisible(i);
        EnsureVisible();
        return;
    }
    m_nCurrent = -1;
    m_nOffset = 0;
    Repaint();
}

void CMultipleSelector::ApplySearchFilter()
{
    m_nOffset = 0;
    m_filtered.RemoveAll();
    if (m_strSearch.IsEmpty()) {
        SelectItemByName(m_strCurName);
        return;
    }
    m_nCurrent = -1;
    // The item texts are lowered before comparing, so the search text must be too; typed letters
    // arrive as capitals. With items Rose, Tulip and Red rose, typing ROSE leaves m_filtered as 0
    // and 2, and a current Red rose moves to position 1.
    m_strSearch.MakeLower();
    for (int i = 0; i < GetCount(); ++i) {
        const SelectorItem* pItem = m_items[i];
        if (pItem == nullptr)
            continue;
        const CString name = Lower(pItem->name);
        const CString second = Lower(m_bSearchPath ? pItem->path : pItem->description);
        bool bMatch = name.Find(m_strSearch) >= 0 || second.Find(m_strSearch) >= 0;
        // Keywords are looked at only if neither text matched, and the loop stops at the first
        // hit.
        for (POSITION pos = pItem->keywords.GetHeadPosition(); !bMatch && pos != nullptr;)
            bMatch = Lower(pItem->keywords.GetNext(pos)).Find(m_strSearch) >= 0;
        if (bMatch)
            m_filtered.Add(static_cast<UINT>(i));
    }
    SelectItemByName(m_strCurName);
}

BOOL CMultipleSelector::IsMatched(const SelectorItem& item) const
{
    if (m_strHighlight.IsEmpty())
        return FALSE;
    // Only the item's texts are lowered, so m_strHighlight has to be in lower case already.
    return Lower(item.name).Find(m_strHighlight) >= 0 || Lower(item.description).Find(m_strHighlight) >= 0;
}

// Geometry.

int CMultipleSelector::HitTest(CPoint point) const
{
    const Layout layout = GetLayout();
    // With an offset of -75 and a content top of 2, y = 87 gives dy = 160. In rows of 75 and four
    // columns of 100, x = 230 then yields 2 * 4 + 2 = 10.
    const int dy = point.y - (m_nOffset + layout.content.top);
    if (dy < 0 || layout.rowHeight <= 0 || layout.columnWidth <= 0)
        return m_nCurrent;
    const int nColumns = std::max(1, m_nColumns);
    // Clamping makes a point beside the grid count as the nearest column.
    const int x = std::max(0, std::min<int>(point.x, nColumns * layout.columnWidth - 1));
    const int nIndex = (dy / layout.rowHeight) * nColumns + x / layout.columnWidth;
    if (!m_strSearch.IsEmpty() && nIndex >= m_filtered.GetSize())
        return m_nCurrent;
    // Without a search the result may lie past the last item, so callers compare it with the
    // number of items shown.
    return nIndex;
}

void CMultipleSelector::EnsureVisible()
{
    if (m_nCurrent < 0) {
        m_nOffset = 0;
    } else if (m_hWnd != nullptr) {
        const Layout layout = GetLayout();
        const int nRow = m_nCurrent / std::max(1, m_nColumns);
        const int nViewBottom = layout.client.bottom - m_nUnit;
        // Scrolls just far enough to put the row's bottom on the view's lower edge. For row 4 of
        // height 75, a view bottom of 290 and a content top of 2, the offset becomes 290 - 375 - 2
        // = -87.
        if (m_nOffset + (nRow + 1) * layout.rowHeight > nViewBottom)
            m_nOffset = nViewBottom - (nRow + 1) * layout.rowHeight - layout.content.top;
        else if (m_nOffset + nRow * layout.rowHeight < 0)
            m_nOffset = -(nRow * layout.rowHeight);
    }
    Repaint();
}

// Window helpers.

void CMultipleSelector::Notify(int nCode, int nHigh)
{
    // The message is posted, so the parent acts on it after the current handler has moved on. Only
    // 16 bits of nHigh fit: -1 arrives as 65535.
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    ::PostMessageW(pParent->m_hWnd, WM_HSCROLL, MAKEWPARAM(nCode, nHigh & 0xFFFF), reinterpret_cast<LPARAM>(m_hWnd));
}

void CMultipleSelector::Repaint()
{
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CMultipleSelector::RepaintNow()
{
    // Paints before returning, whereas Repaint leaves the painting to a later WM_PAINT.
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CMultipleSelector::RestorePrevious()
{
    // m_nPrevious is the selection saved at the start of a mouse press; this undoes a press that
    // turned out not to choose an item.
    m_nCurrent = m_nPrevious;
    RefreshCurrentCopies(m_nCurrent);
}

// The expand grip.

void CMultipleSelector::CollectCoveredSiblings()
{
    m_hiddenSiblings.RemoveAll();
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    for (HWND hChild = ::GetWindow(pParent->m_hWnd, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        // Siblings that are already hidden stay off the list, otherwise collapsing would show
        // them.
        if (hChild == m_hWnd || !::IsWindowVisible(hChild))
            continue;
        CRect rect;
        ::GetWindowRect(hChild, &rect);
        pParent->ScreenToClient(&rect);
        // Only the top edge decides. With a band from 100 to 300, a control starting at 150 is
        // listed and one starting level with the selector at 100 is not.
        if (rect.top > m_rcBand.top && rect.top < m_rcBand.bottom)
            m_hiddenSiblings.Add(hChild);
    }
}

void CMultipleSelector::ToggleExpand()
{
    if (m_nExpandHeight <= 0 || m_hWnd == nullptr)
        return;
    CWnd* pParent = GetParent();
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (!m_bExpanded) {
        GetWindowRect(&m_rcBeforeExpand);
        if (pParent != nullptr)
            pParent->ScreenToClient(&m_rcBeforeExpand);
        CRect rcParent;
        if (pParent != nullptr)
            pParent->GetClientRect(&rcParent);
        // The band must be set before CollectCoveredSiblings reads it. It ends at least 5 pixels
        // above the parent's lower edge: from top 100 with an expand height of 400 in a parent 350
        // high, the bottom is 345.
        m_rcBand = m_rcBeforeExpand;
        m_rcBand.bottom = std::min<int>(m_rcBand.top + m_nExpandHeight, rcParent.bottom - 5);
        CollectCoveredSiblings();
        for (INT_PTR i = 0; i < m_hiddenSiblings.GetSize(); ++i)
            ::ShowWindow(m_hiddenSiblings[i], SW_HIDE);
        SetWindowPos(nullptr, m_rcBand.left, m_rcBand.top, m_rcBand.Width(), m_rcBand.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        m_bExpanded = TRUE;
    } else {
        SetWindowPos(nullptr, m_rcBeforeExpand.left, m_rcBeforeExpand.top, m_rcBeforeExpand.Width(),
                     m_rcBeforeExpand.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        for (INT_PTR i = 0; i < m_hiddenSiblings.GetSize(); ++i) {
            // A sibling may have been destroyed while the selector was expanded.
            if (::IsWindow(m_hiddenSiblings[i]))
                ::ShowWindow(m_hiddenSiblings[i], SW_SHOW);
        }
        m_hiddenSiblings.RemoveAll();
        m_bExpanded = FALSE;
    }
    // The new height changes what is in view, so the current row is scrolled back into sight.
    EnsureVisible();
    m_nGripState = gripNone;
}
