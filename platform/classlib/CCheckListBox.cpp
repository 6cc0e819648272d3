/*
 * Keeps a heap-allocated CHECK_DATA record in the item data of each list box item. WindowProc
 * creates the record when a string is added, frees it when the item goes, and redirects the item
 * data messages to the caller's value inside it. Code here reaches the record itself through
 * DefWindowProc, which bypasses that redirection. Mouse and keyboard input ends in ToggleCheck,
 * which changes the record, repaints the item and tells the parent.
 */
#include "platform/classlib/CCheckListBox.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/classlib/CDC.h"

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

CCheckListBox::~CCheckListBox()
{
    FreeAllCheckData();
}

CCheckListBox::CHECK_DATA* CCheckListBox::GetCheckData(int nIndex) const
{
    if (m_hWnd == nullptr)
        return nullptr;
    CCheckListBox* pThis = const_cast<CCheckListBox*>(this);
    // A plain LB_GETITEMDATA would come back through WindowProc and yield dwUserData instead of
    // the record. An item that has no record holds 0 and so gives null, as does a bad index.
    const LRESULT lResult = pThis->DefWindowProc(LB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0);
    return lResult == LB_ERR ? nullptr : reinterpret_cast<CHECK_DATA*>(lResult);
}

void CCheckListBox::FreeAllCheckData()
{
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd))
        return;
    const int nCount = static_cast<int>(DefWindowProc(LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; i++) {
        delete GetCheckData(i);
        // Clearing the pointer makes a repeated pass harmless: after LB_RESETCONTENT or
        // WM_DESTROY, a later call finds null and deletes nothing.
        DefWindowProc(LB_SETITEMDATA, static_cast<WPARAM>(i), 0);
    }
}

// Sends no notification; only ToggleCheck does, so a parent is not told about changes made by
// code.
void CCheckListBox::SetCheck(int nIndex, int nCheck)
{
    CHECK_DATA* pData = GetCheckData(nIndex);
    if (pData == nullptr || pData->nCheck == nCheck)
        return;
    pData->nCheck = nCheck;
    InvalidateItem(nIndex);
}

void CCheckListBox::InvalidateItem(int nIndex)
{
    CRect rc;
    // No background erase is asked for, because DrawItem paints the whole item and erasing first
    // would flicker.
    if (GetItemRect(nIndex, &rc) != LB_ERR)
        InvalidateRect(&rc, FALSE);
}

int CCheckListBox::GetCheck(int nIndex) const
{
    const CHECK_DATA* pData = GetCheckData(nIndex);
    return pData != nullptr ? pData->nCheck : 0;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled)
{
    CHECK_DATA* pData = GetCheckData(nIndex);
    if (pData == nullptr || pData->bEnabled == bEnabled)
        return;
    pData->bEnabled = bEnabled;
    InvalidateItem(nIndex);
}

BOOL CCheckListBox::IsEnabled(int nIndex) const
{
    const CHECK_DATA* pData = GetCheckData(nIndex);
    return pData != nullptr ? pData->bEnabled : FALSE;
}

CRect CCheckListBox::GetCheckRect(int nIndex) const
{
    CRect rcItem;
    if (GetItemRect(nIndex, &rcItem) == LB_ERR)
        return CRect(0, 0, 0, 0);
    return CheckRectIn(rcItem);
}

CRect CCheckListBox::CheckRectIn(const CRect& rcItem) const
{
    const CSize szCheck = GetCheckSize();
    // Centres the box in the spare height, below a one-pixel margin. For an item from 40 to 57 and
    // a box 13 high, the spare height is 4 and the box runs from 43 to 56. In an item lower than
    // the box the spare height is negative, and the box starts at the margin.
    const int nSpare = static_cast<int>(rcItem.Height()) - static_cast<int>(szCheck.cy);
    const int nTop = rcItem.top + 1 + std::max(0, nSpare / 2);
    return CRect(rcItem.left + 1, nTop, rcItem.left + 1 + szCheck.cx, nTop + szCheck.cy);
}

