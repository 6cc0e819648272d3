#pragma once
#include <windows.h>

#include "platform/classlib/CWnd.h"
#include "toolkit/foundation/IXTPFrameShadowManagerEvents.h"

// The layered window that draws one frame's soft shadow: larger than the
// frame by the shadow size on every side, directly below the frame in the
// z-order and shifted by an offset, painted with GDI+ as gradients from the
// shadow colour to transparent. When the frame is resizable it doubles as an
// enlarged resize border. Reference counted: the manager holds it from
// EnableShadow to DisableShadow, a running message handler holds its own
// reference, and the last release deletes it. GDI+ runs while any shadow
// object exists.
class CXTPFrameShadow : public CWnd, public IXTPFrameShadowManagerEvents
{
public:
    enum { kRestoreTimer = 1, kRestoreDelay = 250 };
    // HitTest codes.
    enum {
        xtpHitNone = 0,
        xtpHitTop,
        xtpHitTopRight,
        xtpHitRight,
        xtpHitBottomRight,
        xtpHitBottom,
        xtpHitBottomLeft,
        xtpHitLeft,
        xtpHitTopLeft
    };

    // The gradient fills of one size of the shadow window, rebuilt on
    // every redraw.
    struct CPaintCache
    {
        CSize szCorner; // corner extents (cx, cy)
        CRect rcClient;
        DWORD clrOpaque = 0; // ARGB
        DWORD clrClear = 0;
        CRect rcBands[5]; // left, top, right, bottom, centre
        void* pBandBrushes[5] = {};
        CRect rcCorners[4]; // top-left, top-right, bottom-right, bottom-left ellipse boxes
        void* pCornerPaths[4] = {};
        void* pCornerBrushes[4] = {};
    };

    // pManager null: the process's frame shadow manager.
    explicit CXTPFrameShadow(HWND hWndFrame, CXTPFrameShadowManager* pManager = nullptr);
    ~CXTPFrameShadow() override;

    BOOL Create(COLORREF clr, int nSize, int nInset, CPoint ptOffset, BYTE nTransparency);
    void Show();
    void Hide();
    void Update(BOOL bReposition, BOOL bRedraw);

    void SetColor(COLORREF clr);
    void SetTransparency(BYTE nTransparency);
    void SetSize(int nSize);
    void SetInset(int nInset);
    void SetOffset(CPoint ptOffset);
    COLORREF GetColor() const { return m_clr; }
    BYTE GetTransparency() const { return m_nTransparency; }
    int GetSize() const { return m_nSize; }
    int GetInset() const { return m_nInset; }
    CPoint GetOffset() const { return m_ptOffset; }
    HWND GetFrame() const { return m_hWndFrame; }
    BOOL IsShown() const { return m_bShown; }

    // The resize edge of a screen point: 0 outside the shadow or inside the
    // frame, else 1 top, 2 top-right, 3 right, ... 8 top-left.
    int HitTest(CPoint ptScreen) const;
    BOOL IsResizable() const;

    // Builds the fills for a client area of W x H.
    void BuildPaintCache(int cx, int cy);
    const CPaintCache* GetPaintCache() const { return m_pPaintCache; }
    // Draws the bands and corners of the cache into a DC (a 32-bit one keeps
    // the alpha); nothing without GDI+.
    void DrawShadow(HDC hDC) const;
    // The layered window's constant alpha for the manager's state.
    BYTE GetConstantAlpha() const;

    // Relayed by the manager from the frame's messages.
    void OnFrameStyleChanged(DWORD dwOldStyle, DWORD dwNewStyle);
    void OnFrameNcPaint();

    void OnShadowEnabled(CXTPFrameShadowManager*, HWND, CXTPFrameShadow*) override {}
    void OnShadowDisabled(CXTPFrameShadowManager*, HWND, CXTPFrameShadow*) override {}
    void OnStateChanged(CXTPFrameShadowManager* pManager, DWORD dwOldState, DWORD dwNewState) override;

    BOOL m_bDestroying = FALSE;

protected:
    void DeletePaintCache();
    void PostNcDestroy() override;
    void ResizeFrame(int nHit);

    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();

    CXTPFrameShadowManager* m_pManager;
    HWND m_hWndFrame;
    BOOL m_bCreated = FALSE;
    BOOL m_bShown = FALSE;
    int m_nSize = 0;
    int m_nInset = 0;
    CPoint m_ptOffset;
    COLORREF m_clr = 0;
    BYTE m_nTransparency = 0;
    BOOL m_bMinimized = FALSE;
    int m_nResizable = -1;
    float m_fBlendFactors[2] = {0, 0};
    float m_fBlendPositions[2] = {0, 1};
    CPaintCache* m_pPaintCache = nullptr;
    BOOL m_bInDestructor = FALSE;
    BOOL m_bHoldsOwnReference = FALSE;

    DECLARE_MESSAGE_MAP()

private:
    // Sets a look property; a change redraws the shadow, repositioned when asked.
    template <class T>
    void Change(T& member, const T& value, BOOL bReposition);
};
