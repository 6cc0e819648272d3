/*
 * Paints the ribbon from markup parts: frame caption, tabs, context headers, groups, system button
 * and popup bars. LoadParts fills three part tables from the file name tables, and the drawing
 * methods then pick a part index from a control's state and render it into the control's
 * rectangle. Icons, captions and plain controls are left to m_pPaintManager and the frame painter.
 * On a DWM frame the caption background is skipped and text goes through DrawGlassCaptionText. The
 * theme owns a markup context, which has to outlive the elements made in it.
 */
#include "toolkit/ribbon/CXTPRibbonMarkupTheme.h"

#include <algorithm>
#include <iterator>

#include "platform/classlib/CDC.h"
#include "platform/classlib/CPen.h"
#include "platform/classlib/CBrush.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabManagerItem.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPGlyphFont.h"
#include "toolkit/foundation/CXTPImageManagerIcon.h"
#include "toolkit/markup/DAVMarkup.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonGroup.h"
#include "toolkit/ribbon/CXTPRibbonTab.h"
#include "toolkit/ribbon/CXTPRibbonTabColorSet.h"
#include "toolkit/ribbon/CXTPRibbonTabContextHeader.h"
#include "toolkit/themes/CXTPFramePaintManager.h"
#include "toolkit/ribbon/CXTPRibbonMarkupThemePartGroup.h"
#include "toolkit/ribbon/CXTPRibbonMarkupThemePartSystemMenu.h"

IMPLEMENT_DYNAMIC(CXTPRibbonMarkupTheme, CXTPCmdTarget)

namespace {

// Indexed by part number, so the order must follow the part enumeration. The selected tab parts
// come in threes, plain, focused and highlighted, and GetSelectedContextTabPart depends on that.
// LoadParts splits the table at the system popup bar entry.
const LPCWSTR kPartNames[CXTPRibbonMarkupTheme::xtpPartCount] = {
    L"RibbonFrameCaptionActive.xaml",
    L"RibbonFrameCaptionInactive.xaml",
    L"RibbonFrameSystemButtonNormal.xaml",
    L"RibbonFrameSystemButtonPopuped.xaml",
    L"RibbonFrameSystemButtonSelected.xaml",
    L"RibbonGroupControlEntry.xaml",
    L"RibbonGroupControlEntryLeft.xaml",
    L"RibbonGroupControlEntryLeftRight.xaml",
    L"RibbonGroupControlEntryRight.xaml",
    L"RibbonGroupRect.xaml",
    L"RibbonScrollButtonLeft.xaml",
    L"RibbonScrollButtonRight.xaml",
    L"RibbonTabHighlighted.xaml",
    L"RibbonTabSelected.xaml",
    L"RibbonTabSelectedFocused.xaml",
    L"RibbonTabSelectedHighlighted.xaml",
    L"RibbonContextTabBlue.xaml",
    L"RibbonContextTabCyan.xaml",
    L"RibbonContextTabGreen.xaml",
    L"RibbonContextTabOrange.xaml",
    L"RibbonContextTabPurple.xaml",
    L"RibbonContextTabRed.xaml",
    L"RibbonContextTabYellow.xaml",
    L"RibbonTabSelectedBlue.xaml",
    L"RibbonTabSelectedFocusedBlue.xaml",
    L"RibbonTabSelectedHighlightedBlue.xaml",
    L"RibbonTabSelectedCyan.xaml",
    L"RibbonTabSelectedFocusedCyan.xaml",
    L"RibbonTabSelectedHighlightedCyan.xaml",
    L"RibbonTabSelectedGreen.xaml",
    L"RibbonTabSelectedFocusedGreen.xaml",
    L"RibbonTabSelectedHighlightedGreen.xaml",
    L"RibbonTabSelectedOrange.xaml",
    L"RibbonTabSelectedFocusedOrange.xaml",
    L"RibbonTabSelectedHighlightedOrange.xaml",
    L"RibbonTabSelectedPurple.xaml",
    L"RibbonTabSelectedFocusedPurple.xaml",
    L"RibbonTabSelectedHighlightedPurple.xaml",
    L"RibbonTabSelectedRed.xaml",
    L"RibbonTabSelectedFocusedRed.xaml",
    L"RibbonTabSelectedHighlightedRed.xaml",
    L"RibbonTabSelectedYellow.xaml",
    L"RibbonTabSelectedFocusedYellow.xaml",
    L"RibbonTabSelectedHighlightedYellow.xaml",
    L"RibbonFrameCaptionBackstageLeft.xaml",
    L"RibbonFrameCaptionBackstageRight.xaml",
    L"SystemPopupBarEntry.xaml",
    L"SystemPopupBarButtonNormal.xaml",
    L"SystemPopupBarButtonSelected.xaml",
};

// Indexed by system menu part number; a name out of place would load another state's markup.
const LPCWSTR kSystemMenuPartNames[CXTPRibbonMarkupTheme::xtpSystemMenuCount] = {
    L"RibbonFrameSystemMenuNormal.xaml",
    L"RibbonFrameSystemMenuSelected.xaml",
    L"RibbonFrameSystemMenuPopuped.xaml",
};

// Indexed by group part number, in the same way as the tables above.
const LPCWSTR kGroupPartNames[CXTPRibbonMarkupTheme::xtpGroupCount] = {
    L"RibbonGroupNormal.xaml",       L"RibbonGroupHighlighted.xaml",   L"RibbonGroupPopupNormal.xaml",
    L"RibbonGroupPopupPopuped.xaml", L"RibbonGroupPopupSelected.xaml", L"RibbonGroupPopupToolBar.xaml",
};

// Per context colour code 1 to 7 (blue, yellow, green, red, purple, cyan,
// orange): the context-tab part and the selected, selected focused and
// selected highlighted parts.
struct ContextParts
{
    int nContextTab;
    // The first of three consecutive parts: the focused one is at +1 and the highlighted one at
    // +2.
    int nSelected;
};
// The position is the colour code minus 1, an order that differs from the colour order of
// kPartNames. Code 2 is yellow here, while the second colour there is cyan.
const ContextParts kContextParts[] = {
    {CXTPRibbonMarkupTheme::xtpPartContextTabBlue, CXTPRibbonMarkupTheme::xtpPartTabSelectedBlue},
    {CXTPRibbonMarkupTheme::xtpPartContextTabYellow, CXTPRibbonMarkupTheme::xtpPartTabSelectedYellow},
    {CXTPRibbonMarkupTheme::xtpPartContextTabGreen, CXTPRibbonMarkupTheme::xtpPartTabSelectedGreen},
    {CXTPRibbonMarkupTheme::xtpPartContextTabRed, CXTPRibbonMarkupTheme::xtpPartTabSelectedRed},
    {CXTPRibbonMarkupTheme::xtpPartContextTabPurple, CXTPRibbonMarkupTheme::xtpPartTabSelectedPurple},
    {CXTPRibbonMarkupTheme::xtpPartContextTabCyan, CXTPRibbonMarkupTheme::xtpPartTabSelectedCyan},
    {CXTPRibbonMarkupTheme::xtpPartContextTabOrange, CXTPRibbonMarkupTheme::xtpPartTabSelectedOrange},
};

// Codes outside 1 to 7 give null, which callers treat as having no context colour. Code 3, for
// example, reads entry 2, green.
const ContextParts* FindContextParts(int nColor)
{
    return nColor >= 1 && nColor <= static_cast<int>(std::size(kContextParts)) ? &kContextParts[nColor - 1] : nullptr;
}

// Takes the string by value, so stripping leaves the caller's caption as it was.
CString WithoutMnemonics(CString str)
{
    CXTPDrawHelpers::StripMnemonics(str);
    return str;
}

BOOL BeginsGroupOrRow(const CXTPControl* pControl)
{
    return pControl->GetBeginGroup() || pControl->IsWrap();
}

// The run of grouped controls ends after this control when the next visible
// one starts a row or group, or the controls wrap round.
BOOL EndsRun(const CXTPControl* pControl)
{
    CXTPControls* pControls = pControl->GetControls();
    if (pControls == nullptr)
        return TRUE;
    // The search may wrap round to the start, which shows as an index not above the control's own.
    // If control 4 is the last visible one and the search returns 0, the run ends at 4.
    const int nNext = pControls->GetNextIndex(pControl->GetIndex(), 1, FALSE, TRUE);
    CXTPControl* pNext = nNext >= 0 ? pControls->GetAt(nNext) : nullptr;
    return pNext == nullptr || nNext <= pControl->GetIndex() || BeginsGroupOrRow(pNext);
}

CXTPRibbonBar* RibbonBarOf(CXTPCommandBar* pBar)
{
    return pBar != nullptr && pBar->IsRibbonBar() ? static_cast<CXTPRibbonBar*>(pBar) : nullptr;
}

// The window a ribbon bar's caption belongs to: the hooked frame, else the
// command bars' site, else the bar's top-level window.
HWND CaptionWindowOf(CXTPRibbonBar* pRibbonBar)
{
    // A hook settles the answer even if its site handle is null, so a caller has to be ready for a
    // null window, as DrawCaptionTitle is.
    if (CXTPCommandBarsFrameHook* pHook = pRibbonBar->GetFrameHook())
        return pHook->GetSiteHwnd();
    if (CXTPCommandBars* pCommandBars = pRibbonBar->GetCommandBars()) {
        if (CWnd* pSite = pCommandBars->GetSite())
            return pSite->GetSafeHwnd();
    }
    return ::GetAncestor(pRibbonBar->GetSafeHwnd(), GA_ROOT);
}

} // namespace

