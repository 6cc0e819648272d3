/*
 * Wraps a GDI device context: drawing goes to m_hDC, while coordinate conversion and the type face
 * query read m_hAttribDC. A handle map per thread ties an HDC to its object. Attach enters an
 * object as the permanent one for its handle, which the destructor then deletes; FromHandle serves
 * handles owned elsewhere through temporary wrappers, which must not be kept past DeleteTempMap.
 * Selecting a pen, brush, font or bitmap returns the previous one, which the caller selects back
 * before deleting its own.
 */
#include "platform/classlib/CDC.h"
#include <cstdlib>
#include "platform/classlib/CBitmap.h"
#include "platform/classlib/CBrush.h"
#include "platform/classlib/CFont.h"
#include "platform/classlib/CHandleMap.h"
#include "platform/classlib/CPalette.h"
#include "platform/classlib/CPen.h"
#include "platform/classlib/CRgn.h"
#include "platform/classlib/CWnd.h"

IMPLEMENT_DYNCREATE(CDC, CObject)

namespace {

CObject* NewTempDC(HANDLE h)
{
    CDC* pDC = new CDC;
    // Set directly and not through Attach, which would enter the wrapper as a permanent object.
    pDC->m_hDC = pDC->m_hAttribDC = static_cast<HDC>(h);
    return pDC;
}

void DetachTempDC(CObject* p)
{
    CDC* pDC = static_cast<CDC*>(p);
    // The destructor deletes a DC it still holds, so a temporary wrapper must let go of its
    // borrowed handle first.
    pDC->m_hDC = pDC->m_hAttribDC = nullptr;
}

CHandleMap& DCMap()
{
    thread_local CHandleMap* pMap = new CHandleMap(NewTempDC, DetachTempDC);
    return *pMap;
}

// GDI returns the earlier object of the same kind as the one selected, so T follows from the
// argument. A failed selection stays null.
template <class T>
T* PreviousAs(HGDIOBJ hOld)
{
    return hOld != nullptr ? static_cast<T*>(CGdiObject::FromHandle(hOld)) : nullptr;
}

} // namespace

CDC::~CDC()
{
    if (m_hDC != nullptr)
        ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hDC)
{
    return static_cast<CDC*>(DCMap().FromHandle(hDC));
}

void CDC::DeleteTempMap()
{
    DCMap().DeleteTemp();
}

BOOL CDC::Attach(HDC hDC)
{
    if (hDC == nullptr)
        return FALSE;
    // A handle already held is overwritten, not deleted; call Detach or DeleteDC first.
    m_hDC = hDC;
    SetAttribDC(hDC);
    DCMap().SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    // Only the object registered for the handle may remove the entry; a temporary wrapper leaves
    // it alone.
    if (hDC != nullptr && DCMap().LookupPermanent(hDC) == this)
        DCMap().RemoveHandle(hDC);
    ReleaseAttribDC();
    m_hDC = nullptr;
    return hDC;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const
{
    return CWnd::FromHandle(::WindowFromDC(m_hDC));
}

CPen* CDC::SelectObject(CPen* pPen)
{
    return PreviousAs<CPen>(::SelectObject(m_hDC, pPen->GetSafeHandle()));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return PreviousAs<CBrush>(::SelectObject(m_hDC, pBrush->GetSafeHandle()));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return PreviousAs<CFont>(::SelectObject(m_hDC, pFont->GetSafeHandle()));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return PreviousAs<CBitmap>(::SelectObject(m_hDC, pBitmap->GetSafeHandle()));
}

int CDC::SelectObject(CRgn* pRgn)
{
    // For a region GDI returns a complexity code such as SIMPLEREGION, not a handle, so there is
    // nothing to select back.
    return static_cast<int>(reinterpret_cast<INT_PTR>(::SelectObject(m_hDC, pRgn->GetSafeHandle())));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return PreviousAs<CGdiObject>(::SelectObject(m_hDC, pObject->GetSafeHandle()));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return PreviousAs<CGdiObject>(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    // This only selects; the colours take effect once the palette is realized.
    return PreviousAs<CPalette>(
        ::SelectPalette(m_hDC, static_cast<HPALETTE>(pPalette->GetSafeHandle()), bForceBackground));
}

CPen* CDC::GetCurrentPen() const
{
    return PreviousAs<CPen>(::GetCurrentObject(m_hDC, OBJ_PEN));
}

CBrush* CDC::GetCurrentBrush() const
{
    return PreviousAs<CBrush>(::GetCurrentObject(m_hDC, OBJ_BRUSH));
}

CFont* CDC::GetCurrentFont() const
{
    return PreviousAs<CFont>(::GetCurrentObject(m_hDC, OBJ_FONT));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return PreviousAs<CBitmap>(::GetCurrentObject(m_hDC, OBJ_BITMAP));
}

void CDC::DPtoLP(LPSIZE lpSize) const
{
    // A size has no position, so two points are converted and subtracted, which cancels the
    // origin. With a viewport origin of (10, 10) at 1:1, 50 x 20 gives (-10, -10) and (40, 10),
    // again 50 x 20. The absolute value covers mapping modes whose y axis points up.
    POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::DPtoLP(m_hAttribDC, pts, 2);
    lpSize->cx = std::abs(pts[1].x - pts[0].x);
    lpSize->cy = std::abs(pts[1].y - pts[0].y);
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    POINT pts[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::LPtoDP(m_hAttribDC, pts, 2);
    lpSize->cx = std::abs(pts[1].x - pts[0].x);
    lpSize->cy = std::abs(pts[1].y - pts[0].y);
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // A null region removes the clipping altogether.
    return ::SelectClipRgn(m_hDC, pRgn != nullptr ? static_cast<HRGN>(pRgn->GetSafeHandle()) : nullptr);
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    // Null is accepted by GDI only with RGN_COPY, where it resets the clipping.
    return ::ExtSelectClipRgn(m_hDC, pRgn != nullptr ? static_cast<HRGN>(pRgn->GetSafeHandle()) : nullptr, nMode);
}

int CDC::ExcludeUpdateRgn(CWnd* pWnd)
{
    return ::ExcludeUpdateRgn(m_hDC, pWnd->m_hWnd);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    return ::FillRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()), static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    return ::FrameRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()), static_cast<HBRUSH>(pBrush->GetSafeHandle()),
                      nWidth, nHeight);
}

