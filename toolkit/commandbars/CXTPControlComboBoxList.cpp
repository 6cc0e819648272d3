/*
 * Drives a Win32 list box as a combo's drop-down, with LB_ messages for reading, copying and
 * saving its items. Popup attaches the combo, lets the site prepare the list, starts tracking and
 * then sizes the window; SetTrackingMode with davTrackingNone hides it and detaches the combo
 * again. Mouse moves only shift the highlight, while a button release, or a key that changes the
 * selection, reports to the combo. Forwarded keys, wheel turns and painting go straight to
 * m_pfnSuper, the list box's own procedure, and so bypass this class's message handlers.
 */
#include "toolkit/commandbars/CXTPControlComboBoxList.h"

#include <vector>

#include "platform/classlib/CFont.h"
#include "platform/classlib/CPaintDC.h"
#include "toolkit/commandbars/CXTPCommandBarEditCtrl.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControlComboBox.h"
#include "toolkit/commandbars/CXTPMouseManager.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/foundation/CXTPBufferDC.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPImageManager.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPPropExchange.h"
#include "toolkit/foundation/CXTPPropExchangeSection.h"
#include "toolkit/foundation/PropExchangeFunctions.h"

IMPLEMENT_SERIAL(CXTPControlComboBoxList, CXTPControlComboBoxPopupBar, 42 | VERSIONABLE_SCHEMA)

BEGIN_MESSAGE_MAP(CXTPControlComboBoxList, CXTPControlComboBoxPopupBar)
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CXTPControlComboBoxList::CXTPControlComboBoxList()
{
    m_barPosition = xtpBarListBox;
}

BOOL CXTPControlComboBoxList::CreateListBox()
{
    // Popup, Copy and ExchangeItems may each be the first to need the window, so a repeated call
    // simply succeeds.
    if (m_hWnd != nullptr)
        return TRUE;
    const DWORD dwStyle = m_dwListBoxStyle & ~WS_DLGFRAME;
    const DWORD dwExStyle = WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE;
    CWnd* pSite = GetSite();
    BOOL bCreated = FALSE;
    // A list box sends its owner-draw messages to the parent it was created with, so an
    // owner-drawn list has to start as a child of the site.
    if (pSite != nullptr && pSite->GetSafeHwnd() != nullptr &&
        (dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) {
        // Owner-draw messages go to the site, which reflects them back.
        bCreated = CreateEx(dwExStyle, L"LISTBOX", L"", dwStyle | WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL | LBS_NOTIFY,
                            CRect(0, 0, 0, 0), pSite, 0);
        // Once created, the window is detached to the desktop, or the site's client area would
        // clip it. The style bits are changed to match, and GWLP_HWNDPARENT then makes the site
        // its owner, which keeps the list above the site's window.
        if (bCreated) {
            ::SetParent(m_hWnd, nullptr);
            ModifyStyle(WS_CHILD, WS_POPUP);
            ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(pSite->GetSafeHwnd()));
        }
    } else {
        // A list that draws its own strings sends no owner-draw messages and can be a plain popup
        // from the start.
        bCreated = CWnd::CreateEx(dwExStyle, L"LISTBOX", L"", dwStyle | WS_POPUP | WS_CLIPCHILDREN | WS_VSCROLL, 0, 0,
                                  0, 0, nullptr, nullptr);
    }
    if (!bCreated)
        return FALSE;
    UpdateItemHeight();
    return TRUE;
}

void CXTPControlComboBoxList::SetListIconId(int nId)
{
    m_nListIconId = nId;
    UpdateItemHeight();
}

void CXTPControlComboBoxList::UpdateItemHeight()
{
    // Rows fit the font, or the list's icons when it has them.
    if (m_hWnd == nullptr || GetCommandBars() == nullptr)
        return;
    int nHeight = 0;
    // An icon id of -1 means the rows hold text only and follow the font.
    if (m_nListIconId == -1) {
        HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        if (hFont == nullptr)
            hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        LOGFONTW lf = {};
        // lfHeight is negative for a character height and positive for a cell height, so its
        // magnitude is used. With lfHeight -12 and no DPI scaling, a row is 12 + 4 = 16 pixels
        // high.
        if (hFont != nullptr && ::GetObjectW(hFont, sizeof(lf), &lf) != 0 && lf.lfHeight != 0)
            nHeight = (lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight) + DAVGetDpiHelper()->ScaleY(4);
    } else if (CXTPImageManagerIcon* pIcon = GetImageManager()->GetImage(static_cast<UINT>(m_nListIconId), 16)) {
        nHeight = DAVGetDpiHelper()->ScaleY(pIcon->GetHeight()) + DAVGetDpiHelper()->ScaleY(4);
    }
    // A height of 0 means that neither a usable font nor the icon was found; the list box then
    // keeps the height it has. Index 0 stands for all rows unless the list has variable row
    // heights.
    if (nHeight > 0)
        SendMessage(LB_SETITEMHEIGHT, 0, nHeight);
}

