#pragma once
#include <windows.h>

#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CString.h"

class CDC;
class CFont;
class CWnd;
class CXTPPaintManagerColorGradient;

// The toolkit's drawing helpers: one process-wide object (DAVGetDrawHelpers)
// that binds the optional graphics entry points of msimg32.dll at run time,
// and the stateless colour, gradient, shape, text and window operations
// every painter uses. Each pointer is null when the system lacks it; callers
// test before use. The gradients are members so that they go through the
// entry point of the object they are called on.
class CXTPDrawHelpers
{
public:
    using PFNALPHABLEND = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    using PFNTRANSPARENTBLT = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
    using PFNGRADIENTFILL = BOOL(WINAPI*)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);

    // lpszModule names the graphics DLL (a test passes a missing one).
    explicit CXTPDrawHelpers(LPCWSTR lpszModule = L"msimg32.dll");
    // The library stays loaded until the process ends.
    virtual ~CXTPDrawHelpers() = default;

    CXTPDrawHelpers(const CXTPDrawHelpers&) = delete;
    CXTPDrawHelpers& operator=(const CXTPDrawHelpers&) = delete;

    // The system's GradientFill; FALSE when it is missing.
    BOOL GradientFill(HDC hdc, PTRIVERTEX pVertex, ULONG nVertex, PVOID pMesh, ULONG nMesh, ULONG dwMode) const;

    // Colour arithmetic. HSL values lie in 0..1; the packed HLS form holds
    // hue, saturation and lightness (0..240) in bytes 0, 1 and 2.
    static COLORREF BlendColors(COLORREF clr1, COLORREF clr2, double dRatio);
    static COLORREF AdjustBrightness(COLORREF clr, int nPercent);
    static void RGBtoHSL(COLORREF clr, double& h, double& s, double& l);
    static COLORREF HSLtoRGB(double h, double s, double l);
    static DWORD RGBtoHLS(COLORREF clr);
    static COLORREF HLStoRGB(DWORD hls);

    // Two-colour gradients, through the system entry when there is one,
    // else one solid band per column (bHorz) or row.
    void GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz) const;
    // Only the part inside lpRectClip, in the colours the whole gradient has there.
    void GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz, LPCRECT lpRectClip) const;
    void FillColorGradient(CDC* pDC, LPCRECT lpRect, const CXTPPaintManagerColorGradient& grc, BOOL bHorz,
                           LPCRECT lpRectClip = nullptr) const;

    // Shapes.
    static BOOL DrawLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF clr);
    static void DrawTriangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clrPen,
                             COLORREF clrBrush = static_cast<COLORREF>(-1));
    static void DrawExpandArrow(CDC* pDC, CPoint pt, BOOL bExpanded, COLORREF clrPen, COLORREF clrBrush);
    // Colours left, top, right, bottom. With inner colours rc is deflated.
    static void DrawBorder(CDC* pDC, CRect& rc, const COLORREF clrOuter[4], const COLORREF* clrInner);
    // rc is deflated by the frame.
    static void DrawRectangle(CDC* pDC, CRect& rc, COLORREF clrBorder, COLORREF clrFill);
    static void ExcludeCorners(CDC* pDC, CRect rc, BOOL bTopOnly = FALSE);
    static void FillDitheredRect(CDC* pDC, LPCRECT lpRect);

    // Text and fonts.
    static int DrawColoredText(CDC* pDC, CFont* pFont, LPCWSTR lpszText, int nCount, LPRECT lpRect, UINT nFormat,
                               COLORREF clrText, COLORREF clrBack);
    // nPointSize in tenths of a point; 0 fits the text into the rectangle.
    static int DrawFitText(CDC* pDC, LPCWSTR lpszFace, int nPointSize, LPCWSTR lpszText, int nCount, LPRECT lpRect,
                           UINT nFormat, COLORREF clrText, COLORREF clrBack);
    static int GetFitFontHeight(CDC* pDC, LPCWSTR lpszText, int nCount, CRect rc, CFont* pFont);
    // Width and height of equal parity (see the .cpp).
    static CRect AdjustSymmetricRect(CRect rc);
    static BOOL FontExists(LPCWSTR lpszFace);
    static BOOL GetIconLogFont(LOGFONT* plf);
    static BOOL GetDefaultLogFont(LOGFONT* plf, BOOL bModernFace = TRUE, BOOL bUseArial = TRUE);
    static CString GetDefaultFontName(BOOL bPreferTahoma = FALSE);

    // Layout and windows.
    static DWORD GetLayout(HDC hDC);
    static void SetLayout(HDC hDC, DWORD dwLayout);
    static BOOL IsContextRTL(CDC* pDC);
    static void SetContextRTL(CDC* pDC, BOOL bRTL);
    static void KeyToLayout(CWnd* pWnd, UINT& nChar);
    static void ScreenToWindow(CWnd* pWnd, LPPOINT pt);
    static BOOL IsTopParentActive(HWND hWnd);
    static void GetWindowText(HWND hWnd, CString& str);
    static BOOL RegisterWndClass(HINSTANCE hInstance, LPCTSTR lpszClassName, UINT nStyle, HICON hIcon = nullptr,
                                 HBRUSH hbrBackground = nullptr);
    static CSize DlgUnitsToPixels(int x, int y);
    static BOOL ProcessPendingPaintMessages(HWND hWnd);
    // With a window: a thread mouse hook that closes it on clicks outside
    // it; with null: the hook goes.
    static void TrackOutsideClicks(CWnd* pWnd);
    static BOOL IsTrackingOutsideClicks();
    static void StripMnemonics(CString& str);
    static void StripMnemonics(LPWSTR lpsz);
    // A new icon (the caller's) from a bitmap whose top-left pixel is transparent.
    static HICON CreateIconFromBitmap(HBITMAP hBitmap);
    static HINSTANCE GetResourceInstance();

    PFNALPHABLEND m_pfnAlphaBlend = nullptr;
    PFNTRANSPARENTBLT m_pfnTransparentBlt = nullptr;
    PFNGRADIENTFILL m_pfnGradientFill = nullptr;
    HMODULE m_hMsImgDll = nullptr;

private:
    void GradientFillBands(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz) const;
};

CXTPDrawHelpers* DAVGetDrawHelpers();
