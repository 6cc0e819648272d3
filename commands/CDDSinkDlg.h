#pragma once
#include <windows.h>

#include "platform/classlib/CDialog.h"

class CView;

// The rest comes with the canvas commands and libraries.
// The drag-and-drop tray (dialog 731): a small always-on-top window owned
// by the main frame, from which the selection or the picture is dragged
// into other programs. The canvas view activated last is its target.
class CDDSinkDlg : public CDialog
{
public:
    enum { IDD = 731 };

    CDDSinkDlg() = default;
    ~CDDSinkDlg() override = default;

    // The canvas view the tray drags from (not owned; null for none).
    void SetTargetView(CView* pView) { m_pTargetView = pView; }
    CView* GetTargetView() const { return m_pTargetView; }

protected:
    CView* m_pTargetView = nullptr;
};
