/*
 * Restyles the flat 2012 drawing with a one-pixel line in the tab-button border colour on docked
 * captions and auto-hide panels. The constructor swaps in its own colour sets and panel look, and
 * RefreshMetrics lets the base load its values before it rereads one splitter colour and loads the
 * border colour. DrawCaptionBar paints only horizontal bands outside floating frames itself; other
 * bands go back to the base, and both ways end in DrawCaptionBarContent.
 */
#include "toolkit/docking/CXTPDockingPaneVisualStudio2015Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPDockingPaneBase.h"
#include "toolkit/docking/DockingPaneDefines.h"
#include "toolkit/docking/CXTPDockingPaneColorSet2015.h"
#include "toolkit/docking/CXTPDockingPanePanelColorSet2015.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPanePanelTheme2015.h"
#include "toolkit/docking/CXTPDockingPaneSplitterWnd.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPResourceImages.h"

CXTPDockingPaneVisualStudio2015Theme::CXTPDockingPaneVisualStudio2015Theme()
{
    m_pTabPaintManager->SetAppearance(15);
    m_pTabPaintManager->SetColor(4096);
    m_pPanelPaintManager->SetAppearanceSet(new CXTPDockingPanePanelTheme2015);
    m_pPanelPaintManager->SetColorSet(new CXTPDockingPanePanelColorSet2015);
    // The base constructor has already installed a 2012 pair; SetColorSets deletes it before
    // keeping these.
    SetColorSets(new CXTPDockingPaneColorSet2015, new CXTPDockingPaneColorSet2015);
}

void CXTPDockingPaneVisualStudio2015Theme::RefreshMetrics()
{
    CXTPDockingPaneVisualStudio2012Theme::RefreshMetrics();
    // Reads the key the base has just read, but with another fallback: when the INI has neither
    // Splitter nor SplitterDark, both splitter colours come out as 239, 239, 242.
    m_clrSplitterGradient.clrSecond.SetCustomValue(DAVIniColor(L"DockingPane", L"SplitterDark", RGB(239, 239, 242)));
    m_clrTabButtonBorderColor = DAVIniColor(L"DockingPane.Tabs", L"ButtonBorder", RGB(204, 206, 219));
}

void CXTPDockingPaneVisualStudio2015Theme::DrawAutoHidePanel(CDC* pDC, CRect rc, int nSide)
{
    CXTPDockingPaneVisualStudio2012Theme::DrawAutoHidePanel(pDC, rc, nSide);
    const int cx = DAVGetDpiHelper()->ScaleX(1), cy = DAVGetDpiHelper()->ScaleY(1);
    switch (nSide) {
    case DockSideLeft:
        // Covers the pane-side pixel of the 4-pixel edge the base has just painted, which leaves 3
        // in the splitter colour at 100 percent scaling.
        pDC->FillSolidRect(rc.right - cx, rc.top, cx, rc.Height(), m_clrTabButtonBorderColor);
        break;
    case DockSideRight:
        pDC->FillSolidRect(rc.left, rc.top, cx, rc.Height(), m_clrTabButtonBorderColor);
        break;
    case DockSideTop:
        pDC->FillSolidRect(rc.left, rc.bottom - cy, rc.Width(), cy, m_clrTabButtonBorderColor);
        break;
    case DockSideBottom:
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), cy, m_clrTabButtonBorderColor);
        break;
    default:
        break;
    }
}

void CXTPDockingPaneVisualStudio2015Theme::DrawSplitter(CDC* pDC, CXTPDockingPaneSplitterWnd* pSplitter)
{
    const CRect rc = CXTPClientRect(pSplitter);
    pDC->FillSolidRect(rc, m_clrSplitterFaceColor);
    pDC->FillSolidRect(rc,
                       pSplitter->IsHorizontalBar() ? m_clrSplitterGradient.clrSecond : m_clrSplitterGradient.clrFirst);
}

void CXTPDockingPaneVisualStudio2015Theme::DrawCaptionBar(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc,
                                                          BOOL bVertical)
{
    if (bVertical || pNode->GetType() == NodeTypeFloatingFrame) {
        CXTPDockingPaneVisualStudio2012Theme::DrawCaptionBar(pDC, pNode, rc, bVertical);
        return;
    }
    const BOOL bActive = m_bHighlightActiveCaption && pNode->IsActive();
    CXTPDockingPaneColorSet* pSet = GetColorSet(bActive);
    if (pSet == nullptr)
        return;
    const COLORREF clrCaption = pSet->m_clrCaptionColor;
    // An active caption takes its own colour as outline, so no line shows.
    const COLORREF clrOutline = bActive ? clrCaption : m_clrTabButtonBorderColor;
    pDC->FillSolidRect(rc, clrCaption);
    pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), clrOutline);
    pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, clrOutline);
    pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), clrOutline);
    // Painted last to cover the foot of both side lines, which leaves the outline open at the
    // bottom.
    pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, clrCaption);
    DrawCaptionBarContent(pDC, pNode, rc, bVertical, pSet);
}
