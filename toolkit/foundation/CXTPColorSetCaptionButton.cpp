/*
 * Loads a caption button's three colours from one style section, with system colours as defaults
 * unless the caller passes its own.
 */
#include "toolkit/foundation/CXTPColorSetCaptionButton.h"

#include "toolkit/foundation/CXTPResourceImages.h"

void CXTPColorSetCaptionButton::ReloadMetrics(LPCWSTR lpszSection)
{
    // GetSysColor runs at each load, so a reload after a system colour change uses the new
    // defaults.
    ReloadMetrics(lpszSection, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNTEXT),
                  ::GetSysColor(COLOR_BTNFACE));
}

void CXTPColorSetCaptionButton::ReloadMetrics(LPCWSTR lpszSection, COLORREF clrBorder, COLORREF clrFill,
                                              COLORREF clrBackground)
{
    m_clrBorder.SetCustomValue(DAVIniColor(lpszSection, L"Border", clrBorder));
    m_clrFillColor.SetCustomValue(DAVIniColor(lpszSection, L"FillColor", clrFill));
    m_clrBackgroundColor.SetCustomValue(DAVIniColor(lpszSection, L"BackgroundColor", clrBackground));
}
