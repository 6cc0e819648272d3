/*
 * Supplies the metrics, colours and shadow of a flat frame whose look comes from style settings.
 * RefreshMetrics reads the settings into colour members and button colour sets, each with a
 * built-in default, and has to run before painting can use them. FillCaptionBackground then paints
 * from those members, while GetCaptionButtonColorSet picks a set by button, state and whether the
 * backstage view is shown. Shadows are made through the shared shadow manager, with a helper that
 * derived themes can call with a colour of their own.
 */
#include "toolkit/themes/CXTPFrameThemeOffice2013.h"

#include "platform/classlib/AfxIds.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/commandbars/CXTPCommandBarsFrameHook.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPFrameShadow.h"
#include "toolkit/foundation/CXTPFrameShadowManager.h"
#include "toolkit/foundation/CXTPResourceImages.h"

namespace {

// Means no colour. RGB() leaves the top byte zero, so no real colour can equal this value with all
// bits set.
constexpr COLORREF kNone = COLORREF(-1);
constexpr LPCWSTR kFrame = L"CommandBars.Frame";
constexpr LPCWSTR kBackstage = L"CommandBars.Ribbon.Backstage";
constexpr BYTE kShadowOpacity = 128;

// One colour of a caption-button set: its key (null: none) and default.
struct SET_COLOR
{
    LPCWSTR lpszKey;
    COLORREF clrDefault;
};

// The border, fill and background of a set, read from one section into the
// standard values.
void LoadSet(CXTPColorSetCaptionButton& set, LPCWSTR lpszSection, const SET_COLOR& border, const SET_COLOR& fill,
             const SET_COLOR& background)
{
    // Pairs each member of the set with its setting, so that one loop treats all three alike.
    const struct
    {
        CXTPPaintManagerColor* pColor;
        const SET_COLOR* pValue;
    } colors[] = {{&set.m_clrBorder, &border}, {&set.m_clrFillColor, &fill}, {&set.m_clrBackgroundColor, &background}};
    for (const auto& c : colors) {
        const LPCWSTR lpszKey = c.pValue->lpszKey;
        // A null key skips the lookup and stores kNone, so a style cannot supply that colour. A
        // key whose default is kNone is still looked up.
        c.pColor->SetStandardValue(lpszKey != nullptr ? DAVIniColor(lpszSection, lpszKey, c.pValue->clrDefault)
                                                      : kNone);
    }
}

} // namespace

CXTPFrameThemeOffice2013::CXTPFrameThemeOffice2013(CXTPPaintManager* pPaintManager)
    : CXTPFrameThemeModernUI(pPaintManager)
{
    // The flat look needs the frame painted here, never by composition.
    CXTPPaintManager::SetFrameCompositionEnabled(FALSE);
}

// Relies on the m_nCaptionHeight that RefreshMetrics set. With a system caption of 23 and a theme
// caption of 26, the top border changes by 23 - 26 = -3.
CRect CXTPFrameThemeOffice2013::CalcFrameBorder(CXTPCommandBarsFrameHook* pHook)
{
    CRect rcBorder = CXTPFrameThemeModernUI::CalcFrameBorder(pHook);
    if (pHook != nullptr && pHook->IsMDIMaximizedChild())
        rcBorder.top += ::GetSystemMetrics(SM_CYCAPTION) - m_nCaptionHeight;
    return rcBorder;
}

// The line is drawn after the fill, which would otherwise cover it, and takes the bottom of rc,
// one scaled pixel high. It has the same colour for active and inactive frames, and either colour
// being kNone leaves out just that piece.
void CXTPFrameThemeOffice2013::FillCaptionBackground(CDC* pDC, CRect rc, HWND /*hwndFrame*/, BOOL bActive)
{
    if (pDC == nullptr)
        return;
    const COLORREF clrBack = m_clrFrameCaption[bActive ? 0 : 1];
    if (clrBack != kNone)
        pDC->FillSolidRect(rc, clrBack);
    const COLORREF clrLine = m_clrCaptionBorder;
    if (clrLine != kNone)
        pDC->FillSolidRect(CRect(rc.left, rc.bottom - DAVGetDpiHelper()->ScaleY(1), rc.right, rc.bottom), clrLine);
}

CXTPFrameShadow* CXTPFrameThemeOffice2013::ReplaceFrameShadow(HWND hwndFrame, COLORREF clr)
{
    CWnd* pFrame = CWnd::FromHandle(hwndFrame);
    if (pFrame == nullptr)
        return nullptr;
    CXTPFrameShadowManager* pManager = DAVGetFrameShadowManager();
    // The old shadow goes before the new one is requested, so colour, sizes and opacity all come
    // from this call and not from an earlier theme.
    pManager->DisableShadow(hwndFrame);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    return pManager->EnableShadow(pFrame, clr, pDpi->ScaleY(5), pDpi->ScaleY(3), CPoint(0, 0), kShadowOpacity);
}

