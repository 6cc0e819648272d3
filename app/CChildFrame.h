#pragma once
#include "platform/classlib/classlib.h"
#include "platform/classlib/classlib_windows.h"
#include "platform/classlib/CMDIChildWnd.h"
#include "view/CRulerBar.h"
#include "view/CRulerBarV.h"

class CDocument;

// 1 except while a child frame is being loaded, so that the maximise and
// restore done then does not change Window/Maximize.
extern int g_bTrackMaximize;

// The document window of one project: the canvas view with a horizontal
// ruler along its top and a vertical one along its left. The only document
// window opens maximised or restored as Window/Maximize says (default 1), and
// the user's later maximise or restore of any document window is stored there.
// A package editor's window takes resource 315 and the rulers' package mode.
class CChildFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();
    ~CChildFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The given resource is not used: 313, or 315 for a package editor.
    BOOL LoadFrame(UINT nIDResource,
                   DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // Closing writes no setting: the system may restore a maximised window
    // on its way out.
    BOOL DestroyWindow() override;
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    // The child's text and its tab carry the document's title with a
    // trailing "*" while it has unsaved changes.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    static CString MarkedTitle(CDocument* pDocument);

    CRulerBar m_wndRulerH;
    CRulerBarV m_wndRulerV;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg LRESULT OnGetTabCaption(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strTabCaption; // what the tab client's caption query points at
};
