#include "toolkit/commandbars/CXTPPopupBar.h"

#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

IMPLEMENT_SERIAL(CXTPPopupBar, CXTPCommandBar, 42 | VERSIONABLE_SCHEMA)

CXTPPopupBar::CXTPPopupBar()
{
    m_barType = xtpBarTypePopup;
    m_barPosition = xtpBarPopup;
    m_nMRUWidth = 0;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    m_rcBorders = CRect(pDpi->ScaleX(2), pDpi->ScaleY(4), pDpi->ScaleX(2), pDpi->ScaleY(4));
}

CXTPPopupBar* CXTPPopupBar::CreatePopupBar(CXTPCommandBars* pCommandBars)
{
    CRuntimeClass* pClass = CXTPCommandBars::m_pPopupBarClass;
    CXTPPopupBar* pPopupBar = static_cast<CXTPPopupBar*>(pClass->CreateObject());
    if (pPopupBar != nullptr)
        pPopupBar->SetCommandBars(pCommandBars);
    return pPopupBar;
}

CXTPCommandBar* CXTPPopupBar::GetParentCommandBar() const
{
    return m_pControlPopup != nullptr ? m_pControlPopup->GetParent() : nullptr;
}

BOOL CXTPPopupBar::IsVisible() const
{
    return m_hWnd != nullptr && ::IsWindowVisible(m_hWnd);
}

void CXTPPopupBar::SetTearOffPopup(LPCTSTR lpszCaption, UINT nID, int nWidth)
{
    m_bTearOffPopup = TRUE;
    m_strTearOffCaption = lpszCaption;
    m_nTearOffID = nID;
    m_nTearOffWidth = nWidth;
}

void CXTPPopupBar::Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive)
{
    if (pCommandBar == this)
        return;
    CXTPCommandBar::Copy(pCommandBar, bRecursive);
    if (pCommandBar == nullptr || !pCommandBar->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)))
        return;
    const CXTPPopupBar* pSource = static_cast<const CXTPPopupBar*>(pCommandBar);
    m_bTearOffPopup = pSource->m_bTearOffPopup;
    m_strTearOffCaption = pSource->m_strTearOffCaption;
    m_nTearOffID = pSource->m_nTearOffID;
    m_nTearOffWidth = pSource->m_nTearOffWidth;
    m_bShowShadow = pSource->m_bShowShadow;
    m_bDoubleGripper = pSource->m_bDoubleGripper;
    m_bContextMenu = pSource->m_bContextMenu;
}
