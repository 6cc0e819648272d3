#pragma once
#include <windows.h>

#include "toolkit/markup/MarkupDrawingRecords.h"

class CXTPImageManagerIcon;
class CXTPMarkupBrush;
class CXTPMarkupContext;
class CXTPMarkupDeviceContext;
class CXTPMarkupFont;
class CXTPMarkupDeviceDependentImage;
class IXTPMarkupDeviceDependentImageSite;
class CXTPMarkupGdiPlusTransformationMatrix;
class CXTPMarkupPathData;
class CXTPMarkupThickness;

// The one object every measuring and drawing pass of markup goes through.
// Lives on the caller's stack for one pass; forwards every operation to
// its device and keeps the visible area in current coordinates, which the
// element renderer reads to skip what lies outside.
class CXTPMarkupDrawingContext
{
public:
    // Measuring only: a screen-compatible memory DC of its own.
    explicit CXTPMarkupDrawingContext(CXTPMarkupContext* pMarkupContext);
    // Draws into hDC (not deleted); a null attribute DC means hDC.
    CXTPMarkupDrawingContext(CXTPMarkupContext* pMarkupContext, HDC hDC, HDC hAttribDC = nullptr);
    // shapes: begin
    // Draws through pDevice (taken over) on the device's own DCs, so that a
    // test can watch what elements ask of a device.
    CXTPMarkupDrawingContext(CXTPMarkupContext* pMarkupContext, CXTPMarkupDeviceContext* pDevice);
    // shapes: end
    virtual ~CXTPMarkupDrawingContext();

    CXTPMarkupDrawingContext(const CXTPMarkupDrawingContext&) = delete;
    CXTPMarkupDrawingContext& operator=(const CXTPMarkupDrawingContext&) = delete;

    // True when a measure through this context must be repeated next time.
    virtual BOOL IsProvisionalMeasure() const { return FALSE; }
    virtual void DrawTextLine(LPCWSTR lpszText, UINT nCount, const RECT& rc);

    void FillRectangle(const RECT& rc, CXTPMarkupBrush* pBrush, const MARKUP_CORNER_RADII* pRadii = nullptr);
    void DrawRectangle(const RECT& rc, CXTPMarkupBrush* pBrush, const CXTPMarkupThickness* pThickness,
                       const MARKUP_CORNER_RADII* pRadii = nullptr);
    // A border one (scaled) pixel wide.
    void DrawFrame(const RECT& rc, CXTPMarkupBrush* pBrush);
    void FillSolidRect(const RECT& rc, COLORREF clr);
    void DrawEllipse(const RECT& rc, const MARKUP_STROKE* pStroke, CXTPMarkupBrush* pFillBrush);
    void DrawLine(int x1, int y1, int x2, int y2, const MARKUP_STROKE* pStroke);
    void Polyline(const POINT* pPoints, int nCount, const MARKUP_STROKE* pStroke);
    void Polygon(const POINT* pPoints, int nCount, const MARKUP_STROKE* pStroke, CXTPMarkupBrush* pFillBrush);
    void DrawPath(const CXTPMarkupPathData* pData, const MARKUP_STROKE* pStroke, CXTPMarkupBrush* pFillBrush);
    void DrawImage(CXTPMarkupDeviceDependentImage* pImage, const RECT& rc);
    void DrawIcon(CXTPImageManagerIcon* pIcon, const RECT& rc);
    SIZE GetTextExtent(LPCWSTR lpszText, int nCount);

    // Holds a reference to the current font.
    void SetFont(CXTPMarkupFont* pFont);
    CXTPMarkupFont* GetFont() const { return m_pFont; }
    void SetTextBrush(CXTPMarkupBrush* pBrush);
    // The previous mode.
    int SetSmoothingMode(int nMode);

    CXTPMarkupGdiPlusTransformationMatrix* GetTransformationMatrix();
    void SetTransformationMatrix(CXTPMarkupGdiPlusTransformationMatrix* pMatrix);

    void OffsetViewport(const POINT& ptOffset);
    void IntersectClipRect(const RECT& rc);
    // The clip region, or CXTPMarkupDeviceContext::NoClipRegion().
    HRGN SaveClip();
    void RestoreClip(HRGN hrgnClip);
    RECT GetClipBox() const { return m_rcClipBox; }

    // Every GetDC is paired with a ReleaseDC.
    HDC GetDC();
    void ReleaseDC(HDC hDC);

    // The deferral a host opened for moving child windows, or null; a
    // window container stores back what DeferWindowPos returns.
    HDWP GetDeferWindowPos() const { return m_hDWP; }
    void SetDeferWindowPos(HDWP hDWP) { m_hDWP = hDWP; }

    CXTPMarkupDeviceContext* GetDeviceContext() const { return m_pDeviceContext; }
    CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }

private:
    void Init();
    void UpdateClipBox();

    HDC m_hDC;
    HDC m_hAttribDC;
    CXTPMarkupFont* m_pFont = nullptr;
    RECT m_rcClipBox = {0, 0, 0, 0};
    BOOL m_bDeleteDC;
    CXTPMarkupDeviceContext* m_pDeviceContext = nullptr;
    CXTPMarkupContext* m_pMarkupContext;
    BOOL m_bTextAntiAlias = FALSE;
    HDWP m_hDWP = nullptr;
};
