#include "toolkit/docking/CXTPTabManagerItem.h"

#include <algorithm>

#include "toolkit/docking/CXTPTabManager.h"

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
    ChangeLayout(m_strCaption, strCaption);
}

void CXTPTabManagerItem::SetVisible(BOOL bVisible)
{
    ChangeLayout(m_bVisible, bVisible);
}

void CXTPTabManagerItem::SetEnabled(BOOL bEnabled)
{
    ChangeLayout(m_bEnabled, bEnabled);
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
