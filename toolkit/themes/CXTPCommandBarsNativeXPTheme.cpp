/*
 * Paints toolbars, menus, docked and floating bars, and combo, edit and spin controls through six
 * visual-style handles, with the Office 2000 base class as the fallback. The constructor creates
 * the wrappers, RefreshMetrics opens them and reads their colours, and the paint methods use the
 * results, so a refresh has to come before themed painting. Most methods ask UsesVisualStyles
 * first and hand the call to the base when it answers no; work with the menu handle also asks
 * IsReady. Parts are drawn through DrawPart, whose result lets some callers switch to plain
 * drawing. The popup border inset and the icon column width are shared by methods whose output
 * must line up.
 */
#include "toolkit/themes/CXTPCommandBarsNativeXPTheme.h"

#include <algorithm>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CWinApp.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlEdit.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/foundation/CXTPWindowRect.h"
#include "toolkit/themes/DAVThemeHelpers.h"

IMPLEMENT_DYNAMIC(CXTPCommandBarsNativeXPTheme, CXTPCommandBarsOffice2000Theme)

using namespace DAVThemeHelpers;

namespace {

// Parts and states of the visual-style classes, as the system numbers them.
enum {
    kToolbarBackground = 0,
    kToolbarButton = 1,
    kToolbarSplitButton = 3,
    kToolbarSplitDropDown = 4,
    kToolbarSeparator = 5,
    kToolbarSeparatorVert = 6
};
enum { kRebarBackground = 0, kRebarGripper = 1, kRebarGripperVert = 2, kRebarBand = 3 };
enum {
    kMenuPopupBackground = 9,
    kMenuPopupBorders = 10,
    kMenuPopupCheck = 11,
    kMenuPopupCheckBackground = 12,
    kMenuPopupGutter = 13,
    kMenuPopupItem = 14,
    kMenuPopupSeparator = 15
};
enum {
    kWindowSmallCaption = 2,
    kWindowSmallFrameLeft = 10,
    kWindowSmallFrameRight = 11,
    kWindowSmallFrameBottom = 12,
    kWindowMdiMinimize = 16,
    kWindowMdiClose = 20,
    kWindowMdiRestore = 22
};
enum { kComboDropDown = 1 };
enum { kSpinUp = 1, kSpinDown = 2 };
enum {
    // These numbers fit the button-like parts of the toolbar, combo box, spin and window classes.
    // Menu parts number their states differently, so the menu calls below pass literal states
    // instead.
    kStateNormal = 1,
    kStateHot = 2,
    kStatePressed = 3,
    kStateDisabled = 4,
    kStateChecked = 5,
    kStateHotChecked = 6
};
// Colour and boolean properties.
enum {
    // The first four identifiers go to GetThemeColor and yield colours. kPropFlatMenus goes to
    // GetThemeSysBool and yields a flag, so it can't be used in a colour query.
    kPropBorderColor = 3801,
    kPropTextColor = 3803,
    kPropEdgeHighlight = 3805,
    kPropEdgeShadow = 3806,
    kPropFlatMenus = 1001
};
// Command ids of the MDI buttons of a menu bar.
enum { kIdMdiRestore = 9152, kIdMdiMinimize = 9153 };

// The state of a toolbar button part.
int ButtonState(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped)
{
    // A check value of 2 on an enabled button is dropped here, so the button goes on as an
    // unchecked one. On a disabled button the 2 survives and counts as checked in the next test.
    if (bChecked == 2 && bEnabled)
        bChecked = FALSE;
    // Being disabled outranks everything after it. A disabled button that is checked takes the
    // pressed look (3), which keeps it distinguishable from a disabled unchecked one (4).
    if (!bEnabled)
        return bChecked ? kStatePressed : kStateDisabled;
    // An open popup gives the pressed look whatever the other flags are. A checked button that is
    // not being pressed gets 6 when selected and 5 when not; one that is being pressed falls
    // through to the tests below.
    if (bPopuped || (bChecked && !bPressed))
        return bPopuped ? kStatePressed : bSelected ? kStateHotChecked : kStateChecked;
    // A press value of 1 shows only while the button is also selected, so bSelected 0 with
    // bPressed 1 returns 1, the normal state. Press values 2 and 3 show as pressed without
    // selection.
    if ((bSelected && bPressed) || bPressed == 2 || bPressed == 3)
        return kStatePressed;
    return bSelected ? kStateHot : kStateNormal;
}

} // namespace

