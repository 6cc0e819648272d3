/*
 * Paints a flat ribbon by turning the style INI into colours and metrics that the drawing methods
 * then use. The constructor sets default context colours and hands the markup context its brushes,
 * so both exist before RefreshMetrics rereads the INI and loads the style's parts. FillRibbonBar,
 * DrawRibbonTab and DrawContextHeaders fill plain rectangles, while DrawFrameCaption renders
 * markup parts and lays the picture, icon, quick-access area, headers and title over them.
 * GetCaptionHeight and IsActiveFrame are shared by several of these methods, so that the bands
 * meet and change state together.
 */
#include "toolkit/ribbon/CXTPRibbonOffice2013Theme.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPCommandBarsOptions.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/docking/CXTPTabManagerItem.h"
#include "toolkit/docking/CXTPTabPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPResourceImage.h"
#include "toolkit/foundation/CXTPResourceImages.h"
#include "toolkit/foundation/DAVZip.h"
#include "toolkit/markup/CXTPMarkupContext.h"
#include "toolkit/markup/CXTPMarkupStaticExtensionBrushProperty.h"
#include "toolkit/ribbon/CXTPRibbonBar.h"
#include "toolkit/ribbon/CXTPRibbonControlTab.h"
#include "toolkit/ribbon/CXTPRibbonTabColorSet.h"
#include "toolkit/ribbon/CXTPRibbonTabContextHeader.h"
#include "toolkit/themes/CXTPResource.h"

IMPLEMENT_DYNAMIC(CXTPRibbonOffice2013Theme, CXTPRibbonMarkupTheme)