int CXTPControlComboBoxList::GetItemHeight() const
{
    if (m_hWnd == nullptr)
        return 0;
    return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, 0, 0));
}

int CXTPControlComboBoxList::GetPopupHeight(int nRows) const
{
    return DAVGetDpiHelper()->ScaleX(4) + GetItemHeight() * nRows;
}

int CXTPControlComboBoxList::GetCurSel() const
{
    return m_hWnd != nullptr ? static_cast<int>(SendMessage(LB_GETCURSEL)) : -1;
}

int CXTPControlComboBoxList::FindString(int nStartAfter, LPCTSTR lpszText) const
{
    if (m_hWnd == nullptr || lpszText == nullptr)
        return -1;
    // LB_FINDSTRING matches the beginning of an item, ignoring case. The search starts after
    // nStartAfter and wraps round to the top; -1 searches the whole list from the first item.
    return static_cast<int>(
        SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszText)));
}

int CXTPControlComboBoxList::FindStringExact(int nStartAfter, LPCTSTR lpszText) const
{
    if (m_hWnd == nullptr || lpszText == nullptr)
        return -1;
    // Here the whole item must equal the text, still ignoring case.
    return static_cast<int>(
        SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszText)));
}

int CXTPControlComboBoxList::SetTopIndex(int nIndex)
{
    return m_hWnd != nullptr ? static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nIndex))) : -1;
}

void CXTPControlComboBoxList::SetCurSel(int nIndex)
{
    if (m_hWnd != nullptr)
        SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nIndex));
}

void CXTPControlComboBoxList::GetText(int nIndex, CString& strText) const
{
    // Emptied first, so a missing window, a bad index or an empty item all give an empty string.
    strText.Empty();
    if (m_hWnd == nullptr)
        return;
    const LRESULT nLength = SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex));
    if (nLength == LB_ERR || nLength <= 0)
        return;
    // LB_GETTEXTLEN doesn't count the terminating null, hence one more character: a length of 5
    // needs a buffer of 6.
    std::vector<WCHAR> buffer(static_cast<size_t>(nLength) + 1, L'\0');
    SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.back() = L'\0';
    strText = buffer.data();
}

int CXTPControlComboBoxList::GetCount() const
{
    return m_hWnd != nullptr ? static_cast<int>(SendMessage(LB_GETCOUNT)) : -1;
}

BOOL CXTPControlComboBoxList::ProcessHookKeyDown(CXTPControlComboBox* pComboBox, UINT nChar, LPARAM lParam)
{
    if (pComboBox == nullptr || m_hWnd == nullptr)
        return FALSE;
    // Remembered so that the combo is told only about a real change. Down on the last row leaves
    // the selection alone and sends no notification, yet the key still counts as taken.
    const int nOldSel = GetCurSel();
    const BOOL bAlt = ::GetKeyState(VK_MENU) < 0;
    if (pComboBox->GetEditCtrl() != nullptr) {
        // With an edit window only the four navigation keys are for the list; letters, Home, End
        // and the rest must reach the text. Alt combinations are refused as well.
        if (bAlt || (nChar != VK_PRIOR && nChar != VK_NEXT && nChar != VK_UP && nChar != VK_DOWN))
            return FALSE;
        ::CallWindowProcW(m_pfnSuper != nullptr ? m_pfnSuper : ::DefWindowProcW, m_hWnd, WM_KEYDOWN, nChar, lParam);
    } else {
        // F4 and Alt+Up or Alt+Down are refused, so they are left to the caller and don't move the
        // selection.
        if ((nChar == VK_F4 && !bAlt) || (bAlt && (nChar == VK_UP || nChar == VK_DOWN)))
            return FALSE;
        MSG msg = {m_hWnd, WM_KEYDOWN, nChar, lParam, static_cast<DWORD>(::GetMessageTime()), {}};
        ::IsDialogMessageW(m_hWnd, &msg);
        // A letter becomes a WM_CHAR for the list: type-ahead.
        MSG charMsg = {};
        // IsDialogMessageW translates the key, which posts any WM_CHAR to the queue. It is taken
        // out at once and handed over here, so the selection check below already sees the effect
        // of type-ahead.
        if (::PeekMessageW(&charMsg, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE))
            ::CallWindowProcW(m_pfnSuper != nullptr ? m_pfnSuper : ::DefWindowProcW, m_hWnd, WM_CHAR, charMsg.wParam,
                              charMsg.lParam);
    }
    // The combo is told first, then the edit's text is selected as a whole so that the next typed
    // letter replaces it.
    if (GetCurSel() != nOldSel) {
        pComboBox->OnSelChanged();
        if (CXTPCommandBarEditCtrl* pEdit = pComboBox->GetEditCtrl();
            pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr)
            pEdit->SetSel(0, -1);
    }
    return TRUE;
}

