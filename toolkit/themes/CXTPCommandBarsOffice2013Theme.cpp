// The Office 2013 theme's painters, colours, control backgrounds and text
// colours, bars, grippers and separators.
#include "toolkit/themes/CXTPCommandBarsOffice2013Theme.h"

#include <algorithm>

#include "platform/classlib/CDC.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlGalleryOffice2013Theme.h"
#include "toolkit/commandbars/CXTPControlPopup.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPPenDC.h"
#include "toolkit/themes/CXTPFrameThemeOffice2013.h"
#include "toolkit/themes/CXTPMessageBarThemeOffice2013.h"
#include "toolkit/themes/CXTPProgressThemeOffice2013.h"
#include "toolkit/themes/CXTPScrollBarThemeOffice2013.h"
#include "toolkit/themes/CXTPSliderThemeOffice2013.h"
#include "toolkit/themes/CXTPStatusBarThemeOffice2013.h"
#include "toolkit/themes/DAVIniColorTable.h"
#include "toolkit/themes/DAVThemeHelpers.h"

using namespace DAVThemeHelpers;

IMPLEMENT_DYNAMIC(CXTPCommandBarsOffice2013Theme, CXTPCommandBarsModernUITheme)

namespace {

// RGB() leaves the top byte zero, so 0xFFFFFFFF cannot equal a real colour. It stands for "do not
// paint".
constexpr COLORREF kNone = static_cast<COLORREF>(-1);
constexpr int kBarTypeRibbon = 3;
constexpr UINT kIdExpandButton = 9148;
constexpr UINT kIdCustomize = 9122;

// Copies the standard and the custom value separately, so a custom colour in src stays a custom
// colour in dest instead of becoming its standard one.
void CopyColor(CXTPPaintManagerColor& dest, const CXTPPaintManagerColor& src)
{
    dest.SetStandardValue(src.GetStandardColor());
    dest.SetCustomValue(src.GetCustomColor());
}

// One-pixel pen line from (x0, y0) up to, not including, (x1, y1).
void PenLine(CDC* pDC, int x0, int y0, int x1, int y1, COLORREF clr)
{
    if (clr == kNone)
        return;
    // The pen object has to outlive both calls below, since it keeps the pen selected in the
    // device context until it goes out of scope.
    CXTPPenDC pen(pDC->GetSafeHdc(), clr);
    pDC->MoveTo(x0, y0);
    pDC->LineTo(x1, y1);
}

} // namespace

// Replaces the painters that the base constructors left in place with the Office 2013 ones. Where
// a member is deleted directly, it is set to null before the new painter is made, so a throwing
// constructor leaves null behind and not a dangling pointer that would be deleted a second time.
CXTPCommandBarsOffice2013Theme::CXTPCommandBarsOffice2013Theme()
{
    InstallFramePainter(new CXTPFrameThemeOffice2013(this));

    delete m_pProgressPaintManager;
    m_pProgressPaintManager = nullptr;
    m_pProgressPaintManager = new CXTPProgressThemeOffice2013(this);

    DeletePainter(xtpPainterSlider, m_pSliderPaintManager);
    // The conversion to the base type happens before the pointer is stored, so a later cast back
    // to CXTPSliderPaintManager gives the same address. The status-bar painter below is stored in
    // the same way.
    m_pSliderPaintManager = static_cast<CXTPSliderPaintManager*>(new CXTPSliderThemeOffice2013(this));

    delete m_pMessageBarPaintManager;
    m_pMessageBarPaintManager = nullptr;
    m_pMessageBarPaintManager = new CXTPMessageBarThemeOffice2013(this);

    DeletePainter(xtpPainterStatusBar, m_pStatusBarPaintManager);
    m_pStatusBarPaintManager = static_cast<CXTPStatusBarPaintManager*>(new CXTPStatusBarThemeOffice2013(this));

    InstallRibbonPainter(xtpRibbonOffice2013);

    // Galleries follow the theme's own look.
    delete m_pGalleryPaintManager;
    m_pGalleryPaintManager = nullptr;
    m_pGalleryPaintManager = new CXTPControlGalleryOffice2013Theme(this);

    delete m_pScrollBarPaintManager;
    m_pScrollBarPaintManager = nullptr;
    m_pScrollBarPaintManager = new CXTPScrollBarThemeOffice2013();

    // Where the face is missing (as under Wine) the system's menu font stays.
    m_strOfficeFont = L"Segoe UI";
    // Comes after the assignment to m_strOfficeFont, because the fonts are rebuilt from that face
    // name.
    RefreshFonts();
}