namespace {

constexpr LPCWSTR kRibbon = L"CommandBars.Ribbon";
constexpr LPCWSTR kTabContext = L"CommandBars.Ribbon.TabContext";
constexpr LPCWSTR kFrame = L"CommandBars.Frame";
constexpr LPCWSTR kToolbar = L"CommandBars.Toolbar";
constexpr LPCWSTR kXaml = L"CommandBars.Ribbon.Xaml";
constexpr LPCWSTR kBackstage = L"CommandBars.Ribbon.Backstage";

// A brush of the extension "Theme": its name, and where its colour is read
// (the key null: the name itself).
struct THEME_BRUSH
{
    LPCWSTR lpszName;
    // The INI section; most rows read from the Xaml section, but the frame caption brushes borrow
    // keys that belong to the frame and the backstage view.
    LPCWSTR lpszSection;
    LPCWSTR lpszKey;
    COLORREF clrDefault;
};

constexpr COLORREF kDark = RGB(171, 171, 171);
constexpr COLORREF kLight = RGB(243, 243, 243);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Each row becomes one child of "Colors" under its own name, so renaming a brush here breaks
// markup that refers to it by that name. A row without a key looks up the brush name itself:
// "GroupRectBrush" is read from the key "GroupRectBrush", whereas "FrameCaptionActiveBackBrush" is
// read from "ActiveCaptionColor".
const THEME_BRUSH kThemeBrushes[] = {
    {L"TabSelectedHighlightedDarkBrush", kXaml, nullptr, kDark},
    {L"TabSelectedHighlightedLightBrush", kXaml, nullptr, kLight},
    {L"TabSelectedFocusedDarkBrush", kXaml, nullptr, kDark},
    {L"TabSelectedFocusedLightBrush", kXaml, nullptr, kLight},
    {L"TabSelectedDarkBrush", kXaml, nullptr, kDark},
    {L"TabSelectedLightBrush", kXaml, nullptr, kLight},
    {L"TabNormalBrush", kXaml, nullptr, RGB(255, 0, 0)},
    {L"GroupRectBrush", kXaml, nullptr, kDark},
    {L"GroupPopupToolbarBrush", kXaml, nullptr, kDark},
    {L"GroupPopupSelectedBorderBrush", kXaml, nullptr, kDark},
    {L"GroupPopupSelectedBackBrush", kXaml, nullptr, kLight},
    {L"GroupPopupPopupedBorderBrush", kXaml, nullptr, kDark},
    {L"GroupPopupPopupedBackBrush", kXaml, nullptr, kLight},
    {L"GroupPopupNormalBrush", kXaml, nullptr, kDark},
    {L"GroupNormalBrush", kXaml, nullptr, kDark},
    {L"GroupHighlightedBrush", kXaml, nullptr, kDark},
    {L"FrameSystemMenuSelectedBackBrush", kXaml, nullptr, RGB(42, 138, 212)},
    {L"FrameSystemMenuSelectedTextBrush", kXaml, nullptr, kWhite},
    {L"FrameSystemMenuPopupedBackBrush", kXaml, nullptr, RGB(42, 141, 212)},
    {L"FrameSystemMenuPopupedTextBrush", kXaml, nullptr, kWhite},
    {L"FrameSystemMenuNormalBackBrush", kXaml, nullptr, RGB(51, 51, 51)},
    {L"FrameSystemMenuNormalTextBrush", kXaml, nullptr, kWhite},
    {L"FrameContextHeaderBackBrush", kXaml, nullptr, RGB(230, 243, 230)},
    {L"FrameContextHeaderBorderBrush", kXaml, nullptr, RGB(73, 163, 73)},
    {L"FrameContextHeaderTextBrush", kXaml, nullptr, RGB(73, 163, 73)},
    {L"FrameCaptionInactiveBackBrush", kFrame, L"InactiveCaptionColor", kWhite},
    {L"FrameCaptionActiveBackBrush", kFrame, L"ActiveCaptionColor", kWhite},
    {L"FrameCaptionBackstageLeftBrush", kBackstage, L"ButtonBackNormal", kWhite},
    {L"FrameCaptionBackstageRightBrush", kBackstage, L"PageBackground", kWhite},
};

// The context colours by code: the name in the keys, border, back, text.
struct CONTEXT_DEFAULTS
{
    // Goes into the middle of the INI keys built by RefreshMetrics, so it must match the spelling
    // used in the style file.
    LPCWSTR lpszName;
    COLORREF clrBorder;
    COLORREF clrBack;
    COLORREF clrText;
};

// The position in this table is the colour code that a context header carries in m_nColor, so the
// order must not change. Row 0 does double duty: it serves codes out of range, and its back colour
// fills the selected tab.
const CONTEXT_DEFAULTS kContextDefaults[CXTPRibbonOffice2013Theme::kContextColorCount] = {
    {L"None", kLight, kLight, RGB(102, 102, 102)},
    {L"Blue", RGB(43, 87, 154), RGB(213, 225, 242), RGB(62, 109, 181)},
    {L"Yellow", RGB(242, 203, 29), RGB(255, 251, 230), RGB(152, 119, 21)},
    {L"Green", RGB(73, 163, 73), RGB(230, 243, 230), RGB(73, 138, 73)},
    {L"Red", RGB(226, 101, 102), RGB(248, 212, 212), RGB(202, 90, 92)},
    {L"Purple", RGB(201, 89, 156), RGB(252, 240, 247), RGB(161, 64, 122)},
    {L"Cyan", RGB(153, 200, 233), RGB(205, 230, 247), RGB(1, 89, 138)},
    {L"Orange", RGB(255, 157, 0), RGB(255, 248, 237), RGB(207, 92, 10)},
};

// The caption pictures by index, 1 to 14.
const LPCWSTR kPictures[] = {
    L"CALLIGRAPHY", L"CIRCLESANDSTRIPES", L"CIRCUIT", L"CLOUDS", L"DOODLECIRCLES", L"DOODLEDIAMONDS", L"GEOMETRY",
    L"LUNCHBOX",    L"SCHOOLSUPPLIES",    L"SPRING",  L"STARS",  L"STRAWS",        L"TREERINGS",      L"UNDERWATER"};

// Lightness as the contrast rule measures it.
int Lightness(COLORREF clr)
{
    const int r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
    // The mean of the strongest and weakest channel, from 0 to 255. RGB(0, 114, 198) gives (198 +
    // 0) / 2 = 99.
    return (std::max({r, g, b}) + std::min({r, g, b})) / 2;
}

// Colours of -1 are none: nothing is filled.
void FillRect(CDC* pDC, const CRect& rc, COLORREF clr)
{
    // RGB() leaves the top byte zero, so -1, with all bits set, can never collide with a real
    // colour.
    if (clr != COLORREF(-1))
        pDC->FillSolidRect(&rc, clr);
}

CString ToUpper(const CString& str)
{
    // LCMapStringW fails on a source length of 0, so an empty string is returned before the call.
    if (str.IsEmpty())
        return str;
    // The buffer is as long as the source because LCMAP_UPPERCASE maps character by character and
    // does not change the length. The length passed leaves out the terminator, which std::wstring
    // keeps by itself.
    std::wstring text(str.GetString());
    ::LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, str.GetString(), static_cast<int>(text.size()), text.data(),
                   static_cast<int>(text.size()));
    return CString(text.c_str());
}

// The pieces of a flat context header.
struct HEADER_RECTS
{
    CRect rcBand;
    CRect rcBody;
    CRect rcText; // GDI: centred by its left edge
    CRect rcGdiPlusText; // GDI+: its top moved down as well
};

