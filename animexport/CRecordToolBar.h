#pragma once
#include "platform/classlib/CDialogEx.h"
#include "platform/classlib/classlib.h"
#include "resources/Resource.h"
#include "toolkit/commandbars/CXTPToolBar.h"

class CRecordDlg;

// The small window below the screen recorder's frame that holds its tool
// bar: Include Cursor, Settings, Start and Stop. It belongs to its recorder
// and passes the buttons on to it.
class CRecordToolBar : public CDialogEx
{
public:
    enum { IDD = IDD_RECORDER_TOOLBAR, kToolBarId = 0xE800 };

    CRecordToolBar();

    // The bar's width and height laid out in one row.
    CSize GetFixedSize();
    // Runs the buttons' update handlers (checked state of Include Cursor and Start).
    void UpdateButtons();

    CRecordDlg* m_recorder = nullptr;
    CXTPToolBar m_toolBar;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnIncludeCursor();
    afx_msg void OnSettings();
    afx_msg void OnStart();
    afx_msg void OnStop();
    afx_msg void OnUpdateIncludeCursor(CCmdUI* pCmdUI);
    afx_msg void OnUpdateStart(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlwaysOn(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
