/*
 * Layers a system theme's palette over the plain system colours. ReloadMetrics sets system-based
 * values first, then replaces them if PaletteOf knows the theme and plain colours are not asked
 * for, and records the outcome in m_bThemePaletteApplied. PaintNavigateButton reads that flag to
 * choose between gradients and flat system colours, so flag and colours must change together.
 * ApplyVisualStudioFaces clears it again after replacing the face colours.
 */
#include "toolkit/docking/CXTPTabColorSetOffice2003.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"

namespace {

// One system theme's palette.
struct ThemePalette
{
    COLORREF clrFrameBorder; // also the selected tab's slanted outline
    COLORREF clrRaisedEdgeDark; // also the other tabs' slanted outline
    COLORREF clrRaisedEdgeShadow; // also the slanted tabs' inner shadow
    COLORREF clrStateTabEdge; // also the navigate buttons' border
    // Both values go to one SetStandardValue call, as the two colours of the header face.
    COLORREF clrHeader[2];
    COLORREF clrButton;
    COLORREF clrButtonHighlighted;
    COLORREF clrAutoHide[2];
};

// The palettes are initialised by position, so reordering the fields of ThemePalette silently
// reassigns colours in all three.
const ThemePalette kBlue = {RGB(59, 97, 156),
                            RGB(0, 53, 154),
                            RGB(117, 166, 241),
                            RGB(0, 0, 128),
                            {RGB(196, 218, 250), RGB(252, 253, 254)},
                            RGB(162, 192, 246),
                            RGB(255, 240, 201),
                            {RGB(158, 190, 245), RGB(196, 218, 250)}};
const ThemePalette kOlive = {RGB(96, 128, 88),
                             RGB(96, 119, 107),
                             RGB(176, 194, 140),
                             RGB(63, 93, 56),
                             {RGB(242, 241, 228), RGB(252, 254, 254)},
                             RGB(208, 222, 170),
                             RGB(255, 240, 199),
                             {RGB(217, 217, 167), RGB(242, 241, 228)}};
const ThemePalette kSilver = {RGB(124, 124, 148),
                              RGB(118, 116, 146),
                              RGB(186, 185, 206),
                              RGB(75, 75, 111),
                              {RGB(243, 243, 247), RGB(252, 254, 254)},
                              RGB(217, 217, 230),
                              RGB(255, 238, 194),
                              {RGB(215, 215, 229), RGB(243, 243, 247)}};

// Three themes share the blue palette. Null for any other theme makes ReloadMetrics stay with
// system colours.
const ThemePalette* PaletteOf(int nTheme)
{
    switch (nTheme) {
    case CXTPColorManager::xtpSystemThemeBlue:
    case CXTPColorManager::xtpSystemThemeRoyale:
    case CXTPColorManager::xtpSystemThemeAero:
        return &kBlue;
    case CXTPColorManager::xtpSystemThemeOlive:
        return &kOlive;
    case CXTPColorManager::xtpSystemThemeSilver:
        return &kSilver;
    default:
        return nullptr;
    }
}

} // namespace

BOOL CXTPTabColorSetOffice2003::UsesPlainColors() const
{
    // Without a paint manager there is nobody to disable the theme colours, so the palette may be
    // used.
    return m_pPaintManager != nullptr && m_pPaintManager->IsLunaColorsDisabled();
}