// Creates the six wrappers, which this object owns until its destructor. No theme class is opened
// here; that waits for RefreshMetrics, which needs the main window.
CXTPCommandBarsNativeXPTheme::CXTPCommandBarsNativeXPTheme()
    : m_themeRebar(new CXTPWinThemeWrapper(TRUE)), m_themeToolbar(new CXTPWinThemeWrapper(TRUE)),
      m_themeComboBox(new CXTPWinThemeWrapper(TRUE)), m_themeWindow(new CXTPWinThemeWrapper(TRUE)),
      m_themeSpin(new CXTPWinThemeWrapper(TRUE)), m_themeMenu(new CXTPWinThemeWrapper(TRUE))
{
    m_arrIconOptions[0] = TRUE; // faded icons
    m_arrIconOptions[2] = FALSE; // no icon shadow
    // Holds a system colour index, not a colour value; GetRectangleTextColor passes it to GetColor
    // when it needs the colour.
    m_nMenuTextColor = COLOR_MENUTEXT;
    m_bThemedStatusBar = TRUE;
    m_bThemedCheckBox = TRUE;
    // DrawRectangle reads this flag: with it set, a checked popup item gets the menu's check
    // background rather than a toolbar button face.
    m_bSelectedFullRow = TRUE;
    m_bBoldCheckMark = TRUE;
}

CXTPCommandBarsNativeXPTheme::~CXTPCommandBarsNativeXPTheme()
{
    delete m_themeRebar;
    delete m_themeToolbar;
    delete m_themeComboBox;
    delete m_themeWindow;
    delete m_themeSpin;
    delete m_themeMenu;
}

int CXTPCommandBarsNativeXPTheme::GetThemeFamily()
{
    return 3;
}

// The gate in front of most themed drawing. It looks only at the rebar and toolbar wrappers, so a
// method that draws from the menu class has to ask IsReady about that handle as well.
BOOL CXTPCommandBarsNativeXPTheme::UsesVisualStyles()
{
    return m_themeRebar->IsAppThemed() && m_themeToolbar->IsAppThemed();
}

BOOL CXTPCommandBarsNativeXPTheme::IsReady(CXTPWinThemeWrapper* pTheme)
{
    return pTheme->IsAppThemeReady();
}

// The state and part numbers must belong to the class pTheme was opened for. pDC is used without a
// test, so callers check it first. A null pClip leaves the drawing unclipped within rc.
BOOL CXTPCommandBarsNativeXPTheme::DrawPart(CXTPWinThemeWrapper* pTheme, CDC* pDC, int nPart, int nState,
                                            const CRect& rc, const RECT* pClip)
{
    return SUCCEEDED(pTheme->DrawThemeBackground(pDC->GetSafeHdc(), nPart, nState, &rc, pClip));
}

// Virtual, so a subclass can answer in place of the system. RefreshMetrics treats FALSE as
// provisional and may still turn it into TRUE from the theme's own flag.
BOOL CXTPCommandBarsNativeXPTheme::QuerySystemFlatMenus()
{
    BOOL bFlat = FALSE;
    if (!::SystemParametersInfoW(SPI_GETFLATMENU, 0, &bFlat, 0))
        return FALSE;
    return bFlat;
}

// ---- metrics -------------------------------------------------------------------------

void CXTPCommandBarsNativeXPTheme::RefreshMetrics()
{
    // The base refresh runs first so that the colours written further down are the ones that
    // remain.
    CXTPCommandBarsOffice2000Theme::RefreshMetrics();

    CWnd* pMainWnd = AfxGetMainWnd();
    // Without a main window the handles are opened for a null window, which the theme API accepts.
    const HWND hWnd = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    // The six classes must be opened before the colour queries below, which read from the rebar
    // and toolbar handles.
    m_themeToolbar->OpenThemeData(hWnd, L"TOOLBAR");
    m_themeRebar->OpenThemeData(hWnd, L"REBAR");
    m_themeComboBox->OpenThemeData(hWnd, L"COMBOBOX");
    m_themeWindow->OpenThemeData(hWnd, L"WINDOW");
    m_themeSpin->OpenThemeData(hWnd, L"SPIN");
    m_themeMenu->OpenThemeData(hWnd, L"MENU");

    m_bFlatMenus = QuerySystemFlatMenus();

    const BOOL bThemed = m_themeRebar->IsAppThemed();
    COLORREF clr = 0;
    // Edge colours come from the rebar band when it supplies them, otherwise from the system
    // button colours. clr is used only after a successful query, so a value left from an earlier
    // query can't leak in. FillBarBackground draws the edge of docked, non-flat bars with this
    // pair.
    m_clrEdgeShadowColor = bThemed && SUCCEEDED(m_themeRebar->GetThemeColor(kRebarBand, 0, kPropEdgeShadow, &clr))
                               ? clr
                               : GetColor(COLOR_BTNSHADOW);
    m_clrEdgeHighLightColor = bThemed && SUCCEEDED(m_themeRebar->GetThemeColor(kRebarBand, 0, kPropEdgeHighlight, &clr))
                                  ? clr
                                  : GetColor(COLOR_BTNHIGHLIGHT);

    // This comes before the two text colours below because both fall back on COLOR_BTNTEXT.
    if (IsReady(m_themeToolbar) && SUCCEEDED(m_themeToolbar->GetThemeColor(0, 0, kPropTextColor, &clr)))
        m_arrColors[COLOR_BTNTEXT].SetStandardValue(clr);
    // Colour of the text on a hot toolbar button. GetRectangleTextColor returns it for a selected,
    // enabled button on an ordinary bar, and m_clrPressedText when that button is also pressed.
    m_clrSelectedText = SUCCEEDED(m_themeToolbar->GetThemeColor(kToolbarButton, kStateHot, kPropTextColor, &clr))
                            ? clr
                            : GetColor(COLOR_BTNTEXT);
    m_clrPressedText = SUCCEEDED(m_themeToolbar->GetThemeColor(kToolbarButton, kStatePressed, kPropTextColor, &clr))
                           ? clr
                           : GetColor(COLOR_BTNTEXT);

    // The theme's flag is asked only when the system setting says menus are not flat. If both say
    // no, the menu highlight takes the ordinary selection colour, which DrawRectangle then uses
    // when it has to draw a popup item without the menu class.
    if (!m_bFlatMenus) {
        if (IsReady(m_themeRebar))
            m_bFlatMenus = m_themeRebar->GetThemeSysBool(kPropFlatMenus);
        if (!m_bFlatMenus)
            m_arrColors[COLOR_MENUHILIGHT].SetStandardValue(GetColor(COLOR_HIGHLIGHT));
    }
}