CXTPFrameShadow* CXTPFrameThemeOffice2013::CreateFrameShadow(HWND hwndFrame)
{
    return ReplaceFrameShadow(hwndFrame, RGB(0, 0, 0));
}

// The result points into this theme's own members: the caller must not delete it, and the next
// RefreshMetrics changes the colours behind it.
CXTPColorSetCaptionButton* CXTPFrameThemeOffice2013::GetCaptionButtonColorSet(int nId, BOOL bHot, BOOL bPressed,
                                                                              BOOL bActive)
{
    // A theme without a paint manager counts as having no backstage view.
    const BOOL bBackstage = m_pPaintManager != nullptr && m_pPaintManager->m_bBackstageShown;
    if (nId == SC_CLOSE) {
        if (bPressed)
            return &m_csClosePressed;
        if (bHot)
            return &m_csCloseHot;
        if (bBackstage)
            return bActive ? &m_csBackstageCloseActive : &m_csBackstageCloseInactive;
        return bActive ? &m_csCloseActive : &m_csCloseInactive;
    }
    // Outside the backstage view the buttons other than close are left to the base class, which
    // makes its own choice of state.
    if (!bBackstage)
        return CXTPFrameThemeModernUI::GetCaptionButtonColorSet(nId, bHot, bPressed, bActive);
    if (bPressed)
        return &m_csBackstageButtonPressed;
    if (bHot)
        return &m_csBackstageButtonHot;
    return bActive ? &m_csBackstageButtonActive : &m_csBackstageButtonInactive;
}

