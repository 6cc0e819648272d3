/*
 * Lays the Office 2007 palette over the Office 2003 refresh and draws the navigate buttons to
 * match. Both jobs turn on whether a style INI is loaded: it supplies the colours and the button
 * drawing uses an image, while without it the built-in blues and the default drawing stand in.
 * PaintNavigateButton reads text colours that ReloadMetrics stores, so a refresh has to come
 * before painting.
 */
#include "toolkit/docking/CXTPTabColorSetOffice2007.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"

BOOL CXTPTabColorSetOffice2007::IsStyleLoaded()
{
    // An empty INI name is taken to mean that no style is loaded.
    return !DAVGetResourceImages()->GetIniName().IsEmpty();
}

void CXTPTabColorSetOffice2007::ReloadMetrics()
{
    // The base refresh has to run first: it clears m_bThemePaletteApplied, which is set again near
    // the end of this method.
    CXTPTabColorSetOffice2003::ReloadMetrics();
    m_clrButtonPressed.SetStandardValue(DAVGetColorManager()->GetColor(33));
    m_clrStateTabFace.SetStandardValue(RGB(255, 192, 111));
    m_clrStateTabEdge.SetStandardValue(RGB(0, 0, 128));
    m_clrNavigateButtonBorder.SetStandardValue(RGB(0, 0, 128));

    // Without a style INI every lookup answers its default.
    const COLORREF clrFrame = DAVIniColor(L"TabManager", L"FrameBorder", RGB(59, 97, 156));
    m_clrFrameBorder.SetStandardValue(clrFrame);
    m_clrSlantTabOutlineSelected.SetStandardValue(clrFrame);
    const COLORREF clrDark = DAVIniColor(L"TabManager", L"DarkShadow", RGB(0, 53, 154));
    m_clrRaisedEdgeDark.SetStandardValue(clrDark);
    m_clrSlantTabOutline.SetStandardValue(clrDark);
    const COLORREF clrLight = DAVIniColor(L"TabManager", L"LightShadow", RGB(117, 166, 241));
    m_clrRaisedEdgeShadow.SetStandardValue(clrLight);
    m_clrSlantTabInnerShadow.SetStandardValue(clrLight);
    m_clrSlantTabInnerLight.SetStandardValue(RGB(255, 255, 255));
    // A style gives the header and the auto-hide strip one ribbon colour. Without it both get two
    // colours, the header running from RGB(196, 218, 250) to RGB(252, 253, 254).
    if (IsStyleLoaded()) {
        const COLORREF clrRibbon = DAVIniColor(L"Ribbon", L"RibbonFace", RGB(196, 218, 250));
        m_clrHeaderFace.SetStandardValue(clrRibbon);
        m_clrAutoHideFace.SetStandardValue(clrRibbon);
    } else {
        m_clrHeaderFace.SetStandardValue(RGB(196, 218, 250), RGB(252, 253, 254));
        m_clrAutoHideFace.SetStandardValue(RGB(158, 190, 245), RGB(196, 218, 250));
    }
    m_clrButton.SetStandardValue(DAVIniColor(L"Window", L"ButtonFace", RGB(162, 192, 246)));
    m_clrButtonSelected.SetStandardValue(DAVIniColor(L"Window", L"HighlightChecked", RGB(255, 194, 115)));
    m_clrButtonHighlighted.SetStandardValue(DAVIniColor(L"Window", L"HighlightSelected", RGB(255, 240, 201)));
    m_clrNavigateButtonBorder.SetStandardValue(DAVIniColor(L"Window", L"WindowFrame", COLORREF(-1)));
    const COLORREF clrTabText = DAVIniColor(L"Ribbon", L"TabNormalText", RGB(21, 66, 139));
    m_clrText.SetStandardValue(clrTabText);
    m_clrTextHighlighted.SetStandardValue(clrTabText);
    m_clrTextSelected.SetStandardValue(DAVIniColor(L"Ribbon", L"TabSelectedText", RGB(21, 66, 139)));

    m_bThemePaletteApplied = TRUE;
    // Takes the caption colour, so it has to follow the m_clrText assignment above.
    m_clrNavigateButtonText.SetStandardValue(m_clrText);
}

void CXTPTabColorSetOffice2007::PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc)
{
    // Goes straight to the default drawing, past the Office 2003 override.
    if (!IsStyleLoaded()) {
        CXTPTabColorSetDefault::PaintNavigateButton(pDC, pButton, rc);
        return;
    }
    const BOOL bEnabled = pButton->IsEnabled();
    // Pressed and hot count only while the button is enabled, so a disabled one gets just its
    // glyph.
    const BOOL bPressed = bEnabled && pButton->IsPressed();
    const BOOL bHot = bEnabled && pButton->IsHot();
    COLORREF clrGlyph = pButton->IsStripButton() ? COLORREF(m_clrNavigateButtonText) : COLORREF(m_clrText);
    if (bPressed || bHot) {
        CXTPResourceImage* pImage = DAVGetResourceImages()->LoadImage(L"TOOLBARBUTTONS22");
        // Without its image a lit button is left undrawn.
        if (pImage == nullptr)
            return;
        // Pressed wins over hot: source 1 of 4 when pressed, source 0 when merely hot.
        pImage->DrawImageNineGrid(pDC, rc, pImage->GetSource(bPressed ? 1 : 0, 4), CRect(8, 8, 8, 8));
        clrGlyph = RGB(0, 0, 0);
    }
    pButton->PaintGlyph(pDC, rc, clrGlyph, bEnabled);
}
