/*
 * Carries the state of one tab and passes changes on to the strip that owns it. The setters that
 * affect layout or drawing store a value, then ask the manager for a new layout or, for the
 * colour, just a redraw. The caption and colour getters and the selected, hot and pressed tests
 * ask the manager in turn; without one, the item answers from its own fields. DrawImage picks the
 * icon picture for the current state and can turn it for side strips.
 */
#include "toolkit/docking/CXTPTabManagerItem.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/markup/DAVMarkup.h"

namespace {

// A square 32-bit picture turned a quarter: clockwise or anticlockwise.
// Both buffers are bottom-up DIB rows of n pixels.
void TurnQuarter(const DWORD* pSrc, DWORD* pDst, int n, BOOL bClockwise)
{
    // Row 0 is the top of the picture but the last row in memory, hence the flip of y. With n = 16
    // the top left pixel has index 240; a clockwise turn moves it to the top right, index 255, an
    // anticlockwise one to the bottom left, index 0.
    auto at = [n](int x, int y) { return (n - 1 - y) * n + x; };
    for (int y = 0; y < n; y++) {
        for (int x = 0; x < n; x++) {
            if (bClockwise)
                pDst[at(n - 1 - y, x)] = pSrc[at(x, y)];
            else
                pDst[at(y, n - 1 - x)] = pSrc[at(x, y)];
        }
    }
}

} // namespace

IMPLEMENT_DYNAMIC(CXTPTabManagerItem, CXTPCmdTarget)

CXTPTabManagerItem::~CXTPTabManagerItem()
{
    m_arrNavigateButtons.DeleteAll();
    DAVMarkupReleaseElement(&m_pMarkupElement);
}

void CXTPTabManagerItem::ClearNavigateButtons()
{
    m_arrNavigateButtons.DeleteAll();
}

CString CXTPTabManagerItem::GetCaption() const
{
    return m_pTabManager != nullptr ? m_pTabManager->GetItemCaption(this) : m_strCaption;
}

template <class T>
void CXTPTabManagerItem::ChangeLayout(T& member, const T& value)
{
    if (member == value)
        return;
    member = value;
    if (m_pTabManager != nullptr)
        m_pTabManager->Reposition();
}

void CXTPTabManagerItem::SetCaption(LPCTSTR lpszCaption)
{
    CString strCaption;
    if (lpszCaption != nullptr && IS_INTRESOURCE(lpszCaption))
        strCaption.LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszCaption)));
    else if (lpszCaption != nullptr)
        strCaption = lpszCaption;
    // Compares with the stored text, not with GetCaption, whose answer comes from the manager.
    if (m_strCaption == strCaption)
        return;
    m_strCaption = strCaption;
    // The parsed element belongs to the old text, so it is released even when there is no markup
    // context to parse the new one.
    DAVMarkupReleaseElement(&m_pMarkupElement);
    if (m_pTabManager != nullptr) {
        if (CXTPMarkupContext* pContext = m_pTabManager->GetMarkupContext())
            m_pMarkupElement = DAVMarkupParseText(pContext, m_strCaption);
        m_pTabManager->Reposition();
    }
}

void CXTPTabManagerItem::SetVisible(BOOL bVisible)
{
    ChangeLayout(m_bVisible, bVisible);
}

void CXTPTabManagerItem::SetEnabled(BOOL bEnabled)
{
    ChangeLayout(m_bEnabled, bEnabled);
}

void CXTPTabManagerItem::SetClosable(BOOL bClosable)
{
    m_bClosable = bClosable;
    if (m_pTabManager != nullptr)
        m_pTabManager->Reposition();
}

void CXTPTabManagerItem::SetRect(const CRect& rc)
{
    m_rcItem = rc;
    // Paint skips a button with an empty rectangle, so none is drawn at its place from the
    // previous layout.
    for (INT_PTR i = 0; i < m_arrNavigateButtons.GetSize(); i++)
        m_arrNavigateButtons[i]->SetRect(CRect(0, 0, 0, 0));
}

void CXTPTabManagerItem::SetImageIndex(int nImage)
{
    ChangeLayout(m_nImage, nImage);
}

void CXTPTabManagerItem::SetColor(COLORREF clr)
{
    if (m_clrItem == clr)
        return;
    m_clrItem = clr;
    // The colour changes no sizes, so a redraw of the item's rectangle is enough.
    if (m_pTabManager != nullptr)
        m_pTabManager->RedrawControl(&m_rcItem, FALSE);
}

COLORREF CXTPTabManagerItem::GetColor() const
{
    return m_pTabManager != nullptr ? m_pTabManager->GetItemColor(this) : m_clrItem;
}

