#pragma once
#include <windows.h>

#include "platform/classlib/CProgressCtrl.h"
#include "platform/classlib/CStatic.h"
#include "platform/classlib/CWnd.h"

// The progress window a long per-object render can report to: a caption,
// a count, two text lines, a main and a secondary bar and an abort flag.
// The program hands renders none, so it never shows; it is kept so a render
// can take one. Every setter lets waiting messages through (keyboard
// navigation first), so the window stays responsive during the render.
class CRenderProgressWnd : public CWnd
{
public:
    enum { kIdCount = 100, kIdLine1, kIdLine2, kIdMainBar, kIdSecondaryBar };

    CRenderProgressWnd();
    ~CRenderProgressWnd() override;

    BOOL Create(CWnd* pParent);

    void SetCaption(LPCTSTR lpszCaption);
    void SetCount(int nCount, LPCTSTR lpszLine1, LPCTSTR lpszLine2);
    void SetRange(int nCount);
    void SetPos(int nPos);
    // A null text keeps the second line as it is.
    void SetSecondaryPos(int nPos, LPCTSTR lpszLine2 = nullptr);
    // Lets waiting messages through first.
    BOOL IsAborted();
    void Abort() { m_bAbort = TRUE; }
    // The render ran out of GDI resources: asks, and stops whatever the answer.
    void ReportOutOfGdi();

    CString GetCountText() const { return m_strCount; }
    CString GetLine1() const { return m_strLine1; }
    CString GetLine2() const { return m_strLine2; }

protected:
    void PumpMessages();

    CStatic m_wndCount;
    CStatic m_wndLine1;
    CStatic m_wndLine2;
    CProgressCtrl m_wndMainBar;
    CProgressCtrl m_wndSecondaryBar;
    CString m_strCount;
    CString m_strLine1;
    CString m_strLine2;
    BOOL m_bAbort = FALSE;
};
