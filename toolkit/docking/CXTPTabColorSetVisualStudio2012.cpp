/*
 * Holds four flat palettes and the code that loads one of them into the colour set. ReloadMetrics
 * runs the base refresh and then ApplyPalette, which fills the colour members, lets the style INI
 * override them if asked, and derives the remaining faces from the result. A derived set can call
 * that refresh and apply another palette on top, as the Office 2013 one does. When painting,
 * GetTabFaceColor sets apart the selected tab of an inactive strip, and PaintNavigateButton picks
 * a fill and glyph by the button's place and state.
 */
#include "toolkit/docking/CXTPTabColorSetVisualStudio2012.h"

#include "platform/classlib/CDC.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPResourceImages.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Stands for no colour. RGB() leaves the top byte zero, so no colour it builds can equal
// 0xFFFFFFFF. ApplyPalette takes it as the cue to use a standard tab-client colour, and
// PaintNavigateButton as a fill or border to leave out.
constexpr COLORREF kNone = COLORREF(-1);

} // namespace

// The values are matched to the fields of Palette by position alone, so two swapped colours still
// compile. A field added to or moved within Palette needs the same change in all four tables. The
// last two values are equal here, so the tab client's border blends into its background unless the
// style's TabClient section gives other colours.
const CXTPTabColorSetVisualStudio2012::Palette CXTPTabColorSetVisualStudio2012::kPaletteLight = {RGB(238, 238, 242),
                                                                                                 RGB(14, 97, 152),
                                                                                                 RGB(28, 151, 234),
                                                                                                 RGB(82, 176, 239),
                                                                                                 RGB(0, 122, 204),
                                                                                                 RGB(14, 97, 152),
                                                                                                 RGB(28, 151, 234),
                                                                                                 kNone,
                                                                                                 RGB(30, 30, 30),
                                                                                                 kWhite,
                                                                                                 kWhite,
                                                                                                 kWhite,
                                                                                                 kWhite,
                                                                                                 kWhite,
                                                                                                 kBlack,
                                                                                                 RGB(113, 113, 113),
                                                                                                 kWhite,
                                                                                                 RGB(0, 122, 204),
                                                                                                 RGB(238, 238, 242),
                                                                                                 RGB(0, 122, 204),
                                                                                                 RGB(201, 222, 245),
                                                                                                 RGB(238, 238, 242),
                                                                                                 RGB(238, 238, 242),
                                                                                                 RGB(204, 206, 219),
                                                                                                 RGB(183, 185, 197),
                                                                                                 RGB(230, 231, 237),
                                                                                                 RGB(109, 109, 112),
                                                                                                 RGB(45, 45, 45),
                                                                                                 RGB(113, 113, 113),
                                                                                                 RGB(238, 238, 242),
                                                                                                 RGB(238, 238, 242)};

// Keeps the light palette's selection blue, RGB(0, 122, 204), and darkens the neutrals: wherever
// the light table has RGB(238, 238, 242), this one has RGB(45, 45, 48).
const CXTPTabColorSetVisualStudio2012::Palette CXTPTabColorSetVisualStudio2012::kPaletteDark = {RGB(45, 45, 48),
                                                                                                RGB(14, 97, 152),
                                                                                                RGB(28, 151, 234),
                                                                                                RGB(82, 176, 239),
                                                                                                RGB(0, 122, 204),
                                                                                                RGB(14, 97, 152),
                                                                                                RGB(82, 176, 239),
                                                                                                kNone,
                                                                                                RGB(241, 241, 241),
                                                                                                kWhite,
                                                                                                kWhite,
                                                                                                kWhite,
                                                                                                kWhite,
                                                                                                kWhite,
                                                                                                kWhite,
                                                                                                RGB(241, 241, 241),
                                                                                                kWhite,
                                                                                                RGB(0, 122, 204),
                                                                                                RGB(45, 45, 48),
                                                                                                RGB(0, 122, 204),
                                                                                                RGB(62, 62, 64),
                                                                                                RGB(45, 45, 48),
                                                                                                RGB(45, 45, 48),
                                                                                                RGB(63, 63, 70),
                                                                                                RGB(27, 27, 28),
                                                                                                RGB(85, 85, 85),
                                                                                                RGB(109, 109, 112),
                                                                                                RGB(241, 241, 241),
                                                                                                RGB(241, 241, 241),
                                                                                                RGB(45, 45, 48),
                                                                                                RGB(45, 45, 48)};