BOOL CDC::InvertRgn(CRgn* pRgn)
{
    return ::InvertRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    return ::PaintRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // An opaque empty text run fills with the background colour, without a brush.
    COLORREF clrOld = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, clrOld);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The top and left lines stop one pixel short, leaving the top right and bottom left corners
    // to the other colour.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // A negative width reaches back from the far edge: with x = 0 and cx = 10 the rectangle runs
    // from 10 to 9 and covers column 9.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

CBrush* CDC::GetHalftoneBrush()
{
    // Built once on first use and then shared, so callers must not delete it.
    static CBrush* s_pBrush = [] {
        WORD pattern[8];
        // Rows alternate between 0x5555 and 0xAAAA, which gives a checkerboard. Bitmap rows are
        // word aligned, so each takes a whole WORD though only 8 pixels are used.
        for (int i = 0; i < 8; i++)
            pattern[i] = static_cast<WORD>(0x5555 << (i & 1));
        HBITMAP hbm = ::CreateBitmap(8, 8, 1, 1, pattern);
        CBrush* pBrush = new CBrush;
        // The pattern brush keeps its own copy of the bitmap, so the bitmap can go at once.
        pBrush->Attach(::CreatePatternBrush(hbm));
        ::DeleteObject(hbm);
        return pBrush;
    }();
    return s_pBrush;
}

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush, CBrush* pBrushLast)
{
    // XOR frames: drawing the last one again erases it.
    auto frame = [this](LPCRECT r, SIZE s, HBRUSH hbr) {
        HGDIOBJ hOld = ::SelectObject(m_hDC, hbr);
        int w = r->right - r->left;
        // The side strips leave out the corners, because a second XOR there would undo the first:
        // a frame 50 high and 2 thick has sides of 46.
        int h = r->bottom - r->top;
        ::PatBlt(m_hDC, r->left, r->top, w, s.cy, PATINVERT);
        ::PatBlt(m_hDC, r->left, r->bottom - s.cy, w, s.cy, PATINVERT);
        ::PatBlt(m_hDC, r->left, r->top + s.cy, s.cx, h - 2 * s.cy, PATINVERT);
        ::PatBlt(m_hDC, r->right - s.cx, r->top + s.cy, s.cx, h - 2 * s.cy, PATINVERT);
        ::SelectObject(m_hDC, hOld);
    };
    HBRUSH hbrHalftone = static_cast<HBRUSH>(GetHalftoneBrush()->GetSafeHandle());
    HBRUSH hbr = pBrush != nullptr ? static_cast<HBRUSH>(pBrush->GetSafeHandle()) : hbrHalftone;
    HBRUSH hbrLast = pBrushLast != nullptr ? static_cast<HBRUSH>(pBrushLast->GetSafeHandle()) : hbrHalftone;
    // Erasing works only with the same rectangle, thickness and brush as the last drawing. Pass a
    // null last rectangle for the first frame and a null new one to finish.
    if (lpRectLast != nullptr)
        frame(lpRectLast, sizeLast, hbrLast);
    if (lpRect != nullptr)
        frame(lpRect, size, hbr);
}

BOOL CDC::MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap,
                  int xMask, int yMask, DWORD dwRop)
{
    // The source may be null here, for raster operations that read none; AlphaBlend and
    // TransparentBlt need a real one.
    return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                     static_cast<HBITMAP>(maskBitmap.GetSafeHandle()), xMask, yMask, dwRop);
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth, nSrcHeight,
                        blend);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->m_hDC, xSrc, ySrc, nSrcWidth,
                            nSrcHeight, clrTransparent);
}

BOOL CDC::GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode)
{
    // dwMode decides how pMesh is read: as GRADIENT_RECT entries for the two rectangle modes, as
    // GRADIENT_TRIANGLE for the triangle mode.
    return ::GradientFill(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode);
}

BOOL CDC::GrayString(CBrush* pBrush, BOOL(CALLBACK* lpfnOutput)(HDC, LPARAM, int), LPARAM lpData, int nCount, int x,
                     int y, int nWidth, int nHeight)
{
    return ::GrayStringW(m_hDC, pBrush != nullptr ? static_cast<HBRUSH>(pBrush->GetSafeHandle()) : nullptr, lpfnOutput,
                         lpData, nCount, x, y, nWidth, nHeight);
}

int CDC::GetTextFace(CString& rString) const
{
    // The first call, without a buffer, only asks for the length, terminating null included, so
    // the second cannot cut the name short.
    int nLen = ::GetTextFaceW(m_hAttribDC, 0, nullptr);
    int nResult = ::GetTextFaceW(m_hAttribDC, nLen, rString.GetBuffer(nLen));
    rString.ReleaseBuffer();
    return nResult;
}
