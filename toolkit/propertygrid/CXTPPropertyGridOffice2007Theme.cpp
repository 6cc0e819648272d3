/*
 * Replaces the base colours with a fixed blue set and paints in-place buttons itself instead of
 * using visual styles or hidden controls. A button gets its face and frame first, then one
 * content: combo arrow, icon, caption or expand glyph, in that order of preference. The focus
 * rectangle goes on top.
 */
#include "toolkit/propertygrid/CXTPPropertyGridOffice2007Theme.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/propertygrid/CXTPPropertyGridItemMetrics.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/propertygrid/CXTPPropertyGridInplaceButton.h"
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"
#include "toolkit/propertygrid/GridDpi.h"

using GridDpi::sx;
using GridDpi::sy;

CXTPPropertyGridOffice2007Theme::CXTPPropertyGridOffice2007Theme(CXTPPropertyGrid* pGrid)
    : CXTPPropertyGridOffice2003Theme(pGrid)
{
    m_nControlStyle = xtpGridControlsThemed;
}

void CXTPPropertyGridOffice2007Theme::RefreshMetrics()
{
    // Calls the common base directly and skips the Office 2003 step, so the colours do not depend
    // on the current system theme.
    CXTPPropertyGridPaintManager::RefreshMetrics();
    m_clrFace.SetStandardValue(RGB(173, 209, 255));
    m_clrShadow.SetStandardValue(RGB(101, 147, 207));
    m_pMetrics->m_clrHelpBack.SetStandardValue(RGB(214, 232, 255));
    m_pMetrics->m_clrHelpFore.SetStandardValue(RGB(0, 0, 0));
    m_pMetrics->m_clrLine.SetStandardValue(RGB(214, 232, 255));
    m_pMetrics->m_clrCategoryFore.SetStandardValue(RGB(21, 66, 139));
    m_clrHighlightText.SetStandardValue(RGB(0, 0, 0));
    m_clrHighlight.SetStandardValue(RGB(179, 200, 232));
    m_pMetrics->m_clrVerbFace.SetStandardValue(RGB(0, 102, 204));
}

void CXTPPropertyGridOffice2007Theme::PaintInplaceButton(CDC* pDC, CXTPPropertyGridInplaceButton* pButton)
{
    // A hyperlink has no face, so the base class draws it as underlined text.
    if (pButton->IsHyperlink()) {
        CXTPPropertyGridPaintManager::PaintInplaceButton(pDC, pButton);
        return;
    }
    CRect rc = pButton->GetRect();
    const BOOL bHot = pButton->IsHotButton();
    // Pressed counts only while the button is also hot; a button held down with the pointer moved
    // away is drawn in its normal colours.
    const BOOL bPressed = bHot && pButton->IsPressedButton();
    COLORREF clrFill = m_clrFace;
    COLORREF clrFrame = m_clrShadow;
    if (bPressed) {
        clrFill = RGB(255, 171, 63);
        clrFrame = RGB(251, 140, 60);
    } else if (bHot) {
        clrFill = RGB(255, 231, 162);
        clrFrame = RGB(255, 189, 105);
    }
    pDC->FillSolidRect(&rc, clrFill);
    pDC->Draw3dRect(&rc, clrFrame, clrFrame);
    const COLORREF clrText = ResolveTextColor(nullptr, TRUE);
    CXTPPropertyGridItem* pItem = pButton->GetItem();
    if (pButton->GetID() == CXTPPropertyGridInplaceButton::kComboButton) {
        CRect rcGlyph = rc;
        rcGlyph.DeflateRect(sx(2), sy(2));
        DAVGetGlyphFont()->DrawGlyph(pDC, 51, rcGlyph, clrText);
    } else if (CXTPImageManagerIcon* pIcon = pButton->GetButtonIcon()) {
        // Centres the icon: for a button from 100 to 120 and an icon 16 wide, x is 110 - 8 = 102.
        const CPoint pt(rc.CenterPoint().x - pIcon->GetWidth() / 2, rc.CenterPoint().y - pIcon->GetHeight() / 2);
        pIcon->Draw(pDC, pt);
    } else if (!pButton->GetCaption().IsEmpty()) {
        // The old font is selected back after drawing, so the DC does not keep a font that belongs
        // to the metrics.
        HGDIOBJ hOld = pDC->SelectObject(ResolveFont(pItem, TRUE));
        pDC->SetTextColor(clrText);
        pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(pButton->GetCaption(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        pDC->SelectObject(hOld);
    } else if (pButton->GetID() == CXTPPropertyGridInplaceButton::kExpandButton) {
        DAVGetGlyphFont()->DrawGlyph(pDC, 77, rc, clrText);
    }
    // Drawn last, so that neither the fill nor the content covers it.
    if (pButton->IsFocusedButton()) {
        CRect rcFocus = rc;
        rcFocus.DeflateRect(2, 2);
        pDC->SetTextColor(RGB(0, 0, 0));
        pDC->DrawFocusRect(&rcFocus);
    }
}
