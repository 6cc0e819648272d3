#include "toolkit/docking/CColorSetWinNative.h"

#include <algorithm>

#include <vssym32.h>

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"

CColorSetWinNative::CColorSetWinNative() : m_themeTab(FALSE), m_themeToolbar(FALSE)
{
}

BOOL CColorSetWinNative::UsesVisualStyle() const
{
    return m_themeTab.GetThemeHandle() != nullptr;
}

void CColorSetWinNative::ReloadMetrics()
{
    CXTPTabColorSetDefault::ReloadMetrics();
    m_themeTab.OpenThemeData(nullptr, L"TAB");
    m_themeToolbar.OpenThemeData(nullptr, L"TOOLBAR");
    if (!UsesVisualStyle())
        return;

    m_clrRaisedEdgeLight.SetStandardValue(COLORREF(-1));
    m_clrRaisedEdgeShadow.SetStandardValue(COLORREF(-1));
    m_clrRaisedEdgeDark.SetStandardValue(COLORREF(-1));
    COLORREF clr = 0;
    if (SUCCEEDED(m_themeTab.GetThemeColor(TABP_PANE, 0, TMT_FILLCOLORHINT, &clr)))
        m_clrPaneFace.SetStandardValue(clr);
    if (SUCCEEDED(m_themeTab.GetThemeColor(TABP_TABITEM, TIS_NORMAL, TMT_TEXTCOLOR, &clr)))
        m_clrText.SetStandardValue(clr);
    if (SUCCEEDED(m_themeTab.GetThemeColor(TABP_TABITEM, TIS_SELECTED, TMT_TEXTCOLOR, &clr)))
        m_clrTextSelected.SetStandardValue(clr);
    if (SUCCEEDED(m_themeTab.GetThemeColor(TABP_TABITEM, TIS_HOT, TMT_TEXTCOLOR, &clr)))
        m_clrTextHighlighted.SetStandardValue(clr);
    else
        m_clrTextHighlighted.SetStandardValue(m_clrText);
    m_clrTextSelectedHighlighted.SetStandardValue(m_clrText);
}

COLORREF CColorSetWinNative::PaintPageBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc)
{
    if (!UsesVisualStyle())
        return CXTPTabColorSetDefault::PaintPageBackground(pDC, pTabManager, rc);
    const int nPosition = pTabManager->GetPosition();
    if (nPosition == CXTPTabManager::davTabPositionBottom)
        rc.bottom++;
    else if (nPosition == CXTPTabManager::davTabPositionRight)
        rc.right++;
    m_themeTab.DrawThemeBackground(pDC->m_hDC, TABP_PANE, 0, &rc, nullptr);
    return m_clrPaneFace;
}

COLORREF CColorSetWinNative::PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    if (!UsesVisualStyle() || pTabManager == nullptr ||
        pTabManager->GetPosition() != CXTPTabManager::davTabPositionTop)
        return CXTPTabColorSetDefault::PaintTabFace(pDC, rc, pItem);

    const BOOL bSelected = pItem->IsSelected();
    int nPart = TABP_TABITEM;
    if (pItem->GetIndex() == 0)
        nPart = TABP_TABITEMLEFTEDGE;
    else if (!bSelected && pItem->GetIndex() == pTabManager->GetItemCount() - 1)
        nPart = TABP_TABITEMRIGHTEDGE;
    const int nState = bSelected ? TIS_SELECTED : pItem->IsHighlighted() ? TIS_HOT : TIS_NORMAL;
    rc.InflateRect(1, 1, 1, bSelected ? 2 : 0);
    m_themeTab.DrawThemeBackground(pDC->m_hDC, nPart, nState, &rc, nullptr);
    return COLORREF(-1);
}
