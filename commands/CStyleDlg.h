#pragma once
#include <windows.h>

#include "commands/CObjectLibraryDlg.h"
#include "platform/classlib/CDialog.h"

class CView;

// The Quick Palette: the style dialog (dialog 167) in its docking pane,
// created modeless with the main frame as parent. Tabs 7 to 9 show the
// object library page in place of the style list. The style list and its
// commands come with the canvas commands subsystem.
class CStyleDlg : public CDialog
{
public:
    enum { IDD = 167 };
    enum { kTabArrows = 7, kTabObjects = 8, kTabAnimations = 9 };

    CStyleDlg();
    ~CStyleDlg() override;

    using CDialog::Create;
    BOOL Create(CWnd* pParentWnd);
    // The palette whose window exists (there is one per run); null for none.
    static CStyleDlg* GetInstance() { return s_instance; }
    // The canvas view the palette applies styles to (not owned; null for none).
    void SetTargetView(CView* pView) { m_pTargetView = pView; }
    CView* GetTargetView() const { return m_pTargetView; }
    // The object library page shown in place of the style list.
    CObjectLibraryDlg& GetObjectLibrary() { return m_objectLibrary; }

    int GetCurrentTab() const { return m_currentTab; }
    // Tabs 7 ("Arrows"), 8 ("User") and 9 ("Anim") show the object library
    // page on that sub-folder; the others hide it.
    void SelectTab(int tabId);

protected:
    BOOL OnInitDialog() override;
    void PostNcDestroy() override;
    // A pane body stays up: Enter and Esc do not end it.
    void OnOK() override {}
    void OnCancel() override {}

    CObjectLibraryDlg m_objectLibrary;
    CView* m_pTargetView = nullptr;
    int m_currentTab = 0;

    static inline CStyleDlg* s_instance = nullptr;
};
