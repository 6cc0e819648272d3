#pragma once
#include <windows.h>

#include "platform/classlib/CObject.h"
#include "toolkit/markup/MarkupDrawingRecords.h"

class CXTPImageManagerIcon;
class CXTPMarkupBrush;
class CXTPMarkupContext;
class CXTPMarkupDedicatedDC;
class CXTPMarkupFont;
class CXTPMarkupDeviceDependentImage;
class IXTPMarkupDeviceDependentImageSite;
class CXTPMarkupGdiPlusTransformationMatrix;
class CXTPMarkupLinearGradientBrush;
class CXTPMarkupPathData;
class CXTPMarkupThickness;

// The device that draws markup with plain GDI on a drawing DC and asks an
// attribute DC for text metrics. Its virtual operations are the device
// interface the GDI+ device overrides; the rounded fill and border only
// build a path and call the device's own DrawPath, so both devices share
// them. Brushes reach GDI as one colour each, except for the rectangle
// fill, which renders linear gradients itself.
class CXTPMarkupDeviceContext : public CObject
{
public:
    // A null attribute DC means the drawing DC.
    CXTPMarkupDeviceContext(HDC hDC, HDC hAttribDC);
    ~CXTPMarkupDeviceContext() override;

    CXTPMarkupDeviceContext(const CXTPMarkupDeviceContext&) = delete;
    CXTPMarkupDeviceContext& operator=(const CXTPMarkupDeviceContext&) = delete;

    // Null on GDI: render transforms have no effect here.
    virtual CXTPMarkupGdiPlusTransformationMatrix* GetTransformationMatrix();
    virtual void SetTransformationMatrix(CXTPMarkupGdiPlusTransformationMatrix* pMatrix);
    virtual void OffsetViewport(const POINT& ptViewportOrg);
    // GDI ignores the mode and answers the stored one.
    virtual int SetSmoothingMode(int nMode, BOOL bTextAntiAlias);
    // The caller destroys it.
    virtual CXTPMarkupDedicatedDC* CreateDedicatedDC(const RECT& rc);
    virtual CXTPMarkupDeviceDependentImage* CreateImage(IXTPMarkupDeviceDependentImageSite* pSite);
    virtual void DrawEllipse(const RECT& rc, const MARKUP_STROKE* pStroke, CXTPMarkupBrush* pFillBrush);
    virtual void DrawRectangle(const RECT& rc, CXTPMarkupBrush* pBrush, const CXTPMarkupThickness* pThickness);
    virtual void FillRectangle(const RECT& rc, CXTPMarkupBrush* pBrush);
    virtual void DrawLine(int x1, int y1, int x2, int y2, const MARKUP_STROKE* pStroke);
    virtual void Polyline(const POINT* pPoints, int nCount, const MARKUP_STROKE* pStroke);
    virtual void Polygon(const POINT* pPoints, int nCount, const MARKUP_STROKE* pStroke, CXTPMarkupBrush* pFillBrush);
    virtual void DrawPath(const CXTPMarkupPathData* pData, const MARKUP_STROKE* pStroke, CXTPMarkupBrush* pFillBrush);
    virtual void DrawImage(CXTPMarkupDeviceDependentImage* pImage, const RECT& rc);
    virtual void DrawIcon(CXTPImageManagerIcon* pIcon, const RECT& rc);
    virtual void FillRoundedRectangle(const RECT& rc, CXTPMarkupBrush* pBrush, const MARKUP_CORNER_RADII* pRadii);
    // Only the left width counts for a rounded border.
    virtual void DrawRoundedRectangle(const RECT& rc, CXTPMarkupBrush* pBrush, const CXTPMarkupThickness* pThickness,
                                      const MARKUP_CORNER_RADII* pRadii);
    virtual void DrawTextLine(LPCWSTR lpszText, int nCount, const RECT& rc);
    virtual SIZE GetTextExtent(LPCWSTR lpszText, int nCount);
    virtual void SetTextBrush(CXTPMarkupBrush* pBrush);
    virtual void SetFont(CXTPMarkupFont* pFont);
    virtual void IntersectClipRect(const RECT& rc);
    virtual RECT GetClipBox();
    // The clip region, or -1 when the DC has none; RestoreClipRegion takes it.
    virtual HRGN SaveClipRegion();
    virtual void RestoreClipRegion(HRGN hrgnClip);
    virtual HDC GetDC();
    virtual void ReleaseDC(HDC hDC);

    // The border strips of the given widths (left, top, right, bottom),
    // each through FillRectangle; the strips overlap in the corners.
    void DrawBorderStrips(const RECT& rc, CXTPMarkupBrush* pBrush, const RECT& rcWidths);

    // Places the characters with the attribute DC's advances. x moves to
    // where the text starts; nCount becomes the characters copied to
    // lpszOut; pnRightFix gets the lead a right-aligned text leaves.
    SIZE ComputeCharDeltas(int& x, LPCWSTR lpszText, int& nCount, BOOL bTabbed, int nTabStops, const int* pTabStops,
                           int nTabOrigin, LPWSTR lpszOut, int* pDeltas, int* pnRightFix);
    static int NextTabStop(int nPosition, int nTabStops, const int* pTabStops, int nTabOrigin, int nDefaultWidth);

    HDC GetSafeHdc() const { return m_hDC; }
    HDC GetAttribDC() const { return m_hAttribDC; }

    // -1 as a region handle: the DC had no clip region.
    static HRGN NoClipRegion() { return reinterpret_cast<HRGN>(static_cast<INT_PTR>(-1)); }

protected:
    // Selects the stroke's pen and the fill's brush, and restores them.
    class CPenBrushScope
    {
    public:
        CPenBrushScope(HDC hDC, const MARKUP_STROKE* pStroke, CXTPMarkupBrush* pFillBrush);
        ~CPenBrushScope();
        CPenBrushScope(const CPenBrushScope&) = delete;
        CPenBrushScope& operator=(const CPenBrushScope&) = delete;

        BOOL HasPen() const { return m_hPen != nullptr; }
        BOOL HasBrush() const { return m_hBrush != nullptr; }

    private:
        HDC m_hDC;
        HPEN m_hPen = nullptr;
        HBRUSH m_hBrush = nullptr;
        HGDIOBJ m_hOldPen = nullptr;
        HGDIOBJ m_hOldBrush = nullptr;
    };

    void FillSolid(const RECT& rc, COLORREF clr);
    void FillGradient(const RECT& rc, const CXTPMarkupLinearGradientBrush* pBrush);

    HDC m_hDC;
    HDC m_hAttribDC;
    SIZE m_szWindowExt = {1, 1};
    SIZE m_szViewportExt = {1, 1};
    HGDIOBJ m_hOldFont = nullptr;
    int m_nSmoothingMode = 0;
};
