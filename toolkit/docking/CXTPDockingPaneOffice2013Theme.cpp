#include "toolkit/docking/CXTPDockingPaneOffice2013Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPDockingPaneBase.h"
#include "toolkit/docking/DockingPaneDefines.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"
#include "toolkit/docking/CXTPDockingPaneColorSet2013.h"
#include "toolkit/docking/CXTPDockingPanePanelColorSet2013.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPanePanelTheme2013.h"
#include "toolkit/docking/CXTPDockingPaneSplitterWnd.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceImages.h"

CXTPDockingPaneOffice2013Theme::CXTPDockingPaneOffice2013Theme()
{
    m_pTabPaintManager->SetAppearance(14);
    m_pTabPaintManager->SetColor(2048);
    m_pTabPaintManager->m_rcClientMargin.top = DAVGetDpiHelper()->ScaleY(2);
    m_pTabPaintManager->m_rcClientMargin.bottom = DAVGetDpiHelper()->ScaleY(2);
    m_pPanelPaintManager->SetAppearanceSet(new CXTPDockingPanePanelTheme2013);
    m_pPanelPaintManager->SetColorSet(new CXTPDockingPanePanelColorSet2013);
    SetColorSets(new CXTPDockingPaneColorSet2013, new CXTPDockingPaneColorSet2013);
    m_szFrameInset = CSize(DAVGetDpiHelper()->ScaleX(1), DAVGetDpiHelper()->ScaleY(1));
}

void CXTPDockingPaneOffice2013Theme::RefreshMetrics()
{
    // Only the common refresh: none of the default theme's caption colours.
    CXTPDockingPanePaintManager::RefreshMetrics();
    ReloadColorSets();

    const LPCWSTR lpszSection = L"DockingPane";
    m_strFontFace = DAVIniString(lpszSection, L"FontFace", L"Segoe UI");
    m_nFontSize = DAVGetDpiHelper()->ScaleY(DAVIniInt(lpszSection, L"FontSize", 16));
    m_rcCaptionMargins = DAVGetDpiHelper()->ScaleRect(DAVIniRect(lpszSection, L"CaptionMargin", CRect(5, 5, 5, 0)));
    m_clrSplitterFaceColor.SetCustomValue(DAVIniColor(lpszSection, L"Splitter", RGB(212, 212, 212)));
    m_clrBackgroundColor.SetCustomValue(DAVIniColor(lpszSection, L"Background", RGB(255, 255, 255)));

    if (m_bUseSystemFont && CXTPDrawHelpers::FontExists(m_strFontFace)) {
        LOGFONT lf = {};
        if (CXTPDrawHelpers::GetIconLogFont(&lf)) {
            ::lstrcpynW(lf.lfFaceName, m_strFontFace, LF_FACESIZE);
            lf.lfHeight = -m_nFontSize;
            lf.lfWeight = FW_NORMAL;
            SetCaptionFontIndirect(&lf, FALSE);
        }
    }
}

void CXTPDockingPaneOffice2013Theme::DrawAutoHidePanel(CDC* pDC, CRect rc, int nSide)
{
    FillAutoHidePanel(pDC, rc, nSide, DAVGetDpiHelper()->ScaleX(1), DAVGetDpiHelper()->ScaleY(1));
}

void CXTPDockingPaneOffice2013Theme::DrawSplitter(CDC* pDC, CXTPDockingPaneSplitterWnd* pSplitter)
{
    const CRect rc = CXTPClientRect(pSplitter);
    pDC->FillSolidRect(rc, m_clrBackgroundColor);
    int nEdge = pSplitter->GetDockSide();
    if (nEdge < DockSideLeft || nEdge > DockSideBottom)
        nEdge = pSplitter->IsHorizontalBar() ? DockSideBottom : DockSideLeft;
    // The line faces the docked pane: a pane docked left gets it on the right edge.
    switch (nEdge) {
    case DockSideLeft:
        pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), m_clrSplitterFaceColor);
        break;
    case DockSideRight:
        pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), m_clrSplitterFaceColor);
        break;
    case DockSideTop:
        pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, m_clrSplitterFaceColor);
        break;
    default:
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, m_clrSplitterFaceColor);
        break;
    }
}

void CXTPDockingPaneOffice2013Theme::DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton,
                                                       COLORREF /*clrButton*/)
{
    DrawFlatCaptionButton(pDC, pButton);
}

void CXTPDockingPaneOffice2013Theme::DrawCaptionBar(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc, BOOL bVertical)
{
    CXTPDockingPaneColorSet* pSet = GetColorSet(m_bHighlightActiveCaption && pNode->IsActive());
    if (pSet == nullptr)
        return;
    pDC->FillSolidRect(rc, pSet->m_clrCaptionColor);
    DeflateRectEx(rc, m_rcCaptionMargins.left, 0, m_rcCaptionMargins.right, 0, bVertical);
    DrawCaptionButtons(pDC, pNode->GetCaptionButtons(), rc, pSet->m_clrTextColor, DAVGetDpiHelper()->ScaleX(16), 0,
                       bVertical);
    DrawCaptionIcon(pDC, pNode, rc, bVertical);
    CString strTitle;
    pNode->GetTitle(strTitle);
    pDC->SetTextColor(pSet->m_clrTextColor);
    DrawCaptionText(pDC, strTitle, rc, bVertical, FALSE);
}