// ---- control backgrounds and text --------------------------------------------------

void CXTPCommandBarsNativeXPTheme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                                 BOOL bChecked, BOOL bPopuped, int nBarType, int nBarPosition)
{
    if (!UsesVisualStyles()) {
        CXTPCommandBarsOffice2000Theme::DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped,
                                                      nBarType, nBarPosition);
        return;
    }
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    const BOOL bPopupItem = nBarType == CXTPCommandBar::xtpBarTypePopup;
    // An unchecked popup item has no face of its own at rest, so the menu background stays
    // visible. When selected or pressed it gets the hot menu item, or a plain rectangle if the
    // menu class isn't ready or the draw call fails.
    if (bPopupItem && !bChecked) {
        if (!bSelected && !bPressed)
            return;
        if (!IsReady(m_themeMenu) || !DrawPart(m_themeMenu, pDC, kMenuPopupItem, kStateHot, rc))
            Rectangle(pDC, rc, COLOR_HIGHLIGHT, COLOR_MENUHILIGHT);
        return;
    }
    // Only checked items of a popup bar reach this test. The states here run opposite to a
    // button's: 1 is disabled and 2 is enabled.
    if (m_bSelectedFullRow && nBarPosition == CXTPCommandBar::xtpBarPopup && bPopupItem && IsReady(m_themeMenu)) {
        DrawPart(m_themeMenu, pDC, kMenuPopupCheckBackground, bEnabled ? 2 : 1, rc);
        return;
    }
    // Reached by buttons on ordinary bars, and by checked popup items that the menu branch above
    // didn't take.
    DrawPart(m_themeToolbar, pDC, kToolbarButton, ButtonState(bSelected, bPressed, bEnabled, bChecked, bPopuped), rc);
}

// Handles only the two cases where bar type and position agree: a popup bar shown as a popup, and
// an ordinary bar that is not. Mixed cases, such as a popup-type bar that is floating, go to the
// base, as does everything without visual styles.
COLORREF CXTPCommandBarsNativeXPTheme::GetRectangleTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                                             BOOL bChecked, BOOL bPopuped, int nBarType,
                                                             int nBarPosition)
{
    const BOOL bPopupBar = nBarType == CXTPCommandBar::xtpBarTypePopup;
    const BOOL bPopupPosition = nBarPosition == CXTPCommandBar::xtpBarPopup;
    if (UsesVisualStyles()) {
        if (bPopupBar && bPopupPosition)
            return GetColor(bEnabled ? m_nMenuTextColor : COLOR_GRAYTEXT);
        if (!bPopupBar && !bPopupPosition) {
            if (bEnabled && bSelected)
                return bPressed ? m_clrPressedText : m_clrSelectedText;
            return GetColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
        }
    }
    return CXTPCommandBarsOffice2000Theme::GetRectangleTextColor(bSelected, bPressed, bEnabled, bChecked, bPopuped,
                                                                 nBarType, nBarPosition);
}

namespace {

// A popup control of a flat menu bar.
BOOL IsFlatMenuItem(CXTPPaintManager* pTheme, CXTPControl* pControl)
{
    // A null control gives a null bar, so the whole test comes out FALSE before the control is
    // touched. Menu bars shown as popups are left out because their items are drawn as menu items.
    CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr;
    return pBar != nullptr && pControl->GetType() == CXTPControl::xtpControlPopup &&
           pBar->GetType() == CXTPCommandBar::xtpBarTypeMenuBar && pBar->GetPosition() != CXTPCommandBar::xtpBarPopup &&
           pTheme->IsFlatBar(pBar);
}

// Such an item whose popup is open or about to open.
BOOL IsOpenFlatMenuItem(CXTPPaintManager* pTheme, CXTPControl* pControl)
{
    // DrawControlEntry and GetControlTextColor both rely on this test, which keeps highlighted
    // text on a highlighted fill. Changing the condition in only one of them would put the wrong
    // text colour on the background.
    return IsFlatMenuItem(pTheme, pControl) &&
           (pControl->GetSelected() || pControl->GetPopuped() || pControl->GetPressed());
}

} // namespace

