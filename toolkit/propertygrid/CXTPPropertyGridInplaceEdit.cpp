#include "toolkit/propertygrid/CXTPPropertyGridInplaceEdit.h"

#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"

IMPLEMENT_DYNAMIC(CXTPPropertyGridInplaceEdit, CEdit)

BEGIN_MESSAGE_MAP(CXTPPropertyGridInplaceEdit, CEdit)
    ON_WM_SETFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CXTPPropertyGridInplaceEdit::~CXTPPropertyGridInplaceEdit()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CXTPPropertyGridInplaceEdit::ShowOverItem(CWnd* pParent, CXTPPropertyGridItem* pItem, const CRect& rc)
{
    const DWORD dwStyle = pItem->GetEditWindowStyle();
    if (GetSafeHwnd() != nullptr && (GetStyle() & (ES_MULTILINE | ES_PASSWORD)) != (dwStyle & (ES_MULTILINE | ES_PASSWORD)))
        DestroyWindow();
    if (GetSafeHwnd() == nullptr) {
        if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr)
            return;
        if (!CreateEx(0, L"EDIT", L"", dwStyle, rc.left, rc.top, rc.Width(), rc.Height(), pParent->GetSafeHwnd(),
                      nullptr))
            return;
    }
    m_pItem = pItem;
    m_bCancel = FALSE;
    m_bEditFocused = ::GetFocus() == m_hWnd;
    if (pItem->IsPassword())
        SendMessage(EM_SETPASSWORDCHAR, pItem->GetPasswordChar());
    pItem->UpdateEditText(pItem->GetValueText());
    ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
}

void CXTPPropertyGridInplaceEdit::HideEdit()
{
    if (GetSafeHwnd() != nullptr && (GetStyle() & WS_VISIBLE) != 0)
        ShowWindow(SW_HIDE);
}

BOOL CXTPPropertyGridInplaceEdit::StepConstraint(BOOL bForward, BOOL bWrap)
{
    if (m_pItem == nullptr || GetSafeHwnd() == nullptr)
        return FALSE;
    CXTPPropertyGridItemConstraints* pConstraints = m_pItem->GetConstraints();
    const int nCount = pConstraints->GetCount();
    if (nCount == 0)
        return FALSE;
    CString strText;
    GetWindowText(strText);
    const int nCurrent = pConstraints->IndexOfCaption(strText);
    int nNext = nCurrent < 0 ? 0 : nCurrent + (bForward ? 1 : -1);
    if (nNext >= nCount || nNext < 0) {
        if (!bWrap)
            return FALSE;
        nNext = nNext < 0 ? nCount - 1 : 0;
    }
    if (nNext == nCurrent)
        return FALSE;
    SetWindowText(pConstraints->GetCaptionAt(nNext));
    return TRUE;
}

void CXTPPropertyGridInplaceEdit::OnSetFocus(CWnd* pOldWnd)
{
    CEdit::OnSetFocus(pOldWnd);
    if (m_pItem != nullptr)
        m_bEditFocused = TRUE;
}

void CXTPPropertyGridInplaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if ((nChar == VK_ESCAPE || nChar == VK_RETURN) && m_pItem != nullptr) {
        m_bCancel = nChar == VK_ESCAPE;
        CXTPPropertyGridItem* pItem = m_pItem;
        pItem->OnEditFinished();
        // Shown again for the same item, now with its committed value.
        if (pItem->GetGridView() != nullptr && pItem->IsRowSelected())
            pItem->ShowInplaceControls();
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT CXTPPropertyGridInplaceEdit::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
}
