// The Office 2003 theme: colour sets, bar and dock backgrounds, control
// gradients, grippers, separators, expand buttons and the popup-expand ball.
#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"

#include <algorithm>
#include <iterator>

#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CWinApp.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPStatusBarThemeOffice2003.h"
#include "toolkit/foundation/CXTPClientRect.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPCompatibleDC.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPShadowManager.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"
#include "toolkit/themes/CXTPMessageBarThemeOffice2003.h"
#include "toolkit/themes/DAVThemeHelpers.h"

// Turns the current system theme into a palette and paints command bars, their controls and the
// docks behind them from it. RefreshMetrics first derives colours from the system ones, then lets
// ApplyColorSet replace them with a fixed set when the system theme matches, and finally rebuilds
// the popup-expand image from the result. The drawing methods read that shared state, with
// m_bLunaTheme choosing between gradients and flat or inherited looks, so metrics must be
// refreshed before painting and after a theme change. FillBarBackground picks a painter by bar
// kind and position, and cases without a special look go to the Office XP base class. Several draw
// methods also serve as measuring calls when bDraw is FALSE.
IMPLEMENT_DYNAMIC(CXTPCommandBarsOffice2003Theme, CXTPCommandBarsOfficeXPTheme)

using namespace DAVThemeHelpers;

namespace {

// Works as a range test, so the docked positions must stay consecutive from xtpBarTop to
// xtpBarRight.
BOOL IsDocked(int nPosition)
{
    return nPosition >= CXTPCommandBar::xtpBarTop && nPosition <= CXTPCommandBar::xtpBarRight;
}

// The right-hand dock bar carries a solid background.
BOOL IsRightDockBar(HWND hWnd)
{
    // The permanent lookup finds windows that already have a C++ object and creates no temporary
    // wrapper. A window without one gives null and counts as not being a right dock.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CXTPDockBar)))
        return FALSE;
    // Both bits must be set: a style holding 0x4000 without 0x0100 fails the comparison.
    return (static_cast<CXTPDockBar*>(pWnd)->GetBarStyle() & 0x4100) == 0x4100;
}

// The row of the bar's first visible control; empty when none is visible.
CRect FirstVisibleRow(CXTPCommandBar* pBar)
{
    // Callers test the result with IsRectEmpty, so an empty rectangle stands for "no row" and not
    // for an error.
    for (int i = 0; i < pBar->GetControlCount(); i++) {
        CXTPControl* pControl = pBar->GetControl(i);
        if (pControl == nullptr || !pControl->IsVisible())
            continue;
        const CRect rcRow = pControl->GetRowRect();
        // A control whose row rectangle is empty stands in with its own rectangle.
        return rcRow.IsRectEmpty() ? pControl->GetRect() : rcRow;
    }
    return CRect(0, 0, 0, 0);
}

// The popup-expand ball: weights by row (y) and column (x); 0xFF is the mask.
constexpr BYTE kPopupExpandWeights[16][16] = {
    {0xFF, 0xFF, 0xFF, 0xFF, 0xEA, 0xEA, 0xEA, 0xC6, 0xC6, 0xC6, 0xC6, 0xFC, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF, 0xEA, 0xFC, 0xFC, 0xEA, 0xEA, 0xC6, 0xB4, 0x90, 0x90, 0xC6, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xEA, 0xFC, 0xFC, 0xFC, 0xEA, 0xEA, 0xC6, 0xB4, 0x90, 0x7E, 0x6C, 0xB4, 0xFF, 0xFF},
    {0xFF, 0xEA, 0xFC, 0xFC, 0xFC, 0xFC, 0xEA, 0xEA, 0xC6, 0xB4, 0x90, 0x7E, 0x6C, 0x6C, 0xC6, 0xFF},
    {0xFC, 0xEA, 0xFC, 0xFC, 0xFC, 0xFC, 0xEA, 0xC6, 0xC6, 0xB4, 0x90, 0x7E, 0x6C, 0x5A, 0x5A, 0xFC},
    {0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xC6, 0xB4, 0xB4, 0x90, 0x7E, 0x6C, 0x5A, 0x48, 0xB4},
    {0xC6, 0xEA, 0xEA, 0xEA, 0xEA, 0xEA, 0xC6, 0xC6, 0xB4, 0x90, 0x7E, 0x6C, 0x5A, 0x5A, 0x48, 0x6C},
    {0xB4, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xB4, 0xB4, 0x90, 0x7E, 0x7E, 0x6C, 0x5A, 0x48, 0x48, 0x48},
    {0xB4, 0xB4, 0xB4, 0xB4, 0xB4, 0xB4, 0x90, 0x90, 0x7E, 0x7E, 0x6C, 0x5A, 0x5A, 0x48, 0x36, 0x36},
    {0xB4, 0x90, 0x90, 0x90, 0x90, 0x90, 0x90, 0x7E, 0x7E, 0x6C, 0x6C, 0x5A, 0x48, 0x36, 0x24, 0x5A},
    {0xC6, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x6C, 0x5A, 0x48, 0x36, 0x36, 0x24, 0x24, 0x7E},
    {0xFC, 0x7E, 0x6C, 0x6C, 0x6C, 0x6C, 0x6C, 0x48, 0x48, 0x36, 0x36, 0x24, 0x24, 0x12, 0x12, 0xEA},
    {0xFF, 0xC6, 0x5A, 0x5A, 0x5A, 0x48, 0x48, 0x36, 0x36, 0x24, 0x24, 0x12, 0x12, 0x00, 0x6C, 0xFF},
    {0xFF, 0xFF, 0x90, 0x36, 0x36, 0x36, 0x24, 0x24, 0x12, 0x12, 0x12, 0x00, 0x00, 0x36, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF, 0x7E, 0x24, 0x24, 0x12, 0x12, 0x12, 0x00, 0x00, 0x00, 0x48, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xEA, 0x5A, 0x24, 0x12, 0x00, 0x00, 0x36, 0xB4, 0xFF, 0xFF, 0xFF, 0xFF},
};
// Serves as the transparent colour when the image is added to the list. A blended pixel that came
// out exactly as this green would turn transparent too.
constexpr COLORREF kPopupExpandMask = RGB(0, 255, 0);

// One channel of the ball: from the second colour toward the first by w.
int BallChannel(int nFirst, int nSecond, int w)
{
    // Weight 0 gives the second colour and 255 would give the first. With first 227, second 129
    // and w 144 the product is 144 * -98 = -14112, divided by 255 gives -55, and the channel is
    // 129 + 55 = 184. The signed int arithmetic matters, since the difference may be negative.
    return static_cast<BYTE>(nSecond - w * (nSecond - nFirst) / 255);
}

// The values of one fixed colour set.
struct COLOR_SET
{
    // Pairs hold the first and second colour of a gradient, in the order SetStandardValue takes
    // them. The initialisers below are positional, so moving a field means moving its value in all
    // three sets.
    COLORREF clrDock[2];
    COLORREF clrToolBar[2];
    // Goes to SetStandardValue as third argument together with the colour pair above it, as do
    // fExpand and fExpanded with theirs.
    float fToolBar;
    COLORREF clrShadow;
    // Fills a control whose popup is open; see the bPopuped branch of DrawRectangle.
    COLORREF clrPopuped[2];
    COLORREF clrCaption;
    COLORREF clrExpand[2];
    float fExpand;
    COLORREF clrExpanded[2];
    float fExpanded;
    COLORREF clrPopupExpand[2];
    // Handed to the shadow manager and not kept in the theme's own colour members.
    COLORREF clrDropShadow;
    COLORREF clrDisabledIcon[2];
    COLORREF clrTearOff;
    // Table entries 12, 30, 31, 32 (also 37 and 50), 33, 36, 38, 39, 40,
    // 41, 43, 47, 51, 52, 53, 56.
    COLORREF clrTable[16];
};

// Runs parallel to COLOR_SET::clrTable: position i here names the colour entry that clrTable[i]
// fills. A longer list would read past the 16 table values, and a new order needs the same change
// in all three sets.
constexpr int kSetIndices[] = {12, 30, 31, 32, 33, 36, 38, 39, 40, 41, 43, 47, 51, 52, 53, 56};

// The order is part of the contract with RefreshMetrics, which passes 0 for blue, 1 for olive and
// 2 for silver.
const COLOR_SET kColorSets[3] = {
    // Blue.
    {{RGB(158, 190, 245), RGB(196, 218, 250)},
     {RGB(221, 236, 254), RGB(129, 169, 226)},
     0.75f,
     RGB(59, 97, 156),
     {RGB(227, 239, 255), RGB(147, 181, 231)},
     RGB(42, 102, 201),
     {RGB(117, 166, 241), RGB(0, 53, 145)},
     0.75f,
     {RGB(203, 221, 246), RGB(121, 161, 220)},
     0.5f,
     {RGB(227, 239, 254), RGB(129, 169, 226)},
     RGB(22, 30, 54),
     {RGB(233, 236, 242), RGB(97, 122, 172)},
     RGB(169, 199, 240),
     {RGB(144, 153, 174), RGB(196, 219, 249), RGB(255, 238, 194), RGB(0, 0, 128), RGB(254, 128, 62), RGB(255, 192, 111),
      RGB(39, 65, 118), RGB(106, 140, 203), RGB(109, 150, 208), RGB(246, 246, 246), RGB(0, 45, 150), RGB(0, 0, 0),
      RGB(216, 231, 252), RGB(158, 190, 245), RGB(203, 225, 252), RGB(189, 211, 247)}},
    // Olive.
    {{RGB(217, 217, 167), RGB(242, 241, 228)},
     {RGB(244, 247, 222), RGB(183, 198, 145)},
     0.3f,
     RGB(96, 128, 88),
     {RGB(236, 240, 213), RGB(194, 206, 159)},
     RGB(116, 134, 94),
     {RGB(176, 194, 140), RGB(96, 119, 107)},
     0.3f,
     {RGB(230, 230, 209), RGB(164, 180, 120)},
     0.3f,
     {RGB(236, 240, 213), RGB(184, 198, 147)},
     RGB(31, 34, 25),
     {RGB(243, 244, 240), RGB(131, 144, 113)},
     RGB(197, 212, 159),
     {RGB(151, 160, 123), RGB(209, 222, 173), RGB(255, 238, 194), RGB(63, 93, 56), RGB(254, 128, 62),
      RGB(255, 192, 111), RGB(81, 94, 51), RGB(96, 128, 88), RGB(159, 174, 122), RGB(244, 244, 238), RGB(117, 141, 94),
      RGB(0, 0, 0), RGB(226, 231, 191), RGB(171, 192, 138), RGB(216, 227, 182), RGB(222, 227, 189)}},
    // Silver.
    {{RGB(215, 215, 229), RGB(243, 243, 247)},
     {RGB(249, 249, 255), RGB(156, 155, 183)},
     0.75f,
     RGB(124, 124, 148),
     {RGB(233, 231, 241), RGB(186, 185, 205)},
     RGB(122, 121, 153),
     {RGB(179, 178, 200), RGB(118, 116, 146)},
     0.75f,
     {RGB(215, 215, 226), RGB(133, 131, 162)},
     0.5f,
     {RGB(232, 232, 241), RGB(176, 174, 197)},
     RGB(36, 32, 41),
     {RGB(247, 245, 249), RGB(122, 121, 153)},
     RGB(192, 192, 211),
     {RGB(155, 154, 179), RGB(219, 218, 228), RGB(255, 238, 194), RGB(75, 75, 111), RGB(254, 128, 62),
      RGB(255, 192, 111), RGB(84, 84, 117), RGB(110, 109, 143), RGB(168, 167, 190), RGB(253, 250, 255),
      RGB(124, 124, 148), RGB(0, 0, 0), RGB(223, 223, 234), RGB(177, 176, 195), RGB(214, 211, 231),
      RGB(214, 215, 231)}},
};

} // namespace

