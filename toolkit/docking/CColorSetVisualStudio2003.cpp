/*
 * Adjusts the default colour set for most appearances and draws flat navigate buttons that gain an
 * edge when hot or pressed. KeepsDefaultLook decides in both methods whether the default look
 * stays, so header and buttons agree. Without a paint manager it answers FALSE, and the changed
 * look applies.
 */
#include "toolkit/docking/CColorSetVisualStudio2003.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPColorManager.h"

namespace {

// The state-button and spreadsheet appearances keep the default look.
BOOL KeepsDefaultLook(const CXTPTabPaintManager* pPaintManager)
{
    return pPaintManager != nullptr && (pPaintManager->GetAppearance() == 4 || pPaintManager->GetAppearance() == 7);
}

} // namespace

void CColorSetVisualStudio2003::ReloadMetrics()
{
    // The base class sets its values first, so that the ones below replace them.
    CXTPTabColorSetDefault::ReloadMetrics();
    CXTPColorManager* pColors = DAVGetColorManager();
    if (!KeepsDefaultLook(m_pPaintManager))
        m_clrHeaderFace.SetStandardValue(pColors->GetColor(48));
    if (m_pPaintManager != nullptr && m_pPaintManager->GetAppearance() == 5) {
        m_clrText.SetStandardValue(pColors->GetColor(49));
        m_clrTextSelectedHighlighted.SetStandardValue(pColors->GetColor(49));
    }
    // Outside low resolution this copies the header face, so it must come after the header colour
    // has been set above.
    if (CXTPColorManager::IsLowResolution())
        m_clrAutoHideFace.SetStandardValue(pColors->GetColor(COLOR_BTNFACE));
    else
        m_clrAutoHideFace.SetStandardValue(COLORREF(m_clrHeaderFace.clrSecond));
    m_clrButtonSelectedHighlighted.SetStandardValue(pColors->GetColor(48));
}

void CColorSetVisualStudio2003::PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc)
{
    if (KeepsDefaultLook(m_pPaintManager)) {
        CXTPTabColorSetDefault::PaintNavigateButton(pDC, pButton, rc);
        return;
    }
    CXTPColorManager* pColors = DAVGetColorManager();
    CRect rcGlyph = rc;
    // A disabled button gets no edge even if hot. Pressed is tested before hot, and it swaps the
    // edge colours and moves the glyph by one pixel to look sunken.
    if (pButton->IsEnabled()) {
        if (pButton->IsPressed()) {
            pDC->Draw3dRect(&rc, pColors->GetColor(COLOR_BTNTEXT), pColors->GetColor(COLOR_BTNFACE));
            rcGlyph.OffsetRect(1, 1);
        } else if (pButton->IsHot()) {
            pDC->Draw3dRect(&rc, pColors->GetColor(COLOR_BTNFACE), pColors->GetColor(COLOR_BTNTEXT));
        }
    }
    pButton->PaintGlyph(pDC, rcGlyph, pColors->GetColor(49), pButton->IsEnabled());
}
