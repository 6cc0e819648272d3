/*
 * Keeps an int, the caller's bound variable and the shown caption in step for an item whose
 * choices are its constraints. A number finds its constraint by data and a text finds one by
 * caption; both paths end in the base class's SetValueText, which is given the caption. If no
 * constraint matched at construction, OnConstraintListChanged supplies the caption later.
 */
#include "toolkit/propertygrid/CXTPPropertyGridItemEnum.h"

#include "toolkit/propertygrid/CXTPPropertyGridItemConstraint.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemConstraints.h"

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemEnum, CXTPPropertyGridItem)

CXTPPropertyGridItemEnum::CXTPPropertyGridItemEnum(LPCTSTR lpszCaption, int nValue, int* pBindEnum)
    : CXTPPropertyGridItem(lpszCaption), m_pBindEnum(pBindEnum)
{
    SetEnumValue(nValue);
    m_dwFlags = xtpGridItemHasEdit | xtpGridItemHasComboButton;
    m_bConstraintEdit = TRUE;
    m_strDefaultValue = m_strValue;
}

void CXTPPropertyGridItemEnum::SetEnumValue(int nValue)
{
    m_nValue = nValue;
    if (m_pBindEnum != nullptr)
        *m_pBindEnum = nValue;
    // Widening through INT_PTR keeps the sign, so -1 is looked up as all one bits at pointer
    // width. Constraint data has to be stored the same way to match.
    const int nIndex = m_pConstraints->IndexOfData(static_cast<DWORD_PTR>(static_cast<INT_PTR>(nValue)));
    CXTPPropertyGridItem::SetValueText(nIndex >= 0 ? m_pConstraints->GetCaptionAt(nIndex) : CString());
}

void CXTPPropertyGridItemEnum::SetFromConstraint(CXTPPropertyGridItemConstraint* pConstraint)
{
    if (pConstraint == nullptr)
        return;
    m_nValue = static_cast<int>(pConstraint->m_dwData);
    if (m_pBindEnum != nullptr)
        *m_pBindEnum = m_nValue;
    CXTPPropertyGridItem::SetValueText(pConstraint->m_strConstraint);
}

void CXTPPropertyGridItemEnum::BindEnumVariable(int* pBindEnum)
{
    m_pBindEnum = pBindEnum;
    if (m_pBindEnum != nullptr)
        *m_pBindEnum = m_nValue;
}

void CXTPPropertyGridItemEnum::SetValueText(LPCTSTR lpszValue)
{
    // Text that matches no caption is ignored: number, bound variable and text keep their values.
    const int nIndex = m_pConstraints->IndexOfCaption(lpszValue != nullptr ? lpszValue : L"");
    if (nIndex >= 0)
        SetFromConstraint(m_pConstraints->GetConstraintAt(nIndex));
}

void CXTPPropertyGridItemEnum::RefreshFromBinding()
{
    if (m_pBindEnum != nullptr && *m_pBindEnum != m_nValue)
        SetEnumValue(*m_pBindEnum);
}

void CXTPPropertyGridItemEnum::OnConstraintListChanged()
{
    // A caption already shown is kept; only an empty one is looked up again.
    if (!m_strValue.IsEmpty() || m_pConstraints == nullptr)
        return;
    const int nIndex = m_pConstraints->IndexOfData(static_cast<DWORD_PTR>(static_cast<INT_PTR>(m_nValue)));
    if (nIndex < 0)
        return;
    CXTPPropertyGridItem::SetValueText(m_pConstraints->GetCaptionAt(nIndex));
    // The constructor took its default while the text was still empty, so it is taken again here.
    m_strDefaultValue = m_strValue;
}