BOOL CXTPControlComboBoxList::Popup(CXTPControl* pControl, BOOL /*bSelectFirst*/)
{
    if (pControl == nullptr || !pControl->IsKindOf(RUNTIME_CLASS(CXTPControlComboBox)))
        return FALSE;
    CXTPControlComboBox* pComboBox = static_cast<CXTPControlComboBox*>(pControl);
    if (m_hWnd == nullptr && !CreateListBox())
        return FALSE;
    // Attached before tracking starts, because SetTrackingMode finds the combo through GetComboBox
    // to update the selection and send CBN_DROPDOWN.
    SetControlPopup(pComboBox);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetPaintManager()->GetRegularFont()->GetSafeHandle()), TRUE);
    // Sent before the items are counted below, so changes the site makes to the list in its
    // handler are reflected in the height.
    if (CWnd* pOwner = GetSite(); pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(DAV_WM_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(this));
    const DWORD dwRTL = WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;
    ModifyStyleEx(dwRTL | WS_EX_LAYOUTRTL, 0);
    SetTrackingMode(davTrackingPopup, FALSE, FALSE);
    UpdateLocation();
    const int nCount = GetCount();
    // The smaller of the item count and the combo's limit: 3 items with a limit of 10 give 3 rows,
    // 25 items give 10 and a scroll bar. A negative count is raised to 0 when the height is
    // computed.
    const int nRows = nCount < pComboBox->GetDropDownItemCount() ? nCount : pComboBox->GetDropDownItemCount();
    // A remembered width that is not positive, or is 32767, gives way to the width of the combo
    // itself.
    const int nWidth = GetMRUWidth() > 0 && GetMRUWidth() != 32767 ? GetMRUWidth() : pComboBox->GetRect().Width();
    SetPopupPos(CSize(nWidth, GetPopupHeight(nRows > 0 ? nRows : 0)));
    EnableWindow(TRUE);
    return TRUE;
}

BOOL CXTPControlComboBoxList::SetTrackingMode(int nMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    if (!CXTPCommandBar::SetTrackingMode(nMode, bSelectFirst, bKeyboard))
        return FALSE;
    CXTPControlComboBox* pComboBox = GetComboBox();
    CXTPMouseManager* pMouseManager =
        GetCommandBars() != nullptr ? GetCommandBars()->GetMouseManager() : DAVGetMouseManager();
    if (nMode != davTrackingNone) {
        // Paired with UnlockMouseMove in the closing branch; leaving by another way would keep
        // mouse moves locked.
        pMouseManager->LockMouseMove();
        if (pComboBox != nullptr) {
            // The list highlights the combo's current item before the site hears that it has
            // dropped down.
            pComboBox->UpdatePopupSelection();
            pComboBox->NotifySite(CBN_DROPDOWN);
        }
        return TRUE;
    }
    // Sent while the combo is still attached, so a handler that asks the list for its combo still
    // gets an answer.
    if (pComboBox != nullptr)
        pComboBox->NotifySite(CBN_CLOSEUP);
    pMouseManager->UnlockMouseMove();
    if (m_hWnd != nullptr)
        ShowWindow(SW_HIDE);
    if (pComboBox != nullptr) {
        // The parent bar may still record this list as its open popup; the record is cleared only
        // if there is one.
        if (CXTPCommandBar* pParent = pComboBox->GetParent(); pParent != nullptr && pParent->GetPopupedIndex() != -1)
            pParent->SetPopuped(-1, FALSE);
    }
    // Detaching comes last. From here GetComboBox returns null and the mouse, drawing and
    // measuring handlers do nothing for a combo.
    SetControlPopup(nullptr);
    return TRUE;
}

