#pragma once
// A hidden site frame with a docking-pane manager in the default theme, for
// tests that need real tab groups around their panes.
#include <windows.h>

#include "platform/classlib/CFrameWnd.h"
#include "tests/support/MessagePump.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"

class DockedPaneSite : public CFrameWnd
{
public:
    DockedPaneSite()
    {
        Create(nullptr, L"Site", WS_POPUP | WS_CLIPCHILDREN, CRect(20, 20, 620, 420));
        m_manager.InstallDockingPanes(this);
        m_manager.SetTheme(0);
    }
    ~DockedPaneSite() override
    {
        if (m_hWnd != nullptr)
            DestroyWindow();
    }
    // A pane of 200 x 150 docked at the left, laid out.
    CXTPDockingPane* Dock(int nId, LPCWSTR lpszTitle)
    {
        CXTPDockingPane* pPane = m_manager.CreatePane(nId, CRect(0, 0, 200, 150), DockSideLeft);
        pPane->SetTitle(lpszTitle);
        Settle();
        return pPane;
    }
    void Settle()
    {
        RecalcLayout();
        PumpPending();
    }
    static CXTPDockingPaneTabbedContainer* ContainerOf(CXTPDockingPane* pPane)
    {
        return static_cast<CXTPDockingPaneTabbedContainer*>(pPane->GetContainer());
    }

    CXTPDockingPaneManager m_manager;

protected:
    void PostNcDestroy() override {}
};