// The Office 2013 set applies this with bFromIni TRUE, so these values are the defaults for keys
// looked up in the style INI. The greys for the selected tab of an inactive strip are the same as
// in the light palette. Unlike the light and dark tables, the last two values differ, which gives
// the white tab client a visible grey border.
const CXTPTabColorSetVisualStudio2012::Palette CXTPTabColorSetVisualStudio2012::kPaletteOffice2013 = {
    kWhite,
    RGB(62, 109, 181),
    RGB(213, 225, 242),
    RGB(163, 189, 227),
    RGB(43, 87, 154),
    RGB(25, 71, 138),
    RGB(163, 189, 227),
    kNone,
    RGB(119, 119, 119),
    RGB(213, 225, 242),
    RGB(25, 71, 138),
    RGB(25, 71, 138),
    kWhite,
    kWhite,
    kWhite,
    RGB(119, 119, 119),
    RGB(25, 71, 138),
    RGB(62, 109, 181),
    kWhite,
    RGB(163, 189, 227),
    RGB(213, 225, 242),
    kWhite,
    kWhite,
    RGB(204, 206, 219),
    RGB(183, 185, 197),
    RGB(230, 231, 237),
    RGB(109, 109, 112),
    RGB(45, 45, 45),
    RGB(113, 113, 113),
    kWhite,
    RGB(171, 171, 171)};

// Differs from the light palette in three places: white replaces RGB(201, 222, 245) as the fill of
// a hot strip button, and the last two values are kNone, which sends ApplyPalette to the standard
// colours for the tab client.
const CXTPTabColorSetVisualStudio2012::Palette CXTPTabColorSetVisualStudio2012::kPaletteVisualStudio2015 = {
    RGB(238, 238, 242),
    RGB(14, 97, 152),
    RGB(28, 151, 234),
    RGB(82, 176, 239),
    RGB(0, 122, 204),
    RGB(14, 97, 152),
    RGB(28, 151, 234),
    kNone,
    RGB(30, 30, 30),
    kWhite,
    kWhite,
    kWhite,
    kWhite,
    kWhite,
    kBlack,
    RGB(113, 113, 113),
    kWhite,
    RGB(0, 122, 204),
    RGB(238, 238, 242),
    RGB(0, 122, 204),
    kWhite,
    RGB(238, 238, 242),
    RGB(238, 238, 242),
    RGB(204, 206, 219),
    RGB(183, 185, 197),
    RGB(230, 231, 237),
    RGB(109, 109, 112),
    RGB(45, 45, 45),
    RGB(113, 113, 113),
    kNone,
    kNone};

