/*
 * Lets caption buttons be tested without a docking pane behind them. The overridden queries answer
 * from public members that a test sets beforehand, and the two notifications, a redraw request and
 * a button move, only raise public counters that the test reads afterwards. AddButton ties both
 * directions together, since the button gets this node as its owner and the node's collection gets
 * the button.
 */
#pragma once
// A node without a pane that owns caption buttons and records what the
// buttons tell it, and a plain popup window for the buttons' mouse loops.
#include <windows.h>

#include <set>

#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPDockingPaneBase.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButton.h"
#include "toolkit/docking/CXTPDockingPaneCaptionButtons.h"

class CaptionButtonOwner : public CXTPDockingPaneBase
{
public:
    explicit CaptionButtonOwner(int nType = NodeTypeClientContainer) : CXTPDockingPaneBase(nType, nullptr)
    {
        m_pCaptionButtons = new CXTPDockingPaneCaptionButtons;
    }
    CXTPDockingPaneCaptionButton* AddButton(int nId)
    {
        auto* pButton = new CXTPDockingPaneCaptionButton(nId, this);
        m_pCaptionButtons->Add(pButton);
        return pButton;
    }

    // Empty, so a release call leaves the object alive and its lifetime stays with the code that
    // declared it.
    void Release() override {}
    BOOL IsActive() const override { return m_bActive; }
    HWND GetWindowHandle() const override { return m_hWnd; }
    void InvalidatePane() override { m_nRedraws++; }
    void OnCaptionButtonMoved(CXTPDockingPaneCaptionButton*) override { m_nMoves++; }
    // Visibility goes by id, so buttons sharing an id hide together, and an empty set shows them
    // all.
    BOOL IsCaptionButtonVisible(CXTPDockingPaneCaptionButton* pButton) const override
    {
        return m_hidden.count(pButton->GetID()) == 0;
    }

    HWND m_hWnd = nullptr;
    BOOL m_bActive = FALSE;
    int m_nRedraws = 0;
    int m_nMoves = 0;
    std::set<int> m_hidden;
};

class CaptionTestWnd : public CWnd
{
public:
    explicit CaptionTestWnd(DWORD dwStyle = WS_POPUP | WS_VISIBLE)
    {
        // Without CS_DBLCLKS the second press of a double click would arrive as another plain
        // button-down message.
        LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
        CreateEx(0, lpszClass, L"caption", dwStyle, 100, 100, 240, 120, nullptr, nullptr);
    }
    ~CaptionTestWnd() override { DestroyWindow(); }
};
