/*
 * Wraps a window handle in an object. Inline methods forward to the Win32 call of the same purpose
 * with m_hWnd, while handle maps, message routing, modal loops and layout are declared here with
 * their bodies elsewhere. A message enters at AfxWndProc, goes through the object's virtual
 * handlers and message map, and what they leave goes on to the procedure in m_pfnSuper. The object
 * and its window have separate lifetimes: the handle is null until a create, attach or subclass
 * call binds it. Most wrappers don't check the handle, so they need a live window.
 */
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "platform/classlib/CCmdTarget.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CPoint.h"
#include "platform/classlib/CSize.h"
#include "platform/classlib/CRect.h"

#undef GetNextWindow // a macro of the system headers

// Forward declarations are enough for pointers and keep this header light. Methods that must look
// inside these types, such as InvalidateRgn or ReleaseDC, therefore have no inline body here.
class CDC;
class CFont;
class CMenu;
class CRgn;
class CScrollBar;
class CDataExchange;
class CFrameWnd;
struct CCreateContext;

// m_nFlags bits.
#define WF_MODALLOOP 0x0001 // running a modal loop
// The WF_ values are single bits sharing m_nFlags, so set and clear them with masks; a plain
// assignment would lose the others.
#define WF_CONTINUEMODAL 0x0002 // the modal loop goes on
#define WF_TOOLTIPS 0x0004

// RunModalLoop flags.
#define MLF_NOIDLEMSG 0x0001 // no WM_ENTERIDLE to the parent
// These bits travel in the dwFlags argument, not in m_nFlags. The numbers overlap: 0x0002 is
// MLF_NOKICKIDLE here but WF_CONTINUEMODAL in m_nFlags, so the two sets must not be mixed.
#define MLF_NOKICKIDLE 0x0002 // no WM_KICKIDLE to the window
#define MLF_SHOWONIDLE 0x0004 // show the window when the loop first goes idle