// Splits a header into a coloured band at the top and a body below it, and places the text in the
// body. The text is measured with the font selected in pDC, so the caller must select the header
// font first. Both the GDI+ and the GDI path use it, which keeps their layouts alike.
HEADER_RECTS GetHeaderRects(CDC* pDC, const CRect& rcHeader, const CString& strText)
{
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    HEADER_RECTS rects;
    // The band is inset by one scaled pixel at either side, which leaves a gap between
    // neighbouring headers that touch.
    rects.rcBand.SetRect(rcHeader.left + pDpi->ScaleX(1), rcHeader.top, rcHeader.right - pDpi->ScaleX(1),
                         rcHeader.top + pDpi->ScaleY(4));
    rects.rcBody.SetRect(rects.rcBand.left, rects.rcBand.bottom, rects.rcBand.right, rcHeader.bottom);
    const CSize szText = strText.IsEmpty() ? CSize(0, 0) : pDC->GetTextExtent(strText);
    // Limits the width used for centring, so that a long text starts inside the body instead of
    // left of it. With a scale of 1 and a body 98 wide, the limit is 88.
    const int nTextWidth = std::min(static_cast<int>(szText.cx), rects.rcBody.Width() - pDpi->ScaleX(10));
    rects.rcText = rects.rcBody;
    // Only the left edge moves; the right edge stays at the body's, so a long text still has an
    // edge to be cut at. A body from 1 to 99 with a text 40 wide gives 1 + (98 - 40) / 2 = 30, and
    // a text of 200 is limited to 88 and starts at 6.
    rects.rcText.left = rects.rcBody.left + (rects.rcBody.Width() - nTextWidth) / 2;
    rects.rcGdiPlusText = rects.rcText;
    // Vertical centring is worked into the rectangle here, while the GDI path leaves it to
    // DT_VCENTER. A body 20 high with a text 14 high moves the top down by 3.
    rects.rcGdiPlusText.top += (rects.rcBody.Height() - szText.cy) / 2;
    return rects;
}

CXTPRibbonControlTab* ControlTabOf(CXTPTabManagerItem* pItem)
{
    // The cast gives null for an item whose manager is not a ribbon tab control, and DrawRibbonTab
    // then draws nothing.
    return pItem != nullptr ? dynamic_cast<CXTPRibbonControlTab*>(pItem->GetTabManager()) : nullptr;
}

} // namespace

// Builds the tree that markup walks as Theme.Colors.<name>: this object is "Theme", its child is
// "Colors", and the brushes hang below that. The colours are looked up here, during construction,
// and not when the markup asks for them.
CXTPRibbonOffice2013Theme::CThemeStaticExtension::CThemeStaticExtension() : CXTPMarkupStaticExtension(L"Theme")
{
    auto* pColors = new CXTPMarkupStaticExtension(L"Colors");
    for (const THEME_BRUSH& brush : kThemeBrushes) {
        // The default applies per brush, so a style may define just some of the keys.
        const COLORREF clr =
            DAVIniColor(brush.lpszSection, brush.lpszKey != nullptr ? brush.lpszKey : brush.lpszName, brush.clrDefault);
        pColors->AddChild(new CXTPMarkupStaticExtensionBrushProperty(brush.lpszName, static_cast<int>(clr)));
    }
    AddChild(pColors);
}

CXTPRibbonOffice2013Theme::CXTPRibbonOffice2013Theme(CXTPPaintManager* pPaintManager)
    : CXTPRibbonMarkupTheme(pPaintManager)
{
    // Fills the context colours before any INI is read, so GetContextColors returns sensible
    // values even if it is called ahead of RefreshMetrics.
    for (int i = 0; i < kContextColorCount; i++)
        m_arrContextColors[i] = {kContextDefaults[i].clrBorder, kContextDefaults[i].clrBack,
                                 kContextDefaults[i].clrText};
    // The extension has to be registered before LoadStyleParts runs, because the markup of the
    // parts refers to its brushes. Without a markup context or a root there is nowhere to register
    // it, and the step is left out.
    if (m_pMarkupContext != nullptr) {
        if (CXTPMarkupStaticExtension* pRoot = m_pMarkupContext->GetStaticExtensionRoot())
            pRoot->AddChild(new CThemeStaticExtension);
    }
}

CXTPRibbonOffice2013Theme::~CXTPRibbonOffice2013Theme() = default;

// Returns a reference into the member array, so the values seen through it change when
// RefreshMetrics runs again.
const CXTPRibbonOffice2013Theme::CONTEXT_COLORS& CXTPRibbonOffice2013Theme::GetContextColors(int nColor) const
{
    return m_arrContextColors[nColor >= 0 && nColor < kContextColorCount ? nColor : 0];
}

