#pragma once
#include "platform/classlib/CFrameWnd.h"

// Styles of a mini frame.
#define MFS_SYNCACTIVE 0x00000100L // drawn active with its owner
#define MFS_4THICKFRAME 0x00000200L
#define MFS_THICKFRAME 0x00000400L
#define MFS_MOVEFRAME 0x00000800L
#define MFS_BLOCKSYSMENU 0x00001000L

// A small floating frame (tool window caption) for palettes and floating
// bars. With MFS_SYNCACTIVE its caption shows active whenever its owner is.
class CMiniFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMiniFrameWnd)
public:
    CMiniFrameWnd() = default;
    ~CMiniFrameWnd() override = default;

    virtual BOOL Create(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd = nullptr, UINT nID = 0);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                          CWnd* pParentWnd = nullptr, UINT nID = 0);
    using CFrameWnd::CreateEx;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    BOOL m_bSyncActive = FALSE;
    BOOL m_bActive = FALSE; // drawn as active

    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
