#include "toolkit/docking/CXTPDockingPaneOffice2007OutlookTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPSystemVersion.h"

CXTPDockingPaneOffice2007OutlookTheme::CXTPDockingPaneOffice2007OutlookTheme()
{
    m_nCaptionSpacing = DAVGetDpiHelper()->ScaleX(3);
}

void CXTPDockingPaneOffice2007OutlookTheme::RefreshMetrics()
{
    CXTPDockingPaneOffice2007Theme::RefreshMetrics();
    if (!m_bUseSystemFont)
        return;
    LOGFONT lf = {};
    CXTPDrawHelpers::GetIconLogFont(&lf);
    if (CXTPDrawHelpers::FontExists(L"Segoe UI")) {
        ::lstrcpynW(lf.lfFaceName, L"Segoe UI", LF_FACESIZE);
        if (DAVGetSystemVersion()->IsClearTypeTextQualitySupported())
            lf.lfQuality = CLEARTYPE_QUALITY;
    } else {
        ::lstrcpynW(lf.lfFaceName, L"Arial", LF_FACESIZE);
    }
    lf.lfWeight = FW_BOLD;
    lf.lfHeight = DAVGetDpiHelper()->ScaleY(20);
    SetCaptionFontIndirect(&lf, FALSE);
}

void CXTPDockingPaneOffice2007OutlookTheme::DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc)
{
    const CRect rcBand = DrawCaptionBand(pDC, pPane, rc);
    const COLORREF clrFrame = GetColor(54);
    const COLORREF clrLight = GetColor(COLOR_BTNHIGHLIGHT);
    pDC->FillSolidRect(rcBand.left, rcBand.top, rcBand.Width(), 1, clrFrame);
    pDC->FillSolidRect(rcBand.left, rcBand.top, 1, rcBand.Height(), clrFrame);
    if (pPane->IsCaptionVertical())
        pDC->FillSolidRect(rcBand.left, rcBand.bottom - 1, rcBand.Width(), 1, clrFrame);
    else
        pDC->FillSolidRect(rcBand.right - 1, rcBand.top, 1, rcBand.Height(), clrFrame);
    pDC->FillSolidRect(rcBand.left + 1, rcBand.top + 1, rcBand.Width() - 2, 1, clrLight);
    pDC->FillSolidRect(rcBand.left + 1, rcBand.top + 1, 1, rcBand.Height() - 2, clrLight);
}