int CXTPCommandBarsOffice2013Theme::GetThemeId() const
{
    return 12;
}

BOOL CXTPCommandBarsOffice2013Theme::UsesResourceImages()
{
    return TRUE;
}

// ---- colours ---------------------------------------------------------------------

void CXTPCommandBarsOffice2013Theme::RefreshMetrics()
{
    // The base goes first, so that the colours loaded below and the table entries written at the
    // end replace its values and are not overwritten by them.
    CXTPCommandBarsModernUITheme::RefreshMetrics();

    m_csMenu.RefreshColors();
    m_csRibbon.RefreshColors();
    m_csToolbar.RefreshColors();
    m_csCheckMark.RefreshColors();
    m_csComboBox.RefreshColors();
    m_csCheckBox.RefreshColors();

    // Each row ties a member to its key and a built-in colour. In the workspace gradient the light
    // colour is clrFirst and the dark one clrSecond, although the dark row is listed first.
    const DAV_INI_COLOR colors[] = {
        {&m_clrBack, L"Back", RGB(255, 255, 255)},
        {&m_grcWorkspace.clrSecond, L"WorkspaceDark", RGB(240, 240, 240)},
        {&m_grcWorkspace.clrFirst, L"WorkspaceLight", RGB(255, 255, 255)},
        {&m_clrGlyph, L"Glyph", RGB(119, 119, 119)},
        {&m_clrGlyphHighlight, L"GlyphHighlight", RGB(68, 68, 68)},
        {&m_clrGlyphPushed, L"GlyphPushed", RGB(68, 68, 68)},
        {&m_clrGlyphDisabled, L"GlyphDisabled", RGB(177, 177, 177)},
        {&m_clrEditTextNormal, L"EditText", RGB(0, 0, 0)},
        {&m_clrEditTextHighlight, L"EditTextHighlight", RGB(0, 0, 0)},
        {&m_clrEditTextDisabled, L"EditTextDisabled", RGB(152, 152, 152)},
    };
    DAVRefreshIniColors(L"CommandBars", colors);
    const DAV_INI_COLOR floating[] = {
        {&m_clrFloatingCaption, L"GripperFloating", RGB(255, 255, 255)},
        {&m_clrFloatingCaptionText, L"GripperFloatingText", RGB(68, 68, 68)},
    };
    DAVRefreshIniColors(L"CommandBars.Toolbar", floating);

    // Has to stay last: it copies from the colour sets and from m_grcWorkspace, which hold their
    // new values only after the calls above.
    ApplyColorSetsToTable();
}

// Feeds the numbered colour table from the named colour sets, so code that looks colours up by
// index matches this theme. One source may serve several indices: 15, 30, 51, 55 and 56 all take
// the toolbar's m_clrButtonBack. Indices that are not listed keep the value they had before the
// call.
void CXTPCommandBarsOffice2013Theme::ApplyColorSetsToTable()
{
    const CXTPColorSetStateToolbar& t = m_csToolbar;
    const struct
    {
        int nIndex;
        const CXTPPaintManagerColor* pColor;
    } table[] = {
        {5, &m_csComboBox.m_clrBack[CXTPColorSetStateComboBox::xtpStateNormal]},
        {12, &m_grcWorkspace.clrSecond},
        {15, &t.m_clrButtonBack},
        {30, &t.m_clrButtonBack},
        {51, &t.m_clrButtonBack},
        {55, &t.m_clrButtonBack},
        {56, &t.m_clrButtonBack},
        {31, &t.m_clrButtonBackHighlight},
        {32, &t.m_clrButtonBorderCheckedHighlight},
        {33, &t.m_clrButtonBackPushed},
        {35, &t.m_clrButtonTextDisabled},
        {60, &t.m_clrButtonTextDisabled},
        {36, &t.m_clrButtonBackChecked},
        {37, &t.m_clrButtonBorderChecked},
        {38, &t.m_clrGripper},
        {39, &t.m_grcSeparator.clrSecond},
        {52, &t.m_grcSeparator.clrSecond},
        {40, &t.m_clrDisabledIcon},
        {41, &m_csMenu.m_clrBack},
        {43, &m_csMenu.m_clrBorder},
        {44, &m_csMenu.m_clrButtonText},
        {45, &t.m_clrButtonTextChecked},
        {46, &t.m_clrButtonText},
        {47, &t.m_clrButtonTextPushed},
        {48, &m_csRibbon.m_clrTabBackInactive},
        {49, &m_csRibbon.m_clrTabTextInactive},
        {50, &t.m_clrButtonBorderPushed},
        {53, &m_csComboBox.m_clrBorder[CXTPColorSetStateComboBox::xtpStateNormal]},
        {54, &t.m_clrBorderEdit},
        {57, &t.m_clrBorderEdit},
        {61, &t.m_clrBorderEdit},
    };
    for (const auto& entry : table)
        CopyColor(m_arrColors[entry.nIndex], *entry.pColor);
}

