/*
 * Supplies the plain caption look that the later Visual Studio themes here build on. The
 * constructor picks the tab appearances, RefreshMetrics reloads the caption colours from the
 * system, and DrawCaptionPart paints a caption with them. Painting runs through the virtual
 * DrawCaptionBackground, whose return value colours the button glyphs, so a derived theme can
 * change the band without touching the buttons or title. RefreshMetrics has to run before drawing,
 * because the gradients and text colours are filled in there.
 */
#include "toolkit/docking/CXTPDockingPaneVisualStudio2003Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPDockingPaneBase.h"
#include "toolkit/docking/CXTPDockingPanePanelPaintManager.h"
#include "toolkit/docking/CXTPDockingPaneTabColorSetOfficePanel.h"
#include "toolkit/docking/CXTPDockingPaneTabPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPSystemVersion.h"

// Constructors of derived themes run after this one, so the appearances and flags they set replace
// these.
CXTPDockingPaneVisualStudio2003Theme::CXTPDockingPaneVisualStudio2003Theme() : m_nCaptionButtonSize(ScaleX(14))
{
    m_pPanelPaintManager->SetAppearance(6);
    m_pPanelPaintManager->SetColorSet(new CXTPDockingPaneTabColorSetOfficePanel);
    m_pTabPaintManager->SetAppearance(5);
    m_bGradientCaption = FALSE;
    m_bBoldCaption = FALSE;
}

void CXTPDockingPaneVisualStudio2003Theme::RefreshMetrics()
{
    CXTPDockingPaneGripperedTheme::RefreshMetrics();
    m_clrActiveCaptionGradient.SetStandardValue(GetColor(COLOR_ACTIVECAPTION), GetColor(COLOR_GRADIENTACTIVECAPTION),
                                                0.5f);
    m_clrInactiveCaptionGradient.SetStandardValue(GetColor(COLOR_INACTIVECAPTION),
                                                  ::GetSysColor(COLOR_GRADIENTINACTIVECAPTION), 0.5f);
    m_clrInactiveCaptionTextColor.SetStandardValue(GetColor(COLOR_BTNTEXT));
    m_clrActiveCaptionTextColor.SetStandardValue(GetColor(COLOR_CAPTIONTEXT));
    // Windows 95 has no system colours for the gradient ends, and GetSysColor answers 0 (black)
    // for an index it does not know. Falling back to the first colour keeps captions from fading
    // to black.
    if (DAVGetSystemVersion()->IsWin95()) {
        m_clrActiveCaptionGradient.SetStandardValue(static_cast<COLORREF>(m_clrActiveCaptionGradient.clrFirst));
        m_clrInactiveCaptionGradient.SetStandardValue(static_cast<COLORREF>(m_clrInactiveCaptionGradient.clrFirst));
    }
}

COLORREF CXTPDockingPaneVisualStudio2003Theme::DrawCaptionBackground(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc,
                                                                     BOOL bActive, BOOL bVertical)
{
    if (m_bGradientCaption) {
        DAVGetDrawHelpers()->FillColorGradient(
            pDC, rc, bActive ? m_clrActiveCaptionGradient : m_clrInactiveCaptionGradient, !bVertical);
        return bActive ? m_clrActiveCaptionTextColor : m_clrInactiveCaptionTextColor;
    }
    if (bActive) {
        // A plain active caption takes just the first gradient colour; the second matters when
        // m_bGradientCaption is set.
        pDC->FillSolidRect(rc, m_clrActiveCaptionGradient.clrFirst);
        return m_clrActiveCaptionTextColor;
    }
    if (pNode->GetType() != NodeTypeSidePanel) {
        // An outline without its corner pixels.
        const COLORREF clrLine = GetColor(52);
        // The inside is left unpainted, so what is already on the DC shows through. For a band
        // from (0,0) to (100,20) the horizontal lines cover x 1 to 98 and the vertical ones y 1 to
        // 18, which leaves (0,0) and the other corners untouched.
        pDC->FillSolidRect(rc.left + 1, rc.top, rc.Width() - 2, 1, clrLine);
        pDC->FillSolidRect(rc.left + 1, rc.bottom - 1, rc.Width() - 2, 1, clrLine);
        pDC->FillSolidRect(rc.left, rc.top + 1, 1, rc.Height() - 2, clrLine);
        pDC->FillSolidRect(rc.right - 1, rc.top + 1, 1, rc.Height() - 2, clrLine);
    }
    return m_clrInactiveCaptionTextColor;
}

void CXTPDockingPaneVisualStudio2003Theme::DrawCaptionPart(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc,
                                                           const CString& strTitle, BOOL bActive, BOOL bVertical)
{
    // The background goes first because it would paint over the buttons and title. It gets the
    // full band; the inset below applies to what is drawn on top.
    const COLORREF clrGlyph = DrawCaptionBackground(pDC, pNode, rc, bActive, bVertical);
    DeflateRectEx(rc, 0, 0, ScaleX(2), 0, bVertical);
    DrawCaptionButtons(pDC, pNode->GetCaptionButtons(), rc, clrGlyph, m_nCaptionButtonSize, ScaleX(2), bVertical);

    DrawCaptionTitle(pDC, pNode, rc, strTitle, bActive, bVertical);
}