void CXTPFrameThemeOffice2013::RefreshMetrics()
{
    // The frame base's values, not the flat base's: the style keys here
    // are the command bars' own.
    CXTPFramePaintManager::RefreshMetrics();
    LoadStyleParts();

    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    m_bFlatFrame = DAVIniInt(kFrame, L"FlatFrame", 0);
    // The setting is in unscaled pixels: the default of 26 becomes 39 at 150%.
    m_nCaptionHeight = pDpi->ScaleY(DAVIniInt(kFrame, L"CaptionHeight", 26));
    // The member already holds a scaled size, so it is unscaled to serve as the default and the
    // result is scaled once. At 150% a width of 30 goes to 20 and back to 30; without the first
    // step it would grow to 45.
    m_szChildCaptionButton = pDpi->ScaleSize(
        DAVIniSize(kFrame, L"MDIChildWindowCaptionButtonSize", pDpi->UnscaleSize(m_szChildCaptionButton)));

    // In m_clrFrameCaption, slots 0 and 1 are the active and inactive backgrounds, 2 and 3 the
    // matching text, and 5 and 6 the text read from the backstage section.
    const struct
    {
        CXTPPaintManagerColor* pColor;
        LPCWSTR lpszSection;
        LPCWSTR lpszKey;
        COLORREF clrDefault;
    } colors[] = {
        {&m_clrFrameBorderActive, kFrame, L"ActiveBorderColor", RGB(43, 87, 154)},
        {&m_clrFrameBorderInactive, kFrame, L"InactiveBorderColor", RGB(131, 131, 131)},
        {&m_clrFrameCaption[2], kFrame, L"ActiveFontColor", RGB(68, 68, 68)},
        {&m_clrFrameCaption[3], kFrame, L"InactiveFontColor", RGB(177, 177, 177)},
        {&m_clrCaptionBorder, kFrame, L"CaptionBorder", RGB(255, 255, 255)},
        {&m_clrFrameCaption[0], kFrame, L"ActiveCaptionColor", RGB(255, 255, 255)},
        {&m_clrFrameCaption[1], kFrame, L"InactiveCaptionColor", RGB(255, 255, 255)},
        {&m_clrFrameCaption[5], kBackstage, L"FrameCaptionActiveText", RGB(68, 68, 68)},
        {&m_clrFrameCaption[6], kBackstage, L"FrameCaptionInactiveText", RGB(177, 177, 177)},
    };
    for (const auto& c : colors)
        c.pColor->SetStandardValue(DAVIniColor(c.lpszSection, c.lpszKey, c.clrDefault));
    // The application title follows the caption text.
    m_clrFrameCaption[4].SetStandardValue(m_clrFrameCaption[2]);
    // Both copies must come after the loop, because they take the values it has just stored in
    // slots 2 and 5.
    m_clrFrameCaption[7].SetStandardValue(m_clrFrameCaption[5]);

    const COLORREF clrWhite = RGB(255, 255, 255);
    const COLORREF clrHotBack = RGB(213, 225, 242);
    const COLORREF clrPressedBack = RGB(163, 189, 227);
    // The normal states default to no background, so the caption shows through unless the style
    // sets one. The hot and pressed sets below default border and background to one colour and so
    // look like a plain block.
    LoadSet(m_csFrameCaptionButtonActive, kFrame, {L"CaptionButtonActiveBorder", clrWhite},
            {L"CaptionButtonActiveFillColor", RGB(119, 119, 119)}, {L"CaptionButtonActiveBackgroundColor", kNone});
    LoadSet(m_csFrameCaptionButtonInactive, kFrame, {L"CaptionButtonInactiveBorder", clrWhite},
            {L"CaptionButtonInactiveFillColor", RGB(198, 198, 198)}, {L"CaptionButtonInactiveBackgroundColor", kNone});
    LoadSet(m_csFrameCaptionButtonHot, kFrame, {L"CaptionButtonHotBorder", clrHotBack},
            {L"CaptionButtonHotFillColor", RGB(62, 109, 181)}, {L"CaptionButtonHotBackgroundColor", clrHotBack});
    LoadSet(m_csFrameCaptionButtonPressed, kFrame, {L"CaptionButtonPressedBorder", clrPressedBack},
            {L"CaptionButtonPressedFillColor", RGB(25, 71, 138)},
            {L"CaptionButtonPressedBackgroundColor", clrPressedBack});
    // The close button reads keys of its own, but its defaults repeat those of the other buttons,
    // so it looks different only when a style says so.
    LoadSet(m_csCloseActive, kFrame, {L"CloseButtonActiveBorder", clrWhite},
            {L"CloseButtonActiveFillColor", RGB(119, 119, 119)}, {L"CloseButtonActiveBackgroundColor", kNone});
    LoadSet(m_csCloseInactive, kFrame, {L"CloseButtonInactiveBorder", clrWhite},
            {L"CloseButtonInactiveFillColor", RGB(198, 198, 198)}, {L"CloseButtonInactiveBackgroundColor", kNone});
    LoadSet(m_csCloseHot, kFrame, {L"CloseButtonHotBorder", clrHotBack},
            {L"CloseButtonHotFillColor", RGB(62, 109, 181)}, {L"CloseButtonHotBackgroundColor", clrHotBack});
    LoadSet(m_csClosePressed, kFrame, {L"CloseButtonPressedBorder", clrPressedBack},
            {L"CloseButtonPressedFillColor", RGB(25, 71, 138)}, {L"CloseButtonPressedBackgroundColor", clrPressedBack});

    const COLORREF clrBlack = RGB(0, 0, 0);
    // Has a null key, so LoadSet stores kNone without a lookup: the resting backstage buttons have
    // only a fill colour.
    const SET_COLOR none = {nullptr, kNone};
    const SET_COLOR activeText = {L"FrameCaptionActiveText", clrBlack};
    const SET_COLOR inactiveFill = {L"FrameCaptionButtonInactiveFill", clrBlack};
    LoadSet(m_csBackstageCloseActive, kBackstage, none, activeText, none);
    LoadSet(m_csBackstageCloseInactive, kBackstage, none, inactiveFill, none);
    LoadSet(m_csBackstageButtonActive, kBackstage, none, activeText, none);
    LoadSet(m_csBackstageButtonInactive, kBackstage, none, inactiveFill, none);
    // Border and background share one key, so a style cannot give these buttons a separate edge.
    LoadSet(m_csBackstageButtonHot, kBackstage, {L"FrameCaptionButtonHotBack", clrBlack},
            {L"FrameCaptionButtonHotFill", clrBlack}, {L"FrameCaptionButtonHotBack", clrBlack});
    LoadSet(m_csBackstageButtonPressed, kBackstage, {L"FrameCaptionButtonPressedBack", clrBlack},
            {L"FrameCaptionButtonPressedFill", clrBlack}, {L"FrameCaptionButtonPressedBack", clrBlack});

    // A negative height follows the LOGFONT convention of asking for character height, not cell
    // height. The default of 12 gives -18 at 150%.
    CreateCaptionFont(-pDpi->ScaleY(DAVIniInt(kFrame, L"FontSize", 12)),
                      DAVIniString(kFrame, L"FontFace", L"Segoe UI"));
}