// A window of the program: wraps an HWND, receives its messages through the
// message maps and routes commands.
class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    // Creates an object without a window. Its handle stays null until a window is bound to it.
    CWnd() = default;
    // Stores the handle and does nothing more: no handle map entry is made and the window's
    // procedure is not replaced, so m_pfnSuper stays null. It is explicit so that an HWND never
    // turns into a temporary CWnd unnoticed.
    explicit CWnd(HWND hWnd) : m_hWnd(hWnd) {}
    ~CWnd() override;

    // Null means no window. Some system calls give null a meaning of their own instead of failing:
    // SetTimer then makes a timer not tied to a window, PostMessage posts to the calling thread,
    // and InvalidateRect repaints all windows.
    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    // Reads the member directly, so it must be called on a real object; a CWnd pointer that may be
    // null has to be tested first. A null result means the object has no window.
    HWND GetSafeHwnd() const { return m_hWnd; }
    // Compares handles, not objects. Two wrappers of the same window are equal, and so are two
    // objects that have no window.
    BOOL operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
    BOOL operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }

    // Insert-after values for SetWindowPos.
    static const CWnd wndTop;
    // SetWindowPos takes a CWnd pointer and forwards its m_hWnd, so the system's special
    // insert-after handles need objects to carry them. Pass their address; they are not windows to
    // call other methods on.
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    // Handle map.
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Wrappers that FromHandle made on the fly may go away here. Keep the HWND rather than such a
    // pointer beyond the handling of the current message.
    static void DeleteTempMap();
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Goes further than Attach: the window's messages are also led through this object, with the
    // former procedure kept as the one to pass them on to. UnsubclassWindow is the way back.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // Creation and destruction.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    // nIDorHMenu has two uses, as in the Win32 call: a menu handle for a top-level window, or the
    // control id cast to HMENU for a child window.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                          int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();
    // Receives the creation data by reference, so an override can change the class, styles or
    // position before the window exists. Returning FALSE gives up the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    // The last virtual call for a window that is going away. An override may delete the object
    // here, so code that calls DestroyWindow on a heap object must not assume that the object is
    // still there afterwards.
    virtual void PostNcDestroy();

    // Message handling.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE means the message was handled and *pResult holds the answer; FALSE lets it go on to
    // DefWindowProc.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // For WM_COMMAND the low word of wParam is the command or control id and the high word the
    // notification code. lParam is the control's handle, or null for a menu or accelerator.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);
    // Takes no arguments because it works on the message being handled now. Changing a handler's
    // own parameters therefore does not change what the default procedure sees.
    LRESULT Default();
    static const MSG* GetCurrentMessage();
    // Offers the message to the window it is meant for and then to its parents up to hWndStop.
    // TRUE means that one of them consumed it, and it must not be dispatched.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // Call it through CallWindowProc, not directly: for a subclassed window the system may supply
    // a special handle here instead of a plain function address.
    WNDPROC m_pfnSuper = nullptr; // the procedure messages go on to

    // Modal loops.
    int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal();
    // nResult reaches the caller of RunModalLoop by way of m_nModalResult. The loop returns after
    // it sees that it should stop, not at the moment of this call.
    virtual void EndModalLoop(int nResult);
    UINT m_nFlags = 0;
    int m_nModalResult = 0;

    // Data exchange with the child controls.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // One override serves both directions, and pDX tells which: UpdateData(TRUE) moves control
    // contents into members, UpdateData(FALSE) moves members into controls. Keep
    // direction-dependent work behind a test of pDX.
    virtual void DoDataExchange(CDataExchange* pDX);

    // Command user interface of the child controls.
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    // The rectangle is both input and output: it comes in as the wanted client area and is
    // enlarged in place to the window that surrounds it.
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);

    // Lays out the control bars with ids nIDFirst..nIDLast (each takes its
    // share of the rectangle through WM_SIZEPARENT) and gives the rest to the
    // child nIDLeftOver. reposQuery only returns the rest in lpRectParam;
    // reposExtra adds the borders in lpRectParam around the left-over child.
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2, reposNoPosLeftOver = 0x8000 };
    // reposQuery and reposExtra need lpRectParam although it defaults to null, since the result or
    // the borders travel through it. reposNoPosLeftOver is a separate high bit that can be
    // combined with a mode: reposExtra | reposNoPosLeftOver is 0x8002.
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags = reposDefault,
                        LPRECT lpRectParam = nullptr, LPCRECT lpRectClient = nullptr, BOOL bStretch = TRUE);
    // By convention -1 means that no tool lies under the point, which is why the result is signed.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;
    virtual BOOL IsFrameWnd() const { return FALSE; }
    // Lets callers get at a frame without a cast. A class that overrides this must override
    // IsFrameWnd too, or the two answers disagree.
    virtual CFrameWnd* AsFrameWnd() { return nullptr; }
    CFrameWnd* GetParentFrame() const;
    CWnd* GetTopLevelParent() const;
    // The window a modeless box is owned by: the parent's top-level window,
    // or the main window when there is no parent.
    static CWnd* GetSafeOwner(CWnd* pParent = nullptr);
    CWnd* GetTopLevelOwner() const;
    CWnd* GetParentOwner() const;
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE);

    // Styles.
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0)
    {
        // The four arguments, with the handle first, select the static overload below, so this is
        // not a recursive call.
        return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
    }
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0)
    {
        return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
    }
    // nFlags takes SWP_ flags. The system caches frame styles, so a change to a border or caption
    // shows only after a SetWindowPos with SWP_FRAMECHANGED; pass that flag for such styles.
    static BOOL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    static BOOL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        // Returns after the window's procedure has dealt with the message, so pointers to local
        // data may be passed. The handler can destroy the window, and with it perhaps this object.
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    // Queues the message and returns at once. A pointer in lParam must therefore still be valid
    // when the message is handled, which rules out local variables.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }
    // Acts like SendMessage for a window of the calling thread, but does not wait for a window of
    // another thread.
    BOOL SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return ::SendNotifyMessageW(m_hWnd, message, wParam, lParam);
    }

    // Text and font.
    void SetWindowText(LPCTSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }
    // nMaxCount is in characters and includes the terminator: a buffer of 10 receives at most 9
    // characters and longer text is cut. The LPTSTR goes to a W function, so this header needs a
    // Unicode build.
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
    {
        return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
    }
    void GetWindowText(CString& rString) const;
    // The terminator is not counted, and the system may report more than the real length. Allocate
    // the result plus one and use the count that GetWindowText returns.
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;

    // Size and position.
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void ScreenToClient(LPRECT lpRect) const;
    // A null pwndTo maps to screen coordinates.
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
    {
        ::MapWindowPoints(m_hWnd, pwndTo != nullptr ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
    }
    // Treats the rectangle as two points, left/top and right/bottom, hence the count of 2. With
    // exactly two points the system also swaps left and right where a mirrored window is involved,
    // so the rectangle stays normalised.
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
    {
        ::MapWindowPoints(m_hWnd, pwndTo != nullptr ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
    }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE)
    {
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE)
    {
        // The system wants a size, not the far corner: a rectangle of 10, 20, 110, 70 becomes
        // position 10, 20 with width 100 and height 50.
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
    }
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
    {
        // A null pWndInsertAfter sends a null handle, which equals HWND_TOP and raises the window.
        // To leave the Z order alone, pass SWP_NOZORDER.
        return ::SetWindowPos(m_hWnd, pWndInsertAfter != nullptr ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                              nFlags);
    }
    // The caller must set the structure's length member first; unlike SetScrollInfo below, nothing
    // is filled in here. The same holds for SetWindowPlacement.
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(m_hWnd, lpwndpl); }
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    // After success the system owns the region, so the caller must neither use nor delete the
    // handle again. GetWindowRgn, in contrast, copies into a region that the caller already
    // created.
    int SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
    int GetWindowRgn(HRGN hRgn) const { return ::GetWindowRgn(m_hWnd, hRgn); }

    // State.
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    // True when the window and all its parents have the visible style, even if other windows cover
    // it completely.
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    // The result is the earlier state, nonzero if the window was disabled before, and not a sign
    // of success.
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    // Covers descendants at any depth. A null pointer gives FALSE, and a window is not its own
    // child.
    BOOL IsChild(const CWnd* pWnd) const { return pWnd != nullptr && ::IsChild(m_hWnd, pWnd->m_hWnd); }
    BOOL FlashWindow(BOOL bInvert) { return ::FlashWindow(m_hWnd, bInvert); }
    void DragAcceptFiles(BOOL bAccept = TRUE);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon)
    {
        // bBigIcon goes out unchanged as the icon type, so it must be exactly 0 (ICON_SMALL) or 1
        // (ICON_BIG). The previous icon comes back; the window does not own icons, so the caller
        // keeps the new one alive while it is set.
        return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon, reinterpret_cast<LPARAM>(hIcon)));
    }
    HICON GetIcon(BOOL bBigIcon) const { return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon, 0)); }

    // Painting.
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
    // Sends WM_PAINT straight to the window without waiting for the queue, and does nothing if no
    // area is invalid.
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
    // Turning drawing back on does not repaint what changed meanwhile; follow SetRedraw(TRUE) with
    // an invalidation.
    void SetRedraw(BOOL bRedraw = TRUE) { SendMessage(WM_SETREDRAW, bRedraw, 0); }
    BOOL LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }
    // Passes null, so it ends whatever lock is in force, not specifically one on this window. The
    // system allows one locked window at a time.
    void UnlockWindowUpdate() { ::LockWindowUpdate(nullptr); }
    // Device contexts from GetDC, GetWindowDC and GetDCEx have to be given back with ReleaseDC;
    // one from BeginPaint is ended by EndPaint instead.
    CDC* GetDC();
    CDC* GetWindowDC();
    CDC* GetDCEx(CRgn* prgnClip, DWORD flags);
    int ReleaseDC(CDC* pDC);
    // Meant for handling WM_PAINT: it validates the update region, and without that the system
    // would keep sending WM_PAINT. Call EndPaint with the same structure.
    CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
    void EndPaint(LPPAINTSTRUCT lpPaint) { ::EndPaint(m_hWnd, lpPaint); }
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr, LPCRECT lpClipRect = nullptr)
    {
        ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
    }
    int ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate, LPRECT lpRectUpdate,
                       UINT flags);

    // Scroll bars.
    int GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
    {
        ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
    }
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE)
    {
        ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
    }
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE)
    {
        // Only the size is filled in. The caller still has to set fMask, since it decides which of
        // the other members the system reads.
        lpScrollInfo->cbSize = sizeof(SCROLLINFO);
        ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
        // The system call returns the scroll position, where 0 is an ordinary value, so it would
        // be misleading as a success flag.
        return TRUE;
    }
    // The highest position a user can scroll to, which is below the range's maximum when a page
    // size is set: a range of 0 to 99 with a page of 10 ends at 99 - (10 - 1) = 90.
    int GetScrollLimit(int nBar) const;
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow); }
    BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = ESB_ENABLE_BOTH)
    {
        return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
    }
    void EnableScrollBarCtrl(int nBar, BOOL bEnable = TRUE);
    virtual CScrollBar* GetScrollBarCtrl(int nBar) const;

    // Timers.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr)
    {
        // Without a callback the ticks arrive as WM_TIMER. Reusing an id on the same window
        // replaces the running timer, and a result of 0 means failure.
        return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
    }
    // WM_TIMER messages already in the queue are not removed, so a handler can still run once
    // after this.
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

    // Mouse capture, focus and activation.
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    // Focus, like capture and the active window, is reported for the calling thread.
    // GetForegroundWindow looks across the whole desktop.
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    static CWnd* GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
    static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
    static CWnd* WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
    static CWnd* FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName)
    {
        return FromHandle(::FindWindowW(lpszClassName, lpszWindowName));
    }

    // Relatives.
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* SetParent(CWnd* pWndNewParent)
    {
        // A null parent moves the window to the desktop. The system does not adjust WS_CHILD or
        // WS_POPUP, so the caller has to change those styles itself.
        return FromHandle(::SetParent(m_hWnd, pWndNewParent != nullptr ? pWndNewParent->m_hWnd : nullptr));
    }
    // Asks the system each time, so no member can go stale. It differs from GetParent, which
    // yields the parent for a child window and the owner for a popup.
    CWnd* GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
    void SetOwner(CWnd* pOwnerWnd)
    {
        ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT,
                            reinterpret_cast<LONG_PTR>(pOwnerWnd != nullptr ? pOwnerWnd->m_hWnd : nullptr));
    }
    CWnd* GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
    CWnd* GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
    CWnd* GetLastActivePopup() const { return FromHandle(::GetLastActivePopup(m_hWnd)); }
    // The point is in this window's client coordinates, whereas WindowFromPoint takes screen
    // coordinates.
    CWnd* ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }
    CWnd* ChildWindowFromPoint(POINT point, UINT nFlags) const
    {
        return FromHandle(::ChildWindowFromPointEx(m_hWnd, point, nFlags));
    }

    // Menus.
    CMenu* GetMenu() const;
    // The menu that was set before is not destroyed by the system, so its owner still has to free
    // it.
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
    CMenu* GetSystemMenu(BOOL bRevert) const;

    // Dialog items.
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    // Hands out the bare handle without going through FromHandle, so no wrapper object is
    // involved; phWnd must not be null.
    void GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    int SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID)); }
    void CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
    UINT IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
    {
        ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
    }
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    void SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemTextW(m_hWnd, nID, lpszString); }
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
    {
        return static_cast<int>(::GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount));
    }
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
    // Zero is both a valid value and the failure result; pass lpTrans to tell them apart.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const
    {
        return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
    }
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
    }
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const
    {
        return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl != nullptr ? pWndCtl->m_hWnd : nullptr, bPrevious));
    }
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const
    {
        return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl != nullptr ? pWndCtl->m_hWnd : nullptr, bPrevious));
    }
    // Nonzero means the message has been processed and must not be translated or dispatched again.
    BOOL IsDialogMessage(LPMSG lpMsg) { return ::IsDialogMessageW(m_hWnd, lpMsg); }

    // Caret.
    void CreateSolidCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, nullptr, nWidth, nHeight); }
    void ShowCaret() { ::ShowCaret(m_hWnd); }
    // Hiding is cumulative: after two calls to HideCaret it takes two calls to ShowCaret to bring
    // the caret back.
    void HideCaret() { ::HideCaret(m_hWnd); }
    static void SetCaretPos(POINT point) { ::SetCaretPos(point.x, point.y); }

    // After success the clipboard stays closed to other programs until ::CloseClipboard is called,
    // so pair the two on every path.
    BOOL OpenClipboard() { return ::OpenClipboard(m_hWnd); }

    // A prompt owned by this window; goes through the message-box hook.
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // Default handlers: each passes the message on to the default procedure
    // (or reflects it to the child control that sent it).
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // FALSE here, or -1 from OnCreate, stops the creation, and the create call returns null.
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnMoving(UINT fwSide, LPRECT pRect);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    // For wheel messages, pt is in screen coordinates, unlike the client coordinates of the button
    // and move handlers.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnNcRButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcRButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcMouseLeave();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnHotKey(UINT nHotKeyId, UINT nKey1, UINT nKey2);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // The system uses the returned brush but does not free it, so it must outlive the call; a
    // brush local to the handler will not do.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnClose();
    afx_msg void OnCancelMode();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    // The default procedure produces WM_SIZE and WM_MOVE from this message, so an override that
    // does not pass it on stops OnSize and OnMove from being called.
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg void OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnSysColorChange();
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnInitMenu(CMenu* pMenu);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    afx_msg LRESULT OnPrintClient(CDC* pDC, UINT nFlags);

    DECLARE_MESSAGE_MAP()

private:
    // Unpacks wParam and lParam into the typed arguments of the handler in lpEntry and stores its
    // answer in *pResult.
    BOOL DispatchWndMsg(const AFX_MSGMAP_ENTRY* lpEntry, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
};

// The procedure of every window of the class library.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

// Window creation hook: the next window created on this thread is attached to
// pWnd (and subclassed) before it receives its first message.
void AfxHookWindowCreate(CWnd* pWnd);
// Call it after each creation attempt. If creation fails before a window appears, a hook left in
// place would bind pWnd to the next unrelated window on this thread.
BOOL AfxUnhookWindowCreate();

// Gives the windows under pMsg->hwnd their PreTranslateMessage.
BOOL AfxPreTranslateMessage(MSG* pMsg);

// Registers (once) a window class with AfxWndProc-ready defaults and returns
// its name; the name lives as long as the process.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);

// Registers the common-control classes of the given ICC_ flags (once each).
BOOL AfxInitCommonControls(DWORD dwIccFlags);