// The context made here serves RenderMarkupText and is the fallback for LoadParts. The destructor
// releases it.
CXTPRibbonMarkupTheme::CXTPRibbonMarkupTheme(CXTPPaintManager* pPaintManager)
    : CXTPRibbonPaintManager(pPaintManager), m_pMarkupContext(DAVMarkupCreateContext(nullptr, TRUE))
{}

CXTPRibbonMarkupTheme::~CXTPRibbonMarkupTheme()
{
    // The parts' elements belong to the context: they go first.
    for (CXTPRibbonMarkupThemePartSystemMenu*& pPart : m_arrSystemMenuParts) {
        delete pPart;
        pPart = nullptr;
    }
    for (CXTPRibbonMarkupThemePartGroup*& pPart : m_arrGroupParts) {
        delete pPart;
        pPart = nullptr;
    }
    // These parts are members, destroyed after this body has run and the context is gone, so their
    // elements have to be released explicitly here.
    for (int i = xtpPartCount - 1; i >= 0; i--)
        m_arrParts[i].ReleaseElement();
    DAVMarkupReleaseContext(&m_pMarkupContext);
}

// Like the other lookups by part number below, this answers null for a number out of range.
LPCWSTR CXTPRibbonMarkupTheme::GetPartName(int nPart)
{
    return nPart >= 0 && nPart < xtpPartCount ? kPartNames[nPart] : nullptr;
}

LPCWSTR CXTPRibbonMarkupTheme::GetSystemMenuPartName(int nPart)
{
    return nPart >= 0 && nPart < xtpSystemMenuCount ? kSystemMenuPartNames[nPart] : nullptr;
}

LPCWSTR CXTPRibbonMarkupTheme::GetGroupPartName(int nPart)
{
    return nPart >= 0 && nPart < xtpGroupCount ? kGroupPartNames[nPart] : nullptr;
}

// The pointer refers to an element of the theme's own array: the caller must not delete it or keep
// it longer than the theme.
CXTPMarkupThemePart* CXTPRibbonMarkupTheme::GetPart(int nPart)
{
    return nPart >= 0 && nPart < xtpPartCount ? &m_arrParts[nPart] : nullptr;
}

// Null for a valid number too until LoadParts has created the part.
CXTPRibbonMarkupThemePartSystemMenu* CXTPRibbonMarkupTheme::GetSystemMenuPart(int nPart) const
{
    return nPart >= 0 && nPart < xtpSystemMenuCount ? m_arrSystemMenuParts[nPart] : nullptr;
}

CXTPRibbonMarkupThemePartGroup* CXTPRibbonMarkupTheme::GetGroupPart(int nPart) const
{
    return nPart >= 0 && nPart < xtpGroupCount ? m_arrGroupParts[nPart] : nullptr;
}

