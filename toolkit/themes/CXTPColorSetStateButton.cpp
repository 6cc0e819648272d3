/*
 * Refreshes the button colours that the menu, ribbon and toolbar sets have in common. Each of them
 * calls in with its own INI section before refreshing its own colours. A table row ties a member
 * to its INI key and standard colour, and DAVRefreshIniColors works through the rows.
 */
#include "toolkit/themes/CXTPColorSetStateButton.h"

#include "toolkit/themes/DAVIniColorTable.h"

IMPLEMENT_DYNAMIC(CXTPColorSetStateButton, CXTPCmdTarget)

void CXTPColorSetStateButton::RefreshButtonColors(LPCTSTR lpszSection, BOOL bMenuDefaults)
{
    // These five values are shared between rows, so changing one shifts several states at once.
    const COLORREF clrText = RGB(68, 68, 68);
    const COLORREF clrHot = RGB(213, 225, 242);
    const COLORREF clrPushed = RGB(163, 189, 227);
    const COLORREF clrChecked = RGB(194, 213, 242);
    const COLORREF clrWhite = RGB(255, 255, 255);
    // Only the two CheckedHighlight rows for back and border depend on bMenuDefaults. With TRUE
    // both are 194, 213, 242, as for a checked button that is not hot; with FALSE the back is 213,
    // 225, 242 and the border 163, 189, 227.
    const DAV_INI_COLOR colors[] = {
        {&m_clrButtonText, L"ButtonText", clrText},
        {&m_clrButtonTextHighlight, L"ButtonTextHighlight", clrText},
        {&m_clrButtonTextPushed, L"ButtonTextPushed", clrText},
        {&m_clrButtonTextDisabled, L"ButtonTextDisabled", RGB(177, 177, 177)},
        {&m_clrButtonTextChecked, L"ButtonTextChecked", clrText},
        {&m_clrButtonTextCheckedHighlight, L"ButtonTextCheckedHighlight", clrText},
        {&m_clrButtonBack, L"ButtonBack", clrWhite},
        {&m_clrButtonBackHighlight, L"ButtonBackHighlight", clrHot},
        {&m_clrButtonBackPushed, L"ButtonBackPushed", clrPushed},
        {&m_clrButtonBackDisabled, L"ButtonBackDisabled", RGB(238, 238, 238)},
        {&m_clrButtonBackChecked, L"ButtonBackChecked", clrChecked},
        {&m_clrButtonBackCheckedHighlight, L"ButtonBackCheckedHighlight", bMenuDefaults ? clrChecked : clrHot},
        {&m_clrButtonBorder, L"ButtonBorder", clrWhite},
        {&m_clrButtonBorderHighlight, L"ButtonBorderHighlight", clrHot},
        {&m_clrButtonBorderPushed, L"ButtonBorderPushed", clrPushed},
        {&m_clrButtonBorderDisabled, L"ButtonBorderDisabled", RGB(192, 193, 194)},
        {&m_clrButtonBorderChecked, L"ButtonBorderChecked", clrChecked},
        {&m_clrButtonBorderCheckedHighlight, L"ButtonBorderCheckedHighlight", bMenuDefaults ? clrChecked : clrPushed},
    };
    DAVRefreshIniColors(lpszSection, colors);
}