// Works from general to specific, and a later value replaces an earlier one: the plain set, system
// colours, the theme palette, then the exception for appearance 4. Moving a step up lets a more
// general one overwrite it.
void CXTPTabColorSetOffice2003::ReloadMetrics()
{
    CXTPTabColorSetDefault::ReloadMetrics();
    CXTPColorManager* pColors = DAVGetColorManager();
    const COLORREF clrFace = pColors->GetColor(COLOR_BTNFACE);

    m_clrHeaderFace.SetStandardValue(clrFace,
                                     CXTPColorManager::MixColors(clrFace, pColors->GetColor(COLOR_WINDOW), 205));
    m_clrStateTabFace.SetStandardValue(pColors->GetColor(36));
    m_clrStateTabEdge.SetStandardValue(pColors->GetColor(37));
    m_clrButtonHighlighted.SetStandardValue(pColors->GetColor(36));
    m_clrButtonPressed.SetStandardValue(pColors->GetColor(33));
    m_clrTextHighlighted.SetStandardValue(pColors->GetColor(COLOR_BTNTEXT));
    // Starts out the same as the header face; a palette gives it a pair of its own further down.
    m_clrAutoHideFace.SetStandardValue(m_clrHeaderFace);
    // Cleared on each reload, so that switching from a known theme to an unknown one also brings
    // the navigate buttons back to system colours.
    m_bThemePaletteApplied = FALSE;

    // The theme is looked up only when plain colours are off; with them on, the pointer is null
    // just as for an unknown theme, and both take the same path.
    const ThemePalette* pPalette = UsesPlainColors() ? nullptr : PaletteOf(pColors->GetCurrentSystemTheme());
    if (pPalette != nullptr) {
        m_clrFrameBorder.SetStandardValue(pPalette->clrFrameBorder);
        m_clrSlantTabOutlineSelected.SetStandardValue(pPalette->clrFrameBorder);
        m_clrRaisedEdgeDark.SetStandardValue(pPalette->clrRaisedEdgeDark);
        m_clrSlantTabOutline.SetStandardValue(pPalette->clrRaisedEdgeDark);
        m_clrRaisedEdgeShadow.SetStandardValue(pPalette->clrRaisedEdgeShadow);
        m_clrSlantTabInnerShadow.SetStandardValue(pPalette->clrRaisedEdgeShadow);
        m_clrStateTabEdge.SetStandardValue(pPalette->clrStateTabEdge);
        m_clrNavigateButtonBorder.SetStandardValue(pPalette->clrStateTabEdge);
        m_clrHeaderFace.SetStandardValue(pPalette->clrHeader[0], pPalette->clrHeader[1]);
        m_clrButton.SetStandardValue(pPalette->clrButton);
        m_clrButtonHighlighted.SetStandardValue(pPalette->clrButtonHighlighted);
        m_clrAutoHideFace.SetStandardValue(pPalette->clrAutoHide[0], pPalette->clrAutoHide[1]);
        m_clrSlantTabInnerLight.SetStandardValue(RGB(255, 255, 255));
        // This face and the selected button colour below are the same for all three palettes, so
        // they are not fields of ThemePalette.
        m_clrStateTabFace.SetStandardValue(RGB(255, 192, 111));
        m_clrButtonSelected.SetStandardValue(RGB(255, 194, 115));
        m_bThemePaletteApplied = TRUE;
    } else {
        // The selected face needs a value on both paths, since the system-based block above does
        // not set it.
        m_clrButtonSelected.SetStandardValue(pColors->GetColor(36));
    }

    // Replaces the pressed colour and the sheet lines that the plain set made from system colours.
    // Without a palette those earlier values stay.
    if (m_bThemePaletteApplied) {
        m_clrButtonPressed.SetStandardValue(RGB(254, 142, 75));
        // Spreadsheet tabs outlined in the theme's frame colour only.
        const COLORREF clrLines[6] = {m_clrFrameBorder, m_clrFrameBorder, m_clrFrameBorder,
                                      COLORREF(-1),     COLORREF(-1),     COLORREF(-1)};
        // Selected and unselected tabs get the same lines here: entries 0 to 2 in the frame
        // colour, 3 to 5 as COLORREF(-1). The plain set gives them different ones.
        for (int i = 0; i < 6; i++) {
            m_clrSheetTabLinesSelected[i].SetStandardValue(clrLines[i]);
            m_clrSheetTabLines[i].SetStandardValue(clrLines[i]);
        }
    }
    // Comes last so that it also wins over a palette: this appearance gets a single face colour in
    // place of the header and auto-hide pairs.
    if (m_pPaintManager != nullptr && m_pPaintManager->GetAppearance() == 4) {
        m_clrHeaderFace.SetStandardValue(clrFace);
        m_clrAutoHideFace.SetStandardValue(clrFace);
    }
}