// Loads the parts once; later calls return at once, even with another archive or context. A
// context passed in replaces the theme's own for these parts and must outlive them, because their
// elements belong to it.
void CXTPRibbonMarkupTheme::LoadParts(HZIP hZip, CXTPMarkupContext* pContext)
{
    if (m_bPartsLoaded)
        return;
    if (pContext == nullptr)
        pContext = m_pMarkupContext;
    for (int i = 0; i < xtpPartSystemPopupBarEntry; i++)
        m_arrParts[i].LoadPart(hZip, kPartNames[i], pContext);
    for (int i = 0; i < xtpSystemMenuCount; i++) {
        // A slot already filled is kept, so a call that was cut short before m_bPartsLoaded was
        // set can be repeated without losing objects.
        if (m_arrSystemMenuParts[i] == nullptr)
            m_arrSystemMenuParts[i] = new CXTPRibbonMarkupThemePartSystemMenu;
    }
    for (int i = 0; i < xtpGroupCount; i++) {
        if (m_arrGroupParts[i] == nullptr)
            m_arrGroupParts[i] = new CXTPRibbonMarkupThemePartGroup;
    }
    for (int i = xtpPartSystemPopupBarEntry; i < xtpPartCount; i++)
        m_arrParts[i].LoadPart(hZip, kPartNames[i], pContext);
    for (int i = 0; i < xtpSystemMenuCount; i++)
        m_arrSystemMenuParts[i]->LoadPart(hZip, kSystemMenuPartNames[i], pContext);
    for (int i = 0; i < xtpGroupCount; i++)
        m_arrGroupParts[i]->LoadPart(hZip, kGroupPartNames[i], pContext);
    // Set without looking at how the single parts fared, so a later call does not try them again.
    m_bPartsLoaded = TRUE;
}

// A number out of range draws nothing.
void CXTPRibbonMarkupTheme::RenderPart(CDC* pDC, CRect rc, int nPart)
{
    if (nPart >= 0 && nPart < xtpPartCount)
        m_arrParts[nPart].RenderPart(pDC, &rc);
}

// Parses the markup anew on every call and releases the element afterwards. Text that yields no
// element draws nothing, and without a device context the text is parsed but not drawn.
void CXTPRibbonMarkupTheme::RenderMarkupText(CDC* pDC, CRect rc, LPCWSTR lpszMarkup)
{
    CXTPMarkupUIElement* pElement = DAVMarkupParseText(m_pMarkupContext, lpszMarkup);
    if (pElement == nullptr)
        return;
    if (pDC != nullptr)
        DAVMarkupRenderElement(pElement, pDC->GetSafeHdc(), &rc);
    DAVMarkupReleaseElement(&pElement);
}

// nDefault comes back for a colour code outside 1 to 7, which lets a caller pass a marker value
// and test for it, as DrawContextHeaders does.
int CXTPRibbonMarkupTheme::GetContextTabPart(int nColor, int nDefault)
{
    const ContextParts* pParts = FindContextParts(nColor);
    return pParts != nullptr ? pParts->nContextTab : nDefault;
}

int CXTPRibbonMarkupTheme::GetSelectedContextTabPart(int nKind, int nColor)
{
    if (nKind != xtpPartTabSelected && nKind != xtpPartTabSelectedFocused && nKind != xtpPartTabSelectedHighlighted)
        return nKind;
    const ContextParts* pParts = FindContextParts(nColor);
    // The offset of the kind within the plain trio is carried over to the colour's trio. The
    // focused kind is 1 past the selected one, so with code 4 it gives the red selected part plus
    // 1, the red focused part.
    return pParts != nullptr ? pParts->nSelected + (nKind - xtpPartTabSelected) : nKind;
}

void CXTPRibbonMarkupTheme::RefreshMetrics()
{
    // The base class goes first, since the assignments below replace values it may have set.
    CXTPRibbonPaintManager::RefreshMetrics();

    m_clrRibbonFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrMinimizedFrameEdgeShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrMinimizedFrameEdgeHighLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrGroupCaptionText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrQuickAccessGlyph = ::GetSysColor(COLOR_BTNTEXT);
    m_clrQuickAccessGlyphBelow = ::GetSysColor(COLOR_BTNTEXT);

    if (auto* pColors = dynamic_cast<CXTPRibbonTabColorSet*>(m_pTabPaintManager->GetColorSet())) {
        pColors->m_clrTextHighlighted.SetStandardValue(::GetSysColor(COLOR_BTNTEXT));
        pColors->m_clrText.SetStandardValue(::GetSysColor(COLOR_BTNTEXT));
        pColors->m_clrTextSelected.SetStandardValue(::GetSysColor(COLOR_BTNTEXT));
    }

    m_clrRecentFileListEdgeShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrRecentFileListEdgeHighLight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_bTabsInCaption = FALSE;
    // CXTPRibbonGroups::CalcLayout adds this to its own 5 scaled pixels between groups. At 100%
    // scale that makes 7, the gap FitGroups reckons with, so a change here has to be matched
    // there.
    m_nGroupSpacing = DAVGetDpiHelper()->ScaleX(2);
}

// Draws the background and caption of a group at full size. A reduced group is skipped, as
// DrawGroupPopupButton draws its button.
void CXTPRibbonMarkupTheme::DrawGroup(CDC* pDC, CXTPRibbonGroup* pGroup)
{
    if (pDC == nullptr || pGroup == nullptr || pGroup->IsReduced())
        return;
    CXTPRibbonBar* pRibbonBar = pGroup->GetRibbonBar();
    const BOOL bHot = pRibbonBar != nullptr && pRibbonBar->GetHotGroup() == pGroup;
    CXTPRibbonMarkupThemePartGroup* pPart = m_arrGroupParts[bHot ? xtpGroupHighlighted : xtpGroupNormal];
    if (pPart == nullptr)
        return;
    // The part object is shared by the groups in the same state, so caption and colour must be set
    // again before each rendering.
    pPart->SetCaptionText(WithoutMnemonics(pGroup->GetCaption()));
    pPart->SetCaptionTextColor(m_clrPartCaption);
    const CRect rc = pGroup->GetRect();
    pPart->RenderPart(pDC, &rc);
}

void CXTPRibbonMarkupTheme::FillGroupsArea(CDC* pDC, CXTPRibbonTab*, CRect rcGroups)
{
    RenderPart(pDC, rcGroups, xtpPartGroupRect);
}

