/*
 * Builds a real frame and docking manager for each test and turns the resulting layout into one
 * line of text that can be compared with a literal. Tests add panes through Create and read the
 * result through DescribeLayout, which hands the roots to the recursive DescribeNode.
 * Notifications from the manager reach the recorder, which keeps them in order of arrival until
 * the fixture goes away. The manager is taken down before the frame it is installed on.
 */
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CWnd.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneLayout.h"
#include "toolkit/docking/CXTPDockingPaneBaseContainer.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPaneMiniWnd.h"
#include "toolkit/docking/CXTPDockingPaneSplitterContainer.h"

// The owner of a manager: records every notification and answers code 3
// with m_nCloseAnswer.
class DockingNotifyRecorder : public CWnd
{
public:
    struct Record
    {
        WPARAM nCode;
        int nAction; // code 4 only
        // Stays null for codes whose lParam is not read; the record does not own the pane.
        CXTPDockingPane* pPane;
    };

    DockingNotifyRecorder() { CreateEx(0, L"STATIC", L"Owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0); }
    ~DockingNotifyRecorder() override { DestroyWindow(); }

    // Keeps arrival order and repeats, so a test can compare the whole sequence of actions and not
    // just their presence.
    std::vector<int> Actions() const
    {
        std::vector<int> result;
        for (const Record& r : m_records) {
            if (r.nCode == DAVDPN_ACTION)
                result.push_back(r.nAction);
        }
        return result;
    }
    int Count(WPARAM nCode) const
    {
        int n = 0;
        for (const Record& r : m_records)
            n += r.nCode == nCode ? 1 : 0;
        return n;
    }

    std::vector<Record> m_records;
    LRESULT m_nCloseAnswer = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != DAV_DOCKINGPANE_NOTIFY)
            return CWnd::WindowProc(message, wParam, lParam);
        // The -1 marks a record that carries no action, which keeps it apart from an action
        // numbered 0.
        Record r{wParam, -1, nullptr};
        // The meaning of lParam depends on the code: a pointer to an action structure here, the
        // pane itself for show and close. For other codes it is left alone, because a cast would
        // be a guess.
        if (wParam == DAVDPN_ACTION) {
            auto* pAction = reinterpret_cast<DAV_DOCKINGPANE_ACTION*>(lParam);
            // The fields are copied during the call, so the record does not rely on the sender's
            // structure afterwards.
            r.nAction = pAction->action;
            r.pPane = pAction->pPane;
        } else if (wParam == DAVDPN_SHOWWINDOW || wParam == DAVDPN_CLOSEPANE) {
            r.pPane = reinterpret_cast<CXTPDockingPane*>(lParam);
        }
        m_records.push_back(r);
        return wParam == DAVDPN_CLOSEPANE ? m_nCloseAnswer : 0;
    }
};

// A node and its subtree as text: P<id> pane, T[..] tab group, H(..) and
// V(..) splitters side by side and stacked, C the client, F{..} a floating
// frame, A<side>(..) an auto-hide panel, S<side>(..) a side panel.
inline std::wstring DescribeNode(CXTPDockingPaneBase* pNode)
{
    // A missing node still leaves a mark, so a floating frame without a top container reads F{-}.
    if (!pNode)
        return L"-";
    std::wstring str;
    switch (pNode->GetType()) {
    case NodeTypePane:
        return L"P" + std::to_wstring(static_cast<CXTPDockingPane*>(pNode)->GetID());
    case NodeTypeClientContainer:
        return L"C";
    case NodeTypeFloatingFrame:
        return L"F{" + DescribeNode(static_cast<CXTPDockingPaneMiniWnd*>(pNode)->GetTopContainer()) + L"}";
    case NodeTypeTabbedContainer:
        str = L"T[";
        break;
    case NodeTypeSplitterContainer:
        str = static_cast<CXTPDockingPaneSplitterContainer*>(pNode)->IsHorizontal() ? L"H(" : L"V(";
        break;
    // Types without a case of their own land here, and all but the auto-hide panel are written as
    // S.
    default:
        str = std::wstring(pNode->GetType() == NodeTypeAutoHidePanel ? L"A" : L"S") + L"(";
        break;
    }
    // Panes, the client and floating frames have returned by now, so the cast relies on every
    // remaining type being a container. A tab group holding panes 1 and 2 comes out as T[P1,P2].
    auto* pContainer = static_cast<CXTPDockingPaneBaseContainer*>(pNode);
    bool bFirst = true;
    // GetNextChild moves pos on as it returns the child, and the loop ends when pos becomes null.
    for (POSITION pos = pContainer->GetHeadPosition(); pos;) {
        if (!bFirst)
            str += L",";
        bFirst = false;
        str += DescribeNode(pContainer->GetNextChild(pos));
    }
    str += pNode->GetType() == NodeTypeTabbedContainer ? L"]" : L")";
    return str;
}