void CXTPControlComboBoxList::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    // A click commits the hot item.
    if (CXTPControlComboBox* pComboBox = GetComboBox()) {
        // OnMouseMove has already made the item under the pointer current, so the point isn't
        // examined again. The combo takes the selection before it executes.
        pComboBox->OnSelChanged();
        pComboBox->OnExecute();
    }
}

void CXTPControlComboBoxList::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    // The list box never sees the press.
}

void CXTPControlComboBoxList::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_hWnd != nullptr) {
        const DWORD dwResult = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)));
        // LB_ITEMFROMPOINT returns the nearest item in the low word and 1 in the high word when
        // the point is outside the client area: 0x00010004 means item 4 is nearest but not hit, so
        // the highlight stays.
        const int nItem = LOWORD(dwResult);
        // Setting the same item again on each small movement would only repaint it.
        if (HIWORD(dwResult) == 0 && nItem != GetCurSel())
            SetCurSel(nItem);
    }
    CXTPControlComboBoxPopupBar::OnMouseMove(nFlags, point);
}

void CXTPControlComboBoxList::OnPaint()
{
    // Constructing the paint DC validates the update region, without which WM_PAINT would keep
    // coming. It is declared before the buffer, so it is destroyed after the buffer that uses its
    // handle.
    CPaintDC paintDC(this);
    CXTPClientRect rcClient(this);
    CXTPBufferDC dc(paintDC.m_hDC, rcClient);
    DrawCommandBar(&dc, rcClient);
}

void CXTPControlComboBoxList::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    pDC->FillSolidRect(rcClipBox, GetPaintManager()->GetColor(COLOR_WINDOW));
    // The list box paints its items into the given DC.
    ::CallWindowProcW(m_pfnSuper != nullptr ? m_pfnSuper : ::DefWindowProcW, m_hWnd, WM_PAINT,
                      reinterpret_cast<WPARAM>(pDC->m_hDC), 0);
}

void CXTPControlComboBoxList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (CXTPControlComboBox* pComboBox = GetComboBox())
        pComboBox->DrawItem(lpDrawItemStruct);
}

void CXTPControlComboBoxList::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (CXTPControlComboBox* pComboBox = GetComboBox())
        pComboBox->MeasureItem(lpMeasureItemStruct);
}

BOOL CXTPControlComboBoxList::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The site reflects the list box's owner-draw messages back here.
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (pResult != nullptr)
            *pResult = TRUE;
        // TRUE ends the handling of the message even when no combo is attached and nothing was
        // drawn.
        return TRUE;
    }
    if (message == WM_MEASUREITEM) {
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        if (pResult != nullptr)
            *pResult = TRUE;
        return TRUE;
    }
    return CXTPControlComboBoxPopupBar::OnChildNotify(message, wParam, lParam, pResult);
}

void CXTPControlComboBoxList::OnNcPaint()
{
    // A flat frame in the bars' colours instead of the client edge.
    HDC hDC = ::GetWindowDC(m_hWnd);
    if (hDC == nullptr)
        return;
    CRect rc;
    GetWindowRect(&rc);
    // A window DC has its origin at the window's top left corner, so the screen rectangle is moved
    // to 0,0.
    rc.OffsetRect(-rc.left, -rc.top);
    HBRUSH hOuter = ::CreateSolidBrush(GetPaintManager()->GetColor(53));
    HBRUSH hInner = ::CreateSolidBrush(GetPaintManager()->GetColor(COLOR_WINDOW));
    ::FrameRect(hDC, &rc, hOuter);
    // Two frames, each one pixel wide, together cover the usual two pixels of WS_EX_CLIENTEDGE.
    rc.DeflateRect(1, 1);
    ::FrameRect(hDC, &rc, hInner);
    ::DeleteObject(hOuter);
    ::DeleteObject(hInner);
    ::ReleaseDC(m_hWnd, hDC);
}