// Returns a reference to the live member, not a copy. A menu bar has no case of its own and gets
// the toolbar set, so callers that want menu colours for it must choose them themselves, as
// GetRectangleTextColor and GetRectangleColors do.
CXTPColorSetStateButton& CXTPCommandBarsOffice2013Theme::GetButtonSet(int nBarType)
{
    switch (nBarType) {
    case CXTPCommandBar::xtpBarTypePopup:
        return m_csMenu;
    case kBarTypeRibbon:
        return m_csRibbon;
    default:
        return m_csToolbar;
    }
}

// The order of the tests decides. An idle ribbon tab is answered before the enabled test, so a
// disabled idle tab still gets the inactive tab colour. Disabled then wins over pressed and popped
// up.
COLORREF CXTPCommandBarsOffice2013Theme::GetControlGlyphColor(CXTPControl* pControl)
{
    if (pControl == nullptr)
        return m_clrGlyph;
    const BOOL bSelected = pControl->GetSelected() != 0;
    const BOOL bPopuped = pControl->GetPopuped();
    if ((pControl->GetFlags() & kControlFlagTabText) != 0 && !bSelected && !bPopuped)
        return m_csRibbon.m_clrTabTextInactive;
    if (pControl->GetEnabled() == 0)
        return m_clrGlyphDisabled;
    // Controls on popups do not use the pushed colour: even when pressed they show the highlight
    // or the normal glyph, depending on selection alone.
    if (IsPopupType(pControl->GetParent()) || (!pControl->GetPressed() && !bPopuped))
        return bSelected ? m_clrGlyphHighlight : m_clrGlyph;
    const UINT nId = pControl->GetID();
    // The expand and customize buttons keep the highlight glyph here because
    // DrawControlEntryOverride fills them with the highlight background, not the pushed one, while
    // they are selected or popped up.
    return nId == kIdExpandButton || nId == kIdCustomize ? m_clrGlyphHighlight : m_clrGlyphPushed;
}

// A null bar counts as a normal toolbar. The dark line of a separator is clrSecond of the gradient
// and the light line clrFirst.
COLORREF CXTPCommandBarsOffice2013Theme::GetSeparatorColor(CXTPCommandBar* pBar, BOOL bDark)
{
    const int nType = pBar != nullptr ? pBar->GetType() : CXTPCommandBar::xtpBarTypeNormal;
    switch (nType) {
    case CXTPCommandBar::xtpBarTypeMenuBar:
    case CXTPCommandBar::xtpBarTypeNormal:
    case kBarTypeRibbon:
        return bDark ? m_csToolbar.m_grcSeparator.clrSecond : m_csToolbar.m_grcSeparator.clrFirst;
    case CXTPCommandBar::xtpBarTypePopup:
        return bDark ? m_csMenu.m_grcSeparator.clrSecond : m_csMenu.m_grcSeparator.clrFirst;
    default:
        // A bar of a type the theme does not know shows up at once.
        return RGB(255, 0, 0);
    }
}

void CXTPCommandBarsOffice2013Theme::GetCheckBoxColors(COLORREF& clrMark, COLORREF& clrBack, COLORREF& clrBorder,
                                                       BOOL bSelected, BOOL bPressed, BOOL bEnabled)
{
    // Selected and pressed can carry values above 1 elsewhere in this class, so both are reduced
    // to plain true or false for the lookup.
    const CXTPColorSetStateCheckBox::STATE_COLORS colors =
        m_csCheckBox.GetStateColors(bEnabled, bSelected != 0, bPressed != 0);
    clrMark = colors.clrMark;
    clrBack = colors.clrBack;
    clrBorder = colors.clrBorder;
}

// ---- text colours ------------------------------------------------------------------