// Rereads everything that depends on the style or the DPI. The order matters: the context colours
// must be in place before the lightness test, which compares against entry 0.
void CXTPRibbonOffice2013Theme::RefreshMetrics()
{
    // The base class goes first, so that whatever it assigns to the shared members is replaced by
    // the values of this style below.
    CXTPRibbonMarkupTheme::RefreshMetrics();
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // The INI value is scaled here once, so users of m_nCaptionHeight must not scale it again.
    m_nCaptionHeight = pDpi->ScaleY(DAVIniInt(kFrame, L"CaptionHeight", 28));

    // One row per member: where to store, where to look, and what to use if the key is absent. A
    // new INI colour needs a member and a row here, and the loop below does the rest.
    const struct
    {
        COLORREF* pColor;
        LPCWSTR lpszSection;
        LPCWSTR lpszKey;
        COLORREF clrDefault;
    } colors[] = {
        {&m_clrRibbonFace, kRibbon, L"RibbonFace", kLight},
        {&m_clrRibbonBorder, kRibbon, L"RibbonBorder", kDark},
        {&m_clrRibbonInactiveFace, kRibbon, L"RibbonInactiveFace", RGB(222, 222, 222)},
        {&m_clrInactiveFaceState, kRibbon, L"RibbonInactiveFaceState", RGB(222, 222, 222)},
        {&m_clrMinimizedFrameEdgeShadow, kRibbon, L"MinimizedFrameEdgeShadow", kLight},
        {&m_clrMinimizedFrameEdgeHighLight, kRibbon, L"MinimizedFrameEdgeHighLight", kLight},
        {&m_clrOptionGlyph, kRibbon, L"ControlGroupOption", RGB(119, 119, 119)},
        {&m_clrPartCaption, kRibbon, L"GroupCaption", RGB(119, 119, 119)},
        {&m_clrInactiveTabBackState, kRibbon, L"TabBackInactiveState", kWhite},
        {&m_clrQuickAccessGlyphBelow, kToolbar, L"ButtonText", RGB(38, 38, 38)},
        {&m_clrQuickAccessGlyph, kFrame, L"ActiveFontColor", RGB(38, 38, 38)},
        {&m_clrHotBack, kFrame, L"CaptionButtonHotBackgroundColor", kWhite},
        {&m_clrPressedBack, kFrame, L"CaptionButtonPressedBackgroundColor", kWhite},
    };
    for (const auto& c : colors)
        *c.pColor = DAVIniColor(c.lpszSection, c.lpszKey, c.clrDefault);

    // The tab colours can be set only on a ribbon colour set. With no tab paint manager, or with a
    // colour set of another type, the pointer is null and both blocks that use it are skipped.
    auto* pColorSet = m_pTabPaintManager != nullptr
                          ? dynamic_cast<CXTPRibbonTabColorSet*>(m_pTabPaintManager->GetColorSet())
                          : nullptr;
    if (pColorSet != nullptr) {
        pColorSet->m_clrButton.SetStandardValue(DAVIniColor(kRibbon, L"TabBackInactive", kWhite));
        pColorSet->m_clrButtonHighlighted.SetStandardValue(DAVIniColor(kRibbon, L"TabBackHighlighted", kWhite));
        pColorSet->m_clrText.SetCustomValue(DAVIniColor(kRibbon, L"TabTextInactive", RGB(38, 38, 38)));
        pColorSet->m_clrTextHighlighted.SetCustomValue(DAVIniColor(kRibbon, L"TabTextHighlighted", RGB(0, 114, 198)));
        pColorSet->m_clrTextSelected.SetCustomValue(DAVIniColor(kRibbon, L"TabTextSelected", RGB(0, 114, 198)));
    }

    // Keys are put together from the table name, so code 1 reads "ColorBlueBorder",
    // "ColorBlueBack" and "ColorBlueText". The fallback is the constant table and not the current
    // member, so a key that a new style lacks does not keep the colour of the previous style.
    for (int i = 0; i < kContextColorCount; i++) {
        const CONTEXT_DEFAULTS& def = kContextDefaults[i];
        const CString strColor = CString(L"Color") + def.lpszName;
        m_arrContextColors[i].clrBorder = DAVIniColor(kTabContext, strColor + L"Border", def.clrBorder);
        m_arrContextColors[i].clrBack = DAVIniColor(kTabContext, strColor + L"Back", def.clrBack);
        m_arrContextColors[i].clrText = DAVIniColor(kTabContext, strColor + L"Text", def.clrText);
    }

    // Tab texts too close in lightness to the tab row would vanish under
    // the backstage view's selection hiding; keep the selection then.
    if (pColorSet != nullptr &&
        std::abs(Lightness(pColorSet->m_clrText) - Lightness(m_arrContextColors[0].clrBack)) < 84)
        pColorSet->m_bHideSelectionUnderBackstage = FALSE;

    // The name picks the family of caption pictures in GetRibbonBackgroundImageName; a style that
    // gives no name counts as OFFICE2013.
    m_strStyleName = DAVIniString(L"Theme", L"Name", L"OFFICE2013");
    LoadStyleParts();
}