void CXTPCommandBarsNativeXPTheme::DrawControlEntry(CDC* pDC, CXTPControl* pControl)
{
    // Items of a flat menu bar are dealt with entirely here. A closed one returns without drawing,
    // leaving the bar's background visible, and the base is not called for it either.
    if (UsesVisualStyles() && IsFlatMenuItem(this, pControl)) {
        if (pDC != nullptr && IsOpenFlatMenuItem(this, pControl))
            pDC->FillSolidRect(pControl->GetRect(), GetColor(COLOR_HIGHLIGHT));
        return;
    }
    CXTPCommandBarsOffice2000Theme::DrawControlEntry(pDC, pControl);
}

COLORREF CXTPCommandBarsNativeXPTheme::GetControlTextColor(CXTPControl* pControl)
{
    if (UsesVisualStyles() && IsOpenFlatMenuItem(this, pControl))
        return GetColor(COLOR_HIGHLIGHTTEXT);
    return CXTPCommandBarsOffice2000Theme::GetControlTextColor(pControl);
}

void CXTPCommandBarsNativeXPTheme::DrawSplitButtonBack(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    if (!UsesVisualStyles()) {
        CXTPCommandBarsOffice2000Theme::DrawSplitButtonBack(pDC, pControl, rc);
        return;
    }
    if (pDC == nullptr || pControl == nullptr || rc.IsRectEmpty())
        return;
    const BOOL bEnabled = pControl->GetEnabled() != 0;
    const BOOL bPopuped = pControl->GetPopuped();
    // The order of the tests decides the look. A press counts only while the control is selected,
    // and a checked control stays in the checked state even when its popup is open.
    const int nState = !bEnabled                                           ? kStateDisabled
                       : pControl->GetPressed() && pControl->GetSelected() ? kStatePressed
                       : pControl->GetChecked()                            ? kStateChecked
                       : bPopuped || pControl->GetSelected()               ? kStateHot
                                                                           : kStateNormal;
    // The drop-down part keeps a fixed size whatever the control's style.
    const int nDropDown = ScaleX(12);
    DrawPart(m_themeToolbar, pDC, kToolbarSplitButton, nState, GetSplitCommandPart(pControl, rc, nDropDown));
    // The arrow half shows pressed while the popup is open, so the halves can differ. An enabled,
    // unpressed, unchecked control with an open popup draws its command half as 2 (hot) and its
    // arrow half as 3 (pressed).
    DrawPart(m_themeToolbar, pDC, kToolbarSplitDropDown,
             !bEnabled  ? kStateDisabled
             : bPopuped ? kStatePressed
                        : nState,
             GetSplitArrowPart(pControl, rc, nDropDown));
}

// ---- bar backgrounds ---------------------------------------------------------------

void CXTPCommandBarsNativeXPTheme::FillRebarBackground(CDC* pDC, CWnd* pWnd, CWnd* pReference)
{
    if (pDC == nullptr || pWnd == nullptr)
        return;
    const CRect rcClient = CXTPClientRect(pWnd);
    if (!UsesVisualStyles()) {
        pDC->FillSolidRect(&rcClient, GetColor(COLOR_BTNFACE));
        return;
    }
    CRect rc = rcClient;
    // Both windows need handles for the coordinate conversion; otherwise the pattern is fitted to
    // pWnd's own client area. For example, when pWnd's client area starts 100 pixels right of
    // pReference's left edge, rc.left becomes -100, and the clip rectangle keeps just the stretch
    // that falls on pWnd.
    if (pReference != nullptr && pReference->GetSafeHwnd() != nullptr && pWnd->GetSafeHwnd() != nullptr) {
        rc = CXTPWindowRect(pReference);
        pWnd->ScreenToClient(&rc);
    }
    DrawPart(m_themeRebar, pDC, kRebarBackground, 0, rc, &rcClient);
}

void CXTPCommandBarsNativeXPTheme::FillDockBar(CDC* pDC, CWnd* pWnd)
{
    if (pDC == nullptr || pWnd == nullptr)
        return;
    // The kind test must come before the cast, since pWnd may be some other window. The dock bar
    // passes itself as the reference, and FillBarBackground does the same with the parent of a top
    // bar, so the two patterns join. Other positions use a flat face colour in both places.
    if (pWnd->IsKindOf(RUNTIME_CLASS(CXTPDockBar)) &&
        static_cast<CXTPDockBar*>(pWnd)->GetPosition() == CXTPCommandBars::davBarTop)
        FillRebarBackground(pDC, pWnd, pWnd);
    else
        pDC->FillSolidRect(CXTPClientRect(pWnd), GetColor(COLOR_BTNFACE));
}