// Measures and, if asked, draws the button of a reduced group. The size is returned in both cases,
// so layout code can call it with bDraw FALSE and a null device context.
CSize CXTPRibbonMarkupTheme::DrawGroupPopupButton(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    if (pControl == nullptr || m_pPaintManager == nullptr)
        return CSize(0, 0);
    // A control outside a ribbon group is handled as an ordinary toolbar control, and its size
    // comes from the paint manager.
    if (pControl->GetRibbonGroup() == nullptr) {
        if (bDraw && pDC != nullptr)
            m_pPaintManager->DrawControlEntry(pDC, pControl);
        return m_pPaintManager->DrawToolBarControl(pDC, pControl, bDraw);
    }

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CRect rc = pControl->GetRect();
    const BOOL bSelected = pControl->GetSelected() != 0;
    const BOOL bPopuped = pControl->GetPopuped();
    if (bDraw && pDC != nullptr) {
        const int nPart = bPopuped ? xtpGroupPopupPopuped : bSelected ? xtpGroupPopupSelected : xtpGroupPopupNormal;
        if (m_arrGroupParts[nPart] != nullptr)
            m_arrGroupParts[nPart]->RenderPart(pDC, &rc);
    }

    // This is a minimum width, which a long caption raises below. At 100% scale and a row height
    // of 24 it is the larger of 42 and 45, so 45.
    int nWidth = std::max(pDpi->ScaleX(42), 2 * m_pPaintManager->GetRowHeight() - pDpi->ScaleX(3));
    const int nHeight = 3 * GetEditHeight();
    // Without a device context the caption is measured on the screen's.
    CDC dcScreen;
    CDC* pTextDC = pDC;
    if (pTextDC == nullptr) {
        dcScreen.CreateCompatibleDC(nullptr);
        pTextDC = &dcScreen;
    }
    // Declared after dcScreen so that it is destroyed first, while the context it was given still
    // exists.
    CXTPFontDC font(pTextDC, m_pPaintManager->GetControlFont(pControl));
    const CSize szText =
        m_pPaintManager->DrawCaptionText(pTextDC, pControl, CRect(0, 0, 0, 0), FALSE, FALSE, TRUE, TRUE);

    if (bDraw && pDC != nullptr) {
        CSize szIcon = m_pPaintManager->GetControlIconSize(pControl);
        if (CXTPImageManagerIcon* pImage = pControl->GetImage(szIcon.cx)) {
            // Fitting can change the icon's size, so it has to come before the centring. An icon
            // narrower than 20 then starts 9 scaled pixels down instead of 4.
            szIcon = m_pPaintManager->FitControlImage(pImage, szIcon, pControl, rc.Size());
            const int nTop = szIcon.cx < 20 ? pDpi->ScaleY(9) : pDpi->ScaleY(4);
            const CPoint pt(rc.left + (rc.Width() - szIcon.cx) / 2, rc.top + nTop);
            m_pPaintManager->DrawControlImage(pDC, pt, szIcon, pImage, bSelected, pControl->GetPressed(),
                                              pControl->GetEnabled() != 0, FALSE, bPopuped, TRUE);
        }
        CRect rcText = rc;
        // Builds the text rectangle upwards from the caption strip. With a button from 0 to 90, a
        // caption height of 16, a text height of 13 and 100% scale, the text runs from 59 to 72.
        rcText.bottom = rc.bottom - GetGroupCaptionHeight() - pDpi->ScaleY(2);
        rcText.top = rcText.bottom - szText.cy;
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_pPaintManager->GetControlTextColor(pControl));
        m_pPaintManager->DrawCaptionText(pDC, pControl, rcText, TRUE, FALSE, TRUE, TRUE);
    }

    // Leaves 5 scaled pixels around a long caption: with a minimum of 45, a text 50 wide gives 55,
    // while one 30 wide keeps 45.
    if (szText.cx + pDpi->ScaleX(5) >= nWidth)
        nWidth = szText.cx + pDpi->ScaleX(5);
    return CSize(nWidth, nHeight);
}

// Fills the bar below the caption and marks its lower edge. The edge is either a frame round the
// quick access bar or, with the groups hidden, a shadow and a highlight line.
void CXTPRibbonMarkupTheme::FillRibbonBar(CDC* pDC, CXTPRibbonBar* pRibbonBar)
{
    if (pDC == nullptr || pRibbonBar == nullptr)
        return;
    CRect rc;
    pRibbonBar->GetClientRect(&rc);
    // With a hooked frame the caption lies inside the client area and is painted by other methods,
    // so the fill starts below it. The border height is added for a DWM frame alone.
    if (pRibbonBar->IsFrameHooked()) {
        if (IsDwmFrame(pRibbonBar))
            rc.top += GetFrameBorderTop(pRibbonBar);
        rc.top += GetCaptionHeight(pRibbonBar);
    }
    const CRect rcTabs(rc.left, rc.top, rc.right, rc.top + GetTabsHeight());
    pDC->FillSolidRect(&rcTabs, m_clrRibbonFace);
    const CRect rcRest(rc.left, rcTabs.bottom, rc.right, rc.bottom);
    pDC->FillSolidRect(&rcRest, m_clrRibbonFace);

    if (pRibbonBar->IsQuickAccessBelow()) {
        const CRect rcQuickAccess = pRibbonBar->GetQuickAccessRect();
        const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
        pDC->Draw3dRect(&rcQuickAccess, clrShadow, clrShadow);
    } else if (!pRibbonBar->IsGroupsVisible()) {
        // The two lines take the last two pixel rows: in a client area 148 high they lie at 146
        // and 147.
        pDC->FillSolidRect(rc.left, rc.bottom - 2, rc.Width(), 1, m_clrMinimizedFrameEdgeShadow);
        pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, m_clrMinimizedFrameEdgeHighLight);
    }
}