void CXTPRibbonOffice2013Theme::LoadStyleParts()
{
    // The archive is looked up in the module that supplies the current style images, so parts and
    // colours come from the same style. If it cannot be opened, no parts are loaded and there is
    // no handle to close.
    if (HZIP hZip = CXTPResource::OpenStyleArchive(CXTPResource::GetStyleModule(DAVGetResourceImages()),
                                                   L"XAML_STYLE")) {
        LoadParts(hZip, nullptr);
        ZipClose(hZip);
    }
}

void CXTPRibbonOffice2013Theme::SetRibbonBackgroundImage(int nImage)
{
    // Just stores the index: the name is built and the image looked up at the next paint, so the
    // caller has to trigger the repaint.
    m_nRibbonBackgroundImage = nImage;
}

// Builds the name from four pieces: style family, colour variant, size and picture. Style
// OFFICE2013 with an INI name containing "DARK_INI", 144 DPI and index 3 gives
// "OFFICE2013DARKGRAYMEDIUMCIRCUIT".
CString CXTPRibbonOffice2013Theme::GetRibbonBackgroundImageName()
{
    if (m_nRibbonBackgroundImage == 0)
        return CString();
    CString strIni = DAVGetResourceImages()->GetIniName();
    // The searches below compare against upper-case text, so the INI name is converted first to
    // make its case irrelevant.
    strIni.MakeUpper();
    if (strIni.IsEmpty())
        return CString();

    CString strName;
    if (m_strStyleName == L"OFFICE2013") {
        strName = L"OFFICE2013";
        // The variant is recognised from the INI file name and not from its contents; a name that
        // matches none of the patterns counts as white.
        strName += strIni.Find(L"DARK_INI") >= 0    ? L"DARKGRAY"
                   : strIni.Find(L"LIGHT_INI") >= 0 ? L"LIGHTGRAY"
                                                    : L"WHITE";
    } else if (m_strStyleName == L"OFFICE2016") {
        strName = L"OFFICE2016";
        strName += strIni.Find(L"BLACK_INI") >= 0      ? L"BLACK"
                   : strIni.Find(L"COLORFUL_INI") >= 0 ? L"COLORFUL"
                   : strIni.Find(L"DARKGRAY_INI") >= 0 ? L"DARKGRAY"
                                                       : L"WHITE";
    }
    const int nDpi = DAVGetDpiHelper()->GetDpiX();
    // The size steps are inclusive at the lower bounds: 96 DPI is still SMALL, 97 to 200 is
    // MEDIUM, and 201 upwards is LARGE.
    strName += nDpi <= 96 ? L"SMALL" : nDpi > 200 ? L"LARGE" : L"MEDIUM";
    // The index counts from 1 while the table counts from 0, hence the subtraction.
    if (m_nRibbonBackgroundImage >= 1 && m_nRibbonBackgroundImage <= static_cast<int>(std::size(kPictures)))
        strName += kPictures[m_nRibbonBackgroundImage - 1];
    return strName;
}

// Draws the chosen picture behind the caption contents. DrawFrameCaption calls it after the
// caption background and before the icon and title, so it covers the former and stays below the
// latter.
void CXTPRibbonOffice2013Theme::DrawRibbonBackgroundImage(CDC* pDC, CXTPRibbonBar* pRibbonBar)
{
    if (pDC == nullptr || pRibbonBar == nullptr)
        return;
    const CString strName = GetRibbonBackgroundImageName();
    CXTPResourceImage* pImage = strName.IsEmpty() ? nullptr : DAVGetResourceImages()->LoadImage(strName);
    // An image without a height would make the aspect ratio below divide by zero.
    if (pImage == nullptr || pImage->GetHeight() <= 0 || pImage->GetWidth() <= 0)
        return;
    CRect rc;
    pRibbonBar->GetClientRect(&rc);
    // With a hooked frame the ribbon's client area includes the caption, so the rectangle is cut
    // down to the caption band below the frame border.
    if (pRibbonBar->IsFrameHooked()) {
        rc.top += pRibbonBar->GetFrameBorderTop();
        rc.bottom = rc.top + GetCaptionHeight(pRibbonBar);
    }
    // Extends the picture down over the tab row and one scaled pixel more, so it runs through from
    // caption to tabs.
    rc.bottom += DAVGetDpiHelper()->ScaleY(1) + pRibbonBar->GetTabsHeight();
    // The picture keeps its aspect ratio and sits at the right.
    const int nWidth = static_cast<int>(static_cast<float>(rc.Height()) / static_cast<float>(pImage->GetHeight()) *
                                        static_cast<float>(pImage->GetWidth()));
    // The width follows from the height: an area 50 high and an image of 400 by 100 give 0.5 * 400
    // = 200, drawn from rc.right - 200 to rc.right.
    pImage->DrawImage(pDC, CRect(rc.right - nWidth, rc.top, rc.right, rc.bottom),
                      CRect(0, 0, pImage->GetWidth(), pImage->GetHeight()));
}

