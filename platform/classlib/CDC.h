/*
 * Wraps a Windows GDI device context so that drawing code calls methods instead of passing handles
 * around. The object holds two handles that must be set, by attaching, creating or SetOutputDC and
 * SetAttribDC, before drawing or measuring means anything. The inline methods hand their arguments
 * to the GDI function of the same purpose and pass its result back, without raising errors of
 * their own. Shorthand overloads such as TextOut(CString) unpack their argument and call the
 * fuller overload, so an override of a virtual one is reached from both.
 */
#pragma once
#include <windows.h>
#include "platform/classlib/CObject.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CRect.h"

// Forward declarations are enough for these, because they appear here only as pointers and
// references. CPoint and CSize are returned by value from inline bodies, so their headers have to
// be included.
class CGdiObject;
class CPen;
class CBrush;
class CFont;
class CBitmap;
class CRgn;
class CPalette;
class CWnd;

// A device context. Drawing goes to m_hDC; queries about the device use
// m_hAttribDC, which is the same handle except for special contexts.
class CDC : public CObject
{
    DECLARE_DYNCREATE(CDC)
public:
    CDC() = default;
    ~CDC() override;

    // Both handles start as null, so an object that was only constructed has no context to draw on
    // until it is given one.
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;
    // Lets a CDC stand where a Win32 function expects an HDC. It yields the output handle, so code
    // that measures through this conversion bypasses m_hAttribDC.
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }

    static CDC* FromHandle(HDC hDC);
    static void DeleteTempMap();
    BOOL Attach(HDC hDC);
    HDC Detach();
    // These four only store or clear a handle. They neither create nor free a device context, so
    // releasing a handle here does not end its life in GDI. Being virtual, they let a derived
    // class react when either handle changes.
    virtual void SetAttribDC(HDC hDC) { m_hAttribDC = hDC; }
    virtual void SetOutputDC(HDC hDC) { m_hDC = hDC; }
    virtual void ReleaseAttribDC() { m_hAttribDC = nullptr; }
    virtual void ReleaseOutputDC() { m_hDC = nullptr; }

    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
    {
        // CreateDCW returns null on failure; that null goes on to Attach, whose result is what the
        // caller sees.
        return Attach(
            ::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEW*>(lpInitData)));
    }
    // An information context answers queries about a device but cannot be drawn on. It is attached
    // just like a full context, so the caller has to remember which kind it asked for.
    BOOL CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
    {
        return Attach(
            ::CreateICW(lpszDriverName, lpszDeviceName, lpszOutput, static_cast<const DEVMODEW*>(lpInitData)));
    }
    // With a null pDC, GDI makes a memory context that matches the screen. A new memory context
    // holds a monochrome bitmap of one pixel, so a real bitmap must be selected before drawing
    // into it is useful.
    BOOL CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr)); }
    BOOL DeleteDC();
    CWnd* GetWindow() const;
    // Reports the stored flag; the device itself is not asked.
    virtual BOOL IsPrinting() const { return m_bPrinting; }
    BOOL m_bPrinting = FALSE;

    // Saves the state of m_hDC only and returns its level, or 0 on failure. RestoreDC takes that
    // level or a negative count back from the top: after two saves, -1 returns to the second and
    // -2 to the first.
    int SaveDC() { return ::SaveDC(m_hDC); }
    virtual BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

    // Selecting objects: each returns the wrapper of the object it replaced.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    virtual CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectObject(CGdiObject* pObject);
    // Returns the raw handle that was selected before. Keep it and select it back before deleting
    // hObject, because an object must not be deleted while a context still uses it. For a region
    // the result is a region type code, not an object.
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
    virtual CGdiObject* SelectStockObject(int nIndex);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    // Works on the palette currently selected into m_hDC, so SelectPalette has to come first.
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // Colours and modes.
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    // Returns the previous colour, which the caller can pass back later to restore it, or
    // CLR_INVALID on failure. The integer mode setters below return the previous mode in the same
    // way.
    virtual COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
    int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    virtual COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
    int GetROP2() const { return ::GetROP2(m_hAttribDC); }
    int SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
    int GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
    int SetPolyFillMode(int nPolyFillMode) { return ::SetPolyFillMode(m_hDC, nPolyFillMode); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
    int SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
    COLORREF GetNearestColor(COLORREF crColor) const { return ::GetNearestColor(m_hAttribDC, crColor); }
    CPoint GetBrushOrg() const
    {
        // Zeroed first, so a failed call gives (0, 0) instead of indeterminate values. The caller
        // cannot tell that from a real origin at (0, 0). The other inline point and size getters
        // work the same way.
        POINT point = {};
        ::GetBrushOrgEx(m_hDC, &point);
        return point;
    }
    CPoint SetBrushOrg(int x, int y)
    {
        POINT point = {};
        ::SetBrushOrgEx(m_hDC, x, y, &point);
        return point;
    }
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
    int GetGraphicsMode() const { return ::GetGraphicsMode(m_hAttribDC); }
    int SetGraphicsMode(int iMode) { return ::SetGraphicsMode(m_hDC, iMode); }
    // Needs SetGraphicsMode(GM_ADVANCED) first; in the default compatible mode GDI refuses the
    // transform and this returns FALSE. The mode can go back to compatible only once the transform
    // is the identity again.
    BOOL SetWorldTransform(const XFORM* pXform) { return ::SetWorldTransform(m_hDC, pXform); }
    BOOL ModifyWorldTransform(const XFORM* pXform, DWORD iMode) { return ::ModifyWorldTransform(m_hDC, pXform, iMode); }
    BOOL GetWorldTransform(XFORM* pXform) const { return ::GetWorldTransform(m_hAttribDC, pXform); }
    // Read from m_hDC rather than m_hAttribDC, so it reports the layout that output really uses.
    DWORD GetLayout() const { return ::GetLayout(m_hDC); }
    DWORD SetLayout(DWORD dwLayout) { return ::SetLayout(m_hDC, dwLayout); }

    // Coordinates.
    int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
    // The extent setters below take effect only in MM_ISOTROPIC and MM_ANISOTROPIC, so select one
    // of those first; GDI ignores new extents in the other modes.
    virtual int SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
    CPoint GetViewportOrg() const
    {
        POINT point = {};
        ::GetViewportOrgEx(m_hAttribDC, &point);
        return point;
    }
    // Viewport origins are in device units, window origins in logical units. The result is the
    // origin in force before the call, ready to be set again.
    virtual CPoint SetViewportOrg(int x, int y)
    {
        POINT point = {};
        ::SetViewportOrgEx(m_hDC, x, y, &point);
        return point;
    }
    // Goes through the virtual overload, so POINT callers also get a derived class's override.
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    // Adds to the present origin: from (10, 20), offsets of 5 and -5 lead to (15, 15), and (10,
    // 20) is returned.
    virtual CPoint OffsetViewportOrg(int nWidth, int nHeight)
    {
        POINT point = {};
        ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &point);
        return point;
    }
    CSize GetViewportExt() const
    {
        SIZE size = {};
        ::GetViewportExtEx(m_hAttribDC, &size);
        return size;
    }
    // In MM_ISOTROPIC set the window extent before this one, because GDI adjusts the viewport
    // extent to keep both axes at the same scale.
    virtual CSize SetViewportExt(int cx, int cy)
    {
        SIZE size = {};
        ::SetViewportExtEx(m_hDC, cx, cy, &size);
        return size;
    }
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    // Each extent is multiplied, then divided: 200 scaled by 3 over 4 becomes 150, and the old 200
    // is returned. Neither denominator may be zero.
    virtual CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
    {
        SIZE size = {};
        ::ScaleViewportExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &size);
        return size;
    }
    CPoint GetWindowOrg() const
    {
        POINT point = {};
        ::GetWindowOrgEx(m_hAttribDC, &point);
        return point;
    }
    // The window origin is the logical point that lands on the viewport origin. With x growing to
    // the right, raising it to 100 moves the picture left, the opposite of raising the viewport
    // origin.
    CPoint SetWindowOrg(int x, int y)
    {
        POINT point = {};
        ::SetWindowOrgEx(m_hDC, x, y, &point);
        return point;
    }
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint OffsetWindowOrg(int nWidth, int nHeight)
    {
        POINT point = {};
        ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &point);
        return point;
    }
    CSize GetWindowExt() const
    {
        SIZE size = {};
        ::GetWindowExtEx(m_hAttribDC, &size);
        return size;
    }
    virtual CSize SetWindowExt(int cx, int cy)
    {
        SIZE size = {};
        ::SetWindowExtEx(m_hDC, cx, cy, &size);
        return size;
    }
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    // A larger window extent makes drawings smaller, the reverse of the viewport. With a viewport
    // extent of 100, doubling the window extent from 100 to 200 maps a logical length of 50 to 25
    // device units instead of 50.
    virtual CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
    {
        SIZE size = {};
        ::ScaleWindowExtEx(m_hDC, xNum, xDenom, yNum, yDenom, &size);
        return size;
    }
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
    // A RECT has the memory layout of two POINTs, so {10, 20, 30, 40} is converted as (10, 20) and
    // (30, 40). If an axis is flipped by the mapping, the result can have top greater than bottom
    // and may need normalizing.
    void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
    void DPtoLP(LPSIZE lpSize) const;
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
    void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2); }
    void LPtoDP(LPSIZE lpSize) const;

    // Clipping.
    virtual int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    int SelectClipRgn(CRgn* pRgn);
    int SelectClipRgn(CRgn* pRgn, int nMode);
    int ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
    // lpRect is read here, so it must not be null. The right and bottom edges lie outside the
    // excluded area.
    int ExcludeClipRect(LPCRECT lpRect)
    {
        return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    int IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
    int IntersectClipRect(LPCRECT lpRect)
    {
        return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    int OffsetClipRgn(int x, int y) { return ::OffsetClipRgn(m_hDC, x, y); }
    // The clip tests ask m_hDC, because that is the context whose clip region the methods above
    // change.
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }
    int ExcludeUpdateRgn(CWnd* pWnd);

    // Lines.
    CPoint GetCurrentPosition() const
    {
        POINT point = {};
        ::GetCurrentPositionEx(m_hAttribDC, &point);
        return point;
    }
    CPoint MoveTo(int x, int y)
    {
        POINT point = {};
        ::MoveToEx(m_hDC, x, y, &point);
        return point;
    }
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // Draws up to the end point but not the point itself, then makes it the current position, so
    // chained calls do not paint a joint twice.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    // The first four values bound the full ellipse; the last two pairs only give directions from
    // its centre, so they need not lie on the curve. The current position is neither used nor
    // moved.
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
    {
        return Arc(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
    }
    // Unlike Arc, first draws a line from the current position to the start of the arc, and leaves
    // the position at its end.
    BOOL ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        return ::ArcTo(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle)
    {
        // nRadius must not be negative: the cast would turn -1 into 4294967295. The angles are in
        // degrees.
        return ::AngleArc(m_hDC, x, y, static_cast<DWORD>(nRadius), fStartAngle, fSweepAngle);
    }
    BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
    BOOL PolylineTo(const POINT* lpPoints, int nCount)
    {
        return ::PolylineTo(m_hDC, lpPoints, static_cast<DWORD>(nCount));
    }
    // lpPolyPoints holds nCount entries, one length per line, and lpPoints holds all points back
    // to back. Lengths of 3 and 2 read five points and draw two separate lines.
    BOOL PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount)
    {
        return ::PolyPolyline(m_hDC, lpPoints, lpPolyPoints, static_cast<DWORD>(nCount));
    }
    // Needs one start point plus three points for each curve, so 7 points give two curves.
    BOOL PolyBezier(const POINT* lpPoints, int nCount)
    {
        return ::PolyBezier(m_hDC, lpPoints, static_cast<DWORD>(nCount));
    }
    // Starts at the current position, so it needs exactly three points per curve: 6 points give
    // two curves, and the position moves to the last one.
    BOOL PolyBezierTo(const POINT* lpPoints, int nCount)
    {
        return ::PolyBezierTo(m_hDC, lpPoints, static_cast<DWORD>(nCount));
    }
    // lpTypes runs parallel to lpPoints and must hold nCount entries too.
    BOOL PolyDraw(const POINT* lpPoints, const BYTE* lpTypes, int nCount)
    {
        return ::PolyDraw(m_hDC, lpPoints, lpTypes, nCount);
    }

    // Shapes.
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // x3 and y3 are the full width and height of the corner ellipse, not radii: corners with a
    // radius of 5 need 10 and 10.
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
    {
        return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
    }
    BOOL RoundRect(LPCRECT lpRect, POINT point)
    {
        return RoundRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
    }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT lpRect) { return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
    {
        return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
    }
    BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
    BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount)
    {
        return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
    }
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    // Inverting the same rectangle twice restores the original pixels.
    void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush);
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight);
    BOOL InvertRgn(CRgn* pRgn);
    BOOL PaintRgn(CRgn* pRgn);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // lpRect is not const because BF_ADJUST in nFlags makes GDI shrink it to the area inside the
    // edge. Pass a copy when the outer rectangle is still needed.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
    {
        return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
    }
    // Drawn with XOR, so a second call with the same rectangle erases it. Calls must therefore be
    // paired, also across repaints.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }
    // The type flag is added here, so nFlags should carry only the state flags. The handle travels
    // in the LPARAM that other DrawState types use for text or callback data.
    BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush = nullptr)
    {
        return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y, size.cx, size.cy,
                            nFlags | DST_ICON);
    }
    BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = nullptr)
    {
        return ::DrawStateW(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y, size.cx, size.cy,
                            nFlags | DST_BITMAP);
    }
    void DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush = nullptr,
                      CBrush* pBrushLast = nullptr);
    // The 50 % dither brush of drag frames, made once per process.
    static CBrush* GetHalftoneBrush();

    // Pixels and blocks.
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
    // Reports only success, where SetPixel returns the colour actually painted. Use it when that
    // colour is not needed.
    BOOL SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
    // crColor is the boundary at which filling stops, not the paint; the area is painted with the
    // selected brush. ExtFloodFill can instead fill outward over an area of one colour.
    BOOL FloodFill(int x, int y, COLORREF crColor) { return ::FloodFill(m_hDC, x, y, crColor); }
    BOOL ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType)
    {
        return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType);
    }
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
    {
        return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
    }
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
    {
        // A null source is allowed for raster operations that read no source, such as BLACKNESS.
        // Otherwise the pixels come from the source's output handle, not its attribute handle.
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
    }
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD dwRop)
    {
        // The scaling method is the one set with SetStretchBltMode on this destination context.
        // Source and destination widths of opposite sign mirror the picture.
        return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                            nSrcWidth, nSrcHeight, dwRop);
    }
    BOOL MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap, int xMask,
                 int yMask, DWORD dwRop);
    BOOL AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend);
    BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                        int nSrcWidth, int nSrcHeight, UINT clrTransparent);
    BOOL GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode);

    // Text.
    virtual BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount)
    {
        return ::TextOutW(m_hDC, x, y, lpszString, nCount);
    }
    // Passes the stored length, so the text is not cut at an embedded null.
    BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
    virtual BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                            LPINT lpDxWidths)
    {
        return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
    }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
    {
        return ExtTextOut(x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
    }
    // An nCount of -1 means that the text ends at its null. With DT_CALCRECT nothing is drawn and
    // lpRect is changed to the size needed.
    virtual int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
    {
        return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
    {
        return DrawText(str, str.GetLength(), lpRect, nFormat);
    }
    // The text is writable because DT_MODIFYSTRING lets GDI store the shortened form in it, so a
    // literal must not be passed with that flag.
    int DrawTextEx(LPTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat, LPDRAWTEXTPARAMS lpDTParams)
    {
        return ::DrawTextExW(m_hDC, lpszString, nCount, lpRect, nFormat, lpDTParams);
    }
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const
    {
        SIZE size = {};
        ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
        return size;
    }
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
    // Measures with the font of m_hDC, while GetTextExtent uses that of m_hAttribDC. The two can
    // differ when the handles do.
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const
    {
        SIZE size = {};
        ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &size);
        return size;
    }
    CSize GetOutputTextExtent(const CString& str) const { return GetOutputTextExtent(str, str.GetLength()); }
    CSize GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const
    {
        DWORD dw = ::GetTabbedTextExtentW(m_hAttribDC, lpszString, nCount, nTabPositions, lpnTabStopPositions);
        // The result packs the width in the low word and the height in the high word: 0x00100050
        // is 80 wide and 16 high. Each part has only 16 bits.
        return CSize(LOWORD(dw), HIWORD(dw));
    }
    // nTabOrigin is the x from which tab stops are counted, so a line drawn in several calls keeps
    // its columns when each call passes the same origin.
    CSize TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
                        int nTabOrigin)
    {
        LONG l = ::TabbedTextOutW(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin);
        return CSize(LOWORD(l), HIWORD(l));
    }
    BOOL GrayString(CBrush* pBrush, BOOL(CALLBACK* lpfnOutput)(HDC, LPARAM, int), LPARAM lpData, int nCount, int x,
                    int y, int nWidth, int nHeight);
    UINT GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
    UINT SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
    int GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hAttribDC); }
    int SetTextCharacterExtra(int nCharExtra) { return ::SetTextCharacterExtra(m_hDC, nCharExtra); }
    int GetTextFace(int nCount, LPTSTR lpszFacename) const { return ::GetTextFaceW(m_hAttribDC, nCount, lpszFacename); }
    int GetTextFace(CString& rString) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetricsW(m_hAttribDC, lpMetrics); }
    BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetricsW(m_hDC, lpMetrics); }
    // Both ends are included, so lpBuffer needs nLastChar - nFirstChar + 1 entries: 26 for the
    // range 65 to 90.
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
    {
        return ::GetCharWidth32W(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
    }
    BOOL GetCharABCWidths(UINT nFirstChar, UINT nLastChar, LPABC lpabc) const
    {
        return ::GetCharABCWidthsW(m_hAttribDC, nFirstChar, nLastChar, lpabc);
    }
    // Call it first with a size of 0 and a null buffer to learn how many bytes are needed, then
    // again with that buffer. GDI_ERROR marks a failure and must not be used as a size.
    DWORD GetGlyphOutline(UINT nChar, UINT nFormat, LPGLYPHMETRICS lpgm, DWORD cbBuffer, LPVOID lpBuffer,
                          const MAT2* lpmat2) const
    {
        return ::GetGlyphOutlineW(m_hAttribDC, nChar, nFormat, lpgm, cbBuffer, lpBuffer, lpmat2);
    }
    DWORD GetFontData(DWORD dwTable, DWORD dwOffset, LPVOID lpData, DWORD cbData) const
    {
        return ::GetFontData(m_hAttribDC, dwTable, dwOffset, lpData, cbData);
    }
    UINT GetOutlineTextMetrics(UINT cbData, LPOUTLINETEXTMETRIC lpotm) const
    {
        return ::GetOutlineTextMetricsW(m_hAttribDC, cbData, lpotm);
    }
    // A null lpkrnpair returns the number of pairs, which is a count of structures and not of
    // bytes.
    DWORD GetKerningPairs(DWORD nPairs, LPKERNINGPAIR lpkrnpair) const
    {
        return ::GetKerningPairsW(m_hAttribDC, nPairs, lpkrnpair);
    }

    // Paths.
    BOOL BeginPath() { return ::BeginPath(m_hDC); }
    // Closes the bracket opened by BeginPath. Filling, stroking or clipping works only on a path
    // that has been ended.
    BOOL EndPath() { return ::EndPath(m_hDC); }
    BOOL AbortPath() { return ::AbortPath(m_hDC); }
    BOOL CloseFigure() { return ::CloseFigure(m_hDC); }
    BOOL FillPath() { return ::FillPath(m_hDC); }
    BOOL StrokePath() { return ::StrokePath(m_hDC); }
    // Has to be one call: StrokePath and FillPath each discard the path, so the second of the two
    // would find none.
    BOOL StrokeAndFillPath() { return ::StrokeAndFillPath(m_hDC); }
    BOOL FlattenPath() { return ::FlattenPath(m_hDC); }
    BOOL WidenPath() { return ::WidenPath(m_hDC); }
    float GetMiterLimit() const
    {
        // Stays 0 when the query fails. Valid limits are at least 1, so 0 can be told apart from a
        // real one.
        float fMiterLimit = 0;
        ::GetMiterLimit(m_hDC, &fMiterLimit);
        return fMiterLimit;
    }
    BOOL SetMiterLimit(float fMiterLimit) { return ::SetMiterLimit(m_hDC, fMiterLimit, nullptr); }
    // An nCount of 0 returns the number of points, so both arrays can be sized first. -1 means
    // failure, for instance when no ended path exists.
    int GetPath(LPPOINT lpPoints, LPBYTE lpTypes, int nCount) const
    {
        return ::GetPath(m_hDC, lpPoints, lpTypes, nCount);
    }
    BOOL SelectClipPath(int nMode) { return ::SelectClipPath(m_hDC, nMode); }
    int GetArcDirection() const { return ::GetArcDirection(m_hAttribDC); }
    int SetArcDirection(int nArcDirection) { return ::SetArcDirection(m_hDC, nArcDirection); }

    // Metafiles and printing.
    BOOL PlayMetaFile(HENHMETAFILE hEnhMetaFile, LPCRECT lpBounds)
    {
        return ::PlayEnhMetaFile(m_hDC, hEnhMetaFile, lpBounds);
    }
    int StartDoc(LPDOCINFO lpDocInfo) { return ::StartDocW(m_hDC, lpDocInfo); }
    // Each page is bracketed by StartPage and EndPage, between StartDoc and EndDoc. These calls
    // report errors as zero or negative values, so test for a result above 0.
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }
    int EndDoc() { return ::EndDoc(m_hDC); }
    int AbortDoc() { return ::AbortDoc(m_hDC); }
    int Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData)
    {
        return ::Escape(m_hDC, nEscape, nCount, lpszInData, lpOutData);
    }
    // Flushes the calling thread's batch of GDI calls and does not involve m_hDC. It is needed
    // before reading the bits of a DIB section directly, since drawing may still be queued.
    BOOL GdiFlush() { return ::GdiFlush(); }
};