// Draws the corner arrow glyph from scaled offsets. The returned size is fixed and does not depend
// on the control, which may be null when measuring.
CSize CXTPRibbonMarkupTheme::DrawGroupOptionButton(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    if (bDraw && pDC != nullptr && pControl != nullptr) {
        const CRect rc = pControl->GetRect();
        if (m_pPaintManager != nullptr)
            m_pPaintManager->DrawRectangle(pDC, rc, pControl->GetSelected(), pControl->GetPressed(), TRUE, FALSE, FALSE,
                                           1, 0);
        // Centres a glyph 6 wide and 8 high. For a button from 100 to 115 across and 50 to 64 down
        // at 100% scale, the origin is 104, 53.
        const int h = (rc.left + rc.right - pDpi->ScaleX(6)) / 2;
        const int l = (rc.top + rc.bottom - pDpi->ScaleY(8)) / 2;
        auto pt = [&](int dx, int dy) { return CPoint(h + pDpi->ScaleX(dx), l + pDpi->ScaleY(dy)); };

        CPen pen(PS_SOLID, 1, m_clrOptionGlyph);
        CBrush brush(m_clrOptionGlyph);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        const POINT corner[] = {pt(0, 5), pt(0, 0), pt(6, 0)};
        pDC->Polyline(corner, 3);
        const POINT arrow[] = {pt(3, 3), pt(6, 6)};
        pDC->Polyline(arrow, 2);
        const POINT head[] = {pt(6, 6), pt(6, 3), pt(3, 6)};
        pDC->Polygon(head, 3);

        CPen penWhite(PS_SOLID, 1, RGB(255, 255, 255));
        // The previous pen is not kept here, because pOldPen already holds the one the context
        // came with.
        pDC->SelectObject(&penWhite);
        const POINT cornerLight[] = {pt(1, 5), pt(1, 1), pt(6, 1)};
        pDC->Polyline(cornerLight, 3);
        const POINT edgeLight[] = {pt(4, 7), pt(7, 7), pt(7, 2)};
        pDC->Polyline(edgeLight, 3);
        const CPoint ptDot = pt(4, 3);
        pDC->SetPixel(ptDot.x, ptDot.y, RGB(255, 255, 255));
        // The original brush and pen go back before the local ones are destroyed; a GDI object
        // must not be deleted while it is selected.
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
    return CSize(pDpi->ScaleX(15), pDpi->ScaleY(14));
}

CSize CXTPRibbonMarkupTheme::GetOptionButtonSize()
{
    return CSize(DAVGetDpiHelper()->ScaleX(8), DAVGetDpiHelper()->ScaleY(8));
}

// Paints the coloured headers above context tabs and their captions. The font object stays in
// scope for the whole loop, as DrawContextHeaderText relies on the font and text colour set here.
void CXTPRibbonMarkupTheme::DrawContextHeaders(CDC* pDC, CXTPRibbonBar* pRibbonBar,
                                               CXTPRibbonTabContextHeaders* pHeaders)
{
    if (pDC == nullptr || pRibbonBar == nullptr || pHeaders == nullptr)
        return;
    CXTPFontDC font(pDC, m_pTabPaintManager->GetFont(FALSE, FALSE));
    pDC->SetBkMode(TRANSPARENT);
    if (auto* pColors = dynamic_cast<CXTPRibbonTabColorSet*>(m_pTabPaintManager->GetColorSet()))
        pDC->SetTextColor(pColors->m_clrText);
    for (int i = 0; i < pHeaders->GetCount(); i++) {
        CXTPRibbonTabContextHeader* pHeader = pHeaders->GetAt(i);
        // The popup bar entry serves as a marker for no context part. A header with a colour code
        // outside 1 to 7 gets its caption but no background.
        const int nPart = GetContextTabPart(pHeader->m_nColor, xtpPartSystemPopupBarEntry);
        if (nPart != xtpPartSystemPopupBarEntry)
            RenderPart(pDC, pHeader->m_rcRect, nPart);
        DrawContextHeaderText(pDC, pRibbonBar, pHeader);
    }
}

void CXTPRibbonMarkupTheme::DrawContextHeaderText(CDC* pDC, CXTPRibbonBar* pRibbonBar,
                                                  CXTPRibbonTabContextHeader* pHeader)
{
    CRect rc = pHeader->m_rcRect;
    const int nBorderTop = pRibbonBar->IsFrameHooked() ? GetFrameBorderTop(pRibbonBar) : 0;
    // Moves the text below the frame border: with a border of 8 at 100% scale the top goes down by
    // 6, and without a hooked frame it goes up by 2.
    rc.top += nBorderTop - DAVGetDpiHelper()->ScaleY(2);
    if (!IsDwmFrame(pRibbonBar)) {
        pDC->DrawText(pHeader->m_strCaption, &rc,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        return;
    }
    // The glass text is centred by hand, keeping at least 10 pixels free. In a header 120 wide, a
    // text of 60 moves the left edge by 30, and one of 200 is limited to 110 and moves it by 5.
    const int nTextWidth =
        std::min(static_cast<int>(pDC->GetTextExtent(pHeader->m_strCaption).cx), static_cast<int>(rc.Width() - 10));
    rc.left += (rc.Width() - nTextWidth) / 2;
    DrawGlassCaptionText(pDC, rc, pHeader->m_strCaption, CWnd::FromHandle(CaptionWindowOf(pRibbonBar)),
                         pRibbonBar->IsFrameActive());
}

void CXTPRibbonMarkupTheme::GetTabState(CXTPTabManagerItem* pItem, BOOL& bSelected, BOOL& bHot, BOOL& bFocused)
{
    bSelected = pItem->IsSelected();
    bHot = pItem->IsHighlighted();
    auto* pControlTab = dynamic_cast<CXTPRibbonControlTab*>(pItem->GetTabManager());
    // Focus counts for the selected tab alone, and requires the tab manager to be a ribbon tab
    // control.
    bFocused = bSelected && pControlTab != nullptr && pControlTab->HasFocusState();
}

// Chooses the background part of a tab, or -1 when it has none. On a bar that is not minimized,
// focus takes precedence over the mouse highlight, and the context colour affects selected tabs
// only.
int CXTPRibbonMarkupTheme::GetTabPart(CXTPTabManagerItem* pItem)
{
    BOOL bSelected = FALSE, bHot = FALSE, bFocused = FALSE;
    GetTabState(pItem, bSelected, bHot, bFocused);
    if (!bSelected)
        return bHot ? xtpPartTabHighlighted : -1;

    auto* pTab = dynamic_cast<CXTPRibbonTab*>(pItem);
    // Code 0 has no context parts, so an item that is not a ribbon tab ends up with the plain
    // selected parts.
    const int nColor = pTab != nullptr ? pTab->GetContextColor() : 0;
    auto* pControlTab = dynamic_cast<CXTPRibbonControlTab*>(pItem->GetTabManager());
    CXTPRibbonBar* pRibbonBar = pControlTab != nullptr ? pControlTab->GetRibbonBar() : nullptr;
    // On a minimized bar the selected tab looks selected only while its popup is open. Otherwise
    // it is highlighted when hot or when the bar's selection rests on the focused tab control, and
    // bare in other cases. A bar found here implies that pControlTab is not null.
    if (pRibbonBar != nullptr && pRibbonBar->IsMinimized()) {
        if (pControlTab->IsPopupOpen())
            return GetSelectedContextTabPart(xtpPartTabSelected, nColor);
        const BOOL bBarSelected = pRibbonBar->GetSelected() == static_cast<CXTPControl*>(pControlTab);
        return (bBarSelected && bFocused) || bHot ? xtpPartTabHighlighted : -1;
    }
    if (bFocused)
        return GetSelectedContextTabPart(xtpPartTabSelectedFocused, nColor);
    return GetSelectedContextTabPart(bHot ? xtpPartTabSelectedHighlighted : xtpPartTabSelected, nColor);
}

void CXTPRibbonMarkupTheme::DrawRibbonTab(CDC* pDC, CXTPTabManagerItem* pItem)
{
    if (pDC == nullptr || pItem == nullptr)
        return;
    const int nPart = GetTabPart(pItem);
    // A negative part means a tab that is neither selected nor hot, or the bare tab of a minimized
    // bar.
    if (nPart < 0)
        return;
    CRect rc = pItem->GetRect();
    const int nPosition = pItem->GetTabManager() != nullptr ? pItem->GetTabManager()->GetPosition() : 0;
    CXTPTabPaintManager::InflateRectEx(rc, CRect(0, DAVGetDpiHelper()->ScaleY(1), 0, -DAVGetDpiHelper()->ScaleY(1)),
                                       nPosition);
    RenderPart(pDC, rc, nPart);
}

// Draws nothing: FillRibbonBar covers the tab strip with the face colour.
void CXTPRibbonMarkupTheme::FillTabControl(CDC*, CXTPRibbonBar*, CRect) {}

void CXTPRibbonMarkupTheme::FillGroupPopupToolBar(CDC* pDC, CXTPRibbonGroup* pGroup, CXTPCommandBar*)
{
    if (pDC == nullptr || pGroup == nullptr)
        return;
    // The transparent mode is left on, so group content drawn afterwards in DrawGroupPopupToolBar
    // starts with it.
    pDC->SetBkMode(TRANSPARENT);
    const CRect rc = pGroup->GetRect();
    pDC->FillSolidRect(&rc, m_clrRibbonFace);
}

// Paints the caption band without the frame icon and title, which DrawFrameCaption adds. The
// context headers come last because they lie over the background.
void CXTPRibbonMarkupTheme::DrawCaptionBar(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL bActive)
{
    if (pDC == nullptr || pRibbonBar == nullptr)
        return;
    CRect rc = pRibbonBar->GetCaptionRect();
    // Takes in one more pixel row above the caption.
    rc.top--;
    if (!IsDwmFrame(pRibbonBar))
        RenderPart(pDC, rc, bActive ? xtpPartFrameCaptionActive : xtpPartFrameCaptionInactive);
    DrawRibbonQuickAccessArea(pDC, pRibbonBar);
    if (pRibbonBar->GetContextHeaders()->GetCount() > 0)
        DrawContextHeaders(pDC, pRibbonBar, pRibbonBar->GetContextHeaders());
}

// Paints back to front: background, icon, quick access area, context headers and title. Moving the
// background further down would cover what was drawn before it.
void CXTPRibbonMarkupTheme::DrawFrameCaption(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL bActive)
{
    if (pDC == nullptr || pRibbonBar == nullptr)
        return;
    const CRect rc = pRibbonBar->GetCaptionRect();
    // On a DWM frame the system composes the caption background, so the part would cover it.
    if (!IsDwmFrame(pRibbonBar))
        RenderPart(pDC, rc, bActive ? xtpPartFrameCaptionActive : xtpPartFrameCaptionInactive);
    DrawCaptionFrameIcon(pDC, pRibbonBar, rc);
    DrawRibbonQuickAccessArea(pDC, pRibbonBar);
    if (pRibbonBar->GetContextHeaders()->GetCount() > 0)
        DrawContextHeaders(pDC, pRibbonBar, pRibbonBar->GetContextHeaders());
    DrawCaptionTitle(pDC, pRibbonBar, bActive);
}

void CXTPRibbonMarkupTheme::DrawCaptionFrameIcon(CDC* pDC, CXTPRibbonBar* pRibbonBar, CRect rcCaption)
{
    CXTPControl* pSystemButton = pRibbonBar->GetSystemButton();
    // A system button in another style shows an image or the frame's large icon itself, in
    // DrawSystemButton, so the small icon is left out.
    if (pSystemButton != nullptr && pSystemButton->GetStyle() != CXTPControl::xtpButtonCaption)
        return;
    auto* pFrame = dynamic_cast<CXTPFramePaintManager*>(GetFramePainter());
    if (pFrame != nullptr)
        pFrame->DrawFrameIcon(pDC, pRibbonBar->GetFrameHook(), rcCaption);
}

void CXTPRibbonMarkupTheme::DrawCaptionTitle(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL bActive)
{
    HWND hwndSite = CaptionWindowOf(pRibbonBar);
    // Without a window there is neither a style to test nor a title to read.
    if (hwndSite == nullptr)
        return;
    CRect rc = pRibbonBar->GetTitleRect();
    if ((::GetWindowLongW(hwndSite, GWL_STYLE) & WS_MAXIMIZE) != 0) {
        CXTPCommandBarsFrameHook* pHook = pRibbonBar->GetFrameHook();
        // A maximized window's frame reaches beyond the screen edge, so the title moves down by
        // half the top border: 4 for a border of 8.
        rc.top += pHook != nullptr ? pHook->CalcFrameBorder().top / 2 : 0;
    }
    auto* pFrame = dynamic_cast<CXTPFramePaintManager*>(GetFramePainter());
    // On glass the title is read from the window and drawn here, even without a frame painter. On
    // other frames the frame painter draws it, and without one there is no title.
    if (IsDwmFrame(pRibbonBar)) {
        CXTPFontDC font(pDC, pFrame != nullptr ? &pFrame->m_fontFrameCaption : nullptr);
        CWnd* pSite = CWnd::FromHandle(hwndSite);
        CString strTitle;
        pSite->GetWindowText(strTitle);
        DrawGlassCaptionText(pDC, rc, strTitle, pSite, bActive);
    } else if (pFrame != nullptr) {
        pFrame->DrawCaptionText(pDC, rc, hwndSite, bActive);
    }
}

void CXTPRibbonMarkupTheme::DrawQuickAccessCustomizeButton(CDC* pDC, CXTPControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    CRect rc = pControl->GetRect();
    CXTPRibbonBar* pRibbonBar = RibbonBarOf(pControl->GetParent());
    // A button whose parent is not a ribbon bar counts as below. It then gets the paint manager's
    // rectangle and the glyph colour for that place.
    const BOOL bBelow = pRibbonBar == nullptr || pRibbonBar->IsQuickAccessBelow();
    const BOOL bSelected = pControl->GetSelected() != 0;
    const BOOL bPopuped = pControl->GetPopuped();
    if (bBelow) {
        if (m_pPaintManager != nullptr)
            m_pPaintManager->DrawRectangle(pDC, rc, bSelected, pControl->GetPressed(), pControl->GetEnabled() != 0,
                                           FALSE, bPopuped, 1, 0);
    } else if (pControl->GetEnabled()) {
        // The value -1 stands for no fill. An open popup wins over hovering, so a button that is
        // both gets the pressed colour, and an idle one keeps the caption showing through.
        COLORREF clrBack = static_cast<COLORREF>(-1);
        if (bSelected && bPopuped)
            clrBack = m_clrPressedBack;
        else if (bSelected)
            clrBack = m_clrHotBack;
        else if (bPopuped)
            clrBack = m_clrPressedBack;
        if (clrBack != static_cast<COLORREF>(-1))
            pDC->FillSolidRect(&rc, clrBack);
    }
    rc.DeflateRect(1, 1);
    DAVGetGlyphFont()->DrawGlyph(pDC, CXTPGlyphFont::xtpGlyphBarTriangleDown, rc,
                                 pRibbonBar != nullptr && !bBelow ? m_clrQuickAccessGlyph : m_clrQuickAccessGlyphBelow);
}

void CXTPRibbonMarkupTheme::DrawQuickAccessMoreButton(CDC* pDC, CXTPControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    CRect rc = pControl->GetRect();
    if (m_pPaintManager != nullptr)
        m_pPaintManager->DrawRectangle(pDC, rc, pControl->GetSelected() != 0, pControl->GetPressed(),
                                       pControl->GetEnabled() != 0, FALSE, pControl->GetPopuped(), 1, 0);
    // The light copy has to come first, since the dark glyph is drawn over it in a smaller
    // rectangle.
    DAVGetGlyphFont()->DrawGlyph(pDC, CXTPGlyphFont::xtpGlyphTwoTrianglesRight, rc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    rc.DeflateRect(2, 2);
    DAVGetGlyphFont()->DrawGlyph(pDC, CXTPGlyphFont::xtpGlyphTwoTrianglesRight, rc, ::GetSysColor(COLOR_BTNTEXT));
}

// Draws the application button in one of three forms: a caption part, the control's image in a
// button part, or the frame's large icon. Without a caption band or visible tabs it falls back to
// an ordinary toolbar control.
void CXTPRibbonMarkupTheme::DrawSystemButton(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    CXTPRibbonBar* pRibbonBar = RibbonBarOf(pControl->GetParent());
    if (pRibbonBar == nullptr || !pRibbonBar->HasCaptionBand() || !pRibbonBar->IsTabsVisible()) {
        if (m_pPaintManager != nullptr)
            m_pPaintManager->DrawToolBarControl(pDC, pControl, TRUE);
        return;
    }
    const BOOL bPopuped = pControl->GetPopuped();
    const BOOL bSelected = pControl->GetSelected() != 0;
    const int nState = bPopuped ? 4 : bSelected ? 2 : 0;
    int t = 0;
    // A rectangle starting above 0 is moved down to 0 for the caption part, and t keeps the shift
    // for the other two forms. With a top of -6 and a bottom of 40, the rectangle becomes 0 to 46
    // and t is -6.
    if (rc.top < 0) {
        t = rc.top;
        rc.OffsetRect(0, -rc.top);
    }

    if (pControl->GetStyle() == CXTPControl::xtpButtonCaption) {
        const int nPart = bPopuped ? xtpSystemMenuPopuped : bSelected ? xtpSystemMenuSelected : xtpSystemMenuNormal;
        if (CXTPRibbonMarkupThemePartSystemMenu* pPart = m_arrSystemMenuParts[nPart]) {
            // One part object serves each state, so it may still hold another button's caption.
            pPart->SetCaption(WithoutMnemonics(pControl->GetCaption()));
            pPart->RenderPart(pDC, &rc);
        }
        return;
    }

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    const CSize szBox(pDpi->ScaleX(46), pDpi->ScaleY(45));
    // Adding t brings the box back to its real place. In the example above, with a box 45 high, 0
    // + (46 - 45) / 2 - 6 gives -6, the top the button had before the shift.
    const CRect rcBox(CPoint(rc.left + (rc.Width() - szBox.cx) / 2, rc.top + (rc.Height() - szBox.cy) / 2 + t), szBox);
    if (CXTPImageManagerIcon* pImage = pControl->GetImage(32)) {
        RenderPart(pDC, rcBox,
                   bPopuped    ? xtpPartFrameSystemButtonPopuped
                   : bSelected ? xtpPartFrameSystemButtonSelected
                               : xtpPartFrameSystemButtonNormal);
        const CSize szIcon(pDpi->ScaleX(pImage->GetExtent().cx), pDpi->ScaleY(pImage->GetExtent().cy));
        const CPoint pt((rc.left + rc.right - szIcon.cx) / 2, (rc.top + rc.bottom + 1 - szIcon.cy) / 2 + t);
        const BOOL bGlass = pControl->IsInRibbonCaption();
        if (bGlass)
            pImage->SetDrawComposited(TRUE);
        // The composited setting lives in the image object, so it is switched on just for this
        // call and cleared after it; otherwise later drawing of the same image would inherit it.
        pImage->DrawImage(pDC, pt, pImage->GetIcon(nState), szIcon);
        if (bGlass)
            pImage->SetDrawComposited(FALSE);
        return;
    }
    // The last resort for a button without an image; with no frame icon either, nothing is drawn.
    // This form has no button part behind it.
    if (HICON hIcon = CXTPFramePaintManager::GetFrameLargeIcon(CaptionWindowOf(pRibbonBar)))
        ::DrawIconEx(pDC->GetSafeHdc(), (rc.left + rc.right - 33) / 2, t + (rc.top + rc.bottom - 31) / 2, hIcon, 32, 32,
                     0, nullptr, DI_NORMAL);
}

void CXTPRibbonMarkupTheme::DrawGroupsScrollButton(CDC* pDC, CXTPControl* pControl, BOOL bLeft)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    const CRect rc = pControl->GetRect();
    // The part goes first, as it would otherwise cover the arrow.
    RenderPart(pDC, rc, bLeft ? xtpPartScrollButtonLeft : xtpPartScrollButtonRight);
    DAVGetGlyphFont()->DrawGlyph(pDC,
                                 bLeft ? CXTPGlyphFont::xtpGlyphTriangleLeft : CXTPGlyphFont::xtpGlyphTriangleRight, rc,
                                 ::GetSysColor(COLOR_BTNTEXT));
}

void CXTPRibbonMarkupTheme::DrawMorePopupToolBarFrame(CDC* pDC, CXTPCommandBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr)
        return;
    CRect rc;
    pBar->GetClientRect(&rc);
    pDC->FillSolidRect(&rc, m_clrRibbonFace);
    const COLORREF clrFrame = DAVGetColorManager()->GetColor(COLOR_BTNSHADOW);
    pDC->Draw3dRect(&rc, clrFrame, clrFrame);
}

void CXTPRibbonMarkupTheme::FillSystemPopupBar(CDC* pDC, CXTPPopupBar* pBar)
{
    if (pDC == nullptr || pBar == nullptr)
        return;
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    // The background covers the whole client area, so the button and the column row must follow
    // it.
    RenderPart(pDC, rcClient, xtpPartSystemPopupBarEntry);

    DrawSystemButtonOverMenu(pDC, pBar, rcClient);
    const CRect rcRow = GetSecondColumnRow(pBar);
    // A null rectangle means the bar has no such row to fill.
    if (!rcRow.IsRectNull())
        pDC->FillSolidRect(&rcRow, DAVGetColorManager()->GetColor(30));
}

void CXTPRibbonMarkupTheme::DrawSystemPopupBarButton(CDC* pDC, CXTPControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr)
        return;
    RenderPart(pDC, pControl->GetRect(),
               pControl->GetSelected() != 0 ? xtpPartSystemPopupBarButtonSelected : xtpPartSystemPopupBarButtonNormal);
    // The paint manager adds the control's content on top of the part just drawn.
    if (m_pPaintManager != nullptr)
        m_pPaintManager->DrawToolBarControl(pDC, pControl, TRUE);
}

