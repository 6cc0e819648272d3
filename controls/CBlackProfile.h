#pragma once
#include <windows.h>
#include <memory>
#include <vector>

#include "imaging/CQuickBitmap.h"
#include "platform/classlib/CWnd.h"

class CArchive;
class CDC;

// A curve editor: the user drags points (x, y in 0..1, y upwards, ascending
// x from 0 to 1) and the curve through them, a cardinal spline, is sampled
// into a 256-entry byte table that callers use as a lookup. In deviation
// mode the curve says how far progress runs ahead of or behind linear time
// (127 lies on the diagonal). Drags report to the parent as posted
// WM_HSCROLL: TB_ENDTRACK at the end, TB_THUMBTRACK per step with the
// live-notify flag.
//
// Point files (SaveToFile, LoadFromFile, Serialize), little-endian:
//   int32 count, then count times { double x, double y }.
// A load reads into a scratch list first and takes it only when the whole
// file was read, so a short or damaged file (negative count, or fewer points
// than it claims) ends with the archive's end-of-file exception and leaves
// the points as they were; no allocation is made from the stored count.
class CBlackProfile : public CWnd
{
public:
    struct CProfilePoint
    {
        double x;
        double y;
    };

    CBlackProfile();
    ~CBlackProfile() override;

    BOOL CreateOver(CWnd* pParent, CWnd* pPlaceholder);

    void AddPoint(double x, double y);
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    // -1 is the last point; null when out of range.
    CProfilePoint* GetPoint(int nIndex) const;
    void DeleteAllPoints();

    void SetMode(BOOL bDeviation);
    void SetDisplay(BOOL bDim, BOOL bDimOutside, BOOL bReference, BOOL bOverlayWeight);
    void Rebuild();
    // Returns the previous enabled state.
    virtual BOOL Enable(BOOL bEnable);

    // Progress of value between start and end with the table applied as a
    // deviation from linear.
    double Evaluate(double value, double start, double end) const;

    BOOL SaveToFile(LPCTSTR lpszPath);
    BOOL LoadFromFile(LPCTSTR lpszPath);
    void Serialize(CArchive& ar) override;

    void NotifyParent(int nCode);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The steps of Rebuild, public for owners that change one input.
    void BuildCurve();
    void DrawBackground();
    void Render();
    // The point near a pointer given in table units (0..255), or -1.
    int FindPoint(CPoint ptTable) const;
    void SortPoints();

    CWnd* m_pHost = nullptr;
    CQuickBitmap m_picture;
    BOOL m_bLiveNotify = FALSE;
    double m_dTension = 0.3;
    int m_nCollision = -1;
    std::vector<std::unique_ptr<CProfilePoint>> m_points;
    double m_dPreviewPos = 0.0;
    BOOL m_bLocked = FALSE;
    int m_nHover = -2;
    BYTE m_table[256];
    BYTE m_reference[256] = {};
    COLORREF m_clrReference = RGB(192, 192, 192);
    std::vector<BYTE> m_overlay; // width x height x 4 of the picture, or empty
    int m_nLastIndex = 0;
    BOOL m_bDragging = FALSE;
    CPoint m_ptMouse{0, 0};
    int m_nDragged = -1;
    COLORREF m_clrCurve = RGB(255, 0, 0);
    BOOL m_bDim = FALSE;
    BOOL m_bDimOutside = FALSE;
    BOOL m_bReference = FALSE;
    BOOL m_bDeviationDisplay = FALSE;
    BOOL m_bOverlayWeight = FALSE;
    int m_nFillAlpha = 160;
    BOOL m_bEditable = TRUE;
    BOOL m_bLink = FALSE;
    BOOL m_bFixedEnds = FALSE;
    BOOL m_bDeviationMode = FALSE;

protected:
    void MakePicture();
    void JoinSample(int x, int y, int& nLastY);
    void RenderColumn(int k, int nAlpha, BYTE* pColumnBase, int nStride);
    void DrawHandles(CDC* pDC, const CRect& rcClient);
    void DrawEndMarker(CDC* pDC, CPoint pt, BOOL bLeft, COLORREF clr, const CRect& rcClient);
    CPoint HandlePoint(int nIndex, const CRect& rcClient) const;
    CPoint ToTable(CPoint point) const;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};