// The docked tree, then every other root but closed panes in node-list
// order, then the panes of the pane list with their holders' kinds.
inline std::wstring DescribeLayout(CXTPDockingPaneLayout* pLayout)
{
    std::wstring str = DescribeNode(pLayout->GetTopContainer());
    for (POSITION pos = pLayout->GetNodeList().GetHeadPosition(); pos;) {
        CXTPDockingPaneBase* pNode = pLayout->GetNodeList().GetNext(pos);
        // A node with a container is already part of its root's text, and the top container was
        // written first. Parentless panes and tab groups are left out too.
        if (pNode->GetContainer() || pNode == static_cast<CXTPDockingPaneBase*>(pLayout->GetTopContainer()) ||
            pNode->GetType() == NodeTypePane || pNode->GetType() == NodeTypeTabbedContainer)
            continue;
        str += L" " + DescribeNode(pNode);
    }
    str += L" |";
    for (POSITION pos = pLayout->GetPaneList().GetHeadPosition(); pos;) {
        const DAV_DOCKINGPANE_INFO& info = pLayout->GetPaneList().GetNext(pos);
        // A closed pane keeps its entry and gains an x, so closed pane 7 adds " P7x" after the
        // bar.
        str += L" " + DescribeNode(info.pPane) + (info.pPane->IsClosed() ? L"x" : L"");
    }
    return str;
}

// A site frame of a fixed client size with an installed manager whose
// notifications go to a recorder.
class DockingLayoutFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CFrameWnd();
        m_pFrame->Create(nullptr, L"Docking site", WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                         CRect(40, 40, 40 + kWidth, 40 + kHeight));
        m_pManager = new CXTPDockingPaneManager();
        // A failure here ends SetUp and keeps the test body from running, but TearDown still runs,
        // and both pointers it uses are set by this point.
        ASSERT_TRUE(m_pManager->InstallDockingPanes(m_pFrame));
        m_pManager->SetOwner(&m_owner);
    }

    void TearDown() override
    {
        // The manager goes while its frame still exists. The frame gets no delete because a
        // CFrameWnd deletes itself once its window is gone.
        m_pManager->DestroyWindow();
        delete m_pManager;
        m_pFrame->DestroyWindow();
    }

    CXTPDockingPaneLayout* Layout() const { return m_pManager->GetLayout(); }
    void RecalcLayout() { m_pFrame->RecalcLayout(); }
    CXTPDockingPane* Create(int nId, int nDirection, CXTPDockingPaneBase* pNeighbour = nullptr)
    {
        return m_pManager->CreatePane(nId, CRect(0, 0, 120, 100), nDirection, pNeighbour);
    }

    static constexpr int kWidth = 600;
    static constexpr int kHeight = 400;
    CFrameWnd* m_pFrame = nullptr;
    CXTPDockingPaneManager* m_pManager = nullptr;
    // As a member it outlives the manager, which TearDown deletes, so notifications sent during
    // teardown still find a live owner.
    DockingNotifyRecorder m_owner;
};
