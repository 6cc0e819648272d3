#pragma once
#include <windows.h>

#include "platform/classlib/CDialog.h"

class CView;

// The rest comes with the canvas commands and libraries.
// The object library page (dialog 315) inside the Quick Palette: ready-made
// drawings inserted into the canvas view it is given.
class CObjectLibraryDlg : public CDialog
{
public:
    enum { IDD = 315 };

    CObjectLibraryDlg() = default;
    ~CObjectLibraryDlg() override = default;

    // The canvas view that receives the library's items (not owned; null for none).
    void SetView(CView* pView) { m_pView = pView; }
    CView* GetView() const { return m_pView; }

protected:
    CView* m_pView = nullptr;
};