CXTPCommandBarsOffice2003Theme::CXTPCommandBarsOffice2003Theme()
{
    // The new painter is built before the old one is deleted, so the member still points to a live
    // object if construction throws.
    CXTPMessageBarPaintManager* pMessageBar = new CXTPMessageBarThemeOffice2003(this);
    delete m_pMessageBarPaintManager;
    m_pMessageBarPaintManager = pMessageBar;
    // The base made the plain status-bar painter before the theme was known.
    if (m_pStatusBarPaintManager != nullptr) {
        // A null pointer stays null: the painter is exchanged here, not created on demand.
        DeletePainter(xtpPainterStatusBar, m_pStatusBarPaintManager);
        m_pStatusBarPaintManager = new CXTPStatusBarThemeOffice2003(this);
    }

    // Full-colour icons without the raised shadow.
    m_arrIconOptions[kFadedIcons] = FALSE;
    m_arrIconOptions[kIconShadow] = FALSE;

    // These three state gradients are set once here. ApplyColorSet does not touch them, so the
    // blue, olive and silver sets share the same checked, pressed and hot fills.
    m_grcChecked.SetStandardValue(RGB(255, 213, 140), RGB(255, 173, 85));
    m_grcPressed.SetStandardValue(RGB(254, 142, 75), RGB(255, 207, 139));
    m_grcHot.SetStandardValue(RGB(255, 242, 200), RGB(255, 212, 151));
    m_bThemedStatusBar = TRUE;
    // Stored already scaled. DrawCommandBarSeparator uses it as it is, and scaling it again there
    // would double the effect on high-DPI screens.
    m_nSeparatorMargin = ScaleX(4);
}

int CXTPCommandBarsOffice2003Theme::GetThemeFamily()
{
    return 2;
}

BOOL CXTPCommandBarsOffice2003Theme::IsLowResolutionDisplay() const
{
    return CXTPColorManager::IsLowResolution();
}

// ---- metrics -----------------------------------------------------------------------