// Works in two steps: the table loop sets the colours that have a palette field and an INI key of
// their own, then the faces and edges built from them are filled in. The second step reads members
// written by the first, so the order matters. Calling it again with another palette overwrites the
// result of the earlier call.
void CXTPTabColorSetVisualStudio2012::ApplyPalette(const Palette& p, BOOL bFromIni)
{
    // With bFromIni FALSE the INI isn't consulted and the palette value is used as it is.
    // Otherwise the palette value is the default handed to the lookup.
    auto read = [bFromIni](LPCWSTR lpszKey, COLORREF clrDefault) {
        return bFromIni ? DAVIniColor(L"TabManager", lpszKey, clrDefault) : clrDefault;
    };
    // Ties a colour member to its INI key and its palette value. The table holds pointers to this
    // object's members, so writing through a row changes the colour set itself.
    struct Slot
    {
        CXTPPaintManagerColor* pColor;
        LPCWSTR lpszKey;
        COLORREF clrDefault;
    };
    // A new colour needs a row here as well as a field in Palette and a value in each palette
    // table. The key strings are what a style INI has to spell, so renaming one cuts off the
    // styles that use it.
    const Slot slots[] = {
        {&m_clrButton, L"Button", p.clrButton},
        {&m_clrButtonPressed, L"ButtonPressed", p.clrButtonPressed},
        {&m_clrButtonHighlighted, L"ButtonHighlighted", p.clrButtonHighlighted},
        {&m_clrButtonHighlightedClose, L"ButtonHighlightedClose", p.clrButtonHighlightedClose},
        {&m_clrButtonSelected, L"ButtonSelected", p.clrButtonSelected},
        {&m_clrButtonSelectedPressed, L"ButtonSelectedPressed", p.clrButtonSelectedPressed},
        {&m_clrButtonSelectedHighlighted, L"ButtonSelectedHighlighted", p.clrButtonSelectedHighlighted},
        {&m_clrButtonBorderHot, L"ButtonBorderHot", p.clrButtonBorderHot},
        {&m_clrText, L"Text", p.clrText},
        {&m_clrTextPressed, L"TextPressed", p.clrTextPressed},
        {&m_clrTextHighlighted, L"TextHighlighted", p.clrTextHighlighted},
        {&m_clrTextHighlightedClose, L"TextHighlightedClose", p.clrTextHighlightedClose},
        {&m_clrTextSelected, L"TextSelected", p.clrTextSelected},
        {&m_clrTextSelectedPressed, L"TextSelectedPressed", p.clrTextSelectedPressed},
        {&m_clrTextSelectedHighlighted, L"TextSelectedHighlighted", p.clrTextSelectedHighlighted},
        {&m_clrActiveFilesGlyph, L"ActiveFilesGlyph", p.clrActiveFilesGlyph},
        {&m_clrActiveFilesGlyphPressed, L"ActiveFilesGlyphPressed", p.clrActiveFilesGlyphPressed},
        {&m_clrActiveFilesGlyphHighlighted, L"ActiveFilesGlyphHighlighted", p.clrActiveFilesGlyphHighlighted},
        {&m_clrActiveFilesBack, L"ActiveFilesBack", p.clrActiveFilesBack},
        {&m_clrActiveFilesBackPressed, L"ActiveFilesBackPressed", p.clrActiveFilesBackPressed},
        {&m_clrActiveFilesBackHighlighted, L"ActiveFilesBackHighlighted", p.clrActiveFilesBackHighlighted},
        {&m_clrFrameBorder, L"FrameBorder", p.clrFrameBorder},
        {&m_clrNonActiveButtonSelected, L"NonActiveButtonSelected", p.clrNonActiveButtonSelected},
        {&m_clrNonActiveButtonSelectedPressed, L"NonActiveButtonSelectedPressed", p.clrNonActiveButtonSelectedPressed},
        {&m_clrNonActiveButtonSelectedHighlighted, L"NonActiveButtonSelectedHighlighted",
         p.clrNonActiveButtonSelectedHighlighted},
        {&m_clrNonActiveTextSelected, L"NonActiveTextSelected", p.clrNonActiveTextSelected},
        {&m_clrNonActiveTextSelectedPressed, L"NonActiveTextSelectedPressed", p.clrNonActiveTextSelectedPressed},
        {&m_clrNonActiveTextSelectedHighlighted, L"NonActiveTextSelectedHighlighted",
         p.clrNonActiveTextSelectedHighlighted},
    };
    // Stores custom values, where the Office and earlier Visual Studio refreshes mostly store
    // standard ones. The standard value of the tab-client colours therefore remains available as a
    // fallback further down.
    for (const Slot& slot : slots)
        slot.pColor->SetCustomValue(read(slot.lpszKey, slot.clrDefault));

    // Follows the frame border as loaded, including a value from the INI, so it has to come after
    // the loop.
    m_clrSeparatorLight.SetCustomValue(m_clrFrameBorder);
    // The auto-hide strip and the header share one palette default but have separate keys, so a
    // style can colour them differently.
    const COLORREF clrAutoHide = read(L"AutoHideFace", p.clrHeaderFace);
    m_clrAutoHideFace.clrFirst.SetCustomValue(clrAutoHide);
    m_clrAutoHideFace.clrSecond.SetCustomValue(clrAutoHide);
    // Both ends of the pair get the same colour, which makes the header flat.
    const COLORREF clrHeader = read(L"HeaderFace", p.clrHeaderFace);
    m_clrHeaderFace.clrFirst.SetCustomValue(clrHeader);
    m_clrHeaderFace.clrSecond.SetCustomValue(clrHeader);
    // The state tabs take the selected fill and the frame border from the members rather than from
    // the palette, so an INI override of either reaches them too.
    m_clrStateTabFace.clrFirst.SetCustomValue(m_clrButtonSelected);
    m_clrStateTabFace.clrSecond.SetCustomValue(m_clrButtonSelected);
    m_clrStateTabEdge.clrFirst.SetCustomValue(m_clrFrameBorder);
    m_clrStateTabEdge.clrSecond.SetCustomValue(m_clrFrameBorder);

    // The tab client is read from the style in every variant.
    const COLORREF clrBackDefault =
        p.clrTabClientBack != kNone ? p.clrTabClientBack : m_clrTabClientBack.GetStandardColor();
    // The fallback asks for the standard colour rather than the current one, because ApplyPalette
    // may already have stored a custom value: the Office 2013 refresh, for one, runs it twice.
    // With the light palette the default is RGB(238, 238, 242); with kNone in the palette it is
    // the member's standard colour.
    const COLORREF clrBorderDefault =
        p.clrTabClientBorder != kNone ? p.clrTabClientBorder : m_clrTabClientBorder.GetStandardColor();
    m_clrTabClientBack.SetCustomValue(DAVIniColor(L"TabClient", L"Back", clrBackDefault));
    m_clrTabClientBorder.SetCustomValue(DAVIniColor(L"TabClient", L"Border", clrBorderDefault));
}

// Loads the light palette without consulting the TabManager section. A derived set that wants
// other colours has to apply its palette after this call, or the light one would replace it.
void CXTPTabColorSetVisualStudio2012::ReloadMetrics()
{
    // Has to precede ApplyPalette, which may read standard colours as its fallback.
    CXTPTabPaintManagerColorSet::ReloadMetrics();
    ApplyPalette(kPaletteLight, FALSE);
}

