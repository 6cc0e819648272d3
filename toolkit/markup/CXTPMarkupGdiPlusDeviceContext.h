#pragma once
#include <windows.h>

#include "toolkit/markup/CXTPMarkupDedicatedDC.h"
#include "toolkit/markup/CXTPMarkupDeviceContext.h"
#include "toolkit/markup/CXTPMarkupGdiPlus.h"

// The device that draws markup through GDI+: anti-aliasing, alpha,
// gradients in every figure, dashed and capped outlines, world transforms
// and GDI+ text. Only the rounded rectangles come from the GDI device; they
// reach GDI+ through DrawPath. Anything GDI+ fails to create is not drawn.
class CXTPMarkupGdiPlusDeviceContext : public CXTPMarkupDeviceContext
{
public:
    using GpGraphics = CXTPMarkupGdiPlus::GpGraphics;
    using GpBrush = CXTPMarkupGdiPlus::GpBrush;
    using GpPen = CXTPMarkupGdiPlus::GpPen;
    using GpFont = CXTPMarkupGdiPlus::GpFont;
    using GpImage = CXTPMarkupGdiPlus::GpImage;
    using GpStringFormat = CXTPMarkupGdiPlus::GpStringFormat;

    // A GDI DC over one rectangle of a GDI+ device: a 32-bit bitmap that
    // Commit draws into the device's graphics.
    class DedicatedDC : public CXTPMarkupDedicatedDC
    {
    public:
        DedicatedDC(CXTPMarkupGdiPlusDeviceContext* pDevice, const RECT& rc);
        ~DedicatedDC() override;

        HDC GetDC() override;
        void Commit() override;

        GpImage* GetBitmap() const { return m_pBitmap; }

    private:
        CXTPMarkupGdiPlusDeviceContext* m_pGdiPlusDevice;
        GpImage* m_pBitmap = nullptr;
        GpGraphics* m_pBitmapGraphics = nullptr;
        HDC m_hBitmapDC = nullptr;
    };

    // Takes over pGraphics unless bGraphicsNotOwned.
    CXTPMarkupGdiPlusDeviceContext(CXTPMarkupGdiPlus* pBinding, GpGraphics* pGraphics, BOOL bGraphicsNotOwned = FALSE);
    ~CXTPMarkupGdiPlusDeviceContext() override;

    // A graphics for the DCs in pixel units, or null when GDI+ is not started.
    static GpGraphics* CreateGraphicsFromDC(CXTPMarkupGdiPlus* pBinding, HDC hDC, HDC hAttribDC);
    // 0xAABBGGRR to GDI+'s 0xAARRGGBB.
    static DWORD ToArgb(COLORREF clr) { return (clr & 0xFF00FF00) | ((clr & 0xFF) << 16) | ((clr >> 16) & 0xFF); }

    // The caller deletes them (GdipDeleteBrush, GdipDeletePen); null for no brush or pen.
    GpBrush* CreateGdiPlusBrush(CXTPMarkupBrush* pBrush, const RECT& rc);
    GpPen* CreateGdiPlusPen(const MARKUP_STROKE* pStroke, const RECT& rc);
    // A bitmap of the icon's normal picture, or null; the caller disposes it.
    GpImage* CreateBitmapFromImageIcon(CXTPImageManagerIcon* pIcon);
    // A GDI+ status; *ppBitmap gets a 32-bit bitmap the caller disposes.
    int CreateBitmapFromIcon(HICON hIcon, GpImage** ppBitmap);

    CXTPMarkupGdiPlusTransformationMatrix* GetTransformationMatrix() override;
    void SetTransformationMatrix(CXTPMarkupGdiPlusTransformationMatrix* pMatrix) override;
    void OffsetViewport(const POINT& ptViewportOrg) override;
    int SetSmoothingMode(int nMode, BOOL bTextAntiAlias) override;
    CXTPMarkupDedicatedDC* CreateDedicatedDC(const RECT& rc) override;
    CXTPMarkupDeviceDependentImage* CreateImage(IXTPMarkupDeviceDependentImageSite* pSite) override;
    void DrawEllipse(const RECT& rc, const MARKUP_STROKE* pStroke, CXTPMarkupBrush* pFillBrush) override;
    void DrawRectangle(const RECT& rc, CXTPMarkupBrush* pBrush, const CXTPMarkupThickness* pThickness) override;
    void FillRectangle(const RECT& rc, CXTPMarkupBrush* pBrush) override;
    void DrawLine(int x1, int y1, int x2, int y2, const MARKUP_STROKE* pStroke) override;
    void Polyline(const POINT* pPoints, int nCount, const MARKUP_STROKE* pStroke) override;
    void Polygon(const POINT* pPoints, int nCount, const MARKUP_STROKE* pStroke, CXTPMarkupBrush* pFillBrush) override;
    void DrawPath(const CXTPMarkupPathData* pData, const MARKUP_STROKE* pStroke, CXTPMarkupBrush* pFillBrush) override;
    void DrawImage(CXTPMarkupDeviceDependentImage* pImage, const RECT& rc) override;
    void DrawIcon(CXTPImageManagerIcon* pIcon, const RECT& rc) override;
    void DrawTextLine(LPCWSTR lpszText, int nCount, const RECT& rc) override;
    SIZE GetTextExtent(LPCWSTR lpszText, int nCount) override;
    void SetTextBrush(CXTPMarkupBrush* pBrush) override;
    void SetFont(CXTPMarkupFont* pFont) override;
    void IntersectClipRect(const RECT& rc) override;
    RECT GetClipBox() override;
    HRGN SaveClipRegion() override;
    void RestoreClipRegion(HRGN hrgnClip) override;
    HDC GetDC() override;
    void ReleaseDC(HDC hDC) override;

    CXTPMarkupGdiPlus* GetBinding() const { return m_pBinding; }
    GpGraphics* GetGraphics() const { return m_pGraphics; }
    int GetPixelOffsetMode() const { return m_nPixelOffsetMode; }
    int GetSmoothingMode() const { return m_nSmoothing; }
    int GetInterpolationMode() const { return m_nInterpolation; }
    int GetTextRenderingHint() const { return m_nTextRenderingHint; }

private:
    // The four quality values of a markup smoothing mode; FALSE for an unknown mode.
    BOOL SetQuality(int nMode, BOOL bTextAntiAlias);
    void ApplyQuality();
    // The device's font, made from the DC's font when none was set.
    GpFont* GetGdiPlusFont();

    int m_nPixelOffsetMode = 0;
    int m_nSmoothing = 0;
    int m_nInterpolation = 0;
    int m_nTextRenderingHint = 0;
    CXTPMarkupGdiPlus* m_pBinding;
    BOOL m_bGraphicsNotOwned;
    GpGraphics* m_pGraphics;
    GpFont* m_pFont = nullptr;
    GpBrush* m_pTextBrush = nullptr;
    GpStringFormat* m_pStringFormat = nullptr;
};