COLORREF CXTPCommandBarsOffice2013Theme::GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                                               BOOL bChecked, BOOL bPopuped, int nBarType,
                                                               int nBarPosition)
{
    // Popup items know three text colours. Pressed, checked and popped up have no influence on
    // them, and disabled wins over selected.
    if (nBarType == CXTPCommandBar::xtpBarTypePopup) {
        if (!bEnabled)
            return m_csMenu.m_clrButtonTextDisabled;
        return bSelected ? m_csMenu.m_clrButtonTextHighlight : m_csMenu.m_clrButtonText;
    }
    // Text on a menu bar comes from the menu set, whereas GetButtonSet would return the toolbar
    // set for that bar type.
    CXTPColorSetStateButton& set = nBarType == CXTPCommandBar::xtpBarTypeMenuBar ? m_csMenu : GetButtonSet(nBarType);
    if (!bEnabled)
        return set.m_clrButtonTextDisabled;
    if (bPopuped)
        return set.m_clrButtonTextPushed;
    // Applies to a checked control at rest. With bChecked 1, bSelected 1 and bPressed 0 this test
    // and the next both fail, and the control gets the highlight text.
    if (bChecked && !bSelected && !bPressed)
        return set.m_clrButtonTextChecked;
    // A bPressed of 2 or 3 means pushed text by itself. A value of 1 needs a checked control as
    // well, otherwise it falls through to the highlight text below.
    if (bPressed == 2 || bPressed == 3 || (bChecked && bPressed))
        return set.m_clrButtonTextPushed;
    if (bSelected || bPressed)
        return set.m_clrButtonTextHighlight;
    // The idle colour depends on the bar's position and not on the set chosen above, so idle text
    // on ribbons and menu bars that are not popups is the toolbar's.
    return nBarPosition == CXTPCommandBar::xtpBarPopup ? m_csMenu.m_clrButtonText : m_csToolbar.m_clrButtonText;
}

COLORREF CXTPCommandBarsOffice2013Theme::GetControlTextColor(CXTPControl* pControl)
{
    // Catches the idle ribbon tab before the base sees it. A selected or popped-up tab goes
    // through the base's normal choice.
    if (pControl != nullptr && (pControl->GetFlags() & kControlFlagTabText) != 0 && pControl->GetSelected() == 0 &&
        !pControl->GetPopuped())
        return m_csRibbon.m_clrTabTextInactive;
    return CXTPCommandBarsModernUITheme::GetControlTextColor(pControl);
}

// ---- control backgrounds ---------------------------------------------------------------

BOOL CXTPCommandBarsOffice2013Theme::GetRectangleColors(CXTPColorSetStateButton& set, BOOL bSelected, BOOL bPressed,
                                                        BOOL bEnabled, BOOL bChecked, BOOL bPopuped, int nBarType,
                                                        COLORREF& clrFill, COLORREF& clrBorder)
{
    // Picks fill and border for a state, or returns FALSE when the control has no background. In
    // that case both outputs stay untouched, which is why the callers preset them to kNone. The
    // first matching test wins, in the order popped up, checked, pushed, highlighted.
    if (bEnabled) {
        if (bPopuped) {
            // An open menu-bar item takes the back and border of the menu itself, so that item and
            // popup look like one shape. On other bars a popped-up control looks like a checked
            // one.
            if (nBarType == CXTPCommandBar::xtpBarTypeMenuBar) {
                clrFill = m_csMenu.m_clrBack;
                clrBorder = m_csMenu.m_clrBorder;
            } else {
                clrFill = set.m_clrButtonBackChecked;
                clrBorder = set.m_clrButtonBorderChecked;
            }
            return TRUE;
        }
        if (bChecked && bSelected && !bPressed) {
            clrFill = set.m_clrButtonBackCheckedHighlight;
            clrBorder = set.m_clrButtonBorderCheckedHighlight;
            return TRUE;
        }
        if (bChecked && !bSelected && !bPressed) {
            // With bChecked equal to 2 the fill stays that of an ordinary button, and the checked
            // border alone shows the state.
            clrFill = bChecked == 2 ? set.m_clrButtonBack : set.m_clrButtonBackChecked;
            clrBorder = set.m_clrButtonBorderChecked;
            return TRUE;
        }
        // With bPressed 1 the control must also be selected to look pushed. For bPressed 1 and
        // bSelected 0 this test fails and the next one gives the highlight colours, even when the
        // control is checked.
        if (bPressed == 2 || bPressed == 3 || (bSelected && bPressed)) {
            clrFill = set.m_clrButtonBackPushed;
            clrBorder = set.m_clrButtonBorderPushed;
            return TRUE;
        }
        if (bSelected || bPressed) {
            clrFill = set.m_clrButtonBackHighlight;
            clrBorder = set.m_clrButtonBorderHighlight;
            return TRUE;
        }
        return FALSE;
    }
    // Among disabled controls just the checked ones get a background here. Fill and border share
    // one colour, so no separate outline is visible.
    if (bChecked && bSelected != 2 && bSelected != 3) {
        clrFill = set.m_clrButtonBackDisabled;
        clrBorder = set.m_clrButtonBackDisabled;
        return TRUE;
    }
    return FALSE;
}

