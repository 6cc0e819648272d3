#pragma once
#include <windows.h>
#include <commctrl.h>

#include "platform/classlib/CArray.h"
#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"
#include "platform/classlib/CWnd.h"

class CDC;
class CXTPImageManagerIcon;
class CXTPToolTipContext;

// The toolkit's owner-drawn tooltip window. It answers the messages of the
// system tooltip control that its context sends (tools, titles, delays,
// relayed mouse messages) and decides itself when a tip shows: after the
// initial delay on a new tool, at once when moving to another tool within
// the reshow delay of the last change, never while a button is held, and
// not again for a clicked tool until the cursor has left it. A shown tip
// sits below the cursor (above it near the bottom of the work area) and a
// process-wide mouse hook hides it when the mouse leaves its tool's window.
// This base is the plain kind: title, icon and word-wrapped text.
class CXTPToolTipContextToolTip : public CWnd
{
public:
    enum { kTimerInitial = 1, kTimerAutoPop = 3 };

    // One tool, matched by window and id.
    struct TOOLITEM
    {
        CString strText;
        BOOL bCallback = FALSE;
        UINT uFlags = 0;
        CRect rect;
        HINSTANCE hInstance = nullptr;
        HWND hwnd = nullptr;
        UINT_PTR uId = static_cast<UINT_PTR>(-1);
        CRect rcPlacement;

        BOOL IsEmpty() const { return hwnd == nullptr && uId == static_cast<UINT_PTR>(-1); }
        BOOL IsSame(const TOOLITEM& other) const { return hwnd == other.hwnd && uId == other.uId; }
    };

    explicit CXTPToolTipContextToolTip(CXTPToolTipContext* pContext);
    ~CXTPToolTipContextToolTip() override;

    BOOL Create(CWnd* pParent, DWORD dwStyle);

    virtual CSize GetTipSize(TOOLITEM* pTool);
    virtual void DrawContent(CDC* pDC, TOOLITEM* pTool, CRect rc);
    virtual void DrawBackground(CDC* pDC, TOOLITEM* pTool, CRect rc);
    virtual void OnShowChanged(BOOL /*bShown*/) {}

    void RelayEvent(const MSG* pMsg);
    // The window under a point; a transparent child gives its parent.
    static HWND WindowFromPoint(POINT pt);
    // The height of the visible part of the current cursor below its hot spot.
    static int GetCursorOffset();

    const TOOLITEM& GetCurrentTool() const { return m_toolCurrent; }
    int GetToolCount() const { return static_cast<int>(m_arrTools.GetSize()); }
    BOOL IsActive() const { return m_bActive; }
    int GetInitialDelay() const { return m_nInitialDelay; }
    int GetReshowDelay() const { return m_nReshowDelay; }
    int GetAutoPopDelay() const { return m_nAutoPopDelay; }
    const CString& GetTitle() const { return m_strTitle; }
    CXTPImageManagerIcon* GetImage() const { return m_pImage; }
    // The tip whose mouse hook is installed, or null.
    static CXTPToolTipContextToolTip* GetHookOwner();

protected:
    // The tool's text; a callback tool asks its window once.
    CString GetToolText(TOOLITEM* pTool);
    static void SetToolText(TOOLITEM* pTool, HINSTANCE hInstance, LPCWSTR lpszText);
    TOOLITEM* FindTool(HWND hWnd, UINT_PTR uId, INT_PTR* pIndex = nullptr);
    TOOLITEM* ToolFromPoint();
    void ShowTool(TOOLITEM* pTool);
    void DeleteTool(HWND hWnd, UINT_PTR uId);
    void Paint(CDC* pDC);
    void InstallHook();
    void RemoveHook();
    CSize GetIconSize() const;
    // The frame every kind shares: the context's margins and 3 pixels on
    // each side inside the client rectangle.
    CRect GetContentRect(CRect rcClient) const;
    CSize GetFrameExtra() const;
    // The context's maximum width; the screen width for -1.
    int GetMaxTipWidth() const;
    static BOOL IsToolRTL(const TOOLITEM* pTool);
    static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);

    afx_msg LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAddTool(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDelTool(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDeferredDelTool(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdateTipText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTitle(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetDelayTime(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRelayEvent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnWindowFromPoint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetImage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(CDC* pDC, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CArray<TOOLITEM*, TOOLITEM*> m_arrTools;
    BOOL m_bActive = FALSE;
    CXTPToolTipContext* m_pContext;
    TOOLITEM m_toolCurrent;
    TOOLITEM m_toolClicked;
    TOOLITEM m_toolPending;
    UINT_PTR m_nPendingTimer = 0;
    DWORD m_dwLastChange = 0;
    int m_nInitialDelay = 500;
    int m_nReshowDelay = 200;
    int m_nAutoPopDelay = 0;
    UINT_PTR m_nAutoPopTimer = 0;
    CString m_strTitle;
    CXTPImageManagerIcon* m_pImage = nullptr;
    BOOL m_bCornerRegion = FALSE;
    UINT_PTR m_nShowingId = static_cast<UINT_PTR>(-1);
};
