#include "toolkit/docking/CXTPDockingPaneOffice2007Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceImages.h"

CXTPDockingPaneOffice2007Theme::CXTPDockingPaneOffice2007Theme()
{
    m_bCaptionGripper = FALSE;
    m_bClipCaptionCorners = FALSE;
    m_nSplitterStyle = SplitterStyleGradientVertical;
    for (CXTPTabPaintManager* pTabs : {static_cast<CXTPTabPaintManager*>(m_pTabPaintManager),
                                       static_cast<CXTPTabPaintManager*>(m_pPanelPaintManager)}) {
        pTabs->SetAppearance(10);
        pTabs->m_bHotTracking = TRUE;
        pTabs->m_rcClientMargin.SetRect(ScaleX(2), ScaleY(1), ScaleX(2), ScaleY(1));
    }
    m_nCaptionSpacing = ScaleX(5);
}

BOOL CXTPDockingPaneOffice2007Theme::IsStyleLoaded() const
{
    return !DAVGetResourceImages()->GetIniName().IsEmpty();
}

void CXTPDockingPaneOffice2007Theme::RefreshMetrics()
{
    CXTPDockingPaneOffice2003Theme::RefreshMetrics();

    if (IsStyleLoaded()) {
        const COLORREF none = static_cast<COLORREF>(-1);
        const int nIndexes[] = {54, 51, 20};
        const COLORREF clrColors[] = {DAVIniColor(L"Window", L"WindowFrame", none),
                                      DAVIniColor(L"Window", L"ButtonFace", none),
                                      DAVIniColor(L"Window", L"EdgeHighLightColor", none)};
        SetColors(3, nIndexes, clrColors);
        const LPCWSTR lpszPane = L"DockingPane";
        m_clrSplitterFaceColor.SetStandardValue(DAVIniColor(lpszPane, L"Splitter", none));
        m_clrSplitterShadowColor.SetStandardValue(GetColor(54));
        const int nToolbar[] = {38, 43};
        const COLORREF clrToolbar[] = {DAVIniColor(L"Toolbar", L"ToolbarGripper", none),
                                       DAVIniColor(L"Toolbar", L"MenuPopupBorder", none)};
        SetColors(2, nToolbar, clrToolbar);
        m_clrSplitterGradient.SetStandardValue(DAVIniColor(lpszPane, L"SplitterLight", none),
                                               DAVIniColor(lpszPane, L"SplitterDark", none), 0.5f);
        m_clrInactiveCaptionGradient.SetStandardValue(DAVIniColor(lpszPane, L"NormalCaptionLight", none),
                                                      DAVIniColor(lpszPane, L"NormalCaptionDark", none), 0.25f);
        m_clrInactiveCaptionTextColor.SetStandardValue(DAVIniColor(lpszPane, L"NormalCaptionText", none));
        m_clrActiveCaptionGradient.SetStandardValue(DAVIniColor(lpszPane, L"ActiveCaptionLight", none),
                                                    DAVIniColor(lpszPane, L"ActiveCaptionDark", none), 0.25f);
        m_clrActiveCaptionTextColor.SetStandardValue(DAVIniColor(lpszPane, L"ActiveCaptionText", none));
        m_bOfficeColorsLoaded = TRUE;
        return;
    }

    const int nIndexes[] = {54, 51, 20};
    const COLORREF clrColors[] = {RGB(101, 147, 207), RGB(191, 219, 255), RGB(255, 255, 255)};
    SetColors(3, nIndexes, clrColors);
    m_clrInactiveCaptionGradient.SetStandardValue(RGB(227, 239, 255), RGB(175, 210, 255), 0.25f);
    m_clrSplitterFaceColor.SetStandardValue(RGB(216, 231, 252));
    m_clrSplitterShadowColor.SetStandardValue(GetColor(38));
    m_clrSplitterGradient.SetStandardValue(RGB(190, 218, 254), RGB(100, 143, 203));
    SetBlueOfficeColors();
    m_bOfficeColorsLoaded = TRUE;
    m_clrActiveCaptionGradient.SetStandardValue(RGB(255, 231, 162), RGB(255, 166, 76));
    m_clrInactiveCaptionTextColor.SetStandardValue(RGB(8, 55, 114));
    m_clrActiveCaptionTextColor.SetStandardValue(RGB(8, 55, 114));
}

void CXTPDockingPaneOffice2007Theme::DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc)
{
    DrawCaptionBand(pDC, pPane, rc);
}
