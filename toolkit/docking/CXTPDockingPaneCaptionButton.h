#pragma once
#include <windows.h>
#include <commctrl.h>

#include "platform/classlib/CPoint.h"
#include "platform/classlib/CRect.h"
#include "toolkit/docking/DockingPaneDefines.h"

class CDC;
class CWnd;
class CXTPDockingPaneBase;

// One small button in the caption of a tabbed container, floating frame or
// side panel (close, auto hide, maximize, restore, menu). Owned by its
// node's caption-button array; the node decides whether it shows and the
// pane paint manager places and draws it. The rectangle is in the owner
// window's client coordinates, or window coordinates for a non-client
// caption. A press runs a modal capture loop (Click).
class CXTPDockingPaneCaptionButton
{
public:
    // Ids: XTPDockingPaneCaptionButtonId. State flag that gives the auto-hide
    // button its second (pinned) glyph:
    enum { StatePinned = 2 };

    CXTPDockingPaneCaptionButton(int nId, CXTPDockingPaneBase* pOwner);

    CXTPDockingPaneCaptionButton(const CXTPDockingPaneCaptionButton&) = delete;
    CXTPDockingPaneCaptionButton& operator=(const CXTPDockingPaneCaptionButton&) = delete;

    // Tells the owner only when the rectangle really moved.
    void SetRect(CRect rc);
    CRect GetRect() const { return m_rcButton; }
    CXTPDockingPaneBase* GetOwner() const { return m_pOwner; }
    int GetID() const { return m_nId; }
    BOOL IsPressed() const { return m_bPressed; }
    // Shown pressed while a menu opened from the button is up.
    void SetPressed(BOOL bPressed) { m_bPressed = bPressed; }
    BOOL IsHot() const { return m_bHot; }
    int GetState() const { return m_nState; }
    void SetState(int nState) { m_nState = nState; }
    BOOL PtInRect(CPoint pt) const { return m_rcButton.PtInRect(pt); }
    // Fills pTI with the button's tip (its id's string) over rcTool in
    // hWnd; the id, or -1 when the id has no string.
    INT_PTR FillToolInfo(TOOLINFO* pTI, HWND hWnd, CRect rcTool) const;

    BOOL IsVisible() const;
    // No pane behind the caption, or that pane allows actions.
    BOOL IsEnabled() const;
    void Redraw();
    // TRUE when the button became hot by this call.
    BOOL CheckHot(CPoint pt);
    // Modal press loop; TRUE when the left button was released over the
    // button. pt is in the button's coordinates; bClient says whether mouse
    // points must be turned into window coordinates (FALSE) or not (TRUE).
    BOOL Click(CWnd* pWnd, CPoint pt, BOOL bClient = TRUE);

    // Glyphs of the toolkit glyph font, centred in rc; clr -1 keeps the
    // DC's text colour.
    static void DrawCloseGlyph(CDC* pDC, CRect rc, COLORREF clr);
    static void DrawMaximizeGlyph(CDC* pDC, CRect rc, BOOL bMaximize, COLORREF clr);
    static void DrawMenuGlyph(CDC* pDC, CRect rc, COLORREF clr);
    static void DrawPinGlyph(CDC* pDC, CRect rc, BOOL bPinned, COLORREF clr);

private:
    CRect m_rcButton;
    CXTPDockingPaneBase* m_pOwner;
    int m_nId;
    BOOL m_bPressed = FALSE;
    BOOL m_bHot = FALSE;
    int m_nState = 0;
};