void CXTPCommandBarsOffice2003Theme::RefreshMetrics()
{
    // The base goes first because the assignments below must override its values, and the GetColor
    // calls read the table it leaves behind.
    CXTPCommandBarsOfficeXPTheme::RefreshMetrics();

    CWnd* pMainWnd = AfxGetMainWnd();
    // The old handle is closed before opening another, because a theme handle does not stay valid
    // across a theme change. With no main window yet, a null window handle is passed.
    m_pThemeWrapper->CloseThemeData();
    m_pThemeWrapper->OpenThemeData(pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr, L"STATUS");

    using CM = CXTPColorManager;
    // These system colours feed the fallback palette, which stays in force when the switch below
    // finds no fixed set.
    const COLORREF clrWindow = GetColor(COLOR_WINDOW);
    const COLORREF clrFace = GetColor(COLOR_BTNFACE);
    const COLORREF clrShadow = GetColor(COLOR_BTNSHADOW);
    const COLORREF clrFaceLight = CM::MixColors(clrFace, clrWindow, 205);

    // ApplyColorSet overwrites each gradient and colour member assigned from here to
    // m_clrPopupExpand, so a value changed here shows up only under system themes without a fixed
    // set.
    m_clrMenuExpandedGripper.SetStandardValue(CM::MixColors(clrWindow, GetColor(42), 550), GetColor(42));
    m_clrCommandBar.SetStandardValue(clrFaceLight, clrFace);
    m_clrDockBar.SetStandardValue(clrFace, clrFaceLight);
    m_clrTearOffGripper.SetStandardValue(GetColor(30));
    m_clrToolbarShadow.SetStandardValue(GetColor(30));
    m_clrFloatingCaption.SetStandardValue(clrShadow);
    m_clrPopupControl.SetStandardValue(GetColor(41), CM::MixColors(clrWindow, clrFace, 550));
    m_clrToolbarExpand.SetStandardValue(CM::MixColors(GetColor(51), clrShadow, 51), clrShadow);
    // Cleared on each refresh, because ApplyColorSet only ever sets it. Otherwise a switch from a
    // matched theme to an unmatched one would keep the gradient paths active.
    m_bLunaTheme = FALSE;
    m_clrPopupExpand.SetStandardValue(GetColor(41), CM::MixColors(clrWindow, clrFace, 550));
    // Entry 55 is not in kSetIndices, so this value survives ApplyColorSet.
    m_arrColors[55].SetStandardValue(DAVGetColorManager()->m_arrGradients[1].clrSecond);

    // Replaces the blends with the plain face colour. This applies to the fallback palette: a
    // match in the switch below writes its own gradients over it.
    if (IsLowResolutionDisplay()) {
        m_clrCommandBar.SetStandardValue(clrFace);
        m_clrDockBar.SetStandardValue(clrFace);
        m_clrPopupControl.SetStandardValue(clrFace);
        m_clrToolbarExpand.SetStandardValue(clrFace);
    }

    // Three system themes share the blue set. An unlisted theme keeps the fallback values and
    // leaves m_bLunaTheme FALSE.
    switch (GetCurrentSystemTheme()) {
    case CM::xtpSystemThemeBlue:
    case CM::xtpSystemThemeRoyale:
    case CM::xtpSystemThemeAero:
        ApplyColorSet(0);
        break;
    case CM::xtpSystemThemeOlive:
        ApplyColorSet(1);
        break;
    case CM::xtpSystemThemeSilver:
        ApplyColorSet(2);
        break;
    default:
        break;
    }

    // Has to follow the switch: the flag is known only then, and entry 61, the frame colour of
    // floating bars, copies the caption colour that ApplyColorSet has just stored. None of these
    // four entries is in kSetIndices.
    if (m_bLunaTheme) {
        for (int n : {58, 60, 35})
            m_arrColors[n].SetStandardValue(RGB(141, 141, 141));
        m_arrColors[61].SetStandardValue(m_clrFloatingCaption);
    }
    // Copied after the command bar gradient has its final value; done earlier, menus would keep
    // the fallback colours beside a themed bar.
    m_clrMenuGripper.SetStandardValue(m_clrCommandBar);
    // Comes last because the ball is blended from m_clrPopupExpand, which may have changed twice
    // above.
    CreatePopupExpandImage();
}

// Expects nSet from 0 to 2 and does not check it. Runs after the fallback values are in place and
// replaces them member by member.
void CXTPCommandBarsOffice2003Theme::ApplyColorSet(int nSet)
{
    const COLOR_SET& set = kColorSets[nSet];
    m_clrDockBar.SetStandardValue(set.clrDock[0], set.clrDock[1]);
    m_clrCommandBar.SetStandardValue(set.clrToolBar[0], set.clrToolBar[1], set.fToolBar);
    m_clrToolbarShadow.SetStandardValue(set.clrShadow);
    m_clrPopupControl.SetStandardValue(set.clrPopuped[0], set.clrPopuped[1]);
    m_clrFloatingCaption.SetStandardValue(set.clrCaption);
    m_clrToolbarExpand.SetStandardValue(set.clrExpand[0], set.clrExpand[1], set.fExpand);
    m_clrMenuExpandedGripper.SetStandardValue(set.clrExpanded[0], set.clrExpanded[1], set.fExpanded);
    m_clrPopupExpand.SetStandardValue(set.clrPopupExpand[0], set.clrPopupExpand[1]);
    // The shadow manager is optional; without one the drop shadow colour of the set is dropped.
    if (m_pShadowManager != nullptr)
        m_pShadowManager->SetShadowColor(set.clrDropShadow);
    m_grcDisabledIcon.SetStandardValue(set.clrDisabledIcon[0], set.clrDisabledIcon[1]);
    m_clrTearOffGripper.SetStandardValue(set.clrTearOff);
    // Pairs the two parallel arrays: for i = 3 it writes clrTable[3] to entry 32, which in the
    // blue set is RGB(0, 0, 128).
    for (int i = 0; i < static_cast<int>(std::size(kSetIndices)); i++)
        m_arrColors[kSetIndices[i]].SetStandardValue(set.clrTable[i]);
    // Entries 37 and 50 repeat entry 32, whose value sits at position 3 of clrTable. If
    // kSetIndices is reordered, this position has to follow.
    m_arrColors[37].SetStandardValue(set.clrTable[3]);
    m_arrColors[50].SetStandardValue(set.clrTable[3]);
    // Switches DrawRectangle, DrawCaptionGripper and DrawExpandButton to their gradient looks.
    m_bLunaTheme = TRUE;
}