void CXTPCommandBarsOffice2013Theme::DrawDisabledFocus(CDC* pDC, CRect rc, CXTPColorSetStateButton& set)
{
    // A disabled control that the keyboard reached: a 3-D frame in the
    // disabled border around an inner fill.
    const COLORREF clrBorder = set.m_clrButtonBorderDisabled;
    if (clrBorder != kNone)
        pDC->Draw3dRect(&rc, clrBorder, clrBorder);
    // The frame is one pixel wide, so shrinking by two leaves a one-pixel ring of the old
    // background between frame and fill. A 20 by 20 rectangle gets a 16 by 16 fill; one that is 4
    // pixels wide shrinks to nothing, hence the empty test below.
    rc.DeflateRect(2, 2);
    const COLORREF clrFill = set.m_clrButtonBackDisabled;
    if (clrFill != kNone && !rc.IsRectEmpty())
        pDC->FillSolidRect(&rc, clrFill);
}

void CXTPCommandBarsOffice2013Theme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                                   BOOL bChecked, BOOL bPopuped, int nBarType, int /*nBarPosition*/)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    CXTPColorSetStateButton& set = GetButtonSet(nBarType);
    // This state has to be handled before the lookup, because GetRectangleColors returns FALSE for
    // an unchecked disabled control and nothing would be drawn.
    if (!bEnabled && !bChecked && (bSelected == 2 || bSelected == 3)) {
        DrawDisabledFocus(pDC, rc, set);
        return;
    }
    COLORREF clrFill = kNone;
    COLORREF clrBorder = kNone;
    // Mind the order of the colours: GetRectangleColors returns fill then border, while
    // RectangleRGB takes border then fill. Both are COLORREF, so a swap would compile.
    if (GetRectangleColors(set, bSelected, bPressed, bEnabled, bChecked, bPopuped, nBarType, clrFill, clrBorder))
        RectangleRGB(pDC, rc, clrBorder, clrFill);
}

// This overload takes bEnabled before bSelected and bPressed, unlike the one above. All of them
// are BOOL, so arguments in the wrong order compile without complaint. It has no popped-up state
// and passes FALSE for it.
void CXTPCommandBarsOffice2013Theme::DrawRectangle(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed,
                                                   BOOL bChecked, int nBarType)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    CXTPColorSetStateButton& set = GetButtonSet(nBarType);
    if (!bEnabled && !bChecked && (bSelected == 2 || bSelected == 3)) {
        DrawDisabledFocus(pDC, rc, set);
        return;
    }
    COLORREF clrFill = kNone;
    COLORREF clrBorder = kNone;
    if (!GetRectangleColors(set, bSelected, bPressed, bEnabled, bChecked, FALSE, nBarType, clrFill, clrBorder))
        return;
    // The fill colour rings the item inside its border; the middle stays.
    if (clrBorder != kNone && clrBorder != clrFill) {
        // The border takes the outermost pixel and the rectangle shrinks by one, so that the rings
        // of fill colour start inside it. Without a distinct border the rings start at the edge.
        pDC->Draw3dRect(&rc, clrBorder, clrBorder);
        rc.DeflateRect(1, 1);
    }
    if (clrFill == kNone)
        return;
    // Draws nested one-pixel frames, ScaleX(4) of them, and stops early if the item is used up.
    // Where ScaleX(4) is 4, an item 20 pixels wide has 18 left after its border and 10 after the
    // rings; whatever was drawn in that middle remains visible.
    for (int i = 0; i < ScaleX(4) && !rc.IsRectEmpty(); i++) {
        pDC->Draw3dRect(&rc, clrFill, clrFill);
        rc.DeflateRect(1, 1);
    }
}

