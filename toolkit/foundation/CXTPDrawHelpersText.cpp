// Text and font operations of the drawing helpers.
#include "toolkit/foundation/CXTPDrawHelpers.h"

#include <cwchar>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CFont.h"
#include "toolkit/foundation/CXTPFont.h"
#include "toolkit/foundation/CXTPFontDC.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/foundation/CXTPSystemVersion.h"

namespace {
// A runaway fit (a font whose extent never changes) stops after this many steps.
constexpr int kMaxFitSteps = 4096;

// Carries the wanted name into the enumeration and the answer back out, through the lParam of the
// callback.
struct FACE_MATCH
{
    LPCWSTR lpszFace;
    BOOL bFound;
};

// The name is compared without regard to case. Returning 0 ends the enumeration at the first
// match; 1 asks for the next face.
int CALLBACK MatchFaceProc(const LOGFONTW* plf, const TEXTMETRICW*, DWORD, LPARAM lParam)
{
    FACE_MATCH* pMatch = reinterpret_cast<FACE_MATCH*>(lParam);
    if (::lstrcmpiW(plf->lfFaceName, pMatch->lpszFace) == 0)
        pMatch->bFound = TRUE;
    return pMatch->bFound ? 0 : 1;
}

// Measures in the font selected into pDC at the time, so callers select first. nCount must be a
// real length, as GDI does not accept -1 here. The size stays 0 by 0 when the call fails.
CSize MeasureText(CDC* pDC, LPCWSTR lpszText, int nCount)
{
    SIZE size = {};
    ::GetTextExtentPoint32W(pDC->m_hDC, lpszText, nCount, &size);
    return CSize(size);
}

void SetFace(LOGFONT* plf, LPCWSTR lpszFace)
{
    ::lstrcpynW(plf->lfFaceName, lpszFace, LF_FACESIZE);
}
} // namespace

int CXTPDrawHelpers::DrawColoredText(CDC* pDC, CFont* pFont, LPCWSTR lpszText, int nCount, LPRECT lpRect, UINT nFormat,
                                     COLORREF clrText, COLORREF clrBack)
{
    if (pDC == nullptr || pDC->m_hDC == nullptr)
        return 0;
    // The value -1 means "leave this colour as it is" in the arguments and "nothing to put back"
    // in the saved colours.
    const COLORREF clrNone = static_cast<COLORREF>(-1);
    const COLORREF clrOldText = clrText != clrNone ? pDC->SetTextColor(clrText) : clrNone;
    const COLORREF clrOldBack = clrBack != clrNone ? pDC->SetBkColor(clrBack) : clrNone;
    // The background is filled behind the text only when a background colour was given.
    const int nOldMode = pDC->SetBkMode(clrBack != clrNone ? OPAQUE : TRANSPARENT);
    CFont* pOldFont = pFont != nullptr ? pDC->SelectObject(pFont) : nullptr;
    const int nResult = pDC->DrawText(lpszText, nCount, lpRect, nFormat);
    // The caller's font must leave the DC before the caller can delete it, which DrawFitText does
    // as soon as this returns.
    if (pFont != nullptr)
        pDC->SelectObject(pOldFont);
    if (clrOldBack != clrNone)
        pDC->SetBkColor(clrOldBack);
    pDC->SetBkMode(nOldMode);
    if (clrOldText != clrNone)
        pDC->SetTextColor(clrOldText);
    return nResult;
}

