#include "toolkit/docking/CXTPTabManagerItem.h"

#include <algorithm>

#include "toolkit/docking/CXTPTabManager.h"

CString CXTPTabManagerItem::GetCaption() const
{
    return m_pTabManager != nullptr ? m_pTabManager->GetItemCaption(this) : m_strCaption;
}

void CXTPTabManagerItem::SetCaption(LPCTSTR lpszCaption)
{
    CString strCaption;
    if (lpszCaption != nullptr && IS_INTRESOURCE(lpszCaption))
        strCaption.LoadString(static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszCaption)));
    else if (lpszCaption != nullptr)
        strCaption = lpszCaption;
    if (strCaption == m_strCaption)
        return;
    m_strCaption = strCaption;
    if (m_pTabManager != nullptr)
        m_pTabManager->Reposition();
}

void CXTPTabManagerItem::SetVisible(BOOL bVisible)
{
    if (m_bVisible == bVisible)
        return;
    m_bVisible = bVisible;
    if (m_pTabManager != nullptr)
        m_pTabManager->Reposition();
}

void CXTPTabManagerItem::SetEnabled(BOOL bEnabled)
{
    if (m_bEnabled == bEnabled)
        return;
    m_bEnabled = bEnabled;
    if (m_pTabManager != nullptr)
        m_pTabManager->Reposition();
}

void CXTPTabManagerItem::SetImageIndex(int nImage)
{
    if (m_nImage == nImage)
        return;
    m_nImage = nImage;
    if (m_pTabManager != nullptr)
        m_pTabManager->Reposition();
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
