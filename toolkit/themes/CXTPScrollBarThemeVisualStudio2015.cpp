/*
 * Loads the colours that the inherited Visual Studio 2012 drawing uses, with a light palette as
 * fallback for each missing key. The scroll base is ignored, so style 9 gets no dark set here. By
 * fallback the three live arrow states share one grey, and only the thumb shows hover.
 */
#include "toolkit/themes/CXTPScrollBarThemeVisualStudio2015.h"

#include "toolkit/foundation/CXTPResourceImages.h"

void CXTPScrollBarThemeVisualStudio2015::SelectColors(const CXTPScrollBase* /*pScroll*/)
{
    const LPCWSTR lpszSection = L"Common.ScrollBar";
    m_clrBack = DAVIniColor(lpszSection, L"NormalBack", RGB(243, 243, 243));
    m_clrArrowDisabled = DAVIniColor(lpszSection, L"DisabledScrollArrow", RGB(171, 171, 171));
    m_clrArrowNormal = DAVIniColor(lpszSection, L"NormalScrollArrow", RGB(119, 119, 119));
    m_clrArrowHot = DAVIniColor(lpszSection, L"SelectedScrollArrow", RGB(119, 119, 119));
    m_clrArrowPressed = DAVIniColor(lpszSection, L"PressedScrollArrow", RGB(119, 119, 119));
    m_clrThumbNormal = DAVIniColor(lpszSection, L"NormalThumbBack", RGB(255, 255, 255));
    m_clrThumbHot = DAVIniColor(lpszSection, L"SelectedThumbBack", RGB(240, 240, 240));
    m_clrThumbPressed = DAVIniColor(lpszSection, L"PressedThumbBack", RGB(240, 240, 240));
}