COLORREF CXTPTabColorSetVisualStudio2012::GetTabFaceColor(CXTPTabManagerItem* pItem) const
{
    // The muted colour needs a selected tab with a manager whose strip is inactive. It gives way
    // when the paint manager has m_bItemColors set, and having no paint manager counts as not set.
    // A null item, or a tab without a manager, goes to the base class.
    if (pItem != nullptr && pItem->IsSelected() && pItem->GetTabManager() != nullptr &&
        !pItem->GetTabManager()->IsActive() && (m_pPaintManager == nullptr || !m_pPaintManager->m_bItemColors))
        return m_clrNonActiveButtonSelected;
    return CXTPTabPaintManagerColorSet::GetTabFaceColor(pItem);
}

// Chooses three fill and glyph pairs by where the button sits, then one of them by its state. On a
// quiet, unselected tab the idle pair uses m_clrButton twice, so with the light palette the glyph
// is RGB(238, 238, 242) on the same fill and can't be seen until the tab or the button turns hot.
void CXTPTabColorSetVisualStudio2012::PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc)
{
    // A disabled button is neither pressed nor hot, so it is painted from the idle pair.
    const BOOL bEnabled = pButton->IsEnabled();
    const BOOL bPressed = bEnabled && pButton->IsPressed();
    const BOOL bHot = bEnabled && pButton->IsHot();

    // Fill and glyph for pressed, hot and idle.
    const CXTPPaintManagerColor* pColors[3][2];
    // Keeps addresses, so the arguments have to be members that outlive the call. The conditional
    // arguments below meet this because both of their operands are members of the same type, and
    // the result refers to one of them, not to a temporary.
    auto set = [&pColors](const CXTPPaintManagerColor& pressed, const CXTPPaintManagerColor& pressedGlyph,
                          const CXTPPaintManagerColor& hot, const CXTPPaintManagerColor& hotGlyph,
                          const CXTPPaintManagerColor& idle, const CXTPPaintManagerColor& idleGlyph) {
        pColors[0][0] = &pressed;
        pColors[0][1] = &pressedGlyph;
        pColors[1][0] = &hot;
        pColors[1][1] = &hotGlyph;
        pColors[2][0] = &idle;
        pColors[2][1] = &idleGlyph;
    };
    // Strip buttons are settled first, since the later tests ask about the tab that owns the
    // button. A button on a selected tab then takes the bright or the muted set, depending on
    // whether the strip is active.
    if (pButton->IsStripButton()) {
        set(m_clrActiveFilesBackPressed, m_clrActiveFilesGlyphPressed, m_clrActiveFilesBackHighlighted,
            m_clrActiveFilesGlyphHighlighted, m_clrActiveFilesBack, m_clrActiveFilesGlyph);
    } else if (!pButton->IsOwnerTabSelected()) {
        // An idle button on a quiet tab takes the tab's colour for its glyph too.
        const BOOL bTabHot = pButton->IsOwnerTabHot();
        set(m_clrButtonPressed, m_clrTextPressed, m_clrButtonHighlightedClose, m_clrTextHighlightedClose,
            bTabHot ? m_clrButtonHighlighted : m_clrButton, bTabHot ? m_clrTextHighlighted : m_clrButton);
    } else if (pButton->IsStripActive()) {
        set(m_clrButtonSelectedPressed, m_clrTextSelectedPressed, m_clrButtonSelectedHighlighted,
            m_clrTextSelectedHighlighted, m_clrButtonSelected, m_clrTextSelected);
    } else {
        set(m_clrNonActiveButtonSelectedPressed, m_clrNonActiveTextSelectedPressed,
            m_clrNonActiveButtonSelectedHighlighted, m_clrNonActiveTextSelectedHighlighted,
            m_clrNonActiveButtonSelected, m_clrNonActiveTextSelected);
    }
    // Pressed wins over hot: a button that is both uses row 0, one that is just hot uses row 1,
    // and the rest use row 2.
    const int nState = bPressed ? 0 : bHot ? 1 : 2;
    const COLORREF clrFill = *pColors[nState][0];
    // With kNone nothing is filled and whatever was painted beneath shows through.
    if (clrFill != kNone)
        pDC->FillSolidRect(&rc, clrFill);
    // An idle button, state 2, gets no border. The palettes hold kNone for this colour, so a
    // border appears when a style supplies ButtonBorderHot to a set that reads the INI.
    if (nState < 2 && COLORREF(m_clrButtonBorderHot) != kNone)
        pDC->Draw3dRect(&rc, m_clrButtonBorderHot, m_clrButtonBorderHot);
    // Drawn last so that the fill doesn't cover the glyph.
    pButton->PaintGlyph(pDC, rc, *pColors[nState][1], bEnabled);
}