void CCheckListBox::ToggleCheck(int nIndex)
{
    if (!IsEnabled(nIndex))
        return;
    // Any non-zero check, not just 1, becomes 0. The new state is stored before the parent is
    // notified, so its handler reads the new value with GetCheck.
    SetCheck(nIndex, GetCheck(nIndex) == 0 ? 1 : 0);
    CWnd* pParent = GetParent();
    if (pParent != nullptr)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CCheckListBox::DrawCheckBox(CDC* pDC, const CRect& rcBox, int nCheck)
{
    CRect rc = rcBox;
    ::DrawFrameControl(pDC->GetSafeHdc(), &rc, DFC_BUTTON, DFCS_BUTTONCHECK | (nCheck != 0 ? DFCS_CHECKED : 0));
}

void CCheckListBox::DrawItemText(CDC* pDC, LPDRAWITEMSTRUCT lpDrawItemStruct, CRect rcText)
{
    const int nIndex = static_cast<int>(lpDrawItemStruct->itemID);
    const BOOL bEnabled = IsWindowEnabled() && IsEnabled(nIndex);
    COLORREF clrText = bEnabled ? ::GetSysColor(COLOR_WINDOWTEXT) : RGB(128, 128, 128);
    COLORREF clrBack = ::GetSysColor(COLOR_WINDOW);
    // A disabled item stays grey on the window colour even when selected.
    if ((lpDrawItemStruct->itemState & ODS_SELECTED) && bEnabled) {
        clrText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        clrBack = ::GetSysColor(COLOR_HIGHLIGHT);
    }
    const COLORREF clrOldText = pDC->SetTextColor(clrText);
    const COLORREF clrOldBack = pDC->SetBkColor(clrBack);
    CString strText;
    GetText(nIndex, strText);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    const int y = rcText.top + std::max(0, (static_cast<int>(rcText.Height()) - static_cast<int>(tm.tmHeight)) / 2);
    // ETO_OPAQUE fills all of rcText with the background colour, so the text part needs no
    // separate fill.
    pDC->ExtTextOut(rcText.left + 2, y, ETO_OPAQUE | ETO_CLIPPED, &rcText, strText, nullptr);
    // The DC belongs to the sender of the draw request, so its colours are put back.
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBack);
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const int nIndex = static_cast<int>(lpDrawItemStruct->itemID);
    CRect rcItem(lpDrawItemStruct->rcItem);
    const CSize szCheck = GetCheckSize();
    // An empty list asks for drawing with itemID -1, which becomes a negative index here; then
    // only the focus frame may be drawn.
    if (nIndex >= 0 && (lpDrawItemStruct->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        // The box starts 1 pixel in, so with a width of 13 it covers 1 to 14 and the text part
        // begins at 16. DrawItemText fills from there on.
        CRect rcBack(rcItem.left, rcItem.top, rcItem.left + szCheck.cx + 3, rcItem.bottom);
        pDC->FillSolidRect(&rcBack, ::GetSysColor(COLOR_WINDOW));
        DrawCheckBox(pDC, CheckRectIn(rcItem), GetCheck(nIndex));
        CRect rcText = rcItem;
        rcText.left += szCheck.cx + 3;
        DrawItemText(pDC, lpDrawItemStruct, rcText);
    }
    if (lpDrawItemStruct->itemAction & ODA_FOCUS) {
        CRect rcFocus = rcItem;
        rcFocus.left += szCheck.cx + 3;
        // DrawFocusRect inverts pixels: one call shows the frame and the next call with the same
        // rectangle removes it.
        pDC->DrawFocusRect(&rcFocus);
    }
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        // The base class adds the string first, because only its result tells where a sorted list
        // put the item. LB_ERR and LB_ERRSPACE are negative, so a failed insertion allocates no
        // record.
        const LRESULT lIndex = CListBox::WindowProc(message, wParam, lParam);
        if (lIndex >= 0)
            DefWindowProc(LB_SETITEMDATA, static_cast<WPARAM>(lIndex), reinterpret_cast<LPARAM>(new CHECK_DATA));
        return lIndex;
    }
    case LB_GETITEMDATA: {
        const CHECK_DATA* pData = GetCheckData(static_cast<int>(wParam));
        // An item without a record reads as 0, while an index past the end gives LB_ERR.
        if (pData == nullptr)
            return static_cast<int>(wParam) < GetCount() ? 0 : LB_ERR;
        return static_cast<LRESULT>(pData->dwUserData);
    }
    case LB_SETITEMDATA: {
        CHECK_DATA* pData = GetCheckData(static_cast<int>(wParam));
        if (pData == nullptr)
            return LB_ERR;
        pData->dwUserData = static_cast<DWORD_PTR>(lParam);
        return 0;
    }
    case LB_DELETESTRING: {
        // The record must be fetched before the deletion, since afterwards the index refers to the
        // next item. It is freed only if the deletion succeeded, so a remaining item keeps its
        // record.
        CHECK_DATA* pData = GetCheckData(static_cast<int>(wParam));
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        if (lResult != LB_ERR)
            delete pData;
        return lResult;
    }
    case LB_RESETCONTENT:
    case WM_DESTROY:
        // Must run before the base class handles the message, while the items and their pointers
        // can still be read.
        FreeAllCheckData();
        break;
    case WM_LBUTTONDOWN:
    // Double clicks count too, so that the second of two quick clicks on a box toggles it back.
    case WM_LBUTTONDBLCLK: {
        const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
        const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        const DWORD dwHit = static_cast<DWORD>(DefWindowProc(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
        const int nIndex = LOWORD(dwHit);
        // A non-zero high word means the point lies outside the client area, and the low word is
        // then just the nearest item.
        if (HIWORD(dwHit) == 0 && GetCheckRect(nIndex).PtInRect(pt))
            ToggleCheck(nIndex);
        return lResult;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            // Space acts on the caret item, which need not be selected in a multiple-selection
            // list. The key is not passed on, so the list box does not act on this message as
            // well.
            const int nIndex = GetCaretIndex();
            if (nIndex >= 0 && nIndex < GetCount())
                ToggleCheck(nIndex);
            return 0;
        }
        break;
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
