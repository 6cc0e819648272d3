#pragma once
#include <windows.h>

#include "toolkit/commandbars/CXTPCommandBar.h"

class CXTPDockBar;

// A dockable and floatable bar (the program's toolbars and, through
// CXTPMenuBar, its menu bar). So far what the command bars call: its
// window (docked as a child of a dock bar, floating as a pop-up owned by
// the frame), visibility and temporary hiding, docking requests, the reset
// snapshot taken when its resource loads, and its dock bar; the layouts,
// expand and close buttons and dragging come with the toolbar issue.
class CXTPToolBar : public CXTPCommandBar
{
    DECLARE_SERIAL(CXTPToolBar)
    friend class CXTPCommandBars;
public:
    static constexpr DWORD kStyleFloating = 0x86000100;
    static constexpr DWORD kStyleDocked = 0x46000100;
    static constexpr DWORD kSyncActive = 0x100;

    CXTPToolBar();
    ~CXTPToolBar() override;

    BOOL LoadToolBar(UINT nIDResource, BOOL bLoadIcons = TRUE) override;
    void SetVisible(BOOL bVisible) override;
    BOOL IsVisible() const override { return m_bVisible; }
    BOOL SetPosition(int nPosition) override;
    void OnRecalcLayout() override;
    void Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;
    // Makes the window when missing and turns it into a floating pop-up or
    // a docked child of pParent.
    virtual BOOL CreateBarWindow(CWnd* pParent, BOOL bFloating);
    void SetTemporaryHidden(BOOL bHidden);
    BOOL IsTemporaryHidden() const { return m_bTemporaryHidden; }

    CXTPDockBar* GetDockBar() const { return m_pDockBar; }
    void SetDockBar(CXTPDockBar* pDockBar) { m_pDockBar = pDockBar; }
    BOOL IsBuiltIn() const { return m_bBuiltIn; }
    void SetBuiltIn(BOOL bBuiltIn) { m_bBuiltIn = bBuiltIn; }
    BOOL IsTearOffBar() const { return m_bTearOff; }
    void SetTearOffBar(BOOL bTearOff) { m_bTearOff = bTearOff; }
    BOOL IsExpandButtonShown() const { return m_bShowExpandButton; }
    void ShowExpandButton(BOOL bShow) { m_bShowExpandButton = bShow; }

protected:
    CXTPDockBar* m_pDockBar = nullptr;
    int m_bBuiltIn = 1;
    int m_bTearOff = 0;
    int m_bSavedVisible = 0;
    int m_bTemporaryHidden = 0;
    int m_bShowExpandButton = 1;
    int m_bInRecalcLayout = 0;
    int m_bVisible = 1;
};
