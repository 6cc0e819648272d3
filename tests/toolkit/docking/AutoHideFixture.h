#pragma once
// A shown, foreground site frame whose panes are auto-hidden to a side;
// the real cursor is parked in the screen's corner, away from every window.
#include <windows.h>

#include "tests/support/MessagePump.h"
#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneAutoHidePanel.h"
#include "toolkit/docking/CXTPDockingPaneAutoHideWnd.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"
#include "toolkit/docking/CXTPTabManagerItem.h"

class AutoHideFixture : public DockingLayoutFixture
{
protected:
    void SetUp() override
    {
        DockingLayoutFixture::SetUp();
        ParkCursor();
        m_pFrame->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_pFrame->GetSafeHwnd());
        m_pFrame->SetFocus();
    }

    static void ParkCursor()
    {
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    }

    // A pane of 120 x 100 auto-hidden to that side, laid out.
    CXTPDockingPane* Hidden(int nId, int nSide, CSize szDocking = CSize(120, 100))
    {
        CXTPDockingPane* pPane = Create(nId, nSide);
        // A focusable child, destroyed with the frame.
        pPane->Attach(::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_pFrame->GetSafeHwnd(),
                                        nullptr, nullptr, nullptr));
        m_pManager->HidePane(pPane);
        pPane->SetDockingSize(szDocking);
        Settle();
        return pPane;
    }
    void Settle()
    {
        RecalcLayout();
        PumpPending();
    }
    CXTPDockingPaneAutoHidePanel* Panel(int nSide) const { return Layout()->GetAutoHidePanel(nSide); }
    CXTPDockingPaneAutoHideWnd* Slid(int nSide) const
    {
        return Panel(nSide) != nullptr ? Panel(nSide)->GetActiveWnd() : nullptr;
    }
    // A window's rectangle in the site's client coordinates.
    CRect InSite(HWND hWnd) const
    {
        CRect rc;
        ::GetWindowRect(hWnd, &rc);
        ::MapWindowPoints(HWND_DESKTOP, m_pFrame->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rc), 2);
        return rc;
    }
    // The centre of the pane's tab in panel client coordinates; (-1, -1) without one.
    CPoint TabCentre(CXTPDockingPaneAutoHidePanel* pPanel, CXTPDockingPane* pPane) const
    {
        const auto& groups = pPanel->GetGroups();
        for (INT_PTR i = 0; i < groups.GetSize(); i++) {
            for (int j = 0; j < groups.GetAt(i)->GetItemCount(); j++) {
                CXTPTabManagerItem* pItem = groups.GetAt(i)->GetItem(j);
                if (reinterpret_cast<CXTPDockingPane*>(pItem->GetData()) == pPane)
                    return pItem->GetRect().CenterPoint();
            }
        }
        return CPoint(-1, -1);
    }
    static void Tick(CXTPDockingPaneAutoHideWnd* pWnd, UINT_PTR nTimer, int nTimes = 1)
    {
        for (int i = 0; i < nTimes && pWnd->GetSafeHwnd() != nullptr; i++)
            pWnd->SendMessage(WM_TIMER, nTimer, 0);
    }
};
