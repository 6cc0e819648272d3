/*
 * Sets up the system-colour variant of the markup ribbon theme and draws the frame behind a
 * quick-access toolbar in the caption. The constructor loads the style parts and adjusts the paint
 * manager's font, and RefreshMetrics sets its icon options again after the base class has run. For
 * the frame, the drawing method works out a rectangle, has its outline written as markup text for
 * exactly that size, and passes both to RenderMarkupText.
 */
#include "toolkit/ribbon/CXTPRibbonThemeOffice2007System.h"

#include "platform/classlib/AfxResources.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPSystemVersion.h"
#include "toolkit/foundation/DAVZip.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonQuickAccessControls.h"
#include "toolkit/themes/CXTPResource.h"
#include "toolkit/themes/DAVThemeHelpers.h"

IMPLEMENT_DYNAMIC(CXTPRibbonThemeOffice2007System, CXTPRibbonMarkupTheme)

CXTPRibbonThemeOffice2007System::CXTPRibbonThemeOffice2007System(CXTPPaintManager* pPaintManager)
    : CXTPRibbonMarkupTheme(pPaintManager)
{
    LoadOffice2007SystemStyle();
    if (m_pPaintManager != nullptr && DAVGetSystemVersion()->IsWinVistaOrGreater()) {
        m_pPaintManager->m_strOfficeFont = L"Segoe UI";
        m_pPaintManager->m_bUseOfficeFont = TRUE;
        m_pPaintManager->SetCustomFontHeight(DAVGetDpiHelper()->ScaleY(12));
    }
}

CXTPRibbonThemeOffice2007System::~CXTPRibbonThemeOffice2007System() = default;

BOOL CXTPRibbonThemeOffice2007System::LoadOffice2007SystemStyle()
{
    if (HZIP hZip = CXTPResource::OpenStyleArchive(AfxGetResourceHandle(), L"DAV_VAV_OFFICE2007SYSTEM_STYLE")) {
        LoadParts(hZip, nullptr);
        // The archive stays open until LoadParts has returned, since the parts are read through
        // its handle.
        ZipClose(hZip);
    }
    return TRUE;
}

void CXTPRibbonThemeOffice2007System::RefreshMetrics()
{
    // The base class goes first so that the icon options written below have the last word.
    CXTPRibbonMarkupTheme::RefreshMetrics();
    if (m_pPaintManager == nullptr)
        return;
    int* pOptions = m_pPaintManager->GetIconOptions();
    pOptions[DAVThemeHelpers::kFadedIcons] = FALSE;
    pOptions[DAVThemeHelpers::kIconShadow] = FALSE;
    pOptions[DAVThemeHelpers::kKeepDisabledIcons] = TRUE;
}

int CXTPRibbonThemeOffice2007System::GetCaptionHeight(CXTPRibbonBar* pRibbonBar)
{
    const int nHeight = ::GetSystemMetrics(SM_CYCAPTION);
    if (pRibbonBar != nullptr && (!pRibbonBar->IsQuickAccessVisible() || pRibbonBar->IsQuickAccessBelow()))
        return nHeight - DAVGetDpiHelper()->ScaleY(4);
    return nHeight;
}

CRect CXTPRibbonThemeOffice2007System::GetQuickAccessAreaRect(CRect rcQuickAccess, int nBorder)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // With a toolbar at (100,30)-(200,52), nBorder = 5 and 96 DPI the area is (85,32)-(200,51).
    // The extra 15 pixels on the left hold the curved side.
    return CRect(rcQuickAccess.left - pDpi->ScaleX(15), rcQuickAccess.top + nBorder / 2, rcQuickAccess.right,
                 rcQuickAccess.bottom - pDpi->ScaleY(1));
}

CString CXTPRibbonThemeOffice2007System::FormatQuickAccessAreaMarkup(CSize szArea)
{
    const int w = szArea.cx;
    const int h = szArea.cy;
    const int m = h / 2;
    const int k = (h / 4) * 3;
    CString strMarkup;
    // For an area of 100 by 24, m is 12 and k is 18: the left curve runs from (0,0) to (18,24),
    // the bottom line goes to (88,24), and two curves lead through (100,12) to (88,0), where Z
    // closes the top.
    strMarkup.Format(
        L"<Path Data='M0 0 S %i %i %i %i L %i %i S %i %i %i %i l 0 0 S  %i %i %i %i Z' "
        L"Stroke='#22FFFFFF' StrokeThickness='2' Fill='#44FFFFFF' ></Path>",
        m, 0, k, h, w - m, h, w, h, w, m, w, 0, w - m, 0);
    return strMarkup;
}

void CXTPRibbonThemeOffice2007System::DrawRibbonQuickAccessArea(CDC* pDC, CXTPRibbonBar* pRibbonBar)
{
    if (pDC == nullptr || pRibbonBar == nullptr || !pRibbonBar->IsQuickAccessVisible() ||
        pRibbonBar->IsQuickAccessBelow())
        return;
    CXTPRibbonQuickAccessControls* pControls = pRibbonBar->GetQuickAccessControls();
    if (pControls == nullptr || pControls->GetVisibleCount() == 0)
        return;
    // On a DWM frame the frame's top border is added, so the area moves down by half of the sum.
    int nBorder = -::GetSystemMetrics(SM_CYBORDER);
    if (IsDwmFrame(pRibbonBar))
        nBorder += GetFrameBorderTop(pRibbonBar);
    const CRect rcArea = GetQuickAccessAreaRect(pRibbonBar->GetQuickAccessRect(), nBorder);
    RenderMarkupText(pDC, rcArea, FormatQuickAccessAreaMarkup(rcArea.Size()));
}
