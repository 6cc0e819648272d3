#pragma once
#include <windows.h>

#include "commands/CObjectLibraryDlg.h"
#include "platform/classlib/CDialog.h"

class CView;

// The Quick Palette: the style dialog (dialog 167) in its docking pane,
// created modeless with the main frame as parent. The style list and its
// commands come with the canvas commands subsystem.
class CStyleDlg : public CDialog
{
public:
    enum { IDD = 167 };

    CStyleDlg();
    ~CStyleDlg() override;

    using CDialog::Create;
    BOOL Create(CWnd* pParentWnd);
    // The canvas view the palette applies styles to (not owned; null for none).
    void SetTargetView(CView* pView) { m_pTargetView = pView; }
    CView* GetTargetView() const { return m_pTargetView; }
    // The object library page shown in place of the style list.
    CObjectLibraryDlg& GetObjectLibrary() { return m_objectLibrary; }

protected:
    // A pane body stays up: Enter and Esc do not end it.
    void OnOK() override {}
    void OnCancel() override {}

    CObjectLibraryDlg m_objectLibrary;
    CView* m_pTargetView = nullptr;
};