// Picks the background that joins neighbouring controls of a group into one strip. Three controls
// in a run get the left, middle and right parts, and a control alone in its run gets the part with
// both ends. The result is -1 for a selected control or a group that does not join its controls.
int CXTPRibbonMarkupTheme::GetGroupedControlPart(CXTPControl* pControl)
{
    CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
    if (pGroup == nullptr || !pGroup->IsControlsGrouping() || pControl->GetSelected() != 0)
        return -1;
    const BOOL bBegins = BeginsGroupOrRow(pControl);
    const BOOL bEnds = EndsRun(pControl);
    if (bBegins && bEnds)
        return xtpPartGroupControlEntryLeftRight;
    if (bBegins)
        return xtpPartGroupControlEntryLeft;
    return bEnds ? xtpPartGroupControlEntryRight : xtpPartGroupControlEntry;
}

BOOL CXTPRibbonMarkupTheme::DrawGroupedControlBackground(CDC* pDC, CXTPControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr)
        return FALSE;
    const int nPart = GetGroupedControlPart(pControl);
    if (nPart >= 0)
        RenderPart(pDC, pControl->GetRect(), nPart);
    // The answer is the same whether or not a background was drawn, so it cannot be used to tell
    // the two cases apart.
    return FALSE;
}

// Draws a group shown in its popup in three layers: the fill, this theme's toolbar part and the
// group's own content.
void CXTPRibbonMarkupTheme::DrawGroupPopupToolBar(CDC* pDC, CXTPRibbonGroup* pGroup)
{
    if (pDC == nullptr || pGroup == nullptr)
        return;
    CXTPCommandBar* pBar = pGroup->GetParent();
    CXTPRibbonPaintManager* pBarPainter = this;
    // The fill comes from the ribbon bar's current paint manager, which may be another object than
    // this theme; without a bar or manager this theme does it.
    if (CXTPRibbonBar* pRibbonBar = pGroup->GetRibbonBar())
        pBarPainter = pRibbonBar->GetRibbonPaintManager() != nullptr ? pRibbonBar->GetRibbonPaintManager() : this;
    pBarPainter->FillGroupPopupToolBar(pDC, pGroup, pBar);
    const CRect rc = pGroup->GetRect();
    if (m_arrGroupParts[xtpGroupPopupToolBar] != nullptr)
        m_arrGroupParts[xtpGroupPopupToolBar]->RenderPart(pDC, &rc);
    pGroup->Draw(pDC, rc);
}