int CXTPControlComboBoxList::OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    // The wheel scrolls the list itself.
    if (nMessage == WM_MOUSEWHEEL && m_hWnd != nullptr) {
        ::CallWindowProcW(m_pfnSuper != nullptr ? m_pfnSuper : ::DefWindowProcW, m_hWnd, nMessage, wParam, lParam);
        // The result 1 marks the wheel as taken, whichever window it was aimed at, so nothing
        // behind the list scrolls.
        return 1;
    }
    return CXTPControlComboBoxPopupBar::OnHookMessage(hWnd, nMessage, wParam, lParam, lResult);
}

LRESULT CXTPControlComboBoxList::OnNcHitTest(CPoint /*point*/)
{
    // Goes to the list box's own procedure and past any handler in the base classes, so its scroll
    // bar keeps answering the mouse.
    return Default();
}

void CXTPControlComboBoxList::Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive)
{
    CXTPControlComboBoxPopupBar::Copy(pCommandBar, bRecursive);
    if (pCommandBar == nullptr || !pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPControlComboBoxList)))
        return;
    CXTPControlComboBoxList* pSource = static_cast<CXTPControlComboBoxList*>(pCommandBar);
    // Set before the window is created, because CreateListBox fits the rows to this icon.
    m_nListIconId = pSource->m_nListIconId;
    if (m_hWnd == nullptr && !CreateListBox())
        return;
    const int nCount = pSource->GetCount();
    for (int i = 0; i < nCount; ++i) {
        CString strText;
        pSource->GetText(i, strText);
        const LRESULT nIndex = SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText)));
        // The data goes to the index LB_ADDSTRING returned, which differs from i when the list
        // sorts its strings.
        if (nIndex >= 0)
            SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), pSource->SendMessage(LB_GETITEMDATA, i));
    }
}

CXTPCommandBar* CXTPControlComboBoxList::Clone(BOOL bRecursive)
{
    CXTPControlComboBoxList* pList = new CXTPControlComboBoxList;
    // Needed before Copy, which may create the window: UpdateItemHeight gives up without command
    // bars.
    pList->SetCommandBars(GetCommandBars());
    pList->Copy(this, bRecursive);
    return pList;
}

void CXTPControlComboBoxList::ExchangeItems(CXTPPropExchange* pPX)
{
    if (pPX == nullptr)
        return;
    const UINT nSchema = pPX->GetSchema();
    // Data up to schema 23 has no icon id, so on loading the current one is kept.
    if (nSchema > 23)
        PX_Int(pPX, L"ListIconId", m_nListIconId, -1);
    // Refits a window that already exists; one created further down is fitted by CreateListBox.
    if (pPX->IsLoading())
        UpdateItemHeight();
    CXTPPropExchangeSection section(pPX->CreateSection(L"Items"));
    if (pPX->IsLoading()) {
        if (m_hWnd == nullptr && !CreateListBox())
            return;
        // Loading replaces the items and doesn't append to them.
        SendMessage(LB_RESETCONTENT);
        const DWORD nCount = section->LoadCount();
        for (DWORD i = 0; i < nCount; ++i) {
            CString strKey;
            strKey.Format(L"Item%i", static_cast<int>(i));
            CString strText;
            PX_String(section, strKey, strText, L"");
            const LRESULT nIndex =
                SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(strText)));
            if (nIndex < 0)
                break;
            // Item data is stored from schema 37 on. Two items then use the keys Item0, ItemData0,
            // Item1 and ItemData1, in the order in which the storing loop writes them.
            if (nSchema > 36) {
                int nData = 0;
                strKey.Format(L"ItemData%i", static_cast<int>(i));
                PX_Int(section, strKey, nData, 0);
                SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), nData);
            }
        }
        return;
    }
    // Without a window GetCount is -1, which is stored as an empty list.
    const int nCount = GetCount() > 0 ? GetCount() : 0;
    section->StoreCount(static_cast<DWORD>(nCount));
    for (int i = 0; i < nCount; ++i) {
        CString strKey;
        strKey.Format(L"Item%i", i);
        CString strText;
        GetText(i, strText);
        PX_String(section, strKey, strText, L"");
        if (nSchema > 36) {
            int nData = static_cast<int>(SendMessage(LB_GETITEMDATA, i));
            strKey.Format(L"ItemData%i", i);
            PX_Int(section, strKey, nData, 0);
        }
    }
}