// Takes over the background of the expand and customize buttons. TRUE means that the control is
// handled here, FALSE that it is some other control and nothing was drawn.
BOOL CXTPCommandBarsOffice2013Theme::DrawControlEntryOverride(CDC* pDC, CXTPControl* pControl)
{
    if (pControl == nullptr)
        return FALSE;
    const UINT nId = pControl->GetID();
    if (nId != kIdExpandButton && nId != kIdCustomize)
        return FALSE;
    // The answer depends on the control alone, so it stays TRUE without a device context, although
    // nothing can be painted.
    if (pDC == nullptr)
        return TRUE;
    const CRect rc = pControl->GetRect();
    const BOOL bActive = pControl->GetSelected() != 0 || pControl->GetPopuped();
    if (nId == kIdExpandButton) {
        // At rest the expand button has the bar's own back colour as both fill and border, so just
        // its glyph stands out.
        if (!bActive) {
            RectangleRGB(pDC, rc, m_csToolbar.m_clrBack, m_csToolbar.m_clrBack);
            return TRUE;
        }
        CXTPCommandBar* pBar = pControl->GetParent();
        // On a floating bar the active button gets a visible highlight border. On other bars the
        // border equals the fill and disappears.
        const BOOL bFloating = pBar != nullptr && pBar->GetPosition() == CXTPCommandBar::xtpBarFloating;
        RectangleRGB(pDC, rc, bFloating ? m_csToolbar.m_clrButtonBorderHighlight : m_csToolbar.m_clrButtonBackHighlight,
                     m_csToolbar.m_clrButtonBackHighlight);
        return TRUE;
    }
    if (bActive)
        RectangleRGB(pDC, rc, m_csToolbar.m_clrButtonBorderCheckedHighlight, m_csToolbar.m_clrButtonBackHighlight);
    else
        RectangleRGB(pDC, rc, m_csMenu.m_clrButtonBorder, m_csMenu.m_clrButtonBack);
    return TRUE;
}

// ---- bars ------------------------------------------------------------------------

void CXTPCommandBarsOffice2013Theme::FillBarBackground(CDC* pDC, CXTPCommandBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr)
        return;
    const CRect rc = CXTPClientRect(pBar);
    if (rc.IsRectEmpty())
        return;
    // Position is tested before bar type, so a toolbar that floats or pops up gets the look of
    // that position and does not reach the flat toolbar test further down.
    switch (pBar->GetPosition()) {
    case CXTPCommandBar::xtpBarFloating:
        RectangleRGB(pDC, rc, m_csToolbar.m_clrBorderEdit, m_csToolbar.m_clrButtonBack);
        return;
    case CXTPCommandBar::xtpBarPopup:
        RectangleRGB(pDC, rc, m_csMenu.m_clrBorder, m_csMenu.m_clrBack);
        // The downcast below is valid just for real popup bars, and a bar at popup position need
        // not be one.
        if (pBar->IsPopupBar()) {
            auto* pPopupBar = static_cast<CXTPPopupBar*>(pBar);
            CXTPControlPopup* pControl = pPopupBar->GetControlPopup();
            CXTPCommandBar* pParent = pControl != nullptr ? pControl->GetParent() : nullptr;
            // A popup opened from a menu bar also has the gap to its item filled with the menu's
            // back colour, the same one GetRectangleColors gives the open item, so no seam shows
            // between them.
            if (pParent != nullptr && pParent->GetType() == CXTPCommandBar::xtpBarTypeMenuBar)
                FillPopupGapToControl(pDC, pPopupBar, static_cast<int>(static_cast<COLORREF>(m_csMenu.m_clrBack)));
        }
        return;
    default:
        break;
    }
    // Flat toolbars use the same m_clrBack as FillDockBar and have no border, so they blend into
    // the dock bar around them.
    if (IsFlatToolBar(pBar)) {
        if (m_clrBack != kNone)
            pDC->FillSolidRect(&rc, m_clrBack);
        return;
    }
    RectangleRGB(pDC, rc, m_csToolbar.m_clrBorder, m_csToolbar.m_clrBack);
}

void CXTPCommandBarsOffice2013Theme::FillDockBar(CDC* pDC, CWnd* pWnd)
{
    if (pDC != nullptr && pWnd != nullptr && m_clrBack != kNone)
        pDC->FillSolidRect(CXTPClientRect(pWnd), m_clrBack);
}

void CXTPCommandBarsOffice2013Theme::FillWorkspace(CDC* pDC, CRect rc)
{
    // Both ends of the gradient must be real colours; if either is kNone the workspace is left
    // unpainted.
    if (pDC == nullptr || rc.IsRectEmpty() || m_grcWorkspace.clrFirst == kNone || m_grcWorkspace.clrSecond == kNone)
        return;
    DAVGetDrawHelpers()->FillColorGradient(pDC, &rc, m_grcWorkspace, FALSE, nullptr);
}

