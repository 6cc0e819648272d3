#include "toolkit/docking/CXTPDockingPaneOffice2007WordTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceImages.h"

CXTPDockingPaneOffice2007WordTheme::CXTPDockingPaneOffice2007WordTheme()
{
    m_bCaptionGripper = FALSE;
    m_bClipCaptionCorners = FALSE;
    m_nSplitterStyle = 0;
    for (CXTPTabPaintManager* pTabs : {static_cast<CXTPTabPaintManager*>(m_pTabPaintManager),
                                       static_cast<CXTPTabPaintManager*>(m_pPanelPaintManager)}) {
        pTabs->SetAppearance(11);
        pTabs->m_bHotTracking = TRUE;
    }
    m_nCaptionSpacing = ScaleX(2);
    m_nSplitterSize = 0;
    m_nSplitterIndent = ScaleX(2);
}

void CXTPDockingPaneOffice2007WordTheme::RefreshMetrics()
{
    CXTPDockingPaneOffice2003Theme::RefreshMetrics();

    // Without a style resource every colour read here stays -1 (no colour).
    const COLORREF none = static_cast<COLORREF>(-1);
    const LPCWSTR lpszPane = L"DockingPane";
    m_bOffice2010Style = DAVIniInt(lpszPane, L"Office2010Style", 0) != 0;
    const COLORREF clrSplitter = DAVIniColor(lpszPane, L"WordSplitter", none);
    const int nIndexes[] = {54, 51, 20, 38, 43, 32, 31, 50, 33, 45, 47};
    const COLORREF clrColors[] = {clrSplitter,
                                  DAVIniColor(lpszPane, L"WordPaneBackground", none),
                                  DAVIniColor(L"Window", L"EdgeHighLightColor", none),
                                  DAVIniColor(lpszPane, L"WordPaneBorder", none),
                                  clrSplitter,
                                  DAVIniColor(L"Window", L"HighlightSelectedBorder", none),
                                  DAVIniColor(L"Window", L"HighlightSelected", none),
                                  DAVIniColor(L"Window", L"HighlightPressedBorder", none),
                                  DAVIniColor(L"Window", L"HighlightPressed", none),
                                  0,
                                  0};
    SetColors(static_cast<int>(sizeof(nIndexes) / sizeof(nIndexes[0])), nIndexes, clrColors);
    m_bOfficeColorsLoaded = FALSE;
    m_clrSplitterGradient.SetStandardValue(clrSplitter);
    m_clrSplitterFaceColor.SetStandardValue(m_clrSplitterGradient.clrSecond);
    m_clrInactiveCaptionGradient.SetStandardValue(DAVIniColor(lpszPane, L"WordNormalCaption", none));
    m_clrActiveCaptionGradient.SetStandardValue(DAVIniColor(lpszPane, L"WordActiveCaption", none));
    const COLORREF clrText = DAVIniColor(lpszPane, L"WordCaptionText", none);
    m_clrInactiveCaptionTextColor.SetStandardValue(clrText);
    m_clrActiveCaptionTextColor.SetStandardValue(clrText);
    m_clrSplitterShadowColor.SetStandardValue(m_clrInactiveCaptionTextColor);

    if (m_bOffice2010Style) {
        m_nSplitterSize = ScaleX(4);
        m_nSplitterIndent = 0;
        const int nBorder[] = {43};
        const COLORREF clrBorder[] = {GetColor(38)};
        SetColors(1, nBorder, clrBorder);
    } else {
        m_nSplitterSize = 0;
        m_nSplitterIndent = ScaleX(2);
    }
}

void CXTPDockingPaneOffice2007WordTheme::AdjustClientRect(CXTPDockingPaneTabbedContainer* pPane, CRect& rect,
                                                          BOOL bApply)
{
    if (pPane != nullptr && pPane->IsCaptionVisible())
        rect.DeflateRect(ScaleX(3), ScaleY(3));
    CXTPDockingPaneOffice2003Theme::AdjustClientRect(pPane, rect, bApply);
}

void CXTPDockingPaneOffice2007WordTheme::DrawTabbedContainer(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc)
{
    if (m_bOffice2010Style) {
        pDC->FillSolidRect(rc, GetColor(51));
        pDC->Draw3dRect(rc, GetColor(38), GetColor(38));
        rc.DeflateRect(ScaleX(3), ScaleY(3));
    } else if (pPane->IsCaptionVisible()) {
        const COLORREF clrBorder = GetColor(38);
        pDC->FillSolidRect(rc, GetColor(54));
        pDC->FillSolidRect(rc.left + ScaleX(3), rc.top + ScaleY(2), rc.Width() - ScaleX(6), 1, clrBorder);
        pDC->FillSolidRect(rc.left + ScaleX(2), rc.top + ScaleY(3), 1, rc.Height() - ScaleY(5), clrBorder);
        pDC->FillSolidRect(rc.right - ScaleX(3), rc.top + ScaleY(3), 1, rc.Height() - ScaleY(5), clrBorder);
        pDC->FillSolidRect(rc.left + ScaleX(2), rc.bottom - ScaleY(3), rc.Width() - ScaleX(4), 1, clrBorder);
        rc.DeflateRect(ScaleX(3), ScaleY(3));
    }
    CXTPDockingPaneOffice2003Theme::DrawTabbedContainer(pDC, pPane, rc);
}

void CXTPDockingPaneOffice2007WordTheme::DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc)
{
    DrawCaptionBand(pDC, pPane, rc);
}

void CXTPDockingPaneOffice2007WordTheme::DrawCaptionPart(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc,
                                                         const CString& strTitle, BOOL bActive, BOOL bVertical)
{
    const COLORREF clrText = bActive ? m_clrActiveCaptionTextColor : m_clrInactiveCaptionTextColor;
    DrawCaptionButtons(pDC, pNode->GetCaptionButtons(), rc, clrText, ScaleX(16), 0, bVertical);
    DeflateRectEx(rc, ScaleX(2), ScaleY(1), ScaleX(2), 0, bVertical);
    pDC->SetTextColor(IsCaptionPaneEnabled(pNode) ? clrText : static_cast<COLORREF>(m_clrDisabledCaptionTextColor));
    DrawCaptionIcon(pDC, pNode, rc, bVertical);
    DrawCaptionText(pDC, strTitle, rc, bVertical, FALSE);
}
