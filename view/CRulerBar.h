#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "platform/classlib/CControlBar.h"

class CRulerBarV;

// The horizontal ruler along the top of a document window: a control bar 20
// pixels high in the frame's layout. It refreshes itself and its vertical
// companion from the active canvas view at idle time and, in a package
// editor's window, carries the editor's OK and X buttons. The rulers'
// painting, mouse marks and guideline drags come with the canvas drawing.
class CRulerBar : public CControlBar
{
public:
    enum { kThickness = 20 };
    // Colour schemes: normal, package-editor document, liquify window open.
    enum Mode { modeNormal = 0, modePackageEditor = 2, modeLiquify = 3 };

    explicit CRulerBar(int unused = 1);
    ~CRulerBar() override;

    // Registers the rulers' window class and makes the bar's child window
    // with style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS. Shared with the
    // vertical ruler.
    virtual BOOL Create(CWnd* pParent, DWORD dwStyle, UINT nID);
    static BOOL CreateRulerWindow(CControlBar* bar, CWnd* pParent, DWORD dwStyle, UINT nID);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    void SetPackageEditor() { m_packageEditor = 1; }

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
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
