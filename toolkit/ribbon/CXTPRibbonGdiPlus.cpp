/*
 * Runs GDI+ for as long as an object of this class lives and paints a header with it: up to two
 * filled rectangles and one line of text. The constructor stores the start-up token, or kNoToken
 * on failure, and the destructor and DrawHeader both test that token first. Each DrawHeader call
 * creates its own graphics, brushes, font and format and frees them before it returns.
 */
#include "toolkit/ribbon/CXTPRibbonGdiPlus.h"

namespace {

CXTPRibbonGdiPlus::PFNStartup g_pfnStartupOverride = nullptr;

constexpr int kOk = 0;

// COLORREF holds red in its lowest byte and ARGB holds blue there, so the two swap places, and
// alpha is set to opaque: RGB(255, 128, 0), 0x000080FF, becomes 0xFFFF8000.
DWORD ToArgb(COLORREF clr)
{
    return 0xFF000000u | (static_cast<DWORD>(GetRValue(clr)) << 16) | (static_cast<DWORD>(GetGValue(clr)) << 8) |
           GetBValue(clr);
}

} // namespace

void CXTPRibbonGdiPlus::SetStartupFunction(PFNStartup pfnStartup)
{
    g_pfnStartupOverride = pfnStartup;
}

CXTPRibbonGdiPlus::CXTPRibbonGdiPlus()
{
    const DAVGdiPlusFlat& gdip = DAVGetGdiPlusFlat();
    PFNStartup pfnStartup = g_pfnStartupOverride != nullptr ? g_pfnStartupOverride : gdip.GdiplusStartup;
    // Version 1, no debug callback, background thread suppressed, external codecs left on.
    const StartupInput input = {1, nullptr, TRUE, FALSE};
    ULONG_PTR token = 0;
    if (pfnStartup == nullptr || pfnStartup(&token, &input, &m_output) != kOk) {
        m_token = kNoToken;
        return;
    }
    m_token = token;
    // Without its own background thread GDI+ needs the hook called here.
    if (m_output.NotificationHook != nullptr)
        m_output.NotificationHook(&m_notificationToken);
}

CXTPRibbonGdiPlus::~CXTPRibbonGdiPlus()
{
    if (m_token == kNoToken)
        return;
    // The hook is undone before the shutdown, with the token it returned.
    if (m_output.NotificationUnhook != nullptr)
        m_output.NotificationUnhook(m_notificationToken);
    if (DAVGetGdiPlusFlat().GdiplusShutdown != nullptr)
        DAVGetGdiPlusFlat().GdiplusShutdown(m_token);
}

BOOL CXTPRibbonGdiPlus::DrawHeader(HDC hDC, const CRect& rcBand, COLORREF clrBand, const CRect& rcBody,
                                   COLORREF clrBody, LPCWSTR lpszText, const LOGFONTW& lf, const CRect& rcText,
                                   COLORREF clrText) const
{
    const DAVGdiPlusFlat& gdip = DAVGetGdiPlusFlat();
    if (!IsStarted() || hDC == nullptr || !gdip.IsComplete())
        return FALSE;

    DAVGdiPlusFlat::GpGraphics* pGraphics = nullptr;
    if (gdip.GdipCreateFromHDC(hDC, &pGraphics) != kOk || pGraphics == nullptr)
        return FALSE;

    gdip.GdipSetCompositingMode(pGraphics, DAVGdiPlusFlat::CompositingModeSourceCopy);
    const struct
    {
        const CRect& rc;
        COLORREF clr;
    } fills[] = {{rcBand, clrBand}, {rcBody, clrBody}};
    for (const auto& fill : fills) {
        // Passed on, -1 would fill with opaque white, as all three of its colour bytes are 255.
        if (fill.clr == COLORREF(-1))
            continue;
        DAVGdiPlusFlat::GpBrush* pBrush = nullptr;
        if (gdip.GdipCreateSolidFill(ToArgb(fill.clr), &pBrush) == kOk && pBrush != nullptr) {
            gdip.GdipFillRectangleI(pGraphics, pBrush, fill.rc.left, fill.rc.top, fill.rc.Width(), fill.rc.Height());
            gdip.GdipDeleteBrush(pBrush);
        }
    }

    // Text goes back to blending, so that smoothed glyph edges mix with the fill.
    gdip.GdipSetCompositingMode(pGraphics, DAVGdiPlusFlat::CompositingModeSourceOver);
    DAVGdiPlusFlat::GpFont* pFont = nullptr;
    DAVGdiPlusFlat::GpStringFormat* pFormat = nullptr;
    DAVGdiPlusFlat::GpBrush* pTextBrush = nullptr;
    // The objects are created in turn and the chain stops at the first failure; the pointers start
    // as null, so the clean-up below deletes just what was made. A failure here leaves the text
    // out, but the result is still TRUE.
    if (lpszText != nullptr && *lpszText != 0 && clrText != COLORREF(-1) &&
        gdip.GdipCreateFontFromLogfontW(hDC, &lf, &pFont) == kOk && pFont != nullptr &&
        gdip.GdipCreateStringFormat(DAVGdiPlusFlat::StringFormatFlagsNoWrap, ::GetUserDefaultLangID(), &pFormat) ==
            kOk &&
        pFormat != nullptr && gdip.GdipCreateSolidFill(ToArgb(clrText), &pTextBrush) == kOk && pTextBrush != nullptr) {
        gdip.GdipSetStringFormatTrimming(pFormat, DAVGdiPlusFlat::StringTrimmingEllipsisCharacter);
        gdip.GdipSetStringFormatLineAlign(pFormat, DAVGdiPlusFlat::StringAlignmentCenter);
        const DAVGdiPlusFlat::GpRectF layout = {static_cast<float>(rcText.left), static_cast<float>(rcText.top),
                                                static_cast<float>(rcText.Width()),
                                                static_cast<float>(rcText.Height())};
        gdip.GdipDrawString(pGraphics, lpszText, -1, pFont, &layout, pFormat, pTextBrush);
    }
    if (pTextBrush != nullptr)
        gdip.GdipDeleteBrush(pTextBrush);
    if (pFormat != nullptr)
        gdip.GdipDeleteStringFormat(pFormat);
    if (pFont != nullptr)
        gdip.GdipDeleteFont(pFont);
    gdip.GdipDeleteGraphics(pGraphics);
    return TRUE;
}