// With a point size the text is drawn as nFormat asks. With 0 the height is searched for, nFormat
// is ignored and the text is centred on a single line. The result is 0 when no font can be made or
// fitted.
int CXTPDrawHelpers::DrawFitText(CDC* pDC, LPCWSTR lpszFace, int nPointSize, LPCWSTR lpszText, int nCount,
                                 LPRECT lpRect, UINT nFormat, COLORREF clrText, COLORREF clrBack)
{
    if (pDC == nullptr || lpszText == nullptr || lpRect == nullptr)
        return 0;
    CXTPFont font;
    if (nPointSize != 0) {
        if (!font.CreatePointFont(nPointSize, lpszFace, pDC))
            return 0;
        return DrawColoredText(pDC, static_cast<CFont*>(font.GetGdiObject()), lpszText, nCount, lpRect, nFormat,
                               clrText, clrBack);
    }
    // This 8 point font only supplies the face and a first measurement; its height is replaced
    // below.
    if (!font.CreatePointFont(80, lpszFace, pDC))
        return 0;
    if (nCount < 0)
        nCount = static_cast<int>(std::wcslen(lpszText));
    const int nHeight =
        GetFitFontHeight(pDC, lpszText, nCount, CRect(lpRect), static_cast<CFont*>(font.GetGdiObject()));
    if (nHeight <= 0)
        return 0;
    LOGFONT lf = {};
    font.GetLogFont(&lf);
    // A positive height asks for the cell height, as in the trials of GetFitFontHeight, so the
    // font drawn is the font that was measured there.
    lf.lfHeight = nHeight;
    CXTPFont fitted;
    if (!fitted.CreateFontIndirect(&lf))
        return 0;
    return DrawColoredText(pDC, static_cast<CFont*>(fitted.GetGdiObject()), lpszText, nCount, lpRect,
                           DT_CENTER | DT_VCENTER | DT_SINGLELINE, clrText, clrBack);
}

// When one side is odd and the other even, the shorter side keeps its parity and the longer one
// gives up a pixel. So 21 x 10 becomes 20 x 10. If the shorter side is the odd one, it also loses
// a pixel at each end: 15 x 20 becomes 13 x 19. Sides of equal parity are left alone.
CRect CXTPDrawHelpers::AdjustSymmetricRect(CRect rc)
{
    const int w = rc.Width(), h = rc.Height();
    const bool bOddW = (w & 1) != 0, bOddH = (h & 1) != 0;
    if (bOddW && !bOddH) {
        rc.right--;
        if (w < h) {
            rc.left++;
            rc.bottom--;
        }
    } else if (!bOddW && bOddH) {
        if (h < w) {
            rc.top++;
            rc.bottom--;
            rc.right--;
        } else {
            rc.bottom--;
        }
    }
    return rc;
}

// Estimates a height from the text's proportions, then tries real fonts one unit apart until the
// text meets the rectangle. Scaling alone would not do, because glyph widths do not grow exactly
// with the height. The result is a positive cell height, or 0 when there is none.
int CXTPDrawHelpers::GetFitFontHeight(CDC* pDC, LPCWSTR lpszText, int nCount, CRect rc, CFont* pFont)
{
    if (pDC == nullptr || pDC->m_hDC == nullptr || pFont == nullptr || lpszText == nullptr)
        return 0;
    rc = AdjustSymmetricRect(rc);
    const int W = rc.Width(), H = rc.Height();
    if (W <= 0 || H <= 0)
        return 0;
    LOGFONT lf = {};
    if (pFont->GetLogFont(&lf) == 0)
        return 0;
    // Keeps pFont selected for the first measurement and puts the DC's own font back on every
    // return below.
    CXTPFontDC fontDC(pDC, pFont);
    const CSize ext = MeasureText(pDC, lpszText, nCount);
    // Text of 60 x 13 in a width of 120 starts at 13 * 120 / 60 = 26. Text taller than wide starts
    // at the full height. An extent of 0 x 0 makes MulDiv return -1, which ends the search here.
    int nHeight = ext.cx >= ext.cy ? ::MulDiv(ext.cy, W, ext.cx) : H;
    if (nHeight <= 0)
        return 0;

    // The first trial settles the direction for good, so the search cannot swing back and forth
    // between two heights.
    enum { undecided, growing, shrinking } direction = undecided;
    int nResult = 0;
    bool bFound = false;
    for (int nStep = 0; !bFound && nStep < kMaxFitSteps; nStep++) {
        lf.lfHeight = nHeight;
        CXTPFont trial;
        if (!trial.CreateFontIndirect(&lf))
            break;
        // The trial font is taken out of the DC right after measuring, because it is released at
        // the end of this pass and GDI cannot delete a selected font.
        CFont* pOld = pDC->SelectObject(static_cast<CFont*>(trial.GetGdiObject()));
        const CSize size = MeasureText(pDC, lpszText, nCount);
        pDC->SelectObject(pOld);
        // Inside needs room on both axes, outside takes an excess on one. Text that just touches
        // an edge and exceeds none is neither, and is accepted at once when it is the first trial.
        const bool bInside = size.cx < W && size.cy < H;
        const bool bOutside = size.cx > W || size.cy > H;
        switch (direction) {
        case undecided:
            if (bInside) {
                nHeight++;
                direction = growing;
            } else if (bOutside) {
                nHeight--;
                direction = shrinking;
            } else {
                nResult = nHeight;
                bFound = true;
            }
            break;
        case growing:
            if (bInside) {
                nHeight++;
            } else {
                // The height before this one was the last with room to spare: with 26 and 27
                // inside and 28 not, the result is 27.
                nResult = nHeight - 1;
                bFound = true;
            }
            break;
        case shrinking:
            if (bOutside) {
                nHeight--;
            } else {
                nResult = nHeight;
                bFound = true;
            }
            break;
        }
        // Height 0 would make GDI choose a default size instead of a smaller font, so shrinking
        // ends without a result.
        if (nHeight <= 0)
            break;
    }
    return bFound ? nResult : 0;
}