void CXTPCommandBarsOffice2013Theme::FillPopupJoint(CDC* pDC, int x, int y, int cx, int cy, BOOL /*bExpanded*/)
{
    // The size test matters because DrawBarGripper computes the height by subtraction, and on a
    // very low bar the result can be zero or negative.
    if (pDC != nullptr && cx > 0 && cy > 0 && m_csMenu.m_clrGripper != kNone)
        pDC->FillSolidRect(x, y, cx, cy, m_csMenu.m_clrGripper);
}

// Draws one row or column of dots with a pitch of four scaled pixels. nEnd is a y limit for a
// column and is excluded, but an x limit for a row and is included. Unscaled, a column from 5 to
// 13 has dots at 5 and 9, while a row from 5 to 13 has them at 5, 9 and 13.
void CXTPCommandBarsOffice2013Theme::DrawGripperDots(CDC* pDC, int x, int y, int nEnd, COLORREF clr, BOOL bVertical)
{
    if (pDC == nullptr || clr == kNone)
        return;
    const int cx = ScaleX(1);
    const int cy = ScaleY(1);
    if (bVertical) {
        for (; y < nEnd; y += ScaleY(4))
            pDC->FillSolidRect(x, y, cx, cy, clr);
    } else {
        for (; x <= nEnd; x += ScaleX(4))
            pDC->FillSolidRect(x, y, cx, cy, clr);
    }
}

CSize CXTPCommandBarsOffice2013Theme::DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    if (pBar == nullptr)
        return CSize(0, 0);
    const BOOL bPaint = bDraw && pDC != nullptr;
    // A bar without a gripper returns an empty size when drawing. A measuring call skips this test
    // and goes on to the cases below.
    if (bDraw && !pBar->HasGripper())
        return CSize(0, 0);
    const int nPosition = pBar->GetPosition();
    switch (nPosition) {
    case CXTPCommandBar::xtpBarTop:
    case CXTPCommandBar::xtpBarBottom:
    case CXTPCommandBar::xtpBarLeft:
    case CXTPCommandBar::xtpBarRight: {
        // The base is called with no device context and bDraw FALSE, so it supplies the size and
        // paints nothing; the dots are this theme's own.
        const CSize sz = CXTPCommandBarsOfficeXPTheme::DrawBarGripper(nullptr, pBar, FALSE);
        if (!bPaint || IsDialogBar(pBar))
            return sz;
        const CRect rc = CXTPClientRect(pBar);
        const COLORREF clr = m_csToolbar.m_clrGripper;
        // Bars docked left or right carry their gripper across the top, so the dots run in rows.
        // On top and bottom bars they run in columns down the left edge.
        if (IsVerticalPosition(nPosition)) {
            // The middle row starts two pixels further in, half the pitch of four, which staggers
            // the dots. Unscaled, the rows lie at y 3, 5 and 7 and start at x 3, 5 and 3. The
            // column version below does the same with the axes exchanged.
            const int arrFrom[] = {ScaleX(3), ScaleX(5), ScaleX(3)};
            const int arrTo[] = {ScaleX(3), ScaleX(4), ScaleX(3)};
            for (int i = 0; i < 3; i++)
                DrawGripperDots(pDC, rc.left + arrFrom[i], rc.top + ScaleY(3 + 2 * i), rc.right - arrTo[i], clr,
                                FALSE);
        } else {
            const int arrFrom[] = {ScaleY(5), ScaleY(7), ScaleY(5)};
            const int arrTo[] = {ScaleY(3), ScaleY(4), ScaleY(3)};
            for (int i = 0; i < 3; i++)
                DrawGripperDots(pDC, rc.left + ScaleX(3 + 2 * i), rc.top + arrFrom[i], rc.bottom - arrTo[i], clr,
                                TRUE);
        }
        return sz;
    }
    case CXTPCommandBar::xtpBarFloating: {
        const CSize sz = pDC != nullptr ? DrawFloatingCaption(pDC, pBar, bDraw) : MeasureFloatingCaption(pBar);
        // A floating popup needs its icon column filled again below the caption.
        if (bPaint && IsPopupType(pBar) && !IsDialogBar(pBar)) {
            const CRect rcClient = CXTPClientRect(pBar);
            const CRect rcBorders = pBar->GetBorders();
            // The column starts at the top border or three scaled pixels below the caption,
            // whichever is lower. With a top border of 20 and an unscaled caption height of 22 it
            // starts at 25.
            const int y = std::max(static_cast<int>(rcBorders.top), static_cast<int>(sz.cy) + ScaleY(3));
            FillPopupJoint(pDC, rcBorders.left - 1, y, GetPopupBarGripperWidth(pBar),
                           rcClient.Height() - rcBorders.bottom - y, FALSE);
        }
        return sz;
    }
    default:
        return CXTPCommandBarsOfficeXPTheme::DrawBarGripper(pDC, pBar, bDraw);
    }
}