COLORREF CXTPTabColorSetOffice2003::PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    COLORREF clr = GetTabFaceColor(pItem);
    // Pressed wins over highlighted, and either replaces the tab's own face colour, including one
    // set for the item.
    if (pItem->IsPressed())
        clr = m_clrButtonPressed;
    else if (pItem->IsHighlighted())
        clr = m_clrButtonHighlighted;
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    FillTwoColour(pDC, rc, CXTPColorManager::MixColors(clr, RGB(255, 255, 255), 30), clr,
                  pTabManager != nullptr ? pTabManager->GetPosition() : 0);
    // The answer is the unmixed colour, not the lightened one the fill starts from.
    return clr;
}

void CXTPTabColorSetOffice2003::PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc)
{
    CXTPColorManager* pColors = DAVGetColorManager();
    const BOOL bEnabled = pButton->IsEnabled();
    const BOOL bPressed = bEnabled && pButton->IsPressed();
    const BOOL bHot = bEnabled && pButton->IsHot();
    COLORREF clrGlyph = pColors->GetColor(COLOR_BTNTEXT);

    // Pressed with the pointer on the button gives the strong look; exactly one of the two gives
    // the lighter one. A button held down while the pointer has slid off therefore looks like a
    // hot one. A disabled button counts as neither and shows only its glyph.
    if (bPressed && bHot) {
        if (m_bThemePaletteApplied) {
            DAVGetDrawHelpers()->GradientFill(pDC, &rc, RGB(254, 142, 75), RGB(255, 207, 139), FALSE);
            pDC->Draw3dRect(&rc, m_clrNavigateButtonBorder, m_clrNavigateButtonBorder);
        } else {
            pDC->FillSolidRect(&rc, pColors->GetColor(33));
            pDC->Draw3dRect(&rc, pColors->GetColor(50), pColors->GetColor(50));
            // The glyph colour changes only with the flat system fills; on the theme gradients it
            // stays the button text colour.
            clrGlyph = pColors->GetColor(47);
        }
    } else if (bHot || bPressed) {
        if (m_bThemePaletteApplied) {
            DAVGetDrawHelpers()->GradientFill(pDC, &rc, RGB(255, 242, 200), RGB(255, 212, 151), FALSE);
            pDC->Draw3dRect(&rc, m_clrNavigateButtonBorder, m_clrNavigateButtonBorder);
        } else {
            pDC->FillSolidRect(&rc, pColors->GetColor(31));
            pDC->Draw3dRect(&rc, pColors->GetColor(32), pColors->GetColor(32));
            clrGlyph = pColors->GetColor(45);
        }
    }
    pButton->PaintGlyph(pDC, rc, clrGlyph, bEnabled);
}

// Must run after ReloadMetrics, which sets the selected, highlighted and pressed faces itself and
// would undo this. Clearing the flag takes the navigate buttons off the theme gradients, while
// palette colours not named here, such as the frame border, stay.
void CXTPTabColorSetOffice2003::ApplyVisualStudioFaces()
{
    CXTPColorManager* pColors = DAVGetColorManager();
    m_clrButtonSelected.SetStandardValue(pColors->GetColor(COLOR_WINDOW));
    m_clrTextSelected.SetStandardValue(pColors->GetColor(COLOR_WINDOWTEXT));
    m_clrButtonHighlighted.SetStandardValue(pColors->GetColor(36));
    m_clrButtonPressed.SetStandardValue(pColors->GetColor(33));
    m_clrTextHighlighted.SetStandardValue(pColors->GetColor(COLOR_BTNTEXT));
    m_bThemePaletteApplied = FALSE;
}

// Gives the selected-and-highlighted state the look of an ordinary tab. Call it once m_clrText and
// m_clrButton are settled, since it takes its colours from them.
void CXTPTabColorSetOffice2003::CopyInactiveSelection()
{
    m_clrTextSelectedHighlighted.SetStandardValue(m_clrText);
    m_clrButtonSelectedHighlighted.SetStandardValue(m_clrButton);
}
