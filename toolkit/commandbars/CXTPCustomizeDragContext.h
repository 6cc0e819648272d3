#pragma once
#include <windows.h>

#include "platform/classlib/AfxOle.h"
#include "platform/classlib/CArray.h"
#include "platform/classlib/CPoint.h"

class CWnd;
class CXTPCommandBar;
class CXTPCommandBars;
class CXTPControl;
class CXTPCustomizeSheet;

// Carries a control in customize mode from where it was picked up (a bar,
// or the customize sheet's commands list) to the bar it is dropped on. It
// keeps the bars that take drops (in registration order: the later one wins
// where two overlap), runs its own mouse-capture loop while the button is
// held, switches between move and copy with Ctrl and shows the copy, move
// or no-drop cursor. No OLE drag and drop is involved.
class CXTPCustomizeDragContext
{
public:
    // Drop effects of a drag.
    enum { davDropNone = 0, davDropCopy = 1, davDropMove = 2, davDropCancel = 5 };
    // The cursors of the toolkit's resources.
    enum : UINT { kCopyCursor = 9105, kMoveCursor = 9106, kNoDropCursor = 9107 };

    explicit CXTPCustomizeDragContext(CXTPCommandBars* pCommandBars);
    CXTPCustomizeDragContext(const CXTPCustomizeDragContext&) = delete;
    CXTPCustomizeDragContext& operator=(const CXTPCustomizeDragContext&) = delete;

    void RegisterBar(CXTPCommandBar* pBar);
    void UnregisterBar(CXTPCommandBar* pBar);
    BOOL IsRegistered(const CXTPCommandBar* pBar) const;

    // Runs a drag of pControl while the left button is held: davDropNone
    // when released off every bar after a move, davDropCopy or davDropMove
    // when a bar took it, davDropCancel for Esc, the right button, a lost
    // capture, a quit message or a release before any move.
    DROPEFFECT DoDragDrop(CXTPControl* pControl, BOOL bCopyOnly);

    // The customize sheet while it runs, else null.
    void SetCustomizeSheet(CXTPCustomizeSheet* pSheet) { m_pSheet = pSheet; }
    CXTPCustomizeSheet* GetCustomizeSheet() const { return m_pSheet; }
    // The same sheet as a window (null when none).
    CWnd* GetSheet() const;
    // The sheet's control context menu at a screen point.
    void ShowContextMenu(CPoint point);

    // State of the running drag, for the bars that receive it.
    BOOL IsMove() const { return m_bMove; }
    BOOL IsCopyOnly() const { return m_bCopyOnly; }
    CXTPCommandBar* GetTarget() const { return m_pTarget; }
    // The cursor for the current target and move state.
    HCURSOR GetDragCursor() const;

private:
    DROPEFFECT RunLoop();
    void UpdateTarget(CPoint ptScreen);
    void UpdateCursor();

    HWND m_hwndCapture = nullptr;
    CXTPControl* m_pControl = nullptr;
    BOOL m_bMove = FALSE;
    BOOL m_bCopyOnly = FALSE;
    CXTPCommandBar* m_pTarget = nullptr;
    CXTPCustomizeSheet* m_pSheet = nullptr;
    CPoint m_ptStart;
    CArray<CXTPCommandBar*, CXTPCommandBar*> m_arrBars;
    CXTPCommandBars* m_pCommandBars;
    HCURSOR m_hcurNoDrop = nullptr;
    HCURSOR m_hcurMove = nullptr;
    HCURSOR m_hcurCopy = nullptr;
};