void CXTPCommandBarsNativeXPTheme::FillBarBackground(CDC* pDC, CXTPCommandBar* pBar)
{
    // A floating dialog bar goes to the base even with visual styles on, and so does a null bar.
    if (!UsesVisualStyles() || pBar == nullptr ||
        (pBar->GetPosition() == CXTPCommandBar::xtpBarFloating && IsDialogBar(pBar))) {
        CXTPCommandBarsOffice2000Theme::FillBarBackground(pDC, pBar);
        return;
    }
    if (pDC == nullptr)
        return;
    CRect rc = CXTPClientRect(pBar);
    if (rc.IsRectEmpty())
        return;
    const int nPosition = pBar->GetPosition();
    if (nPosition == CXTPCommandBar::xtpBarPopup) {
        // The border part is drawn first and its success selects the themed path. The background
        // then fills only the area inside the 3-pixel border, so it doesn't paint over it.
        // DrawBarGripper uses the same inset for the gutter.
        if (IsReady(m_themeMenu) && DrawPart(m_themeMenu, pDC, kMenuPopupBorders, 0, rc)) {
            rc.DeflateRect(ScaleX(3), ScaleY(3));
            DrawPart(m_themeMenu, pDC, kMenuPopupBackground, 0, rc);
        } else if (m_bFlatMenus) {
            Rectangle(pDC, rc, COLOR_BTNSHADOW, COLOR_MENU);
        } else {
            // Without flat menus the popup gets two nested edges: a one-pixel frame on the outside
            // and the raised frame one pixel further in, which is why rc shrinks between the
            // calls.
            pDC->FillSolidRect(&rc, GetColor(COLOR_MENU));
            Draw3dRect(pDC, rc, COLOR_BTNFACE, COLOR_3DDKSHADOW);
            rc.DeflateRect(1, 1);
            DrawRaisedFrame(pDC, rc);
        }
        return;
    }
    if (nPosition == CXTPCommandBar::xtpBarFloating) {
        if (IsPopupType(pBar)) {
            pDC->FillSolidRect(&rc, GetColor(COLOR_MENU));
        } else {
            pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
            DrawPart(m_themeToolbar, pDC, kToolbarBackground, 0, rc);
        }
        const int cx = ScaleX(3);
        const int cy = ScaleY(3);
        // Only the left, right and bottom strips are drawn here; DrawBarGripper paints the caption
        // along the top. The bottom strip comes last and therefore covers the lower ends of the
        // side strips.
        DrawPart(m_themeWindow, pDC, kWindowSmallFrameLeft, 1, CRect(rc.left, rc.top, rc.left + cx, rc.bottom));
        DrawPart(m_themeWindow, pDC, kWindowSmallFrameRight, 1, CRect(rc.right - cx, rc.top, rc.right, rc.bottom));
        DrawPart(m_themeWindow, pDC, kWindowSmallFrameBottom, 1, CRect(rc.left, rc.bottom - cy, rc.right, rc.bottom));
        return;
    }
    // The range test relies on the docked positions being consecutive values from xtpBarTop to
    // xtpBarRight. Any other position is left to the base.
    if (nPosition < CXTPCommandBar::xtpBarTop || nPosition > CXTPCommandBar::xtpBarRight) {
        CXTPCommandBarsOffice2000Theme::FillBarBackground(pDC, pBar);
        return;
    }
    // The background has to be down before the band part goes over it, and the edge is drawn last
    // so that neither covers it.
    if (nPosition == CXTPCommandBar::xtpBarTop)
        FillRebarBackground(pDC, pBar, pBar->GetParent());
    else
        pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
    DrawPart(m_themeRebar, pDC, kRebarBand, 0, rc);
    if (!IsFlatBar(pBar))
        pDC->Draw3dRect(&rc, m_clrEdgeHighLightColor, m_clrEdgeShadowColor);
}

void CXTPCommandBarsNativeXPTheme::GetPopupExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bBeside)
{
    if (!UsesVisualStyles()) {
        CXTPCommandBarsOffice2000Theme::GetPopupExcludeRect(rc, pControl, bBeside);
        return;
    }
    CXTPCommandBar* pParent = pControl != nullptr ? pControl->GetParent() : nullptr;
    // A combo box, or a control without a parent bar, leaves rc as it came. bBeside matters only
    // to the base version.
    if (pParent == nullptr || pControl->GetType() == CXTPControl::xtpControlComboBox)
        return;
    if (IsPopupType(pParent)) {
        // Adjusts for the 3-pixel popup border that FillBarBackground draws. At 100% scaling (0,
        // 0, 100, 20) becomes (3, -3, 97, 23): narrower by the border at the sides, taller by it
        // above and below.
        rc.DeflateRect(ScaleX(3), 0);
        rc.InflateRect(0, ScaleY(3));
    }
}

// ---- grippers and separators -------------------------------------------------------