// Rebuilds the one-image list from the current colours, so it must run again whenever
// m_clrPopupExpand changes.
void CXTPCommandBarsOffice2003Theme::CreatePopupExpandImage()
{
    // The method runs on each refresh, and the list object can hold just one handle at a time. If
    // a later step fails the old picture is gone, and after a failed Create the null handle tells
    // DrawSpecialControl to skip the ball.
    m_ilPopupExpand.DeleteImageList();
    if (!m_ilPopupExpand.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1))
        return;
    CDC dcScreen;
    // The DC is borrowed from the screen so that the bitmap gets the screen's colour format. It
    // must be detached and given back with ReleaseDC, because the CDC destructor would call
    // DeleteDC on it.
    dcScreen.Attach(::GetDC(nullptr));
    CBitmap bmp;
    const BOOL bMade = dcScreen.GetSafeHdc() != nullptr && bmp.CreateCompatibleBitmap(&dcScreen, 16, 16);
    ::ReleaseDC(nullptr, dcScreen.Detach());
    if (!bMade)
        return;
    const COLORREF clrFirst = m_clrPopupExpand.clrFirst;
    const COLORREF clrSecond = m_clrPopupExpand.clrSecond;
    {
        // The inner block ends the memory DC's life before the bitmap goes to the image list, as a
        // bitmap still selected into a DC cannot be added.
        CXTPCompatibleDC dc(nullptr, &bmp);
        for (int y = 0; y < 16; y++) {
            for (int x = 0; x < 16; x++) {
                const int w = kPopupExpandWeights[y][x];
                // Weight 255 marks a pixel outside the ball and is not blended. The highest weight
                // inside is 0xFC, so even the brightest pixel stops short of the first colour: 227
                // over 129 gives 129 + 96 = 225.
                const COLORREF clr = w == 255 ? kPopupExpandMask
                                              : RGB(BallChannel(GetRValue(clrFirst), GetRValue(clrSecond), w),
                                                    BallChannel(GetGValue(clrFirst), GetGValue(clrSecond), w),
                                                    BallChannel(GetBValue(clrFirst), GetBValue(clrSecond), w));
                dc.SetPixel(x, y, clr);
            }
        }
    }
    // Becomes image 0, the index DrawSpecialControl draws. Pixels in the mask colour turn
    // transparent.
    m_ilPopupExpand.Add(&bmp, kPopupExpandMask);
}

// ---- control backgrounds -----------------------------------------------------------

void CXTPCommandBarsOffice2003Theme::DrawGradientRectangle(CDC* pDC, const CRect& rc, int nBorder, BOOL bHorz,
                                                           const CXTPPaintManagerColorGradient& grc)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    // The gradient covers the edge pixels as well, so the border has to be drawn after it.
    DAVGetDrawHelpers()->FillColorGradient(pDC, rc, grc, bHorz);
    Rectangle(pDC, rc, nBorder, -1);
}

// Picks border and fill by priority: open popup, then the base look where the gradients do not
// apply, then the enabled states, then the disabled ones. The BOOL parameters carry more than two
// values: bChecked is tested for 1 and 2, bPressed and bSelected for 2 and 3, so they must not be
// normalised to TRUE or FALSE on the way in.
void CXTPCommandBarsOffice2003Theme::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                                   BOOL bChecked, BOOL bPopuped, int nBarType, int nBarPosition)
{
    if (pDC == nullptr || rc.IsRectEmpty())
        return;
    // Tested before m_bLunaTheme, so a control with an open popup gets this gradient under every
    // system theme.
    if (bPopuped) {
        DrawGradientRectangle(pDC, rc, 43, FALSE, m_clrPopupControl);
        return;
    }
    // Popup bars and positions outside the range from xtpBarTop to xtpBarFloating keep the Office
    // XP look, as does everything while no fixed colour set is active.
    if (!m_bLunaTheme || nBarType == CXTPCommandBar::xtpBarTypePopup || nBarPosition < CXTPCommandBar::xtpBarTop ||
        nBarPosition > CXTPCommandBar::xtpBarFloating) {
        // bPopuped goes on as FALSE because that case has returned above.
        CXTPCommandBarsOfficeXPTheme::DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, FALSE, nBarType,
                                                    nBarPosition);
        return;
    }
    // On a vertical bar the gradient runs left to right, across the bar's thickness, matching the
    // direction FillDockedToolBar uses for the bar itself.
    const BOOL bHorz = IsVerticalPosition(nBarPosition);
    auto fill = [&](int nBorder, const CXTPPaintManagerColorGradient& grc) {
        DrawGradientRectangle(pDC, rc, nBorder, bHorz, grc);
    };
    if (bEnabled) {
        // State 2 without selection is a flat fill with a border; under selection it looks the
        // same as a pressed control.
        if (bChecked == 2 && !bPressed) {
            if (!bSelected) {
                Rectangle(pDC, rc, 50, 51);
                return;
            }
            fill(50, m_grcPressed);
            return;
        }
        // Checked and selected takes border 50 with the pressed gradient, checked alone border 37
        // with the checked one. ApplyColorSet gives 37 and 50 the same colour, so on this path
        // just the fill differs.
        if (bChecked == 1 && !bPressed) {
            fill(bSelected ? 50 : 37, bSelected ? m_grcPressed : m_grcChecked);
            return;
        }
        // Values 2 and 3 show the pressed look whether or not the control is selected, so this
        // test must come before the selection test.
        if (bPressed == 2 || bPressed == 3) {
            fill(50, m_grcPressed);
            return;
        }
        // Pressed but not selected falls back to the hot look. With neither state nothing is drawn
        // and the bar's background stays visible.
        if (!bSelected) {
            if (bPressed)
                fill(32, m_grcHot);
            return;
        }
        if (bPressed)
            fill(50, m_grcPressed);
        else
            fill(32, m_grcHot);
        return;
    }
    // A disabled control reacts to selection values 2 and 3. A plain selection of 1 draws nothing
    // unless the control is also checked.
    if (bSelected == 2 || bSelected == 3)
        fill(50, bChecked ? m_grcPressed : m_grcHot);
    else if (bChecked)
        fill(58, m_grcChecked);
}

// ---- bar and dock backgrounds ------------------------------------------------------

BOOL CXTPCommandBarsOffice2003Theme::IsGradientToolBar(CXTPCommandBar* pBar)
{
    // One of the low four flag bits is enough. A floating bar with none of them is left to the
    // base background painter.
    return pBar != nullptr && !IsFlatToolBar(pBar) && (pBar->GetFlags() & 0xF) != 0;
}

// The dock gradient behind a bar: across its dock bar when docked there, so
// that bars side by side show one gradient.
void CXTPCommandBarsOffice2003Theme::DrawDockGradient(CDC* pDC, CXTPCommandBar* pBar, const CRect& rcClient)
{
    // Starts from the bar's own client area, which remains the base when the bar is not docked or
    // has no parent.
    CRect rcGradient = rcClient;
    HWND hParent = ::GetParent(pBar->GetSafeHwnd());
    if (IsDocked(pBar->GetPosition()) && hParent != nullptr) {
        ::GetWindowRect(hParent, &rcGradient);
        // Moves the dock's rectangle into the bar's coordinates. A bar lying 300 px right of the
        // dock's left edge gets a gradient starting at -300, so its colours continue those of the
        // dock around it.
        pBar->ScreenToClient(&rcGradient);
    }
    // The blend spans at least half the full-screen width: with 1920 px a dock 400 px wide uses a
    // 960 px gradient and shows its first part. FillDockBar uses the same formula, and the two
    // must agree or bar and dock no longer line up.
    rcGradient.right =
        rcGradient.left + std::max(static_cast<int>(rcGradient.Width()), ::GetSystemMetrics(SM_CXFULLSCREEN) / 2);
    DAVGetDrawHelpers()->FillColorGradient(pDC, rcGradient, m_clrDockBar, TRUE, rcClient);
}

