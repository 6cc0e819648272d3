/*
 * Holds a COLORREF and mirrors it as "r; g; b" text and into an optional bound variable, with
 * SetColorValue as the common way in. Typed text is parsed leniently and then formatted anew, so
 * the stored text is always in the standard form. The button opens a popup or a modal dialog; a
 * dialog's result returns as text through CommitColor, which follows the same confirm-then-edit
 * route as typing.
 */
#include "toolkit/propertygrid/CXTPPropertyGridItemColor.h"

#include <algorithm>
#include <cwctype>

#include "platform/classlib/CColorDialog.h"
#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CPropertyGridItemColorColorPopup.h"
#include "toolkit/propertygrid/CXTPColorDialog.h"
#include "toolkit/propertygrid/CXTPPropertyGridView.h"

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemColor, CXTPPropertyGridItem)

namespace {

// One signed decimal number from i on; 0 when there is none.
int ReadNumber(const CString& str, int& i)
{
    const int n = str.GetLength();
    // Stops at the last character at the latest, which leaves it to the digit test below to accept
    // or reject. An empty string skips the loop and yields 0.
    while (i < n - 1 && str[i] != L'-' && !std::iswdigit(str[i]))
        ++i;
    BOOL bNegative = FALSE;
    // The digits must follow the minus directly. In "- 5" this read returns 0 and stops after the
    // minus, so the 5 goes to the next component.
    if (i < n && str[i] == L'-') {
        bNegative = TRUE;
        ++i;
    }
    if (i >= n || !std::iswdigit(str[i]))
        return 0;
    int nValue = 0;
    // The cap keeps the product within int, at most 1000000 * 10 + 9, while the loop still
    // consumes the remaining digits so they are not taken for the next component.
    for (; i < n && std::iswdigit(str[i]); ++i)
        nValue = std::min(nValue * 10 + (str[i] - L'0'), 1000000);
    return bNegative ? -nValue : nValue;
}

BYTE Component(int nValue)
{
    // For example 300 gives 255, -2 gives 254 and -256 gives 0.
    return nValue >= 255 ? 255 : static_cast<BYTE>(nValue & 0xFF);
}

} // namespace

CXTPPropertyGridItemColor::CXTPPropertyGridItemColor(LPCTSTR lpszCaption, COLORREF clr, COLORREF* pBindColor)
    : CXTPPropertyGridItem(lpszCaption), m_pBindColor(pBindColor)
{
    // Also writes the bound variable, so binding at construction replaces the caller's colour with
    // clr.
    SetColorValue(clr);
    m_dwFlags = xtpGridItemHasEdit | xtpGridItemHasExpandButton;
    m_strDefaultValue = m_strValue;
}

CString CXTPPropertyGridItemColor::FormatColor(COLORREF clr)
{
    CString str;
    str.Format(L"%i; %i; %i", GetRValue(clr), GetGValue(clr), GetBValue(clr));
    return str;
}

COLORREF CXTPPropertyGridItemColor::ParseColor(LPCTSTR lpszText)
{
    const CString str = lpszText != nullptr ? lpszText : L"";
    int i = 0;
    // Three separate statements fix the reading order, since each call moves i on; as arguments of
    // a single call they could run in any order.
    const BYTE r = Component(ReadNumber(str, i));
    const BYTE g = Component(ReadNumber(str, i));
    const BYTE b = Component(ReadNumber(str, i));
    return RGB(r, g, b);
}

void CXTPPropertyGridItemColor::SetColorValue(COLORREF clr)
{
    m_clrValue = clr;
    if (m_pBindColor != nullptr)
        *m_pBindColor = clr;
    // Goes to the base by name, as the override in this class would parse the text and call back
    // here.
    CXTPPropertyGridItem::SetValueText(FormatColor(clr));
}

void CXTPPropertyGridItemColor::BindColorVariable(COLORREF* pBindColor)
{
    m_pBindColor = pBindColor;
    if (m_pBindColor != nullptr)
        *m_pBindColor = m_clrValue;
}

void CXTPPropertyGridItemColor::SetValueText(LPCTSTR lpszValue)
{
    // Text is normalized on the way: "12,34" has no third number and is stored as "12; 34; 0".
    SetColorValue(ParseColor(lpszValue));
}

void CXTPPropertyGridItemColor::RefreshFromBinding()
{
    if (m_pBindColor != nullptr && *m_pBindColor != m_clrValue)
        SetColorValue(*m_pBindColor);
}