CSize CXTPCommandBarsNativeXPTheme::DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    // Returns the space the gripper takes and paints only when bDraw is set and a device context
    // is given, so the same code serves measuring and painting and the two can't drift apart.
    if (!UsesVisualStyles() || pBar == nullptr)
        return CXTPCommandBarsOffice2000Theme::DrawBarGripper(pDC, pBar, bDraw);
    if (IsDialogBar(pBar))
        return DrawCaptionGripper(pDC, pBar, bDraw);
    const BOOL bPaint = bDraw && pDC != nullptr;
    const CRect rc = CXTPClientRect(pBar);
    const int nPosition = pBar->GetPosition();
    // The gutter lies under the icon column, inside the popup border. It takes no space of its
    // own, hence the zero size.
    if (IsPopupType(pBar) && nPosition == CXTPCommandBar::xtpBarPopup && IsReady(m_themeMenu)) {
        if (bPaint) {
            CRect rcGutter = rc;
            rcGutter.DeflateRect(ScaleX(3), ScaleY(3));
            rcGutter.right = rcGutter.left + GetIconColumnWidth(pBar);
            DrawPart(m_themeMenu, pDC, kMenuPopupGutter, 0, rcGutter);
        }
        return CSize(0, 0);
    }
    // At 100% scaling a docked bar gives up 8 pixels at its leading edge, and the gripper fills
    // pixels 2 to 8 of them. Side bars reserve the strip at the top, top and bottom bars at the
    // left.
    switch (nPosition) {
    case CXTPCommandBar::xtpBarLeft:
    case CXTPCommandBar::xtpBarRight:
        if (bPaint)
            DrawPart(m_themeRebar, pDC, kRebarGripperVert, 1,
                     CRect(rc.left, rc.top + ScaleY(2), rc.right, rc.top + ScaleY(8)));
        return CSize(0, ScaleY(8));
    case CXTPCommandBar::xtpBarTop:
    case CXTPCommandBar::xtpBarBottom:
        if (bPaint)
            DrawPart(m_themeRebar, pDC, kRebarGripper, 1,
                     CRect(rc.left + ScaleX(2), rc.top, rc.left + ScaleX(8), rc.bottom));
        return CSize(ScaleX(8), 0);
    case CXTPCommandBar::xtpBarFloating: {
        if (pDC == nullptr) {
            // Without a device context the caption is measured on the bar's own.
            CClientDC dc(pBar);
            // The nested call has a device context, so it can't come back to this branch, and it
            // passes FALSE so that nothing is painted.
            return dc.GetSafeHdc() != nullptr ? DrawBarGripper(&dc, pBar, FALSE) : CSize(0, 0);
        }
        CXTPFontDC font(pDC, GetSmCaptionFont());
        // At 100% scaling a font 13 pixels high gives nChar 15 and nCaption 18; one 20 high gives
        // 20 and 23. The returned height is nChar, without the 3 pixels added for painting.
        const int nChar = std::max(static_cast<int>(pDC->GetTextExtent(L" ", 1).cy), ScaleY(15));
        const int nCaption = nChar + ScaleY(3);
        if (bPaint) {
            DrawPart(m_themeWindow, pDC, kWindowSmallCaption, 1, CRect(0, 0, rc.right, nCaption));
            const COLORREF clrOld = pDC->SetTextColor(m_clrFloatingCaptionText);
            const int nOldMode = pDC->SetBkMode(TRANSPARENT);
            // The text stops short of the right edge by two caption heights less 3 pixels. With a
            // client width of 200 and nCaption 18 it ends at 200 + 3 - 36 = 167.
            CRect rcText(ScaleX(5), ScaleY(3), rc.right + ScaleX(3) - 2 * nCaption, nCaption);
            pDC->DrawText(pBar->GetTitle(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            // The device context belongs to the caller, so its text colour and background mode are
            // put back.
            pDC->SetBkMode(nOldMode);
            pDC->SetTextColor(clrOld);
        }
        return CSize(rc.Width(), nChar);
    }
    default:
        return CSize(0, 0);
    }
}

CSize CXTPCommandBarsNativeXPTheme::DrawCaptionGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    if (!UsesVisualStyles())
        return CXTPCommandBarsOffice2000Theme::DrawCaptionGripper(pDC, pBar, bDraw);
    // The height follows the row height but has a floor: at 100% scaling a row of 16 gives 22, a
    // row of 24 gives 28. The gripper is drawn down to that same height.
    const CSize sz(ScaleX(8), std::max(ScaleY(22), GetRowHeight() + ScaleY(4)));
    if (bDraw && pDC != nullptr)
        DrawPart(m_themeRebar, pDC, kRebarGripper, 1, CRect(ScaleX(2), ScaleY(3), ScaleX(8), sz.cy));
    return sz;
}

// Paints the same gutter part as DrawBarGripper, so the joint blends with the icon column. Without
// a ready menu class it draws nothing and doesn't call the base.
void CXTPCommandBarsNativeXPTheme::FillPopupJoint(CDC* pDC, int x, int y, int cx, int cy, BOOL /*bExpanded*/)
{
    if (pDC != nullptr && IsReady(m_themeMenu))
        DrawPart(m_themeMenu, pDC, kMenuPopupGutter, 0, CRect(x, y, x + cx, y + cy));
}

