#pragma once
#include <vector>

#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "platform/classlib/CControlBar.h"

class CRulerBarV;
class CZelkoraView;

// The horizontal ruler along the top of a document window: a control bar 20
// pixels high in the frame's layout. At idle time it takes the canvas
// rectangle, zoom, highlight and colour scheme from the active canvas view,
// hands them to its vertical companion, and repaints only when one of them
// changed. It shows a pixel scale from the canvas origin, the mouse position
// and the marked range; a drag out of it downwards starts a horizontal
// guideline in the view, a right click opens the guidelines dialog, and in a
// package editor's window it carries the editor's OK and X buttons.
class CRulerBar : public CControlBar
{
public:
    enum { kThickness = 20 };
    // Colour schemes: normal, package-editor document, liquify window open.
    enum Mode { modeNormal = 0, modePackageEditor = 2, modeLiquify = 3 };
    // Ticks every 10 pixels, long ones with a label every 50, in the ruler's
    // own pixels from the canvas origin whatever the zoom.
    enum { kMinorStep = 10, kMajorStep = 50 };

    // One tick of a scale; major ticks carry the label value.
    struct Mark
    {
        int position; // ruler pixels along the ruler
        bool major;
        bool backward; // before the canvas origin: grey label
        int value; // canvas coordinate under the tick (major ticks)
    };

    explicit CRulerBar(int unused = 1);
    ~CRulerBar() override;

    // Registers the rulers' window class and makes the bar's child window
    // with style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS. Shared with the
    // vertical ruler.
    virtual BOOL Create(CWnd* pParent, DWORD dwStyle, UINT nID);
    static BOOL CreateRulerWindow(CControlBar* bar, CWnd* pParent, DWORD dwStyle, UINT nID);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;

    // The pointer in canvas units: both rulers move their marks.
    void SetCursorPosition(int x, int y);
    void SetPackageEditor() { m_packageEditor = 1; }

    // The scale of a ruler 'length' pixels long whose canvas origin lies at
    // 'origin': forward ticks from the origin to the end, then backward ticks
    // while above 'backwardLimit'. Ticks that fall off either end are left
    // out, so a far scrolled canvas costs nothing.
    static std::vector<Mark> ScaleMarks(int origin, double zoom, int length, int backwardLimit);
    // A zoom that is safe to divide by (a damaged one counts as 1).
    static double UsableZoom(double zoom);
    // value x zoom + origin in ruler pixels, kept within the int range.
    static int ToPixel(double value, double zoom, int origin);
    // The two background colours of a mode: outside and over the canvas.
    static void ModeColors(int mode, bool horizontal, COLORREF& outside, COLORREF& canvas);
    // The face colour of package button 1 (OK) or 2 (X).
    static COLORREF PackageButtonFill(int button, bool pressed);
    // The active canvas view of the frame that holds a ruler, or none.
    static CZelkoraView* ActiveCanvasView(CWnd* ruler);
    // The right click of either ruler: the view's document runs Edit
    // Guidelines && Grid.
    static void EditGuidelines(CWnd* ruler);
    // Before a resize: the small strips at the bottom right corner, at the
    // old and the new width.
    static void InvalidateEdgeStrips(CWnd* ruler, const WINDOWPOS* pos);
    // Moves a ruler's mouse mark to 'position' along it: a strip 2 pixels
    // wide is invalidated around the new and around the last mark.
    static void MoveMark(CWnd* ruler, POINT& mousePos, POINT& lastMark, int position, bool horizontal);
    // A press that may drag a guideline out: the ruler takes the mouse.
    static void StartDrag(CWnd* ruler, BYTE& dragging, POINT& dragPoint, CPoint point);
    // While dragging: once the pointer leaves across the edge next to the
    // canvas, the view takes the drag over.
    static void FollowDrag(CWnd* ruler, BYTE& dragging, POINT& dragPoint, CPoint point, bool horizontal);
    // The drag ends and the ruler lets the mouse go, if it has it.
    static void ReleaseDrag(CWnd* ruler, BYTE& dragging);
    // Stores an idle refresh's five values in either ruler; false when they
    // all equal the stored ones, so the ruler need not be repainted.
    template <class Ruler>
    static bool StoreGeometry(Ruler& ruler, const RECT& canvasRect, double zoom, const RECT& highlight, COLORREF color,
                              int mode)
    {
        if (SameRect(canvasRect, ruler.m_canvasRect) && zoom == ruler.m_zoom &&
            SameRect(highlight, ruler.m_highlight) && color == ruler.m_highlightColor && mode == ruler.m_mode)
            return false;
        ruler.m_canvasRect = canvasRect;
        ruler.m_zoom = zoom;
        ruler.m_highlight = highlight;
        ruler.m_highlightColor = color;
        ruler.m_mode = mode;
        return true;
    }

    CFont m_font;
    CPen m_pen;
    RECT m_canvasRect;
    double m_zoom;
    RECT m_highlight;
    COLORREF m_highlightColor;
    int m_mode;
    BYTE m_dragging;
    POINT m_dragPoint;
    POINT m_mousePos;
    POINT m_lastMark;
    CRulerBarV* m_companion;
    int m_packageEditor;
    int m_pressedButton;

protected:
    // The package buttons show only in a package editor over its document.
    bool ShowsPackageButtons() const { return m_packageEditor != 0 && m_mode == modePackageEditor; }
    static bool SameRect(const RECT& a, const RECT& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    void PaintPackageButtons(CDC* pDC, int height);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSysColorChange();
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    DECLARE_MESSAGE_MAP()
};
