/*
 * Fills the colour set from the current system colours and draws navigate buttons with plain 3D
 * edges. ReloadMetrics takes the base class's values first and then replaces some, so the colours
 * follow the system only when it is called again. Derived sets build on the result in the same
 * way.
 */
#include "toolkit/docking/CXTPTabColorSetDefault.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPColorManager.h"

void CXTPTabColorSetDefault::ReloadMetrics()
{
    CXTPTabPaintManagerColorSet::ReloadMetrics();
    CXTPColorManager* pColors = DAVGetColorManager();
    const COLORREF clrText = pColors->GetColor(COLOR_BTNTEXT);
    const COLORREF clrShadow = pColors->GetColor(COLOR_BTNSHADOW);

    m_clrStateTabFace.SetStandardValue(COLORREF(-2), COLORREF(-2));
    m_clrStateTabEdge.SetStandardValue(clrShadow, pColors->GetColor(COLOR_BTNHIGHLIGHT));
    const COLORREF clrSheet[6] = {clrText, clrText, clrText, pColors->GetColor(COLOR_WINDOW), clrShadow, clrShadow};
    // A selected tab takes all six line colours, an unselected one only the first three; for
    // entries 3 to 5 it gets COLORREF(-1) instead.
    for (int i = 0; i < 6; i++) {
        m_clrSheetTabLinesSelected[i].SetStandardValue(clrSheet[i]);
        m_clrSheetTabLines[i].SetStandardValue(i < 3 ? clrSheet[i] : COLORREF(-1));
    }
    // The spreadsheet look reverses the base: white tabs on a face-coloured selection.
    if (m_pPaintManager != nullptr && m_pPaintManager->GetAppearance() == 7) {
        m_clrButtonSelected.SetStandardValue(pColors->GetColor(COLOR_BTNFACE));
        m_clrButton.SetStandardValue(pColors->GetColor(COLOR_WINDOW));
        m_clrFrameBorder.SetStandardValue(clrText);
    }
}

void CXTPTabColorSetDefault::PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc)
{
    CXTPColorManager* pColors = DAVGetColorManager();
    CRect rcGlyph = rc;
    if (pButton->IsEnabled()) {
        // Pressed is tested before hot, so a button that is both looks sunken. Swapping the two
        // edge colours turns raised into sunken, and the glyph moves one pixel down and right with
        // it. A disabled button gets no edge.
        if (pButton->IsPressed()) {
            pDC->Draw3dRect(&rc, pColors->GetColor(COLOR_BTNSHADOW), pColors->GetColor(COLOR_BTNHIGHLIGHT));
            rcGlyph.OffsetRect(1, 1);
        } else if (pButton->IsHot()) {
            pDC->Draw3dRect(&rc, pColors->GetColor(COLOR_BTNHIGHLIGHT), pColors->GetColor(COLOR_BTNSHADOW));
        }
    }
    pButton->PaintGlyph(pDC, rcGlyph, pColors->GetColor(COLOR_BTNTEXT), pButton->IsEnabled());
}
