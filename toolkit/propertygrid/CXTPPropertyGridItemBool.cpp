/*
 * Keeps a BOOL, its bound variable and its display text in step by sending each change through
 * SetBoolValue. Text from the editor or the list arrives in SetValueText, which reduces it to a
 * BOOL; mouse and Space in the check-box style step between the two constraints instead. Both ways
 * rest on the true and false texts, which the constructor settles first.
 */
#include "toolkit/propertygrid/CXTPPropertyGridItemBool.h"

#include "resources/Resource.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"
#include "toolkit/propertygrid/CXTPPropertyGridPaintManager.h"

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemBool, CXTPPropertyGridItem)

CXTPPropertyGridItemBool::CXTPPropertyGridItemBool(LPCTSTR lpszCaption, BOOL bValue, BOOL* pBindBool)
    : CXTPPropertyGridItem(lpszCaption), m_pBindBool(pBindBool)
{
    m_dwFlags = xtpGridItemHasEdit | xtpGridItemHasComboButton;
    CString strTexts;
    // If the string is missing, empty or has no line feed, the built-in texts stay. For
    // "True\nFalse" the feed is at 4, so Left(4) gives "True" and Mid(5) gives "False".
    if (DAVGetResourceManager()->LoadString(strTexts, XTP_IDS_PROPGRID_TRUEFALSE) && !strTexts.IsEmpty()) {
        const int nFeed = strTexts.Find(L'\n');
        if (nFeed >= 0) {
            m_strTrueText = strTexts.Left(nFeed);
            m_strFalseText = strTexts.Mid(nFeed + 1);
        }
    }
    // Must follow the loading of the texts, because it stores one of them as the value, and
    // precede the copy into m_strDefaultValue below.
    SetBoolValue(bValue);
    m_pConstraints->AddConstraint(m_strTrueText);
    m_pConstraints->AddConstraint(m_strFalseText);
    m_bConstraintEdit = TRUE;
    m_strDefaultValue = m_strValue;
}

void CXTPPropertyGridItemBool::SetBoolValue(BOOL bValue)
{
    m_bValue = bValue;
    if (m_pBindBool != nullptr)
        *m_pBindBool = bValue;
    // The qualified call matters: this class's SetValueText calls SetBoolValue, so an unqualified
    // call would recurse without end.
    CXTPPropertyGridItem::SetValueText(bValue ? m_strTrueText : m_strFalseText);
}

void CXTPPropertyGridItemBool::BindBoolVariable(BOOL* pBindBool)
{
    // Binding pushes the item's value into the variable; what the variable held before is
    // overwritten.
    m_pBindBool = pBindBool;
    if (m_pBindBool != nullptr)
        *m_pBindBool = m_bValue;
}

void CXTPPropertyGridItemBool::SetValueText(LPCTSTR lpszValue)
{
    // Anything but the true text, compared without case, counts as FALSE, including null and empty
    // text.
    SetBoolValue(::_wcsicmp(lpszValue != nullptr ? lpszValue : L"", m_strTrueText) == 0);
}

BOOL CXTPPropertyGridItemBool::OnDrawValue(CDC* pDC, CRect rcValue)
{
    if (!m_bCheckBoxStyle)
        return CXTPPropertyGridItem::OnDrawValue(pDC, rcValue);
    if (CXTPPropertyGridPaintManager* pPaintManager = GetPaintManager())
        pPaintManager->PaintBoolCheck(pDC, this);
    return TRUE;
}

CString CXTPPropertyGridItemBool::GetDisplayText() const
{
    return m_bCheckBoxStyle ? CString() : CXTPPropertyGridItem::GetDisplayText();
}

void CXTPPropertyGridItemBool::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (m_bCheckBoxStyle && GetValueAreaRect().PtInRect(point) && IsEditable()) {
        ShowInplaceControls();
        StepToNextConstraint();
        return;
    }
    CXTPPropertyGridItem::OnLButtonDblClk(nFlags, point);
}

BOOL CXTPPropertyGridItemBool::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The base handles the press first, and its result is returned whether or not the box was hit.
    const BOOL bResult = CXTPPropertyGridItem::OnLButtonDown(nFlags, point);
    if (m_bCheckBoxStyle && IsEditable()) {
        CRect rcBox = GetValueAreaRect();
        // The clickable box is the first 15 units of the value cell, scaled for the display: 30
        // pixels at double scaling.
        rcBox.right = rcBox.left + DAVGetDpiHelper()->ScaleX(15);
        if (rcBox.PtInRect(point)) {
            ShowInplaceControls();
            StepToNextConstraint();
        }
    }
    return bResult;
}

BOOL CXTPPropertyGridItemBool::OnKeyDown(UINT nChar)
{
    if (m_bCheckBoxStyle && nChar == VK_SPACE && IsEditable()) {
        // Space borrows the double-click path; the centre point is passed so that its hit test on
        // the value area succeeds.
        OnLButtonDblClk(0, GetValueAreaRect().CenterPoint());
        return TRUE;
    }
    return CXTPPropertyGridItem::OnKeyDown(nChar);
}

void CXTPPropertyGridItemBool::RefreshFromBinding()
{
    if (m_pBindBool != nullptr && *m_pBindBool != m_bValue)
        SetBoolValue(*m_pBindBool);
}
