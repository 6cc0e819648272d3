#pragma once
#include <windows.h>

#include <vector>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "toolkit/foundation/CXTPCmdTarget.h"

class CDC;
class CXTPResourceImages;

// One style bitmap as 32-bit pixels (blue, green, red, alpha; rows bottom-up)
// drawn with nine-grid stretching through its owner's shared draw buffer.
// Images are reference-counted: the owner's cache releases them.
class CXTPResourceImage : public CXTPCmdTarget
{
public:
    explicit CXTPResourceImage(CXTPResourceImages* pOwner);
    ~CXTPResourceImage() override = default;

    // A "PNG" resource first, else a bitmap resource.
    BOOL LoadFromResource(HMODULE hModule, LPCTSTR lpszResourceName);
    // Takes the bitmap's pixels and size and deletes the bitmap.
    void SetBitmap(HBITMAP hBitmap, BOOL bAlpha);

    CSize GetExtent() const { return m_szExtent; }
    int GetHeight() const { return m_szExtent.cy; }
    int GetWidth() const { return m_szExtent.cx; }
    // State nState of nCount equal-height states stacked vertically.
    CRect GetSource(int nState = 0, int nCount = 1) const;
    BOOL IsAlphaImage() const { return m_bAlpha; }
    BOOL IsPremultiplied() const { return m_bPremultiplied; }
    BOOL HasPixels() const { return !m_pixels.empty(); }
    const std::vector<DWORD>& GetPixels() const { return m_pixels; }

    void EnableMirror(BOOL bEnable) { m_bMirrorEnabled = bEnable; }
    BOOL IsMirrored() const { return m_bMirrored; }
    void PreMultiply();
    void Mirror();

    void DrawImage(CDC* pDC, const CRect& rcDest, const CRect& rcSrc);
    void DrawImageNineGrid(CDC* pDC, const CRect& rcDest, const CRect& rcSrc, const CRect& rcSizingMargins);
    // clrTransparent -1: none.
    void DrawImageTransparent(CDC* pDC, const CRect& rcDest, const CRect& rcSrc, const CRect& rcSizingMargins,
                              COLORREF clrTransparent);
    // Flag bit 0: through a 32-bit buffer, blended.
    void DrawImageEx(CDC* pDC, const CRect& rcDest, const CRect& rcSrc, const CRect& rcSizingMargins,
                     COLORREF clrTransparent, DWORD dwFlags);

    // The destination bands of a nine-grid draw: left, top, right and bottom
    // widths for a destination of that size.
    static CRect ComputeDestinationMargins(const CRect& rcDest, const CRect& rcSrc, const CRect& rcSizingMargins);

private:
    void DrawPart(CDC* pDC, CDC* pSrcDC, const CRect& rcDest, const CRect& rcSrc) const;

    std::vector<DWORD> m_pixels;
    BOOL m_bAlpha = FALSE;
    BOOL m_bPremultiplied = FALSE;
    BOOL m_bMirrorEnabled = FALSE;
    BOOL m_bMirrored = FALSE;
    CSize m_szExtent{0, 0};
    CXTPResourceImages* m_pOwner;
};