// The order of the tests decides the look. Popups go first, and flat bars are caught before the
// docked and floating cases so that they do not get the raised tool bar body.
void CXTPCommandBarsOffice2003Theme::FillBarBackground(CDC* pDC, CXTPCommandBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr)
        return;
    const CRect rc = CXTPClientRect(pBar);
    if (rc.IsRectEmpty())
        return;
    const int nPosition = pBar->GetPosition();

    if (nPosition == CXTPCommandBar::xtpBarPopup) {
        Rectangle(pDC, rc, 43, 41);
        // The cast to CXTPPopupBar relies on this check, since position alone does not prove the
        // bar's type.
        if (pBar->IsPopupBar())
            FillPopupGapToControl(pDC, static_cast<CXTPPopupBar*>(pBar), 41);
        return;
    }
    if (IsFlatToolBar(pBar)) {
        DrawDockGradient(pDC, pBar, rc);
        if (nPosition == CXTPCommandBar::xtpBarFloating) {
            // Two nested one-pixel rectangles make a frame two pixels thick.
            Rectangle(pDC, rc, 61, -1);
            Rectangle(pDC, CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1), 61, -1);
            const COLORREF clrFrame = GetColor(61);
            // Adds a pixel at each inner corner of the frame so that the inside looks rounded. In
            // a bar 100 px wide the frame covers columns 0, 1, 98 and 99, and the extra pixels sit
            // in columns 2 and 97.
            pDC->SetPixel(2, 2, clrFrame);
            pDC->SetPixel(rc.Width() - 3, 2, clrFrame);
            pDC->SetPixel(2, rc.Height() - 3, clrFrame);
            pDC->SetPixel(rc.Width() - 3, rc.Height() - 3, clrFrame);
        }
        return;
    }
    if (IsDocked(nPosition)) {
        FillDockedToolBar(pDC, pBar, rc, IsVerticalPosition(nPosition));
        return;
    }
    if (nPosition == CXTPCommandBar::xtpBarFloating && IsGradientToolBar(pBar)) {
        FillFloatingToolBar(pDC, pBar, rc);
        return;
    }
    // Reached by positions that match no case above and by floating bars without the flag bits
    // tested in IsGradientToolBar.
    CXTPCommandBarsOfficeXPTheme::FillBarBackground(pDC, pBar);
}

// Paints in layers: dock background first, then corners cut out of the clip region, then the body
// gradient and the shadow line. The background has to come before the clipping, since the cut
// pixels cannot be painted afterwards.
void CXTPCommandBarsOffice2003Theme::FillDockedToolBar(CDC* pDC, CXTPCommandBar* pBar, const CRect& rc, BOOL bVertical)
{
    CXTPDrawHelpers* pHelpers = DAVGetDrawHelpers();
    // Gives the bar a defined background when it has no parent to take the dock colours from.
    pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
    HWND hParent = ::GetParent(pBar->GetSafeHwnd());
    if (hParent != nullptr) {
        // Repeats the solid colour FillDockBar uses for this dock, so the corner pixels blend in.
        if (bVertical && IsRightDockBar(hParent))
            pDC->FillSolidRect(&rc, m_clrDockBar.clrSecond);
        else
            DrawDockGradient(pDC, pBar, rc);
    }
    // Rounded corners: the dock shows through the corner pixels.
    if (bVertical) {
        // Keeps the first three rows as plain dock background; the corners are then cut from the
        // area that starts below them.
        pDC->ExcludeClipRect(rc.left, rc.top, rc.right, rc.top + 3);
        ExcludeCornerPixels(pDC, CRect(rc.left + 1, rc.top + 3, rc.right - 1, rc.bottom));
    } else {
        pDC->ExcludeClipRect(rc.left, rc.top, rc.left + 3, rc.bottom);
        ExcludeCornerPixels(pDC, CRect(rc.left + 3, rc.top + 1, rc.right, rc.bottom - 1));
    }

    // The gradient ends one pixel past the first row of controls, so further rows do not stretch
    // it. With no visible control it covers the whole body.
    const CRect rcRow = FirstVisibleRow(pBar);
    CRect rcBody = rc;
    if (bVertical) {
        rcBody.left += 1;
        if (!rcRow.IsRectEmpty())
            rcBody.right = rcRow.right + 1;
        pHelpers->FillColorGradient(pDC, rcBody, m_clrCommandBar, TRUE);
        pDC->FillSolidRect(rc.right - 1, rc.top + 5, 1, rc.Height() - 7, m_clrToolbarShadow);
    } else {
        rcBody.top += 1;
        if (!rcRow.IsRectEmpty())
            rcBody.bottom = rcRow.bottom + 1;
        pHelpers->FillColorGradient(pDC, rcBody, m_clrCommandBar, FALSE);
        // Fills the space under the first row with the gradient's end colour. With rc.bottom 52
        // and a row ending at 25, the body ends at 26 and this strip covers 26 to 50.
        if (rc.bottom - 2 > rcBody.bottom)
            pDC->FillSolidRect(rc.left, rcBody.bottom, rc.Width(), rc.bottom - 2 - rcBody.bottom,
                               m_clrCommandBar.clrSecond);
        // The line begins 5 px in and stops 2 px short of the end, hence the 7: a bar 100 px wide
        // gets a line from 5 to 98.
        pDC->FillSolidRect(rc.left + 5, rc.bottom - 1, rc.Width() - 7, 1, m_clrToolbarShadow);
    }
    // Removes the corner cuts before anything else is drawn on the DC. A clip region selected by
    // the caller is lost with them.
    pDC->SelectClipRgn(nullptr);
}

