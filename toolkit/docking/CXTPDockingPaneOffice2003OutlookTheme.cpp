/*
 * Turns the Office 2003 caption into a plain band with a large bold title, by changing flags the
 * base drawing reads and replacing its font and inactive colours.
 */
#include "toolkit/docking/CXTPDockingPaneOffice2003OutlookTheme.h"

#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

CXTPDockingPaneOffice2003OutlookTheme::CXTPDockingPaneOffice2003OutlookTheme()
{
    m_bCaptionGripper = FALSE;
    m_bClipCaptionCorners = FALSE;
    m_nCaptionSpacing = DAVGetDpiHelper()->ScaleX(3);
}

void CXTPDockingPaneOffice2003OutlookTheme::RefreshMetrics()
{
    // Must run first: it sets m_bOfficeColorsLoaded, read below, and would otherwise overwrite the
    // gradient chosen here.
    CXTPDockingPaneOffice2003Theme::RefreshMetrics();

    // With m_bUseSystemFont off, the caption font is left as it is.
    if (m_bUseSystemFont) {
        LOGFONT lf = {};
        CXTPDrawHelpers::GetIconLogFont(&lf);
        ::lstrcpynW(lf.lfFaceName, L"Arial", LF_FACESIZE);
        lf.lfWeight = FW_BOLD;
        lf.lfHeight = DAVGetDpiHelper()->ScaleY(20);
        SetCaptionFontIndirect(&lf, FALSE);
    }

    if (m_bOfficeColorsLoaded) {
        m_clrInactiveCaptionGradient.SetStandardValue(DAVGetColorManager()->m_arrGradients[0]);
        m_clrInactiveCaptionTextColor.SetStandardValue(RGB(255, 255, 255));
    } else {
        m_clrInactiveCaptionGradient.SetStandardValue(
            CXTPColorManager::MixColors(GetColor(COLOR_BTNSHADOW), GetColor(COLOR_WINDOW), 205),
            GetColor(COLOR_BTNSHADOW));
    }
}
