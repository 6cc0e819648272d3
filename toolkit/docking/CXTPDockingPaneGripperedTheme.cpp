/*
 * Draws captions on the button face with two raised bars filling the space that the title leaves.
 * RefreshMetrics sets the colours the drawing reads, and DrawCaption hands the container's caption
 * to the inherited DrawCaptionAt with the top margin as band offset. DrawCaptionPart draws the
 * buttons, then icon and title, then the grip bars from where the text stopped. Vertical captions
 * take the same path with the axes turned.
 */
#include "toolkit/docking/CXTPDockingPaneGripperedTheme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPDockingPaneBase.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

CXTPDockingPaneGripperedTheme::CXTPDockingPaneGripperedTheme()
{
    m_nCaptionButtonStyle = CaptionButtonStyle3D;
}

void CXTPDockingPaneGripperedTheme::RefreshMetrics()
{
    // The base call must come first, so that the standard values below replace whatever it sets
    // for these colours.
    CXTPDockingPaneDefaultTheme::RefreshMetrics();
    m_clrActiveCaptionGradient.SetStandardValue(GetColor(COLOR_BTNFACE));
    m_clrInactiveCaptionGradient.SetStandardValue(GetColor(COLOR_BTNFACE));
    m_clrActiveCaptionTextColor.SetStandardValue(GetColor(COLOR_BTNTEXT));
    m_clrInactiveCaptionTextColor.SetStandardValue(GetColor(COLOR_BTNTEXT));
}

void CXTPDockingPaneGripperedTheme::DrawCaption(CDC* pDC, CXTPDockingPaneTabbedContainer* pPane, CRect rc)
{
    DrawCaptionAt(pDC, pPane, rc, m_rcCaptionMargins.top);
}

void CXTPDockingPaneGripperedTheme::DrawCaptionPart(CDC* pDC, CXTPDockingPaneBase* pNode, CRect rc,
                                                    const CString& strTitle, BOOL bActive, BOOL bVertical)
{
    // The band keeps the fill its caller gave it.
    const COLORREF clrGlyph = bActive ? m_clrActiveCaptionTextColor : m_clrInactiveCaptionTextColor;
    DeflateRectEx(rc, 0, 0, ScaleX(2), 0, bVertical);
    DrawCaptionButtons(pDC, pNode->GetCaptionButtons(), rc, clrGlyph, ScaleX(14), ScaleX(2), bVertical);
    // For a vertical caption at 100% scaling this moves the top in by 4, the bottom by 2 and the
    // left by 1.
    DeflateRectEx(rc, ScaleX(4), ScaleY(1), ScaleX(2), 0, bVertical);

    int nStart = 4;
    if (!strTitle.IsEmpty()) {
        pDC->SetTextColor(IsCaptionPaneEnabled(pNode) ? clrGlyph
                                                      : static_cast<COLORREF>(m_clrDisabledCaptionTextColor));
        DrawCaptionIcon(pDC, pNode, rc, bVertical);
        const int nWidth = DrawCaptionText(pDC, strTitle, rc, bVertical, TRUE);
        nStart = (bVertical ? rc.top : rc.left) + ScaleX(4) + nWidth;
    }
    DrawGripBars(pDC, rc, nStart, bVertical);
}

void CXTPDockingPaneGripperedTheme::DrawGripBars(CDC* pDC, CRect rc, int nStart, BOOL bVertical)
{
    const COLORREF clrLight = GetColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrDark = GetColor(COLOR_BTNSHADOW);
    if (!bVertical) {
        if (nStart >= rc.right)
            return;
        // At 100% scaling a band from 0 to 20 has its centre at 10: the bars cover rows 7 to 9 and
        // 11 to 13, with row 10 free between them. The light top-left and dark bottom-right edges
        // make them look raised.
        const int nCentre = (rc.top + rc.bottom) / 2;
        pDC->Draw3dRect(nStart, nCentre - ScaleY(3), rc.right - nStart, ScaleY(3), clrLight, clrDark);
        pDC->Draw3dRect(nStart, nCentre + ScaleY(1), rc.right - nStart, ScaleY(3), clrLight, clrDark);
    } else {
        if (nStart >= rc.bottom)
            return;
        const int nCentre = (rc.left + rc.right) / 2;
        pDC->Draw3dRect(nCentre - ScaleX(3), nStart, ScaleX(3), rc.bottom - nStart, clrLight, clrDark);
        pDC->Draw3dRect(nCentre + ScaleX(1), nStart, ScaleX(3), rc.bottom - nStart, clrLight, clrDark);
    }
}