// Paints frame and caption area first, then the body in bands, so that each row of controls shows
// the complete gradient.
void CXTPCommandBarsOffice2003Theme::FillFloatingToolBar(CDC* pDC, CXTPCommandBar* pBar, const CRect& rc)
{
    Rectangle(pDC, rc, 61, 30);
    Rectangle(pDC, CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1), 61, -1);

    int nCaption = 0;
    {
        // The block limits the caption font to the measurement. The height is at least ScaleY(15),
        // even for a smaller font.
        CXTPFontDC font(pDC, GetSmCaptionFont());
        TEXTMETRIC tm = {};
        pDC->GetTextMetrics(&tm);
        nCaption = std::max(static_cast<int>(tm.tmHeight), ScaleY(15));
    }
    const CRect rcBody(rc.left + 2, rc.top + 2 + nCaption, rc.right - 2, rc.bottom - 2);
    CXTPDrawHelpers* pHelpers = DAVGetDrawHelpers();
    // One band of the gradient per row of controls.
    int nTop = rcBody.top;
    for (int i = 0; i < pBar->GetControlCount(); i++) {
        CXTPControl* pControl = pBar->GetControl(i);
        // Only a visible control that wraps starts a new row, so the others cannot end a band.
        if (pControl == nullptr || !pControl->IsVisible() || !pControl->IsWrap())
            continue;
        const int nRowTop = pControl->GetRowRect().top;
        // A row that does not lie below the current band's top is skipped, which avoids empty
        // bands. With a body from 20 to 70 and a wrapped row at 45, the bands are 20 to 45 and 45
        // to 70.
        if (nRowTop > nTop) {
            pHelpers->FillColorGradient(pDC, CRect(rcBody.left, nTop, rcBody.right, nRowTop), m_clrCommandBar, FALSE);
            nTop = nRowTop;
        }
    }
    // Paints the last band, which is the whole body when no control wraps.
    pHelpers->FillColorGradient(pDC, CRect(rcBody.left, nTop, rcBody.right, rcBody.bottom), m_clrCommandBar, FALSE);

    const COLORREF clrFrame = GetColor(61);
    const int cx = rc.Width();
    const int cy = rc.Height();
    // Set after the bands because the body gradient covers the two lower corner pixels.
    pDC->SetPixel(2, 2, clrFrame);
    pDC->SetPixel(cx - 3, 2, clrFrame);
    pDC->SetPixel(2, cy - 3, clrFrame);
    pDC->SetPixel(cx - 3, cy - 3, clrFrame);
}

// The glass case comes before the solid and gradient fills, which would otherwise cover the black.
// A window that is not a CXTPDockBar can still be passed and gets the dock gradient.
void CXTPCommandBarsOffice2003Theme::FillDockBar(CDC* pDC, CWnd* pWnd)
{
    if (pDC == nullptr || pWnd == nullptr)
        return;
    const CRect rc = CXTPClientRect(pWnd);
    if (pWnd->IsKindOf(RUNTIME_CLASS(CXTPDockBar))) {
        CXTPDockBar* pDockBar = static_cast<CXTPDockBar*>(pWnd);
        CXTPCommandBars* pCommandBars = pDockBar->GetCommandBars();
        // The glass of an extended caption shows through black.
        if (pDockBar->GetPosition() == CXTPCommandBars::davBarTop && pCommandBars != nullptr &&
            pCommandBars->IsDwmCaption()) {
            pDC->FillSolidRect(&rc, RGB(0, 0, 0));
            return;
        }
    }
    if (IsRightDockBar(pWnd->GetSafeHwnd())) {
        pDC->FillSolidRect(&rc, m_clrDockBar.clrSecond);
        return;
    }
    CRect rcGradient = rc;
    // Keep this width in step with DrawDockGradient, which continues the same gradient behind the
    // bars.
    rcGradient.right = rc.left + std::max(static_cast<int>(rc.Width()), ::GetSystemMetrics(SM_CXFULLSCREEN) / 2);
    DAVGetDrawHelpers()->FillColorGradient(pDC, rcGradient, m_clrDockBar, TRUE, rc);
}

// Cuts four single pixels from the clip region. The cuts add up and stay until the caller resets
// the region. Right and bottom lie outside the rectangle, hence the -1.
void CXTPCommandBarsOffice2003Theme::ExcludeCornerPixels(CDC* pDC, const CRect& rc)
{
    if (pDC == nullptr)
        return;
    pDC->ExcludeClipRect(rc.left, rc.top, rc.left + 1, rc.top + 1);
    pDC->ExcludeClipRect(rc.right - 1, rc.top, rc.right, rc.top + 1);
    pDC->ExcludeClipRect(rc.left, rc.bottom - 1, rc.left + 1, rc.bottom);
    pDC->ExcludeClipRect(rc.right - 1, rc.bottom - 1, rc.right, rc.bottom);
}

CRect CXTPCommandBarsOffice2003Theme::GetScaledDefaultMargins(CXTPCommandBar* pBar)
{
    // The CRect carries four margins, not an area: 4 on the left and 2 on the other sides before
    // scaling. Vertical, floating and null bars take the base values.
    if (pBar != nullptr &&
        (pBar->GetPosition() == CXTPCommandBar::xtpBarTop || pBar->GetPosition() == CXTPCommandBar::xtpBarBottom))
        return CRect(ScaleX(4), ScaleY(2), ScaleX(2), ScaleY(2));
    return CXTPCommandBarsOfficeXPTheme::GetScaledDefaultMargins(pBar);
}

// ---- grippers and separators -------------------------------------------------------

CSize CXTPCommandBarsOffice2003Theme::DrawBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    // Measures when bDraw is FALSE or there is no DC, and returns zero after drawing. The space
    // goes along the bar: height on a vertical bar, width on a horizontal one.
    if (pBar == nullptr)
        return CSize(0, 0);
    const int nPosition = pBar->GetPosition();
    const BOOL bDialogBar = IsDialogBar(pBar);
    if (bDialogBar || !IsDocked(nPosition))
        return CXTPCommandBarsOfficeXPTheme::DrawBarGripper(pDC, pBar, bDraw);

    const BOOL bVertical = IsVerticalPosition(nPosition);
    if (!bDraw || pDC == nullptr)
        return bVertical ? CSize(0, ScaleY(9)) : CSize(ScaleX(6), 0);

    const CRect rc = CXTPClientRect(pBar);
    const COLORREF clrDot = GetColor(38);
    const COLORREF clrLight = GetColor(COLOR_WINDOW);
    const int cx = ScaleX(2);
    const int cy = ScaleY(2);
    // The light square lies one pixel down and right, and the dark one partly covers it, so the
    // order gives the raised look. m_bFlatGripper leaves out the light part.
    auto dot = [&](int x, int y) {
        if (!m_bFlatGripper)
            pDC->FillSolidRect(x + 1, y + 1, cx, cy, clrLight);
        pDC->FillSolidRect(x, y, cx, cy, clrDot);
    };
    if (bVertical) {
        for (int x = rc.left + ScaleX(4); x < rc.Width() - ScaleX(5); x += ScaleX(4))
            dot(x, rc.top + ScaleY(6));
    } else {
        // The limit is a coordinate, which works because the client area starts at 0. Unscaled, a
        // bar 26 px high gets dots at 5, 9, 13 and 17, as 21 is past the limit of 19.
        for (int y = rc.top + ScaleY(5); y < rc.Height() - ScaleY(7); y += ScaleY(4))
            dot(rc.left + ScaleX(6), y);
    }
    return CSize(0, 0);
}