// Draws nothing, although DrawCaptionBar and DrawFrameCaption call it after the background and
// before the context headers.
void CXTPRibbonMarkupTheme::DrawRibbonQuickAccessArea(CDC*, CXTPRibbonBar*) {}

BOOL CXTPRibbonMarkupTheme::GetMarkupThemeFlag()
{
    return FALSE;
}

CXTPFramePainter* CXTPRibbonMarkupTheme::GetFramePainter() const
{
    // A null result is acceptable to the callers here: their dynamic_cast passes it on, and they
    // test the outcome.
    return m_pPaintManager != nullptr ? m_pPaintManager->GetFramePainter() : nullptr;
}

BOOL CXTPRibbonMarkupTheme::IsDwmFrame(CXTPRibbonBar* pRibbonBar)
{
    return pRibbonBar != nullptr && pRibbonBar->IsDwmFrame();
}

int CXTPRibbonMarkupTheme::GetFrameBorderTop(CXTPRibbonBar* pRibbonBar) const
{
    CXTPCommandBarsFrameHook* pHook = pRibbonBar != nullptr ? pRibbonBar->GetFrameHook() : nullptr;
    // Without a hooked frame the border counts as 0, so sums that add it need no test of their
    // own.
    return pHook != nullptr ? pHook->CalcFrameBorder().top : 0;
}
