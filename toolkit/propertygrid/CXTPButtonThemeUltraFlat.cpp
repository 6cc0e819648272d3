/*
 * Draws one-pixel framed faces and flat glyphs from a small palette, and serves as the base of
 * several other looks. RefreshMetrics derives the palette from system colours and the button's own
 * colours, and the draw methods only read it, so a derived look can change its appearance by
 * replacing the values. GetGlyphColors and GetMarkColor turn the button's state into glyph
 * colours. Glyphs and group frames go to CXTPButtonTheme when the visual style draws them.
 */
#include "toolkit/propertygrid/CXTPButtonThemeUltraFlat.h"

#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/propertygrid/CXTPButton.h"

CXTPButtonThemeUltraFlat::CXTPButtonThemeUltraFlat()
{
    m_nThemeId = xtpControlThemeUltraFlat;
    m_bFlatGlyphs = TRUE;
    m_nFocusInset = DAVGetDpiHelper()->ScaleX(3);
}

void CXTPButtonThemeUltraFlat::RefreshMetrics(CXTPButton* pButton)
{
    CXTPButtonTheme::RefreshMetrics(pButton);
    CXTPColorManager* pColors = DAVGetColorManager();
    const COLORREF clrFace = pButton->GetFaceColor();
    const COLORREF clrWindow = pColors->GetColor(COLOR_WINDOW);
    const COLORREF clrTint = pColors->GetColor(30);
    m_crBack.SetStandardValue(clrFace);
    m_crBackPushed.SetStandardValue(CXTPColorManager::MixColors(pColors->GetColor(COLOR_BTNSHADOW), clrFace, 50));
    m_crBackHilite.SetStandardValue(CXTPColorManager::MixColors(clrFace, clrWindow, 30));
    // Read back from the member, so this must come after m_crBackHilite has been set above.
    const COLORREF clrHot = m_crBackHilite;
    // Weighs tint, window and hot colour at 50, 40 and 10 percent for one channel. Each term is
    // cut to a whole number, so three times 255 gives 127 + 102 + 25 = 254; as the weights add up
    // to 100, the sum cannot pass 255.
    auto checked = [](int t, int w, int h) { return t * 50 / 100 + w * 40 / 100 + h * 10 / 100; };
    m_crBackChecked.SetStandardValue(RGB(checked(GetRValue(clrTint), GetRValue(clrWindow), GetRValue(clrHot)),
                                         checked(GetGValue(clrTint), GetGValue(clrWindow), GetGValue(clrHot)),
                                         checked(GetBValue(clrTint), GetBValue(clrWindow), GetBValue(clrHot))));
    m_crShadow.SetStandardValue(pColors->GetColor(COLOR_BTNSHADOW));
    m_crLightEdge.SetStandardValue(pColors->GetColor(COLOR_BTNSHADOW));
    const COLORREF clrText = pButton->GetOwnTextColor();
    m_crText.SetStandardValue(clrText);
    m_crTextCheck.SetStandardValue(clrText);
    m_crTextPushed.SetStandardValue(clrText);
    m_crTextHilite.SetStandardValue(clrText);
    // -1 marks the absence of a fixed mark colour; GetMarkColor tests for it and then chooses by
    // state.
    m_crMark.SetStandardValue(COLORREF(-1));
}

void CXTPButtonThemeUltraFlat::DrawFace(CDC* pDC, CXTPButton* pButton)
{
    if (DrawFaceEarlyExit(pDC, pButton))
        return;
    CRect rc = pButton->GetFaceRect();
    // A checked button gets an extra outer ring. The shrunken rectangle then goes to FillFramed,
    // which adds its own frame inside, for a double border in every checked state.
    if (IsChecked(pButton)) {
        pDC->Draw3dRect(rc, m_crShadow, m_crShadow);
        rc.DeflateRect(1, 1);
    }
    if (IsPressed(pButton))
        FillFramed(pDC, rc, m_crBackPushed, m_crShadow);
    else if (pButton->IsHot())
        FillFramed(pDC, rc, m_crBackHilite, m_crLightEdge);
    else if (IsChecked(pButton))
        FillFramed(pDC, rc, m_crBackChecked, m_crLightEdge);
    else
        FillFramed(pDC, rc, m_crBack, m_crShadow);
}