void CXTPPropertyGridItemColor::GetEditRect(CRect& rc)
{
    CXTPPropertyGridItem::GetEditRect(rc);
    // Must match the text offset in OnDrawValue, or the text would jump sideways when editing
    // starts.
    rc.left += DAVGetDpiHelper()->ScaleX(25);
}

BOOL CXTPPropertyGridItemColor::OnDrawValue(CDC* pDC, CRect rcValue)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // The swatch spans -2 to 18 units from the cell's left edge, which leaves a gap of 7 before
    // the text at 25.
    CRect rcSwatch(rcValue.left - pDpi->ScaleX(2), rcValue.top + pDpi->ScaleY(1), rcValue.left + pDpi->ScaleX(18),
                   rcValue.bottom - pDpi->ScaleY(1));
    // The frame uses the text colour already set in the DC, so it changes along with the text.
    HPEN hPen = ::CreatePen(PS_SOLID, 1, pDC->GetTextColor());
    HBRUSH hBrush = ::CreateSolidBrush(m_clrValue);
    HGDIOBJ hOldPen = pDC->SelectObject(hPen);
    HGDIOBJ hOldBrush = pDC->SelectObject(hBrush);
    ::Rectangle(pDC->GetSafeHdc(), rcSwatch.left, rcSwatch.top, rcSwatch.right, rcSwatch.bottom);
    // The old pen and brush go back in before the deletes, because GDI objects must not be deleted
    // while selected into a DC.
    pDC->SelectObject(hOldPen);
    pDC->SelectObject(hOldBrush);
    ::DeleteObject(hPen);
    ::DeleteObject(hBrush);
    CRect rcText = rcValue;
    rcText.left += pDpi->ScaleX(25);
    pDC->DrawText(GetDisplayText(), &rcText, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return TRUE;
}

void CXTPPropertyGridItemColor::CommitColor(COLORREF clr)
{
    // Kept in a variable because OnEditConfirmed may rewrite it; OnValueEdited then gets the
    // rewritten text.
    CString strValue = FormatColor(clr);
    if (OnEditConfirmed(strValue))
        OnValueEdited(strValue);
}

void CXTPPropertyGridItemColor::OnInplaceButtonDown(CXTPPropertyGridInplaceButton* pButton)
{
    CXTPPropertyGridView* pView = GetGridView();
    if (pView == nullptr || !IsEditable())
        return;
    // A result of 1 from the owner ends the matter here, and OnEditRequested is then not even
    // called.
    if (pView->NotifyOwner(5, reinterpret_cast<LPARAM>(pButton)) == 1 || !OnEditRequested())
        return;
    if (m_nDialogMode == xtpGridColorPopup) {
        // The popup stays open after this method returns, so it cannot be a local object like the
        // dialogs below.
        auto* pPopup = new CPropertyGridItemColorColorPopup(this);
        pPopup->SetTheme(4);
        CRect rcRow = GetRowRect();
        pView->ClientToScreen(&rcRow);
        if (!pPopup->Create(rcRow, pView, 0x566, m_clrValue, ParseColor(GetDefaultValue())))
            return;
        pPopup->SetOwner(pView);
        pPopup->SetFocus();
        pPopup->AddListener(pPopup->GetSafeHwnd());
        return;
    }
    // A modal dialog runs its own message loop, in which the grid may drop this item; the extra
    // reference keeps it alive until the end of the method.
    InternalAddRef();
    BOOL bOk = FALSE;
    COLORREF clr = m_clrValue;
    if (m_nDialogMode == xtpGridColorSystemDialog) {
        CColorDialog dlg(m_clrValue, 0, pView);
        bOk = dlg.DoModal() == IDOK;
        clr = dlg.GetColor();
    } else {
        // Reached for every mode other than 0 and 1, so an unknown style also gets this dialog.
        CXTPColorDialog dlg(m_clrValue, m_clrValue,
                            CXTPColorDialog::xtpColorDlg3DFrame | CXTPColorDialog::xtpColorDlgEyeDropper, pView);
        bOk = dlg.DoModal() == IDOK;
        clr = dlg.GetColor();
    }
    if (bOk) {
        CommitColor(clr);
        // The view is asked for again instead of using pView, since the item may have left the
        // grid during the dialog or the commit.
        if (GetGridView() != nullptr && GetGridView()->GetSafeHwnd() != nullptr)
            GetGridView()->Invalidate(FALSE);
    } else {
        OnEditCancelled();
    }
    // Has to come last: this may be the final reference, after which no member may be touched.
    InternalRelease();
}
