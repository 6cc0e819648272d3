/*
 * Gives ribbon tests a real frame window with command bars and a ribbon docked at its top. The
 * frame's message handlers write down what reaches it, and the flags a test sets decide some of
 * the answers. RibbonScope builds the frame and then the ribbon, and takes the window down again
 * when it ends.
 */
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/commandbars/DAVCommandBarsMessages.h"
#include "toolkit/commandbars/DAV_CONTROL_NOTIFY.h"

BEGIN_MESSAGE_MAP(RibbonTestFrame, CXTPMDIFrameWnd)
    ON_MESSAGE(DAV_WM_EXECUTE, OnExecute)
    ON_MESSAGE(CXTPRibbonBar::kMinimizedChanged, OnMinimizedChanged)
    ON_MESSAGE(DAV_WM_CONTROLRBUTTONUP, OnControlRButtonUp)
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(DAV_WM_COMMANDBARRESET, OnCommandBarReset)
END_MESSAGE_MAP()

RibbonTestFrame* RibbonTestFrame::Make(int cx, int cy)
{
    auto* pFrame = new RibbonTestFrame;
    if (!pFrame->Create(nullptr, L"Ribbon test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, cx, cy))) {
        delete pFrame;
        return nullptr;
    }
    // Needs the window created above, to which the command bars belong.
    pFrame->InitCommandBars();
    return pFrame;
}

LRESULT RibbonTestFrame::OnExecute(WPARAM, LPARAM lParam)
{
    const int nCode = static_cast<int>(reinterpret_cast<DAV_CONTROL_NOTIFY*>(lParam)->code);
    m_notifyCodes.push_back(nCode);
    // A result of 1 refuses the tab change; other notifications are answered with 0 even while the
    // flag is set.
    return nCode == CXTPRibbonBar::davTabChanging && m_bCancelTabChange ? 1 : 0;
}

LRESULT RibbonTestFrame::OnMinimizedChanged(WPARAM, LPARAM)
{
    m_nMinimizedMessages++;
    return 0;
}

LRESULT RibbonTestFrame::OnControlRButtonUp(WPARAM, LPARAM)
{
    m_nRightClicks++;
    return m_bHandleRightClick ? 1 : 0;
}

BOOL RibbonTestFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam is the command id; the high word, which tells where the command came
    // from, is dropped.
    m_commandIds.push_back(LOWORD(wParam));
    return CXTPMDIFrameWnd::OnCommand(wParam, lParam);
}

void RibbonTestFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    m_sysCommands.push_back(nID);
    // Windows uses the low four bits of the code itself, so they are masked off before comparing:
    // 0xF063 & 0xFFF0 is 0xF060, SC_CLOSE. The unmasked code is what was recorded.
    if ((nID & 0xFFF0) != SC_CLOSE)
        CXTPMDIFrameWnd::OnSysCommand(nID, lParam);
}

LRESULT RibbonTestFrame::OnCommandBarReset(WPARAM, LPARAM lParam)
{
    m_resetBars.push_back(lParam);
    return 0;
}

RibbonScope::RibbonScope(int cx, int cy) : m_pFrame(RibbonTestFrame::Make(cx, cy))
{
    // The ribbon pointer stays null when there is no frame.
    if (m_pFrame == nullptr)
        return;
    CXTPToolBar* pBar =
        m_pFrame->GetCommandBars()->Add(L"Ribbon", CXTPCommandBar::xtpBarTop, RUNTIME_CLASS(CXTPRibbonBar));
    m_pRibbon = static_cast<CXTPRibbonBar*>(pBar);
}

RibbonScope::~RibbonScope()
{
    // The window may already be gone, in which case there is nothing left to destroy.
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->DestroyWindow();
    PumpPending();
}

int RibbonScope::HeightAt(int nWidth) const
{
    return m_pRibbon->CalcDockingLayout(nWidth, CXTPToolBar::kModeStretch | CXTPToolBar::kModeHorzDock).cy;
}