// Sets border and back for both kinds of glyph; the mark colour comes from GetMarkColor. Disabled
// is settled first, so the mouse has no effect on a disabled glyph.
void CXTPButtonThemeUltraFlat::GetGlyphColors(CXTPButton* pButton, BOOL bRadio, COLORREF& clrBorder, COLORREF& clrBack)
{
    if (!IsEnabled(pButton)) {
        clrBorder = DAVGetColorManager()->GetColor(35);
        clrBack = DAVGetColorManager()->GetColor(51);
        return;
    }
    const BOOL bHot = pButton->IsHot();
    const BOOL bPressed = IsPressed(pButton);
    // With hot glyphs on, either hot or pressed lights the border and back, and both together give
    // the pushed back. With them off, a check box still lights its border, but a radio button
    // keeps the shadow colour, and the back changes only when hot and pressed coincide.
    if (m_bHotGlyphs) {
        clrBorder = bHot || bPressed ? m_crLightEdge : m_crShadow;
        clrBack = bHot && bPressed ? m_crBackPushed : bHot || bPressed ? m_crBackHilite : m_crBack;
    } else {
        clrBorder = !bRadio && (bHot || bPressed) ? m_crLightEdge : m_crShadow;
        clrBack = bHot && bPressed ? m_crBackPushed : m_crBack;
    }
}

COLORREF CXTPButtonThemeUltraFlat::GetMarkColor(CXTPButton* pButton)
{
    if (m_crMark != COLORREF(-1))
        return m_crMark;
    // Colour 35 marks a disabled or mixed button, and it is also the border GetGlyphColors gives a
    // disabled glyph.
    return DAVGetColorManager()->GetColor(IsEnabled(pButton) && pButton->GetCheckState() != 2 ? COLOR_BTNTEXT : 35);
}

void CXTPButtonThemeUltraFlat::DrawCheckGlyph(CDC* pDC, CXTPButton* pButton)
{
    if (IsStyleDrawn(pButton)) {
        CXTPButtonTheme::DrawCheckGlyph(pDC, pButton);
        return;
    }
    const CRect rc = GetPartRect(pDC, pButton, xtpPartCheckGlyph);
    COLORREF clrBorder = 0;
    COLORREF clrBack = 0;
    GetGlyphColors(pButton, FALSE, clrBorder, clrBack);
    FillFramed(pDC, rc, clrBack, clrBorder);
    if (IsChecked(pButton))
        DrawCheckMark(pDC, rc, GetMarkColor(pButton));
}

void CXTPButtonThemeUltraFlat::DrawRadioGlyph(CDC* pDC, CXTPButton* pButton)
{
    if (IsStyleDrawn(pButton)) {
        CXTPButtonTheme::DrawRadioGlyph(pDC, pButton);
        return;
    }
    const CRect rc = GetPartRect(pDC, pButton, xtpPartRadioGlyph);
    COLORREF clrBorder = 0;
    COLORREF clrBack = 0;
    GetGlyphColors(pButton, TRUE, clrBorder, clrBack);
    DrawSmoothDisc(pDC, rc, clrBorder, clrBack);
    if (IsChecked(pButton)) {
        const COLORREF clrMark = GetMarkColor(pButton);
        DrawSmoothDisc(pDC, GetRadioDotRect(rc), clrMark, clrMark);
    }
}

// Shared with derived looks, which pass their own colour. nLineHeight is used only for group box
// style 1, a single line along the top; other styles get a full one-pixel frame.
void CXTPButtonThemeUltraFlat::DrawFlatGroupFrame(CDC* pDC, CXTPButton* pButton, COLORREF clr, int nLineHeight)
{
    const CRect rc = GetPartRect(pDC, pButton, xtpPartGroupFrame);
    // The caption must be clipped out before the frame is drawn, or the top line would run through
    // the text.
    ExcludeGroupCaption(pDC, pButton);
    if (pButton->GetGroupBoxStyle() == 1)
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), nLineHeight, clr);
    else
        pDC->Draw3dRect(rc, clr, clr);
    // Passing null drops the clip region altogether, so later drawing on this DC can reach the
    // caption area again. A region the caller had selected beforehand does not survive this call.
    pDC->SelectClipRgn(nullptr);
}

void CXTPButtonThemeUltraFlat::DrawGroupFrame(CDC* pDC, CXTPButton* pButton)
{
    if (IsStyleDrawn(pButton)) {
        CXTPButtonTheme::DrawGroupFrame(pDC, pButton);
        return;
    }
    DrawFlatGroupFrame(pDC, pButton, m_crShadow, DAVGetDpiHelper()->ScaleY(1));
}