int CXTPRibbonOffice2013Theme::GetCaptionHeight(CXTPRibbonBar* pRibbonBar)
{
    // With a DWM frame the system sets the caption height, so its metric is used instead of the
    // style's value. A null ribbon bar gets the style's value.
    if (pRibbonBar != nullptr && pRibbonBar->IsDwmFrame())
        return ::GetSystemMetrics(SM_CYCAPTION);
    return m_nCaptionHeight;
}

BOOL CXTPRibbonOffice2013Theme::IsActiveFrame(CXTPRibbonBar* pRibbonBar)
{
    // A ribbon whose frame is not skinned has no inactive look of its own.
    return pRibbonBar == nullptr || !pRibbonBar->IsFrameHooked() || pRibbonBar->IsFrameActive();
}

// Paints the tab row and the group area below it. The caption band of a hooked frame is left out,
// since DrawFrameCaption is in charge of it.
void CXTPRibbonOffice2013Theme::FillRibbonBar(CDC* pDC, CXTPRibbonBar* pRibbonBar)
{
    if (pDC == nullptr || pRibbonBar == nullptr)
        return;
    CRect rc;
    pRibbonBar->GetClientRect(&rc);
    if (pRibbonBar->IsFrameHooked()) {
        // Skips the border and caption with the same GetCaptionHeight that places the picture. A
        // border of 4, a caption of 28 and tabs of 24 put the tab row at 32 to 57, the extra row
        // included.
        rc.top += pRibbonBar->GetFrameBorderTop();
        rc.top += GetCaptionHeight(pRibbonBar);
    }
    const int nTabRowBottom = rc.top + pRibbonBar->GetTabsHeight() + 1;
    // Go by the use here and not by the names: m_clrRibbonInactiveFace is the tab row of an active
    // frame, and m_clrInactiveFaceState is that of an inactive one.
    FillRect(pDC, CRect(rc.left, rc.top, rc.right, nTabRowBottom),
             IsActiveFrame(pRibbonBar) ? m_clrRibbonInactiveFace : m_clrInactiveFaceState);
    FillRect(pDC, CRect(rc.left, nTabRowBottom, rc.right, rc.bottom), m_clrRibbonFace);
    // With the groups hidden and no quick-access bar underneath, the ribbon ends right at the tab
    // row, so its last two pixel rows become the edge lines.
    if (!pRibbonBar->IsGroupsVisible() && !pRibbonBar->IsQuickAccessBelow()) {
        FillRect(pDC, CRect(rc.left, rc.bottom - 2, rc.right, rc.bottom - 1), m_clrMinimizedFrameEdgeShadow);
        FillRect(pDC, CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), m_clrMinimizedFrameEdgeHighLight);
    }
}

