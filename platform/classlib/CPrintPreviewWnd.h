#pragma once
#include <windows.h>

#include "platform/classlib/CButton.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CWnd.h"

class CView;
struct CPrintInfo;

// The least print preview: a window over the main frame's client area that
// shows page 1 as the view prints it, recorded against the printer's context
// and scaled to fit. Close or Esc ends it through the view's
// OnEndPrintPreview; the window deletes itself and the print information.
class CPrintPreviewWnd : public CWnd
{
public:
    enum { IDC_CLOSE_PREVIEW = 0xE300 };

    // Takes over `pInfo` (allocated with new) and the printer context in it.
    CPrintPreviewWnd(CView* pView, CPrintInfo* pInfo);
    ~CPrintPreviewWnd() override;

    BOOL Create(CWnd* pOver);
    // Ends the preview (Close, Esc).
    void Close();
    // The page's place in the client area.
    CRect GetPageRect() const;

protected:
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnClosePreview();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void RecordPage();

    CView* m_pView;
    CPrintInfo* m_pInfo;
    CDC m_printer;
    HENHMETAFILE m_page = nullptr;
    CButton m_close;
    bool m_closing = false;
};