// The extra width reaches both the gutter in DrawBarGripper and the left end of the separator in
// DrawCommandBarSeparator, so the two stay aligned as long as both ask this method.
int CXTPCommandBarsNativeXPTheme::GetIconColumnWidth(CXTPCommandBar* pBar)
{
    const int nWidth = CXTPCommandBarsOffice2000Theme::GetIconColumnWidth(pBar);
    return UsesVisualStyles() ? nWidth + ScaleX(3) : nWidth;
}

CSize CXTPCommandBarsNativeXPTheme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl,
                                                            BOOL bDraw)
{
    // Measuring calls go to the base, so separators take the base's space in either appearance.
    // The themed painting path returns a zero size, which means the size has to come from a call
    // with bDraw FALSE.
    if (!bDraw || pDC == nullptr || pBar == nullptr || pControl == nullptr || !UsesVisualStyles())
        return CXTPCommandBarsOffice2000Theme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    const CRect rc = pControl->GetRect();
    CRect rcRow = pControl->GetRowRect();
    if (rcRow.IsRectEmpty())
        rcRow = rc;
    const BOOL bNewLine = pControl->IsWrap();
    // A popup separator starts right of the icon column and covers 6 pixels above the item: with
    // rc.top at 50 it spans 42 to 48. Wrapped items, and popup-type bars not shown as popups, use
    // the base drawing.
    if (IsPopupType(pBar)) {
        if (pBar->GetPosition() != CXTPCommandBar::xtpBarPopup || !IsReady(m_themeMenu) || bNewLine)
            return CXTPCommandBarsOffice2000Theme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
        // The line sits in device pixels just above the item.
        DrawPart(m_themeMenu, pDC, kMenuPopupSeparator, 0,
                 CRect(rc.left + GetIconColumnWidth(pBar), rc.top - 8, rc.right, rc.top - 2));
    } else if (IsVerticalPosition(pBar->GetPosition())) {
        // The part is chosen by the direction of the line, not of the bar. On a vertical bar a
        // wrap needs an upright line beside the column, while an ordinary separator is a level
        // line above the control.
        if (bNewLine)
            DrawPart(m_themeToolbar, pDC, kToolbarSeparator, 0,
                     CRect(rcRow.right, rcRow.top + ScaleY(4), rcRow.right + ScaleX(5), rcRow.bottom));
        else
            DrawPart(m_themeToolbar, pDC, kToolbarSeparatorVert, 0,
                     CRect(rcRow.left, rc.top - ScaleY(6), rcRow.right, rc.top));
    } else {
        // The mirror of the vertical case: a wrap gets a level line above the new row, and an
        // ordinary separator an upright line in the 6 scaled pixels left of the control. At 100% a
        // control at x = 100 has it from 94 to 100.
        if (bNewLine)
            DrawPart(m_themeToolbar, pDC, kToolbarSeparatorVert, 0,
                     CRect(rcRow.left + ScaleX(4), rcRow.top - ScaleY(5), rcRow.right, rcRow.top));
        else
            DrawPart(m_themeToolbar, pDC, kToolbarSeparator, 0,
                     CRect(rc.left - ScaleX(6), rcRow.top, rc.left, rcRow.bottom));
    }
    return CSize(0, 0);
}

// ---- marks and special buttons -----------------------------------------------------

void CXTPCommandBarsNativeXPTheme::DrawPopupBarCheckMark(CDC* pDC, CRect rc, COLORREF clr)
{
    // Disabled items pass their marks in COLOR_GRAYTEXT.
    const BOOL bEnabled = clr != GetColor(COLOR_GRAYTEXT);
    if (pDC != nullptr && IsReady(m_themeMenu) && DrawPart(m_themeMenu, pDC, kMenuPopupCheck, bEnabled ? 1 : 2, rc))
        return;
    CXTPCommandBarsOffice2000Theme::DrawPopupBarCheckMark(pDC, rc, clr);
}

void CXTPCommandBarsNativeXPTheme::DrawPopupBarRadioMark(CDC* pDC, CRect rc, COLORREF clr)
{
    // The radio mark shares its part with the check mark and differs only in state: 3 enabled and
    // 4 disabled, against 1 and 2. As there, the enabled state is inferred from the colour passed
    // in.
    const BOOL bEnabled = clr != GetColor(COLOR_GRAYTEXT);
    if (pDC != nullptr && IsReady(m_themeMenu)) {
        DrawPart(m_themeMenu, pDC, kMenuPopupCheck, bEnabled ? 3 : 4, rc);
        return;
    }
    CXTPCommandBarsOffice2000Theme::DrawPopupBarRadioMark(pDC, rc, clr);
}