// Draws the back of one tab and, if it is shown as selected, its outline. The text is not drawn
// here.
void CXTPRibbonOffice2013Theme::DrawRibbonTab(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CXTPRibbonControlTab* pControlTab = ControlTabOf(pItem);
    CXTPRibbonBar* pRibbonBar = pControlTab != nullptr ? pControlTab->GetRibbonBar() : nullptr;
    if (pDC == nullptr || pRibbonBar == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CRect rc = pItem->GetRect();
    CXTPTabPaintManager::InflateRectEx(rc, CRect(-pDpi->ScaleX(1), pDpi->ScaleY(1), -pDpi->ScaleX(1), -pDpi->ScaleY(1)),
                                       pControlTab->GetPosition());

    // On a minimized ribbon the selected tab looks like the others until its popup is open,
    // because no groups are showing that it could belong to.
    const BOOL bShownSelected = pItem->IsSelected() && (!pRibbonBar->IsMinimized() || pControlTab->IsPopupOpen());
    if (bShownSelected) {
        // Every selected tab has the plain back; the context shows in its header.
        rc.right -= 1;
        // A fill stops short of its right edge, so after the right side has moved in by one the
        // line at rc.right falls on a column that the fill left free. There are lines on the left,
        // right and top but none at the bottom, which lets the tab run into the group area.
        FillRect(pDC, rc, m_arrContextColors[0].clrBack);
        CXTPDrawHelpers::DrawLine(pDC, rc.left, rc.top, rc.left, rc.bottom, m_clrRibbonBorder);
        CXTPDrawHelpers::DrawLine(pDC, rc.right, rc.top, rc.right, rc.bottom, m_clrRibbonBorder);
        CXTPDrawHelpers::DrawLine(pDC, rc.left, rc.top, rc.right + 1, rc.top, m_clrRibbonBorder);
        return;
    }

    // Leaves the lowest pixel row to the tab row's own fill, unlike the selected tab, which
    // reaches all the way down.
    rc.bottom -= 1;
    COLORREF clrBack = m_clrInactiveTabBackState;
    // The hover colour is used only while the frame counts as active; an inactive frame gives its
    // unselected tabs a single back colour.
    if (IsActiveFrame(pRibbonBar)) {
        CXTPTabPaintManagerColorSet* pColorSet = m_pTabPaintManager->GetColorSet();
        if (pColorSet == nullptr)
            return;
        clrBack = pItem->IsHighlighted() ? static_cast<COLORREF>(pColorSet->m_clrButtonHighlighted)
                                         : static_cast<COLORREF>(pColorSet->m_clrButton);
    }
    FillRect(pDC, rc, clrBack);
}

// Draws the coloured headers above groups of context tabs, with GDI+ when it is running and with
// plain GDI when it is not or when its drawing call fails. The choice is made per header, so one
// failure does not affect the rest.
void CXTPRibbonOffice2013Theme::DrawContextHeaders(CDC* pDC, CXTPRibbonBar* pRibbonBar,
                                                   CXTPRibbonTabContextHeaders* pHeaders)
{
    if (pDC == nullptr || pRibbonBar == nullptr || pHeaders == nullptr)
        return;
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    CXTPCommandBars* pCommandBars = pRibbonBar->GetCommandBars();
    const BOOL bUpperCase = pCommandBars != nullptr && pCommandBars->GetCommandBarsOptions()->bUpperCaseTabCaptions;
    const BOOL bMirrored = (::GetLayout(pDC->GetSafeHdc()) & LAYOUT_RTL) != 0;

    CFont* pFont = m_pTabPaintManager->GetFont(FALSE, FALSE);
    // The GDI+ path needs a font description and not a handle. If the tab font is missing or
    // cannot be described, the font currently selected in the DC is described instead.
    LOGFONTW lf = {};
    if (pFont == nullptr || pFont->GetSafeHandle() == nullptr || pFont->GetLogFont(&lf) == 0)
        ::GetObjectW(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT), sizeof(lf), &lf);
    // The font must be selected before the loop, since GetHeaderRects measures with it and
    // DrawText draws with it. It stays null if nothing was selected, and then nothing is restored
    // at the end.
    CFont* pOldFont = pFont != nullptr && pFont->GetSafeHandle() != nullptr ? pDC->SelectObject(pFont) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);

    for (int i = 0; i < pHeaders->GetCount(); i++) {
        CXTPRibbonTabContextHeader* pHeader = pHeaders->GetAt(i);
        const CONTEXT_COLORS& colors = GetContextColors(pHeader->m_nColor);
        const CString strText = bUpperCase ? ToUpper(pHeader->m_strCaption) : pHeader->m_strCaption;

        // GDI+ does not follow a mirrored DC: it gets the header's place
        // seen from the other side of the bar. GDI mirrors by itself.
        const CRect rcHeader = pHeader->m_rcRect;
        if (m_gdiPlus.IsStarted()) {
            CRect rcGdiPlus = rcHeader;
            if (bMirrored) {
                CRect rcClient;
                pRibbonBar->GetClientRect(&rcClient);
                CPoint ptHeader = rcHeader.TopLeft();
                CPoint ptClient = rcClient.TopLeft();
                pRibbonBar->ClientToScreen(&ptHeader);
                pRibbonBar->ClientToScreen(&ptClient);
                // In a mirrored window a client x further to the right lies further left on the
                // screen, so the difference of the two screen points is negative. A client width
                // of 800 and a header at 100, 200 wide, with a scale of 1, give 800 - 200 - 1 -
                // 100 = 499.
                rcGdiPlus.left = (rcClient.Width() - rcHeader.Width() - pDpi->ScaleX(1)) + (ptHeader.x - ptClient.x);
                rcGdiPlus.right = rcGdiPlus.left + rcHeader.Width();
            }
            const HEADER_RECTS rects = GetHeaderRects(pDC, rcGdiPlus, strText);
            if (m_gdiPlus.DrawHeader(pDC->GetSafeHdc(), rects.rcBand, colors.clrBorder, rects.rcBody, colors.clrBack,
                                     strText, lf, rects.rcGdiPlusText, colors.clrText))
                continue;
        }
        // Measured afresh from the unflipped rectangle, because GDI applies the mirroring itself
        // and would otherwise turn the header round twice.
        HEADER_RECTS rects = GetHeaderRects(pDC, rcHeader, strText);
        FillRect(pDC, rects.rcBand, colors.clrBorder);
        FillRect(pDC, rects.rcBody, colors.clrBack);
        // A text colour of -1 leaves out the text but keeps the band and body drawn above.
        if (colors.clrText == COLORREF(-1))
            continue;
        pDC->SetTextColor(colors.clrText);
        pDC->DrawText(strText, &rects.rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }

    pDC->SetBkMode(nOldMode);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

// Paints the caption from back to front: background, picture, icon, quick-access area, context
// headers, title. A step moved forward would be covered by those that come after it.
void CXTPRibbonOffice2013Theme::DrawFrameCaption(CDC* pDC, CXTPRibbonBar* pRibbonBar, BOOL bActive)
{
    if (pDC == nullptr || pRibbonBar == nullptr)
        return;
    const CRect rcCaption = pRibbonBar->GetCaptionRect();
    const BOOL bBackstage = m_pPaintManager != nullptr && m_pPaintManager->m_bBackstageShown;
    // A DWM frame supplies its own caption background, so the parts are rendered only without one.
    if (!pRibbonBar->IsDwmFrame()) {
        if (bBackstage) {
            const int nMenuWidth = m_pPaintManager->m_nBackstageMenuWidth;
            // While the backstage view shows, the caption is split at the menu width so that each
            // half continues the area beneath it. A menu width of 130 and a caption from 0 to 800
            // give 0 to 130 and 130 to 800.
            RenderPart(pDC, CRect(rcCaption.left, rcCaption.top, nMenuWidth, rcCaption.bottom),
                       xtpPartFrameCaptionBackstageLeft);
            RenderPart(pDC, CRect(nMenuWidth, rcCaption.top, rcCaption.right, rcCaption.bottom),
                       xtpPartFrameCaptionBackstageRight);
        } else {
            RenderPart(pDC, rcCaption, bActive ? xtpPartFrameCaptionActive : xtpPartFrameCaptionInactive);
        }
    }
    // The picture, icon and context headers give way to the backstage view, while the quick-access
    // area and the title stay.
    if (!bBackstage) {
        DrawRibbonBackgroundImage(pDC, pRibbonBar);
        DrawCaptionFrameIcon(pDC, pRibbonBar, rcCaption);
    }
    DrawRibbonQuickAccessArea(pDC, pRibbonBar);
    if (!bBackstage && pRibbonBar->GetContextHeaders()->GetCount() > 0)
        DrawContextHeaders(pDC, pRibbonBar, pRibbonBar->GetContextHeaders());
    DrawCaptionTitle(pDC, pRibbonBar, bActive);
}

void CXTPRibbonOffice2013Theme::DrawControl(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl)
{
    auto* pRibbonBar = dynamic_cast<CXTPRibbonBar*>(pBar);
    // Just controls on the ribbon bar itself, with the quick-access bar above, get the flat look;
    // the rest goes to the base class.
    if (pRibbonBar == nullptr || pRibbonBar->IsQuickAccessBelow() || m_pPaintManager == nullptr) {
        CXTPRibbonMarkupTheme::DrawControl(pDC, pBar, pControl);
        return;
    }
    const CRect rc = pControl->GetRect();
    const BOOL bEnabled = pControl->GetEnabled() != 0;
    const BOOL bSelected = pControl->GetSelected() != 0;
    const BOOL bPressed = pControl->GetPressed();
    const BOOL bPopuped = pControl->GetPopuped();
    if (bEnabled) {
        COLORREF clrFill = COLORREF(-1);
        // Pressed wins over hot when both apply. An open popup shows the pressed colour only while
        // the control is not selected; once selected it turns to the hot colour. A disabled
        // control gets no fill, but its icon is still drawn.
        if (bSelected)
            clrFill = bPressed ? m_clrPressedBack : m_clrHotBack;
        else if (bPressed || bPopuped)
            clrFill = m_clrPressedBack;
        FillRect(pDC, rc, clrFill);
    }
    const CSize szIcon = m_pPaintManager->GetControlIconSize(pControl);
    CXTPImageManagerIcon* pImage = pControl->GetImage(szIcon.cx);
    if (pImage == nullptr)
        return;
    const CSize szDraw = m_pPaintManager->FitControlImage(pImage, szIcon, pControl, pBar->GetButtonSize());
    // The icon is centred across the control but hangs at a fixed distance from the top, so a
    // taller control does not move it down.
    const CPoint pt(rc.left + (rc.Width() - szDraw.cx) / 2, rc.top + DAVGetDpiHelper()->ScaleY(3));
    m_pPaintManager->DrawControlImage(pDC, pt, szDraw, pImage, bSelected, bPressed, bEnabled, pControl->GetChecked(),
                                      bPopuped, TRUE);
}
