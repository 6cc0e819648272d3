#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "toolkit/foundation/CXTPFont.h"

class CDC;

// The toolkit's pictograms (window buttons, arrows, chevrons, check marks,
// pins, plus and minus) as characters 39..77 and 85 of a TrueType font the
// program carries as resource RT_FONT 9979. The font is installed privately
// for the process on the first draw and removed when the service ends; a
// failed installation is tried again on the next draw.
class CXTPGlyphFont
{
public:
    enum {
        xtpGlyphMinimize = 39,
        xtpGlyphMaximize,
        xtpGlyphRestore,
        xtpGlyphHelp,
        xtpGlyphClose,
        xtpGlyphHome,
        xtpGlyphCheck,
        xtpGlyphCheckRTL,
        xtpGlyphBullet,
        xtpGlyphTriangleLeft,
        xtpGlyphTriangleRight,
        xtpGlyphTriangleUp,
        xtpGlyphTriangleDown,
        xtpGlyphSmallTriangleLeft,
        xtpGlyphSmallTriangleRight,
        xtpGlyphSmallTriangleUp,
        xtpGlyphSmallTriangleDown,
        xtpGlyphTwoTrianglesLeft,
        xtpGlyphTwoTrianglesRight,
        xtpGlyphTwoSmallTrianglesUp,
        xtpGlyphTwoSmallTrianglesDown,
        xtpGlyphChevronLeft,
        xtpGlyphChevronRight,
        xtpGlyphChevronDown,
        xtpGlyphChevronUp,
        xtpGlyphTriangleLeftBar,
        xtpGlyphBarTriangleRight,
        xtpGlyphTriangleUpBar,
        xtpGlyphBarTriangleDown,
        xtpGlyphBarTriangleLeft,
        xtpGlyphTriangleRightBar,
        xtpGlyphBarTriangleUp,
        xtpGlyphTriangleDownBar,
        xtpGlyphPinLeft,
        xtpGlyphPinRight,
        xtpGlyphPinned,
        xtpGlyphPlus,
        xtpGlyphMinus,
        xtpGlyphEllipsis,
        xtpGlyphEmpty = 85
    };
    static constexpr UINT kFontResourceId = 9979;
    static constexpr LPCWSTR kFaceName = L"Pantello Glyphs";

    CXTPGlyphFont();
    ~CXTPGlyphFont();

    CXTPGlyphFont(const CXTPGlyphFont&) = delete;
    CXTPGlyphFont& operator=(const CXTPGlyphFont&) = delete;

    // One glyph fitted and centred in rc. clrText -1 keeps the DC's text
    // colour, clrBack -1 draws transparently; bOutline strokes the outline
    // with hPen (the caller's) or a pen of its own.
    void DrawGlyph(CDC* pDC, WCHAR chGlyph, const CRect& rc, COLORREF clrText = static_cast<COLORREF>(-1),
                   COLORREF clrBack = static_cast<COLORREF>(-1), BOOL bOutline = FALSE, HPEN hPen = nullptr);

    BOOL IsInstalled() const { return m_hFontResource != nullptr; }
    CXTPFont* GetBaseFont() { return &m_fontBase; }

private:
    using PFNADDFONTMEMRESOURCEEX = HANDLE(WINAPI*)(PVOID, DWORD, PVOID, DWORD*);
    using PFNREMOVEFONTMEMRESOURCEEX = BOOL(WINAPI*)(HANDLE);

    void InstallFont();

    CRITICAL_SECTION m_cs;
    CXTPFont m_fontBase;
    LOGFONT m_lfBase = {};
    HANDLE volatile m_hFontResource = nullptr;
    PFNADDFONTMEMRESOURCEEX m_pfnAddFontMemResourceEx = nullptr;
    PFNREMOVEFONTMEMRESOURCEEX m_pfnRemoveFontMemResourceEx = nullptr;
};

// The process's glyph font, made on first use.
CXTPGlyphFont* DAVGetGlyphFont();
