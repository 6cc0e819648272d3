#pragma once
#include <windows.h>

#include <vector>

#include "fileio/CSignatureStrokes.h"
#include "geometry/CurveFitting.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"

// The white panel of the signature dialog: the mouse draws strokes into the
// stroke list (smoothed into cubics when curve fitting is on), a blueprint
// picture may lie pale blue underneath, and painting runs at twice the
// resolution, reduced with halftoning.
class CSignatureDraw : public CWnd
{
public:
    enum { kControlId = 123456 };

    CSignatureDraw() = default;

    // Creates the panel where the placeholder lies and hides the placeholder.
    BOOL CreateOver(CWnd* dialog, CWnd* placeholder);
    // Removes every point; the aspect ratio follows the client size.
    void Clear();
    // A pale blue copy of the picture, fitted into twice the client size.
    void SetBlueprint(const CISImageEx& image);
    // Adds traced points (fractions of a picture of aspect width / height)
    // fitted into 90 % of the panel.
    void TraceBitmapPoints(const std::vector<CSignatureStrokes::Point>& points, double imageAspect);
    // Fits every stroke afresh at the smoothing tolerance.
    void RelaxCurves();

    CSignatureStrokes m_strokes;
    CISImageEx m_blueprint;
    int m_tolerance = 60;
    BYTE m_inputEnabled = 1;
    BYTE m_fitCurves = 0;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CSize ClientSize() const;
    void PaintTo(CDC* target);
    void Repaint();
    void DrawStrokes(CDC& dc, const CRect& rect) const;
    // Appends a stroke given in client pixels, its first point being the
    // move point already in the list: fitted into cubics or as it stands.
    void AppendStroke(const CFitPointArray& pixels, bool fit);

    BOOL m_drawing = FALSE;
    int m_moveIndex = 0;
};