CSize CXTPCommandBarsOffice2003Theme::DrawCaptionGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    // Unlike DrawBarGripper, this size is returned after drawing too. Unscaled, a row height of 16
    // gives 22, which is raised to 25.
    const CSize sz(ScaleX(8), std::max(ScaleY(25), GetRowHeight() + ScaleY(6)));
    if (!bDraw || pDC == nullptr || pBar == nullptr)
        return sz;
    CRect rcStrip = CXTPClientRect(pBar);
    rcStrip.DeflateRect(3, 3);
    rcStrip.bottom = rcStrip.top + sz.cy;
    HWND hBar = pBar->GetSafeHwnd();
    HWND hFocus = ::GetFocus();
    // Focus counts when it is on the bar or on one of its child windows. The null tests keep a
    // missing focus window from matching a bar without a handle.
    const BOOL bFocused = hBar != nullptr && hFocus != nullptr && (hFocus == hBar || ::IsChild(hBar, hFocus));
    if (!bFocused)
        DAVGetDrawHelpers()->FillColorGradient(pDC, rcStrip, m_clrCommandBar, FALSE);
    else if (m_bLunaTheme)
        DAVGetDrawHelpers()->FillColorGradient(pDC, rcStrip, m_grcChecked, FALSE);
    else
        pDC->FillSolidRect(&rcStrip, GetColor(36));

    const COLORREF clrLight = GetColor(COLOR_WINDOW);
    const COLORREF clrDot = GetColor(38);
    for (int y = rcStrip.top + ScaleY(4); y < rcStrip.bottom - ScaleY(5); y += ScaleY(4)) {
        pDC->FillSolidRect(CRect(ScaleX(6), y + ScaleY(1), ScaleX(8), y + ScaleY(3)), clrLight);
        pDC->FillSolidRect(CRect(ScaleX(5), y, ScaleX(7), y + ScaleY(2)), clrDot);
    }
    return sz;
}

// Does nothing for a null DC or a size that is not positive, so callers can pass computed sizes
// without checking them.
void CXTPCommandBarsOffice2003Theme::FillPopupJoint(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    if (pDC != nullptr && cx > 0 && cy > 0)
        DAVGetDrawHelpers()->FillColorGradient(pDC, CRect(x, y, x + cx, y + cy),
                                               bExpanded ? m_clrMenuExpandedGripper : m_clrMenuGripper, TRUE);
}

CSize CXTPCommandBarsOffice2003Theme::DrawTearOffGripper(CDC* pDC, CRect rc, BOOL bSelected, BOOL bDraw)
{
    if (bDraw && pDC != nullptr && !rc.IsRectEmpty()) {
        // The band is anchored at (1, 1), and rc supplies its right edge and height: a rectangle
        // of 200 by 9 at the origin gives 1, 1, 201, 10.
        CRect rcBand(1, 1, rc.right + 1, rc.Height() + 1);
        pDC->FillSolidRect(&rcBand, GetColor(41));
        rcBand.DeflateRect(1, 1);
        if (bSelected)
            Rectangle(pDC, rcBand, 32, 31);
        else
            pDC->FillSolidRect(&rcBand, m_clrTearOffGripper);
        // Half the length of the dotted strip. Unscaled, a width of 200 gives 32 and a width of 60
        // gives 30 - 10 = 20. At 20 or less the value is not positive and the loop draws no dots.
        const int nHalf = std::min(ScaleX(32), rc.Width() / 2 - ScaleX(10));
        const int xCentre = rcBand.CenterPoint().x;
        const COLORREF clrLight = GetColor(COLOR_BTNHIGHLIGHT);
        const COLORREF clrDot = GetColor(38);
        for (int x = xCentre - nHalf; x < xCentre + nHalf; x += ScaleX(4)) {
            pDC->FillSolidRect(x + 1, ScaleY(5), ScaleX(2), ScaleY(2), clrLight);
            pDC->FillSolidRect(x, ScaleY(4), ScaleX(2), ScaleY(2), clrDot);
        }
    }
    return CSize(0, ScaleY(9));
}

CSize CXTPCommandBarsOffice2003Theme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl,
                                                              BOOL bDraw)
{
    if (pBar == nullptr)
        return CSize(0, 0);
    const int nPosition = pBar->GetPosition();
    const BOOL bPopup = IsPopupType(pBar);
    const BOOL bFloatingToolBar = nPosition == CXTPCommandBar::xtpBarFloating && !bPopup;
    // Measuring: a floating tool bar reserves width here, and the other kinds get their size from
    // the base.
    if (!bDraw || pDC == nullptr) {
        if (bFloatingToolBar)
            return CSize(ScaleX(6), 0);
        return CXTPCommandBarsOfficeXPTheme::DrawCommandBarSeparator(pDC, pBar, pControl, FALSE);
    }
    if (bPopup || !(IsDocked(nPosition) || bFloatingToolBar))
        return CXTPCommandBarsOfficeXPTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    if (pControl == nullptr)
        return CSize(0, 0);

    // Already scaled in the constructor.
    const int m = m_nSeparatorMargin;
    const CRect rc = pControl->GetRect();
    CRect rcRow = pControl->GetRowRect();
    if (rcRow.IsRectEmpty())
        rcRow = rc;
    // A separator before a wrapped control lies between two rows, so its line turns to follow the
    // row instead of standing beside the control.
    const BOOL bNewLine = pControl->IsWrap();
    if (IsVerticalPosition(nPosition)) {
        if (bNewLine) {
            VerticalLine(pDC, rcRow.right + ScaleX(2), rcRow.top + m, rcRow.bottom, 39);
            VerticalLine(pDC, rcRow.right + ScaleX(2) + 1, rcRow.top + m + 1, rcRow.bottom, COLOR_BTNHIGHLIGHT);
        } else {
            HorizontalLine(pDC, rcRow.left + m, rc.top - ScaleY(4), rcRow.right - m, 39);
            // m_bPlainSeparators drops the light line for separators within a row; those between
            // rows keep it.
            if (!m_bPlainSeparators)
                HorizontalLine(pDC, rcRow.left + m + 1, rc.top - ScaleY(4) + 1, rcRow.right - m + 1,
                               COLOR_BTNHIGHLIGHT);
        }
    } else if (!bNewLine) {
        // The line stands in the gap before the control. Unscaled, with a control at 40, a row
        // from 2 to 24 and a margin of 4, the dark line is at 36 from 6 to 20 and the light one at
        // 37 from 7 to 21.
        VerticalLine(pDC, rc.left - ScaleX(4), rcRow.top + m, rcRow.bottom - m, 39);
        if (!m_bPlainSeparators)
            VerticalLine(pDC, rc.left - ScaleX(4) + 1, rcRow.top + m + 1, rcRow.bottom - m + 1, COLOR_BTNHIGHLIGHT);
    } else if (!bFloatingToolBar) {
        HorizontalLine(pDC, rcRow.left + m, rcRow.top - ScaleY(4), rcRow.right, 39);
        HorizontalLine(pDC, rcRow.left + m + 1, rcRow.top - ScaleY(4) + 1, rcRow.right, COLOR_BTNHIGHLIGHT);
    }
    return CSize(0, 0);
}

// ---- expand buttons ----------------------------------------------------------------