void CXTPTabManagerItem::Select()
{
    if (m_pTabManager != nullptr)
        m_pTabManager->OnItemClick(this);
}

void CXTPTabManagerItem::Remove()
{
    // m_nIndex must match the item's place in the manager. The manager may drop the last reference
    // here, so a caller that goes on using the item needs its own.
    if (m_pTabManager != nullptr)
        m_pTabManager->DeleteItem(m_nIndex);
}

BOOL CXTPTabManagerItem::IsSelected() const
{
    return m_pTabManager != nullptr && m_pTabManager->GetSelectedItem() == this;
}

BOOL CXTPTabManagerItem::IsHighlighted() const
{
    return m_pTabManager != nullptr && m_pTabManager->GetHighlightedItem() == this;
}

BOOL CXTPTabManagerItem::IsPressed() const
{
    return m_pTabManager != nullptr && m_pTabManager->GetPressedItem() == this;
}

void CXTPTabManagerItem::DrawImage(CDC* pDC, CRect rc, CXTPImageManagerIcon* pIcon)
{
    if (pIcon == nullptr)
        return;
    CXTPImageManagerIconImage* pImage = &pIcon->GetIcon();
    // Disabled wins over hot, and hot over selected: a selected tab under the mouse shows the hot
    // picture.
    if (!m_bEnabled)
        pImage = pIcon->HasDisabledIcon() ? &pIcon->GetDisabledIcon(FALSE) : &pIcon->GetFadedIcon();
    else if (IsHighlighted())
        pImage = &pIcon->GetHotIcon();
    else if (IsSelected())
        pImage = &pIcon->GetCheckedIcon();

    CXTPTabPaintManager* pPaintManager = m_pTabManager != nullptr ? m_pTabManager->GetPaintManager() : nullptr;
    const int nPosition = m_pTabManager != nullptr ? m_pTabManager->GetPosition() : 0;
    // The turn works on n by n pixels, so a 16 by 20 rectangle is drawn upright even on a side
    // strip.
    const BOOL bTurned =
        pPaintManager != nullptr && pPaintManager->m_bRotateIcons && rc.Width() == rc.Height() && rc.Width() > 0 &&
        (nPosition == CXTPTabManager::davTabPositionLeft || nPosition == CXTPTabManager::davTabPositionRight);
    if (bTurned) {
        // Turn the background under the icon back, draw the icon upright on
        // it, and turn the result a quarter clockwise into place.
        const int n = rc.Width();
        LPBYTE pBack = nullptr;
        LPBYTE pWork = nullptr;
        HBITMAP hbmBack = CXTPImageManager::Create32BitDIBSection(pDC->GetSafeHdc(), n, n, &pBack);
        HBITMAP hbmWork = CXTPImageManager::Create32BitDIBSection(pDC->GetSafeHdc(), n, n, &pWork);
        HDC hMemDC = ::CreateCompatibleDC(pDC->GetSafeHdc());
        if (hbmBack != nullptr && hbmWork != nullptr && hMemDC != nullptr) {
            HGDIOBJ hOld = ::SelectObject(hMemDC, hbmBack);
            ::BitBlt(hMemDC, 0, 0, n, n, pDC->GetSafeHdc(), rc.left, rc.top, SRCCOPY);
            ::GdiFlush();
            // GDI may batch its drawing; without the flush before each turn, the pixels could be
            // read before the blit or the icon has reached them.
            TurnQuarter(reinterpret_cast<DWORD*>(pBack), reinterpret_cast<DWORD*>(pWork), n, FALSE);
            ::SelectObject(hMemDC, hbmWork);
            pIcon->DrawImage(CDC::FromHandle(hMemDC), CPoint(0, 0), *pImage, CSize(n, n));
            ::GdiFlush();
            TurnQuarter(reinterpret_cast<DWORD*>(pWork), reinterpret_cast<DWORD*>(pBack), n, TRUE);
            ::SelectObject(hMemDC, hOld);
            ::DrawStateW(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(hbmBack), 0, rc.left, rc.top, n,
                         n, DST_BITMAP);
            ::DeleteDC(hMemDC);
            ::DeleteObject(hbmBack);
            ::DeleteObject(hbmWork);
            return;
        }
        // Reached when a bitmap or the DC could not be created: whatever exists is freed and the
        // icon is drawn upright instead.
        if (hMemDC != nullptr)
            ::DeleteDC(hMemDC);
        if (hbmBack != nullptr)
            ::DeleteObject(hbmBack);
        if (hbmWork != nullptr)
            ::DeleteObject(hbmWork);
    }
    pIcon->DrawImage(pDC, rc.TopLeft(), *pImage, rc.Size());
}
