#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

#include <vector>

#include "imaging/CDIBSection2.h"

struct LiquifyEntry;

// The warp canvas of the liquify panel: a picture of one object (its pixels,
// or a shape's silhouette), a displacement field of the same size and the
// display picture that shows the picture seen through the field. Brush dabs
// change the field; the canvas never touches the object itself.
// Picture rows count from the bottom, as in the program's bitmaps.
class CLiquifyWnd : public CWnd
{
    DECLARE_DYNCREATE(CLiquifyWnd)
public:
    enum Tool { toolBloat = 0, toolPinch = 1, toolPush = 2, toolReconstruct = 3, toolTwirlCw = 4, toolTwirlCcw = 5 };
    enum Navigation { navNone = 0, navZoomIn = 1, navZoomOut = 2 };
    enum { kControlId = 123456, kFalloffSize = 250, kMaxRadius = 250, kScratchSide = 2 * kMaxRadius + 1 };
    struct Vec
    {
        float dx;
        float dy;
    };

    CLiquifyWnd();
    ~CLiquifyWnd() override;

    BOOL CreateInRect(const RECT& rect, CWnd* parent);

    // Loading: the object's pixels over white, or a shape's silhouette (black
    // on white); a map of width x height entries is taken into the field.
    void LoadBitmapPicture(const BYTE* pixels, int width, int height, const LiquifyEntry* map);
    void LoadShapeMask(const BYTE* pixels, int width, int height, const LiquifyEntry* map);
    void LoadTestGrid(int width, int height, COLORREF colour);
    // Copies the field; false (nothing copied) when the size differs.
    bool CopyFieldTo(LiquifyEntry* buffer, int width, int height) const;
    const Vec* GetField() const { return m_field.empty() ? nullptr : m_field.data(); }
    Vec* GetField() { return m_field.empty() ? nullptr : m_field.data(); }

    int GetBrushSize() const { return m_brushSize; }
    // Kept within 1..250: the scratch field holds a dab of radius 250.
    void SetBrushSize(int radius);
    double GetBrushStrength() const { return m_brushStrength; }
    void SetBrushStrength(double strength);
    void SetWarpTool(int tool);
    void SetZoomTool(int n);
    int GetCheckedTool() const;
    int GetWarpTool() const { return m_warpTool; }
    int GetNavigationTool() const { return m_navigation; }
    void ChangeQuality(bool finer);
    int GetQuality() const { return m_quality; }
    void SetBitmapMode(int bitmapMode) { m_bitmapMode = bitmapMode != 0 ? 1 : 0; }

    void SetZoom(double factor);
    double GetZoom() const { return m_zoom; }
    int GetPictureWidth() const { return m_pictureWidth; }
    int GetPictureHeight() const { return m_pictureHeight; }
    int GetLeft() const { return m_left; }
    int GetTop() const { return m_top; }
    int GetFieldWidth() const { return m_fieldWidth; }
    int GetFieldHeight() const { return m_fieldHeight; }
    const CDIBSection2& GetDisplay() const { return m_display; }

    // The field at a fractional point: bilinear inside, zero on the last
    // column, the top row and outside.
    Vec SampleField(double fx, double fy) const;
    // The source picture at a fractional point, bilinear per channel (BGRA).
    DWORD SampleSource(double fx, double fy) const;
    void ResetField();
    void RenderAll();
    void ApplyDab(int cx, int cy, double vx, double vy);
    void PushStroke(CPoint to, CPoint from);
    void CenterOn(int x, int y);
    void ZoomToRect(CRect rect);
    void ZoomOutAt(CPoint windowPoint);
    void UpdateScrollBars();
    // Window point to picture point (rows from the bottom).
    CPoint WindowToPicture(CPoint point) const;
    static double Falloff(int k);
    // Paints the client area into a device context; only the picture part
    // under 'update' is drawn when zoomed.
    void DrawAll(CDC& dc, const CRect& update);
    // Dabs applied since the last load.
    int GetDabCount() const { return m_dabCount; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    void LoadCommon(int width, int height, const LiquifyEntry* map);
    void CenterPicture();
    void Scroll(int bar, UINT code);
    void WarpAt(CPoint picturePoint);
    void DrawRubberBand();
    void PaintPicture(CDC& dc, const CRect& update);
    void InvalidatePictureRect(int x0, int y0, int x1, int y1);
    bool HasWindow() const { return m_hWnd != nullptr; }
    void Redraw();

    int m_brushSize = 30;
    double m_brushStrength = 0.8;
    int m_warpTool = toolPush;
    std::vector<Vec> m_field;
    std::vector<Vec> m_scratch;
    CPoint m_last{0, 0};
    int m_fieldWidth = 0;
    int m_fieldHeight = 0;
    int m_quality = 1;
    int m_bitmapMode = 0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    double m_zoom = 1.0;
    int m_left = 0;
    int m_top = 0;
    CDIBSection2 m_display;
    CDIBSection2 m_source;
    CDIBSection2 m_backup;
    int m_navigation = navNone;
    CRect m_band{0, 0, 0, 0};
    BYTE m_tracking = 0;
    HCURSOR m_cursors[5] = {};
    int m_dabCount = 0;
};
