/*
 * Runs the Office XP refresh first, then replaces its colours with fixed ones and the style's; of
 * those set there, only m_clrBorder survives.
 */
#include "toolkit/propertygrid/CXTPColorSelectorCtrlThemeResource.h"

#include "toolkit/foundation/CXTPResourceImages.h"

CXTPColorSelectorCtrlThemeResource::CXTPColorSelectorCtrlThemeResource()
{
    m_nThemeId = xtpControlThemeResource;
}

void CXTPColorSelectorCtrlThemeResource::RefreshMetrics()
{
    CXTPColorSelectorCtrlThemeOfficeXP::RefreshMetrics();
    m_clrBack = RGB(250, 250, 250);
    m_clrText = RGB(0, 0, 0);
    CXTPResourceImages* pImages = DAVGetResourceImages();
    // A colour the style lacks comes back as COLORREF(-1), the default passed here.
    m_clrBackPressed = pImages->GetImageColor(L"Window", L"HighlightPressed", COLORREF(-1));
    m_clrBackHighlight = pImages->GetImageColor(L"Window", L"HighlightSelected", COLORREF(-1));
    m_clrBackChecked = pImages->GetImageColor(L"Window", L"HighlightChecked", COLORREF(-1));
    m_clrPopupBorder = m_clrBorderHighlight = m_clrBorderPressed =
        pImages->GetImageColor(L"Window", L"WindowFrame", COLORREF(-1));
}
