/*
 * Draws single characters of a font carried in the program's resources, each scaled to fit a
 * rectangle and centred in it. The first DrawGlyph calls InstallFont, which registers the font
 * with GDI and fills m_lfBase. Later draws copy that LOGFONT, change only its height and make a
 * short-lived font from it. Installation is guarded by a critical section, and m_hFontResource
 * doubles as the flag that it has been done.
 */
#include "toolkit/foundation/CXTPGlyphFont.h"

#include "platform/classlib/AfxResources.h"
#include "platform/classlib/CDC.h"
#include "toolkit/foundation/CXTPCriticalSectionLock.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPDrawHelpers.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPSingletonPointer.h"
#include "toolkit/foundation/CXTPSystemVersion.h"

namespace {

// Gives null when the module or the export is missing, so users of the pointer test it first.
template <class T>
T BindGdi32(HMODULE hGdi32, LPCSTR lpszName)
{
    return hGdi32 != nullptr ? reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(hGdi32, lpszName)))
                             : nullptr;
}

} // namespace

CXTPGlyphFont::CXTPGlyphFont()
{
    ::InitializeCriticalSection(&m_cs);
    HMODULE hGdi32 = ::GetModuleHandleW(L"gdi32");
    m_pfnAddFontMemResourceEx = BindGdi32<PFNADDFONTMEMRESOURCEEX>(hGdi32, "AddFontMemResourceEx");
    m_pfnRemoveFontMemResourceEx = BindGdi32<PFNREMOVEFONTMEMRESOURCEEX>(hGdi32, "RemoveFontMemResourceEx");
}

CXTPGlyphFont::~CXTPGlyphFont()
{
    // The font object goes before the resource it was made from is removed from GDI.
    if (m_fontBase.GetSafeHandle() != nullptr)
        m_fontBase.DeleteObject();
    if (m_hFontResource != nullptr && m_pfnRemoveFontMemResourceEx != nullptr)
        m_pfnRemoveFontMemResourceEx(m_hFontResource);
    ::DeleteCriticalSection(&m_cs);
}

void CXTPGlyphFont::InstallFont()
{
    // Once the font is installed, draws skip the lock. The same test is repeated under the lock
    // because another thread may have finished while this one waited.
    if (m_hFontResource != nullptr)
        return;
    CXTPCriticalSectionLock lock(&m_cs);
    if (m_hFontResource != nullptr || m_pfnAddFontMemResourceEx == nullptr)
        return;
    LPCWSTR lpszName = MAKEINTRESOURCEW(kFontResourceId);
    HMODULE hModule = AfxFindResourceHandle(lpszName, RT_FONT);
    HRSRC hResInfo = ::FindResourceW(hModule, lpszName, RT_FONT);
    HGLOBAL hData = hResInfo != nullptr ? ::LoadResource(hModule, hResInfo) : nullptr;
    void* pData = hData != nullptr ? ::LockResource(hData) : nullptr;
    if (pData == nullptr)
        return;
    DWORD nFonts = 0;
    HANDLE hFont = m_pfnAddFontMemResourceEx(pData, ::SizeofResource(hModule, hResInfo), nullptr, &nFonts);
    if (hFont == nullptr)
        return;

    const BYTE nQuality = DAVGetDpiHelper()->IsDefaultDpi() && DAVGetSystemVersion()->IsWinNT4OrGreater()
                              ? ANTIALIASED_QUALITY
                              : DEFAULT_QUALITY;
    // Height 0 is only a placeholder: GetLogFont stores the description as a template, and
    // DrawGlyph sets the real height on its copy.
    if (m_fontBase.CreateFont(0, 0, 0, 0, 0, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                              CLIP_CHARACTER_PRECIS, nQuality, FIXED_PITCH, kFaceName))
        m_fontBase.GetLogFont(&m_lfBase);
    // Set last on purpose. Other threads take a non-null handle as permission to skip the lock, so
    // m_fontBase and m_lfBase must be filled by then.
    m_hFontResource = hFont;
}

void CXTPGlyphFont::DrawGlyph(CDC* pDC, WCHAR chGlyph, const CRect& rc, COLORREF clrText, COLORREF clrBack,
                              BOOL bOutline, HPEN hPen)
{
    InstallFont();
    if (pDC == nullptr || pDC->m_hDC == nullptr || m_fontBase.GetSafeHandle() == nullptr)
        return;
    const WCHAR szText[2] = {chGlyph, 0};
    const int nHeight =
        CXTPDrawHelpers::GetFitFontHeight(pDC, szText, 1, rc, static_cast<CFont*>(m_fontBase.GetGdiObject()));
    if (nHeight == 0)
        return;
    LOGFONT lf = m_lfBase;
    lf.lfHeight = nHeight;
    CXTPFont font;
    if (!font.CreateFontIndirect(&lf))
        return;
    CFont* pFont = static_cast<CFont*>(font.GetGdiObject());

    CSize szGlyph;
    {
        // The block limits the font selection to the measurement.
        CXTPFontDC fontDC(pDC, pFont);
        szGlyph = pDC->GetTextExtent(szText, 1);
    }
    CRect rcText = CXTPDrawHelpers::AdjustSymmetricRect(rc);
    // Half of the spare room goes on each side: a glyph 12 wide in a rectangle 20 wide moves right
    // by 4. A glyph larger than the rectangle gets a negative shift, and DT_NOCLIP lets it stick
    // out.
    rcText.OffsetRect((rcText.Width() - szGlyph.cx) / 2, (rcText.Height() - szGlyph.cy) / 2);

    const UINT nFormat = DT_SINGLELINE | DT_NOCLIP;
    if (!bOutline) {
        CXTPDrawHelpers::DrawColoredText(pDC, pFont, szText, 1, &rcText, nFormat, clrText, clrBack);
        return;
    }

    // A pen needs a real colour, so -1 is replaced here by the DC's current text colour.
    if (clrText == static_cast<COLORREF>(-1))
        clrText = pDC->GetTextColor();
    HPEN hOwnPen = nullptr;
    if (hPen == nullptr) {
        const LOGBRUSH lb = {BS_SOLID, clrText, 0};
        hOwnPen = ::ExtCreatePen(PS_GEOMETRIC | PS_SOLID, DAVGetDpiHelper()->ScaleX(1), &lb, 0, nullptr);
        hPen = hOwnPen;
    }
    HGDIOBJ hOldPen = ::SelectObject(pDC->m_hDC, hPen);
    ::BeginPath(pDC->m_hDC);
    // Inside the path bracket the text is recorded as an outline instead of painted; StrokePath
    // then draws it with the selected pen.
    CXTPDrawHelpers::DrawColoredText(pDC, pFont, szText, 1, &rcText, nFormat, clrText, clrBack);
    ::EndPath(pDC->m_hDC);
    ::StrokePath(pDC->m_hDC);
    ::SelectObject(pDC->m_hDC, hOldPen);
    // Only the pen made here is deleted, and only after the old pen is selected back; a caller's
    // pen is left alone.
    if (hOwnPen != nullptr)
        ::DeleteObject(hOwnPen);
}

CXTPGlyphFont* DAVGetGlyphFont()
{
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPGlyphFont>());
    return static_cast<CXTPGlyphFont*>(holder.GetInstance());
}