CSize CXTPCommandBarsOffice2003Theme::DrawSpecialControl(CDC* pDC, int nType, CXTPControl* pControl,
                                                         CXTPCommandBar* pBar, BOOL bDraw, LPVOID lpParam)
{
    // The menu button reports the same height for measuring and drawing. If the ball's image list
    // is missing, the glyph is still drawn.
    if (nType == xtpButtonExpandMenu) {
        if (bDraw && pDC != nullptr && pControl != nullptr) {
            DrawControlEntry(pDC, pControl);
            const CRect rc = pControl->GetRect();
            // Centres the 16 px image, whose size is not scaled: in a button 120 by 18 it lands at
            // 52, 1.
            const CPoint pt(rc.left + (rc.Width() - 16) / 2, rc.top + (rc.Height() - 16) / 2);
            if (m_ilPopupExpand.GetSafeHandle() != nullptr)
                m_ilPopupExpand.Draw(pDC, 0, pt, ILD_NORMAL);
            DAVGetGlyphFont()->DrawGlyph(pDC, 62, CRect(pt.x, pt.y, pt.x + 16, pt.y + 16), RGB(0, 0, 0));
        }
        return CSize(0, ScaleY(18));
    }
    if (nType != xtpButtonExpandToolbar)
        return CXTPCommandBarsOfficeXPTheme::DrawSpecialControl(pDC, nType, pControl, pBar, bDraw, lpParam);
    if (pControl == nullptr || pBar == nullptr)
        return CSize(0, 0);
    const int nPosition = pBar->GetPosition();
    // Popups place their button along the bottom edge, like vertical bars. DrawExpandButton
    // repeats this rule, and the two must agree.
    const BOOL bVertical = IsVerticalPosition(nPosition) || nPosition == CXTPCommandBar::xtpBarPopup;
    if (!bDraw) {
        // Measuring places the button, 11 px thick, at the far end of the bar size given.
        if (lpParam != nullptr) {
            // lpParam changes its type with bDraw: a CSize with the bar's size when measuring, a
            // BOOL for hidden controls when drawing. A caller that mixes them up makes the cast
            // read the wrong data.
            const CSize sz = *static_cast<const CSize*>(lpParam);
            // The result is the control's rectangle, not the returned size, which is zero.
            // Unscaled, a horizontal bar of 300 by 26 places the button at 288, 1, 300, 26.
            if (bVertical)
                pControl->SetRect(CRect(0, sz.cy - ScaleY(11) - 1, sz.cx, sz.cy));
            else
                pControl->SetRect(CRect(sz.cx - ScaleX(11) - 1, 1, sz.cx, sz.cy));
        }
        return CSize(0, 0);
    }
    if (pDC != nullptr)
        DrawExpandButton(pDC, pControl, pBar, lpParam != nullptr && *static_cast<const BOOL*>(lpParam));
    return CSize(0, 0);
}

void CXTPCommandBarsOffice2003Theme::DrawExpandButton(CDC* pDC, CXTPControl* pControl, CXTPCommandBar* pBar,
                                                      BOOL bHidden)
{
    const int nPosition = pBar->GetPosition();
    const BOOL bVertical = IsVerticalPosition(nPosition) || nPosition == CXTPCommandBar::xtpBarPopup;
    const CRect rc = pControl->GetRect();
    // The outer corners round off; the inner edge stays open toward the bar.
    if (bVertical) {
        pDC->ExcludeClipRect(rc.left, rc.bottom - 1, rc.left + 1, rc.bottom);
        pDC->ExcludeClipRect(rc.right - 1, rc.bottom - 1, rc.right, rc.bottom);
        // Spares the inner edge except for its two end pixels, so the bar's own background stays
        // visible between them.
        pDC->ExcludeClipRect(rc.left + 1, rc.top, rc.right - 1, rc.top + 1);
    } else {
        pDC->ExcludeClipRect(rc.right - 1, rc.top, rc.right, rc.top + 1);
        pDC->ExcludeClipRect(rc.right - 1, rc.bottom - 1, rc.right, rc.bottom);
        pDC->ExcludeClipRect(rc.left, rc.top + 1, rc.left + 1, rc.bottom - 1);
    }
    CXTPDrawHelpers* pHelpers = DAVGetDrawHelpers();
    const BOOL bPopuped = pControl->GetPopuped();
    const BOOL bHot = pControl->GetSelected() != 0;
    // An open popup wins over the hot state. Without a fixed colour set, both states use flat
    // colours, while the idle button keeps its gradient.
    if (bPopuped) {
        if (m_bLunaTheme)
            pHelpers->FillColorGradient(pDC, rc, m_grcPressed, bVertical);
        else
            pDC->FillSolidRect(&rc, GetColor(36));
    } else if (!bHot) {
        pHelpers->FillColorGradient(pDC, rc, m_clrToolbarExpand, bVertical);
    } else if (m_bLunaTheme) {
        pHelpers->FillColorGradient(pDC, rc, m_grcHot, bVertical);
    } else {
        pDC->FillSolidRect(&rc, GetColor(31));
    }
    const COLORREF clrGlyph = GetColor(!bPopuped && bHot ? 45 : 46);
    // The highlight copy is drawn one pixel down and right before the real glyphs, which then
    // cover it except at the edge.
    CRect rcShadow = rc;
    rcShadow.OffsetRect(1, 1);
    DrawExpandGlyphs(pDC, bVertical, rcShadow, bHidden, GetColor(COLOR_BTNHIGHLIGHT));
    DrawExpandGlyphs(pDC, bVertical, rc, bHidden, clrGlyph);
    // Undoes the corner cuts made above, together with any clip region the caller had set.
    pDC->SelectClipRgn(nullptr);
}

// rc is a copy, so shrinking it here does not affect DrawExpandButton, which calls this twice.
void CXTPCommandBarsOffice2003Theme::DrawExpandGlyphs(CDC* pDC, BOOL bVertical, CRect rc, BOOL bHidden, COLORREF clr)
{
    if (pDC == nullptr)
        return;
    rc.DeflateRect(2, 2);
    CXTPGlyphFont* pGlyphs = DAVGetGlyphFont();
    if (bVertical) {
        // The short side sets the size of a square glyph cell. A button of 30 by 12 shrinks to 26
        // by 8, so the arrow takes the right 8 px and the hidden-controls mark the left 8 px.
        const int n = rc.Height();
        pGlyphs->DrawGlyph(pDC, 65, CRect(rc.right - n, rc.top, rc.right, rc.bottom), clr);
        if (bHidden)
            pGlyphs->DrawGlyph(pDC, 59, CRect(rc.left, rc.top, rc.left + n, rc.bottom), clr);
    } else {
        // The same layout turned: the arrow sits in the bottom square and the mark for hidden
        // controls in the top one.
        const int n = rc.Width();
        pGlyphs->DrawGlyph(pDC, 67, CRect(rc.left, rc.bottom - n, rc.right, rc.bottom), clr);
        if (bHidden)
            pGlyphs->DrawGlyph(pDC, 57, CRect(rc.left, rc.top, rc.right, rc.top + n), clr);
    }
}