void CXTPCommandBarsNativeXPTheme::DrawMDIButtonCaption(CDC* pDC, CXTPControl* pControl)
{
    if (pDC != nullptr && pControl != nullptr && IsReady(m_themeWindow)) {
        // Any id other than restore and minimize is drawn as the close button.
        const int nPart = pControl->GetID() == kIdMdiRestore    ? kWindowMdiRestore
                          : pControl->GetID() == kIdMdiMinimize ? kWindowMdiMinimize
                                                                : kWindowMdiClose;
        const int nState = !pControl->GetEnabled()   ? kStateDisabled
                           : pControl->GetPressed()  ? kStatePressed
                           : pControl->GetSelected() ? kStateHot
                                                     : kStateNormal;
        // If the part can't be drawn, control falls through to the base, so the button still gets
        // a caption.
        if (DrawPart(m_themeWindow, pDC, nPart, nState, pControl->GetRect()))
            return;
    }
    CXTPCommandBarsOffice2000Theme::DrawMDIButtonCaption(pDC, pControl);
}

CSize CXTPCommandBarsNativeXPTheme::DrawSpecialControl(CDC* pDC, int nType, CXTPControl* pControl, CXTPCommandBar* pBar,
                                                       BOOL bDraw, LPVOID lpParam)
{
    // The visual style draws the button faces, so they get no plain face first.
    if ((nType == xtpButtonHideFloating || nType == xtpButtonExpandFloating) && UsesVisualStyles())
        return CXTPPaintManager::DrawSpecialControl(pDC, nType, pControl, pBar, bDraw, lpParam);
    return CXTPCommandBarsOffice2000Theme::DrawSpecialControl(pDC, nType, pControl, pBar, bDraw, lpParam);
}

// ---- combo and edit boxes -------------------------------------------------------------

void CXTPCommandBarsNativeXPTheme::DrawComboButton(CDC* pDC, CRect rc, BOOL bEnabled, int nSelected, BOOL bDroppedDown)
{
    if (!UsesVisualStyles()) {
        CXTPCommandBarsOffice2000Theme::DrawComboButton(pDC, rc, bEnabled, nSelected, bDroppedDown);
        return;
    }
    if (pDC == nullptr)
        return;
    // Shifts the button into place inside the frame, in unscaled pixels: (80, 0, 100, 20) becomes
    // (78, 1, 99, 19), leaving one pixel free at the top, right and bottom. The emptiness test
    // follows because a very small rectangle can collapse here.
    rc.left -= 2;
    rc.top += 1;
    rc.right -= 1;
    rc.bottom -= 1;
    if (rc.IsRectEmpty())
        return;
    const int nState = !bEnabled ? kStateDisabled : bDroppedDown ? kStatePressed : nSelected ? kStateHot : kStateNormal;
    DrawPart(m_themeComboBox, pDC, kComboDropDown, nState, rc);
}

void CXTPCommandBarsNativeXPTheme::DrawEditFrame(CDC* pDC, CRect rc, BOOL bEnabled, int nSelected)
{
    if (!UsesVisualStyles()) {
        CXTPCommandBarsOffice2000Theme::DrawEditFrame(pDC, rc, bEnabled, nSelected);
        return;
    }
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    COLORREF clr = 0;
    // The combo box class supplies the border colour for edit boxes too, with the button shadow
    // colour as fallback. Passing the same colour twice to Draw3dRect gives an even one-pixel
    // outline; nSelected has no effect on it.
    if (FAILED(m_themeComboBox->GetThemeColor(kComboDropDown, bEnabled ? kStateNormal : kStateDisabled,
                                              kPropBorderColor, &clr)))
        clr = GetColor(COLOR_BTNSHADOW);
    pDC->Draw3dRect(&rc, clr, clr);
}

void CXTPCommandBarsNativeXPTheme::DrawSpinButtons(CDC* pDC, CXTPControlEdit* pEdit)
{
    if (!UsesVisualStyles()) {
        CXTPCommandBarsOffice2000Theme::DrawSpinButtons(pDC, pEdit);
        return;
    }
    if (pDC == nullptr || pEdit == nullptr)
        return;
    const CRect rc = pEdit->GetSpinButtonsRect();
    if (rc.IsRectEmpty())
        return;
    const int yMiddle = (rc.top + rc.bottom) / 2;
    const BOOL bEnabled = pEdit->GetEnabled() != 0;
    const int nSelected = pEdit->GetSelected();
    const int nPressed = pEdit->GetPressed();
    // The control reports its halves as 4 (up) and 5 (down), and nHalf is matched against those
    // values. With nSelected 4 and nPressed 4, the upper button is drawn pressed and the lower one
    // normal; with nPressed 0 the upper one is only hot.
    auto state = [&](int nHalf) {
        return !bEnabled                             ? kStateDisabled
               : nSelected != 0 && nPressed == nHalf ? kStatePressed
               : nSelected == nHalf                  ? kStateHot
                                                     : kStateNormal;
    };
    DrawPart(m_themeSpin, pDC, kSpinUp, state(4), CRect(rc.left, rc.top, rc.right, yMiddle));
    DrawPart(m_themeSpin, pDC, kSpinDown, state(5), CRect(rc.left, yMiddle, rc.right, rc.bottom));
}
