/*
 * Fills a tab colour set from a style INI section and paints flat tab strips with it.
 * ReloadMetrics lets the base class load its colours and then overwrites the pane tab slots; the
 * paint and face colour methods only read those slots, so they need a reload first. The static
 * helpers work on a colour set passed in, so other sets can share the same keys and state rules.
 */
#include "toolkit/docking/CXTPDockingPaneTabColorSet2012.h"

#include <iterator>

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManagerItem.h"
#include "toolkit/foundation/CXTPResourceImages.h"

void CXTPDockingPaneTabColorSet2012::ReadIniColors(LPCWSTR lpszSection, const IniColor* pColors, int nCount)
{
    // A key missing from the style is expected to fall back on the default stored beside it.
    for (int i = 0; i < nCount; i++)
        pColors[i].pColor->SetCustomValue(DAVIniColor(lpszSection, pColors[i].lpszKey, pColors[i].clrDefault));
}

COLORREF CXTPDockingPaneTabColorSet2012::GetStateFaceColor(const CXTPTabPaintManagerColorSet& colors,
                                                           CXTPTabManagerItem* pItem)
{
    if (pItem == nullptr)
        return COLORREF(-1);
    // The order of the tests sets the priority: a selected tab keeps the selected colour even
    // while it is pressed or under the mouse.
    if (pItem->IsSelected())
        return colors.m_clrButtonSelected;
    if (pItem->IsPressed())
        return colors.m_clrButtonPressed;
    if (pItem->IsHighlighted())
        return colors.m_clrButtonHighlighted;
    return colors.m_clrButton;
}

void CXTPDockingPaneTabColorSet2012::ReadPaneTabColors(CXTPTabPaintManagerColorSet& c, LPCWSTR lpszSection)
{
    // The table holds pointers into c, so it is built anew on each call. Both ends of the two face
    // gradients read the same key, which makes them flat.
    const IniColor colors[] = {
        {&c.m_clrButton, L"ButtonNormal", RGB(239, 239, 242)},
        {&c.m_clrButtonSelected, L"ButtonSelected", RGB(246, 246, 246)},
        {&c.m_clrButtonHighlighted, L"ButtonHighlighted", RGB(254, 254, 254)},
        {&c.m_clrButtonPressed, L"ButtonPressed", RGB(254, 254, 254)},
        {&c.m_clrSeparatorLight, L"ButtonBorder", RGB(204, 206, 219)},
        {&c.m_clrText, L"TextNormal", RGB(68, 68, 68)},
        {&c.m_clrTextHighlighted, L"TextHighlight", RGB(0, 122, 204)},
        {&c.m_clrTextSelected, L"TextSelected", RGB(0, 122, 204)},
        {&c.m_clrTextDisabled, L"TextDisabled", RGB(0, 0, 0)},
        {&c.m_clrAutoHideFace.clrFirst, L"AutoHideFace", RGB(239, 239, 242)},
        {&c.m_clrAutoHideFace.clrSecond, L"AutoHideFace", RGB(239, 239, 242)},
        {&c.m_clrHeaderFace.clrFirst, L"HeaderFace", RGB(239, 239, 242)},
        {&c.m_clrHeaderFace.clrSecond, L"HeaderFace", RGB(239, 239, 242)},
    };
    ReadIniColors(lpszSection, colors, static_cast<int>(std::size(colors)));
}

void CXTPDockingPaneTabColorSet2012::ReloadMetrics()
{
    // The base must run first, or its values could replace the ones read here.
    CXTPTabPaintManagerColorSet::ReloadMetrics();
    ReadPaneTabColors(*this, L"DockingPane.Tabs");
}

void CXTPDockingPaneTabColorSet2012::PaintStripBackground(CDC* pDC, CXTPTabManager*, CRect rc)
{
    pDC->FillSolidRect(&rc, m_clrHeaderFace.clrSecond);
}

COLORREF CXTPDockingPaneTabColorSet2012::GetTabFaceColor(CXTPTabManagerItem* pItem) const
{
    return GetStateFaceColor(*this, pItem);
}

void CXTPDockingPaneTabColorSet2012::PaintFlatStripWithSeparator(CDC* pDC, CRect rc)
{
    pDC->FillSolidRect(&rc, m_clrHeaderFace.clrSecond);
    // Drawn after the fill, which would otherwise cover it. With rc.top at 10 the line takes row
    // 11, and row 10 keeps the header colour.
    pDC->FillSolidRect(rc.left, rc.top + 1, rc.Width(), 1, m_clrSeparatorLight);
}