// Has two uses. Measuring returns the space a separator needs and requires no control. Drawing
// paints the lines and returns an empty size, so its result must not be used for layout.
CSize CXTPCommandBarsOffice2013Theme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl,
                                                              BOOL bDraw)
{
    if (pBar == nullptr)
        return CSize(0, 0);
    const BOOL bPopup = IsPopupType(pBar);
    if (!bDraw || pDC == nullptr)
        return bPopup ? CSize(ScaleX(3), ScaleY(3)) : CSize(ScaleX(6), ScaleY(6));
    if (pControl == nullptr)
        return CSize(0, 0);
    const COLORREF clrDark = GetSeparatorColor(pBar, TRUE);
    const COLORREF clrLight = GetSeparatorColor(pBar, FALSE);
    const CRect c = pControl->GetRect();
    // The row rectangle lets the line span the full row even beside a smaller control. If it is
    // empty, the control's own rectangle replaces it.
    CRect w = pControl->GetRowRect();
    if (w.IsRectEmpty())
        w = c;
    const BOOL bNewLine = pControl->IsWrap();
    // A separator is two lines side by side, dark first and light one pixel after it. Either line
    // is left out when its colour is kNone.
    auto vertical = [&](int x, int y0, int y1) {
        PenLine(pDC, x, y0, x, y1, clrDark);
        PenLine(pDC, x + 1, y0, x + 1, y1, clrLight);
    };
    auto horizontal = [&](int y, int x0, int x1) {
        PenLine(pDC, x0, y, x1, y, clrDark);
        PenLine(pDC, x0, y + 1, x1, y + 1, clrLight);
    };
    if (bPopup) {
        // A wrapping control gets a line between columns. Otherwise the line lies above the item
        // and starts behind the icon column, near the text. It fills y positions c.top - 2 and
        // c.top - 1 of the three-pixel unscaled gap.
        if (bNewLine)
            vertical(c.left - 2, w.top - 1, w.bottom + 1);
        else
            horizontal(c.top - 2, c.left + GetPopupBarGripperWidth(pBar) + m_nPopupBarTextPadding - 1, c.right + 1);
    } else if (IsVerticalPosition(pBar->GetPosition())) {
        // On a vertical bar the directions are exchanged: ordinary separators are horizontal, and
        // a wrap draws a vertical line just beyond the row's right edge.
        if (bNewLine)
            vertical(w.right + 2, w.top + 4, w.bottom);
        else
            horizontal(c.top - 4, w.left, w.right);
    } else {
        // In the unscaled six-pixel gap the dark and light lines lie 4 and 3 pixels before the
        // control, with two pixels free on either side. These offsets are not scaled, unlike the
        // measured size.
        if (bNewLine)
            horizontal(w.top - 4, w.left, w.right);
        else
            vertical(c.left - 4, w.top + 2, w.bottom);
    }
    return CSize(0, 0);
}

void CXTPCommandBarsOffice2013Theme::DrawGroupedControlsSeparator(CDC* pDC, CXTPControl* pPrev, CXTPControl* pControl)
{
    if (pDC == nullptr || pPrev == nullptr || pControl == nullptr)
        return;
    const CRect rcFirst = pPrev->GetRect();
    const CRect rcSecond = pControl->GetRect();
    // The line runs midway between the two controls, which are taken to stand side by side with
    // pPrev on the left. Edges at 40 and 44 give 42. Its height covers both controls, even if
    // their tops or bottoms differ.
    const int x = (rcSecond.left + rcFirst.right) / 2;
    PenLine(pDC, x, std::min(rcFirst.top, rcSecond.top), x, std::max(rcFirst.bottom, rcSecond.bottom),
            m_csToolbar.m_clrButtonBorderHighlight);
}

BOOL CXTPCommandBarsOffice2013Theme::SetRibbonBackgroundImage(CXTPCommandBars* pCommandBars, int nImage)
{
    // The null test comes first, so without command bars the painter's image is not changed. The
    // redraw below happens just when the painter accepted the image.
    if (pCommandBars == nullptr || !SetRibbonPainterImage(nImage))
        return FALSE;
    pCommandBars->RedrawCommandBars();
    return TRUE;
}
