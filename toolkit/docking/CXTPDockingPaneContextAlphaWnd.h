#pragma once
#include <windows.h>

#include "platform/classlib/CWnd.h"

// A translucent rectangle shown while a pane is dragged: a layered tool
// popup above everything, owned by the docking site, filled with the
// selection colour. The docking context creates it on demand and destroys
// it when the drag ends or the feedback no longer needs it.
class CXTPDockingPaneContextAlphaWnd : public CWnd
{
public:
    CXTPDockingPaneContextAlphaWnd() = default;
    ~CXTPDockingPaneContextAlphaWnd() override;

    // Creates the window (empty, hidden) when it has none; alpha 100 through
    // the given entry when there is one.
    BOOL CreatePreview(CWnd* pOwner, BOOL(WINAPI* pfnSetLayered)(HWND, COLORREF, BYTE, DWORD));

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

protected:
    void PostNcDestroy() override {}

    DECLARE_MESSAGE_MAP()
};