BOOL CXTPDrawHelpers::FontExists(LPCWSTR lpszFace)
{
    if (lpszFace == nullptr || *lpszFace == 0)
        return FALSE;
    FACE_MATCH match = {lpszFace, FALSE};
    LOGFONTW lf = {};
    // With this character set and an empty face name, the enumeration covers the faces of all
    // character sets.
    lf.lfCharSet = DEFAULT_CHARSET;
    CClientDC dc(nullptr);
    ::EnumFontFamiliesExW(dc.m_hDC, &lf, MatchFaceProc, reinterpret_cast<LPARAM>(&match), 0);
    return match.bFound;
}

BOOL CXTPDrawHelpers::GetIconLogFont(LOGFONT* plf)
{
    if (plf == nullptr)
        return FALSE;
    if (!::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(LOGFONT), plf, 0))
        return FALSE;
    if (DAVGetSystemVersion()->IsWinXPOrGreater())
        plf->lfQuality = CLEARTYPE_QUALITY;
    // The character set of the system's icon font is replaced by the one the resource manager
    // reports.
    plf->lfCharSet = DAVGetResourceManager()->GetFontCharset();
    return TRUE;
}

// Starts from the icon title font and changes only its face. If neither modern face is installed,
// the icon font's own face stays. The Arial step comes last and overrides the others, but only on
// systems before Windows 2000.
BOOL CXTPDrawHelpers::GetDefaultLogFont(LOGFONT* plf, BOOL bModernFace, BOOL bUseArial)
{
    if (!GetIconLogFont(plf))
        return FALSE;
    if (bModernFace) {
        if (FontExists(L"Segoe UI"))
            SetFace(plf, L"Segoe UI");
        else if (FontExists(L"Tahoma"))
            SetFace(plf, L"Tahoma");
    }
    if (bUseArial && !DAVGetSystemVersion()->IsWin2KOrGreater() && FontExists(L"Arial"))
        SetFace(plf, L"Arial");
    return TRUE;
}

CString CXTPDrawHelpers::GetDefaultFontName(BOOL bPreferTahoma)
{
    LOGFONT lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONT), &lf);
    // Character sets 0 to 2 are ANSI, default and symbol; a higher one, such as Shift JIS (128),
    // belongs to a particular script, and then the stock font's face is returned. "MS Shell Dlg"
    // is excepted because it is an alias that the system maps to a real face.
    const bool bForeignCharset = lf.lfCharSet > 2 && DAVGetSystemVersion()->IsWin2KOrGreater() &&
                                 ::lstrcmpiW(lf.lfFaceName, L"MS Shell Dlg") != 0;
    if (!FontExists(L"Arial") || bForeignCharset)
        return CString(lf.lfFaceName);
    if (bPreferTahoma && FontExists(L"Tahoma"))
        return CString(L"Tahoma");
    return CString(L"Arial");
}
