#include "toolkit/ribbon/CXTPRibbonGdiPlus.h"

namespace {

CXTPRibbonGdiPlus::PFNStartup g_pfnStartupOverride = nullptr;

// GDI+'s values this drawing uses.
constexpr int kOk = 0;
constexpr int kCompositingSourceOver = 0;
constexpr int kCompositingSourceCopy = 1;
constexpr int kNoWrap = 0x1000;
constexpr int kTrimmingEllipsisCharacter = 3;
constexpr int kAlignmentCenter = 1;

struct RectF
{
    float X;
    float Y;
    float Width;
    float Height;
};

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

CXTPRibbonGdiPlus::CXTPRibbonGdiPlus() : m_hModule(::LoadLibraryW(L"gdiplus.dll"))
{
    PFNStartup pfnStartup = g_pfnStartupOverride;
    if (pfnStartup == nullptr && m_hModule != nullptr)
        pfnStartup = Bind<PFNStartup>("GdiplusStartup");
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
    if (m_token != kNoToken) {
        if (m_output.NotificationUnhook != nullptr)
            m_output.NotificationUnhook(m_notificationToken);
        using PFNShutdown = void(WINAPI*)(ULONG_PTR);
        if (auto pfnShutdown = m_hModule != nullptr ? Bind<PFNShutdown>("GdiplusShutdown") : nullptr)
            pfnShutdown(m_token);
    }
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}

BOOL CXTPRibbonGdiPlus::DrawHeader(HDC hDC, const CRect& rcBand, COLORREF clrBand, const CRect& rcBody,
                                   COLORREF clrBody, LPCWSTR lpszText, const LOGFONTW& lf, const CRect& rcText,
                                   COLORREF clrText) const
{
    if (!IsStarted() || m_hModule == nullptr || hDC == nullptr)
        return FALSE;
    const auto pfnCreateFromHDC = Bind<int(WINAPI*)(HDC, void**)>("GdipCreateFromHDC");
    const auto pfnDeleteGraphics = Bind<int(WINAPI*)(void*)>("GdipDeleteGraphics");
    const auto pfnSetCompositingMode = Bind<int(WINAPI*)(void*, int)>("GdipSetCompositingMode");
    const auto pfnCreateSolidFill = Bind<int(WINAPI*)(DWORD, void**)>("GdipCreateSolidFill");
    const auto pfnFillRectangleI = Bind<int(WINAPI*)(void*, void*, int, int, int, int)>("GdipFillRectangleI");
    const auto pfnDeleteBrush = Bind<int(WINAPI*)(void*)>("GdipDeleteBrush");
    const auto pfnCreateFont = Bind<int(WINAPI*)(HDC, const LOGFONTW*, void**)>("GdipCreateFontFromLogfontW");
    const auto pfnDeleteFont = Bind<int(WINAPI*)(void*)>("GdipDeleteFont");
    const auto pfnCreateStringFormat = Bind<int(WINAPI*)(int, LANGID, void**)>("GdipCreateStringFormat");
    const auto pfnSetTrimming = Bind<int(WINAPI*)(void*, int)>("GdipSetStringFormatTrimming");
    const auto pfnSetLineAlign = Bind<int(WINAPI*)(void*, int)>("GdipSetStringFormatLineAlign");
    const auto pfnDeleteStringFormat = Bind<int(WINAPI*)(void*)>("GdipDeleteStringFormat");
    const auto pfnDrawString =
        Bind<int(WINAPI*)(void*, LPCWSTR, int, const void*, const RectF*, const void*, const void*)>("GdipDrawString");
    if (pfnCreateFromHDC == nullptr || pfnDeleteGraphics == nullptr || pfnSetCompositingMode == nullptr ||
        pfnCreateSolidFill == nullptr || pfnFillRectangleI == nullptr || pfnDeleteBrush == nullptr ||
        pfnCreateFont == nullptr || pfnDeleteFont == nullptr || pfnCreateStringFormat == nullptr ||
        pfnSetTrimming == nullptr || pfnSetLineAlign == nullptr || pfnDeleteStringFormat == nullptr ||
        pfnDrawString == nullptr)
        return FALSE;

    void* pGraphics = nullptr;
    if (pfnCreateFromHDC(hDC, &pGraphics) != kOk || pGraphics == nullptr)
        return FALSE;

    pfnSetCompositingMode(pGraphics, kCompositingSourceCopy);
    const struct
    {
        const CRect& rc;
        COLORREF clr;
    } fills[] = {{rcBand, clrBand}, {rcBody, clrBody}};
    for (const auto& fill : fills) {
        if (fill.clr == COLORREF(-1))
            continue;
        void* pBrush = nullptr;
        if (pfnCreateSolidFill(ToArgb(fill.clr), &pBrush) == kOk && pBrush != nullptr) {
            pfnFillRectangleI(pGraphics, pBrush, fill.rc.left, fill.rc.top, fill.rc.Width(), fill.rc.Height());
            pfnDeleteBrush(pBrush);
        }
    }

    pfnSetCompositingMode(pGraphics, kCompositingSourceOver);
    void* pFont = nullptr;
    void* pFormat = nullptr;
    void* pTextBrush = nullptr;
    if (lpszText != nullptr && *lpszText != 0 && clrText != COLORREF(-1) && pfnCreateFont(hDC, &lf, &pFont) == kOk &&
        pFont != nullptr && pfnCreateStringFormat(kNoWrap, ::GetUserDefaultLangID(), &pFormat) == kOk &&
        pFormat != nullptr && pfnCreateSolidFill(ToArgb(clrText), &pTextBrush) == kOk && pTextBrush != nullptr) {
        pfnSetTrimming(pFormat, kTrimmingEllipsisCharacter);
        pfnSetLineAlign(pFormat, kAlignmentCenter);
        const RectF layout = {static_cast<float>(rcText.left), static_cast<float>(rcText.top),
                              static_cast<float>(rcText.Width()), static_cast<float>(rcText.Height())};
        pfnDrawString(pGraphics, lpszText, -1, pFont, &layout, pFormat, pTextBrush);
    }
    if (pTextBrush != nullptr)
        pfnDeleteBrush(pTextBrush);
    if (pFormat != nullptr)
        pfnDeleteStringFormat(pFormat);
    if (pFont != nullptr)
        pfnDeleteFont(pFont);
    pfnDeleteGraphics(pGraphics);
    return TRUE;
}
