/*
 * Runs the Office 2007 refresh and, when a style is loaded, replaces the caption, frame and header
 * colours with the Access ones.
 */
#include "toolkit/docking/CXTPTabColorSetOffice2007Access.h"

#include "toolkit/foundation/CXTPResourceImages.h"

void CXTPTabColorSetOffice2007Access::ReloadMetrics()
{
    CXTPTabColorSetOffice2007::ReloadMetrics();
    if (!IsStyleLoaded())
        return;
    m_clrText.SetStandardValue(RGB(0, 0, 0));
    m_clrTextHighlighted.SetStandardValue(RGB(0, 0, 0));
    m_clrTextSelected.SetStandardValue(RGB(0, 0, 0));
    const COLORREF clrBorder = DAVIniColor(L"TabManager", L"AccessBorder", COLORREF(-1));
    m_clrFrameBorder.SetStandardValue(clrBorder);
    m_clrSlantTabOutlineSelected.SetStandardValue(clrBorder);
    const COLORREF clrHeader = DAVIniColor(L"TabManager", L"AccessHeader", RGB(196, 218, 250));
    m_clrHeaderFace.SetStandardValue(clrHeader);
    m_clrAutoHideFace.SetStandardValue(clrHeader);
    // Strip-button glyphs stay on the ribbon's text colour although the captions are now black.
    // The default here is -1, not the RGB(21, 66, 139) of the base refresh.
    m_clrNavigateButtonText.SetStandardValue(DAVIniColor(L"Ribbon", L"TabNormalText", COLORREF(-1)));
}
