/*
 * Drives a tab client attached to an MDI frame and checks that its tabs, tab groups and layout
 * stay in step with the MDI children. The usual path is to attach, add children, act through the
 * frame, a workspace or posted messages, and then compare captions, selection, rectangles or the
 * active child. The client and the frame come from the fixture and are shared by the steps of a
 * test. Hiding, renaming and theme changes are checked after Idle, activation at once. Passing
 * TRUE as the second argument of Attach allows several groups; without it the children share one.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/docking/TabClientFixture.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControls.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/docking/CXTPTabClientWndActiveFiles.h"
#include "toolkit/docking/CXTPTabClientWndSingleWorkspace.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"

namespace {

using Client = CXTPTabClientWnd;
using Button = CXTPTabManagerNavigateButton;

// Builds the expected value as a vector of CString, so that EXPECT_EQ can compare it directly with
// what Captions returns, order included.
std::vector<CString> Texts(std::initializer_list<const wchar_t*> texts)
{
    return std::vector<CString>(texts.begin(), texts.end());
}

} // namespace

// Attach and Detach report misuse by returning FALSE. A client takes one frame at a time, so it
// has to be detached before Attach can succeed again; tests that attach in a loop depend on this.
TEST_F(TabClientTest, AttachRefusesASecondFrameAndDetachWithoutAttachment)
{
    EXPECT_FALSE(m_client.Detach());
    EXPECT_FALSE(m_client.Attach(nullptr));
    ASSERT_TRUE(m_client.Attach(m_pFrame));
    EXPECT_FALSE(m_client.Attach(m_pFrame));
    EXPECT_EQ(0, m_client.GetWorkspaceCount());
    EXPECT_TRUE(m_client.Detach());
    // FromHandlePermanent finds only windows that a CWnd object is attached to. Null therefore
    // shows that Detach has let go of the MDI client window and left no C++ object tied to its
    // handle.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(m_pFrame->m_hWndMDIClient));
}

TEST_F(TabClientTest, TabsFollowShowingHidingAndActivation)
{
    ASSERT_TRUE(m_client.Attach(m_pFrame));
    CMDIChildWnd* pFirst = AddChild(L"Doc 1");
    CMDIChildWnd* pSecond = AddChild(L"Doc 2");
    CMDIChildWnd* pThird = AddChild(L"Doc 3");
    ASSERT_NE(nullptr, pThird);

    ASSERT_EQ(1, m_client.GetWorkspaceCount());
    EXPECT_EQ(Texts({L"Doc 1", L"Doc 2", L"Doc 3"}), Captions(0));
    EXPECT_EQ(3u, m_pFrame->m_created.size());
    // The child added last is the active one, so its tab is the selected one. Later tests rely on
    // this when they send a command straight after AddChild.
    EXPECT_EQ(m_client.FindItem(pThird->m_hWnd), Workspace(0)->GetSelectedItem());
    EXPECT_TRUE(Workspace(0)->IsActive());

    // A hidden child loses its tab; shown again it comes back at the end.
    pSecond->ShowWindow(SW_HIDE);
    // Showing and hiding reach the tabs through idle processing, so the captions are read after
    // Idle. The activation checks further down need no such step.
    Idle();
    EXPECT_EQ(Texts({L"Doc 1", L"Doc 3"}), Captions(0));
    pSecond->ShowWindow(SW_SHOW);
    Idle();
    EXPECT_EQ(Texts({L"Doc 1", L"Doc 3", L"Doc 2"}), Captions(0));

    // Activation selects the tab; a click on a tab activates its child.
    m_pFrame->MDIActivate(pFirst);
    EXPECT_EQ(m_client.FindItem(pFirst->m_hWnd), Workspace(0)->GetSelectedItem());
    Workspace(0)->OnItemClick(m_client.FindItem(pThird->m_hWnd));
    EXPECT_EQ(pThird->m_hWnd, Active());
    EXPECT_EQ(m_client.FindItem(pThird->m_hWnd), Workspace(0)->GetSelectedItem());

    // A caption the child gives through its window text follows at idle time.
    pFirst->SetWindowText(L"Renamed");
    Idle();
    EXPECT_EQ(Texts({L"Renamed", L"Doc 3", L"Doc 2"}), Captions(0));
}

// The strip is a window of its own that covers the area the MDI client had, while the MDI client
// shrinks to the page below the tabs. When the last child goes, the strip is destroyed and the
// client gets its old area back.
TEST_F(TabClientTest, TheStripTakesTheHeaderAndGoesWithTheLastChild)
{
    ASSERT_TRUE(m_client.Attach(m_pFrame));
    CRect rcArea;
    // The area is measured before the first child exists, because adding one makes the client
    // smaller. GetWindowRect gives screen coordinates, so this and the later rectangles are
    // converted to the frame's client coordinates to be comparable.
    m_client.GetWindowRect(&rcArea);
    m_pFrame->ScreenToClient(&rcArea);

    CMDIChildWnd* pChild = AddChild(L"Only");
    ASSERT_EQ(1, m_client.GetWorkspaceCount());
    auto* pStrip = dynamic_cast<Client::CSingleWorkspace*>(Workspace(0));
    ASSERT_NE(nullptr, pStrip);
    // The handle is copied so that the end of the window can be checked after the last child is
    // destroyed without going through pStrip.
    const HWND hWndStrip = pStrip->m_hWnd;
    ASSERT_TRUE(::IsWindow(hWndStrip));
    CRect rcStrip;
    pStrip->GetWindowRect(&rcStrip);
    m_pFrame->ScreenToClient(&rcStrip);
    EXPECT_EQ(rcArea, rcStrip);
    CRect rcPage;
    m_client.GetWindowRect(&rcPage);
    m_pFrame->ScreenToClient(&rcPage);
    // The page lies below the header, inside the strip.
    EXPECT_GT(rcPage.top, rcArea.top + 10);
    CRect rcInside;
    rcInside.IntersectRect(&rcPage, &rcArea);
    // Intersecting the page with the old area gives the page back only if no part of it sticks
    // out, so this equality is a containment test.
    EXPECT_EQ(rcPage, rcInside);

    pChild->MDIDestroy();
    EXPECT_EQ(0, m_client.GetWorkspaceCount());
    EXPECT_FALSE(::IsWindow(hWndStrip));
    CRect rcAfter;
    m_client.GetWindowRect(&rcAfter);
    m_pFrame->ScreenToClient(&rcAfter);
    EXPECT_EQ(rcArea, rcAfter);
}

TEST_F(TabClientTest, CommandBarThemesSwitchAppearanceAndColours)
{
    struct Case
    {
        int nTheme;
        int nAppearance;
        int nColor;
        BOOL bItemColors;
        BOOL bHotTracking;
        BOOL bBoldSelected;
    };
    // The order of the rows matters: theme 2 turns item colours on, and theme 3 must turn them off
    // again. The same paint manager goes through the whole table, so a setting that a theme failed
    // to write would be carried over from the row before.
    const Case cases[] = {
        {2, 3, 4, TRUE, TRUE, TRUE},
        {3, 0, 8, FALSE, TRUE, TRUE}, // item colours reset from theme 2
        {0, 1, 1, FALSE, FALSE, TRUE},
        {11, 0, 1, FALSE, FALSE, FALSE}, // any other theme
    };
    ASSERT_TRUE(m_client.Attach(m_pFrame));
    AddChild(L"Doc");
    CXTPTabPaintManager* pPaintManager = m_client.GetPaintManager();
    for (const Case& c : cases) {
        UseTheme(c.nTheme);
        Idle();
        EXPECT_EQ(c.nAppearance, pPaintManager->GetAppearance()) << c.nTheme;
        EXPECT_EQ(c.nColor, pPaintManager->GetColor()) << c.nTheme;
        EXPECT_EQ(c.bItemColors, pPaintManager->m_bItemColors) << c.nTheme;
        EXPECT_EQ(c.bHotTracking, pPaintManager->m_bHotTracking) << c.nTheme;
        EXPECT_EQ(c.bBoldSelected, pPaintManager->m_bBoldSelected) << c.nTheme;
    }

    // The same theme again changes nothing, even settings made meanwhile.
    UseTheme(2);
    Idle();
    // The loop ended on theme 11, so the switch to theme 2 was a real change and turned item
    // colours on. Clearing the flag by hand then shows whether repeating theme 2 applies the
    // settings again: it must stay FALSE.
    pPaintManager->m_bItemColors = FALSE;
    UseTheme(2);
    Idle();
    EXPECT_FALSE(pPaintManager->m_bItemColors);
}

TEST_F(TabClientTest, NavigateButtonFlags)
{
    struct Case
    {
        DWORD dwFlags;
        int nArrows;
        int nClose;
        int nActiveFiles;
        int nTabClose;
    };
    // The rows run one after another on the same workspace, so a SetFlags call has to replace the
    // modes left by the previous one. The arrows, for example, go from Auto to Always to Never.
    // The last row's flags add up to 0x3D, which a failure message prints as 61.
    const Case cases[] = {
        {3, Button::davTabNavigateModeAuto, Button::davTabNavigateModeNever, Button::davTabNavigateModeNever,
         Button::davTabNavigateModeNever},
        {0, Button::davTabNavigateModeAlways, Button::davTabNavigateModeAuto, Button::davTabNavigateModeNever,
         Button::davTabNavigateModeNever},
        {0x1 | 0x8 | 0x4 | 0x30, Button::davTabNavigateModeNever, Button::davTabNavigateModeAuto,
         Button::davTabNavigateModeAlways, Button::davTabNavigateModeAuto},
    };
    ASSERT_TRUE(m_client.Attach(m_pFrame));
    AddChild(L"Doc");
    Client::CWorkspace* pWorkspace = Workspace(0);
    ASSERT_NE(nullptr, pWorkspace);
    // The active-files button sits between the arrows and the close button.
    ASSERT_EQ(4, pWorkspace->GetNavigateButtons()->GetSize());
    EXPECT_EQ(Client::CNavigateButtonActiveFiles::kButtonId, pWorkspace->GetNavigateButtons()->GetAt(2)->GetId());
    for (const Case& c : cases) {
        m_client.SetFlags(c.dwFlags);
        EXPECT_EQ(c.nArrows, pWorkspace->FindNavigateButton(Button::davTabNavigateButtonLeft)->GetFlags()) << c.dwFlags;
        EXPECT_EQ(c.nArrows, pWorkspace->FindNavigateButton(Button::davTabNavigateButtonRight)->GetFlags())
            << c.dwFlags;
        EXPECT_EQ(c.nClose, pWorkspace->FindNavigateButton(Button::davTabNavigateButtonClose)->GetFlags()) << c.dwFlags;
        EXPECT_EQ(c.nActiveFiles, pWorkspace->FindNavigateButton(3)->GetFlags()) << c.dwFlags;
        EXPECT_EQ(c.nTabClose, pWorkspace->GetTabCloseMode()) << c.dwFlags;
    }
}

TEST_F(TabClientTest, TheActiveFilesMenuListsTheDocumentsWithDoubledAmpersands)
{
    ASSERT_TRUE(m_client.Attach(m_pFrame));
    AddChild(L"R&D");
    AddChild(L"Plan");
    // The id 3 finds the active-files button, which is what makes the static_cast valid.
    auto* pButton = static_cast<Client::CNavigateButtonActiveFiles*>(Workspace(0)->FindNavigateButton(3));
    CXTPPopupBar* pPopup = pButton->CreateMenu();
    ASSERT_NE(nullptr, pPopup);
    CXTPControls* pControls = pPopup->GetControls();
    ASSERT_EQ(2, pControls->GetCount());
    // In a menu caption a single ampersand marks the next character as the access key and is not
    // shown. Doubling it makes R&D appear as typed.
    EXPECT_EQ(CString(L"R&&D"), pControls->GetAt(0)->GetCaption());
    // Command ids are the list position plus one, so the entry at index 0 has id 1 and the entry
    // at index 1 has id 2.
    EXPECT_EQ(1, pControls->GetAt(0)->GetID());
    EXPECT_EQ(2, pControls->GetAt(1)->GetID());
    // Both children show the same class icon: one image serves both.
    EXPECT_EQ(pControls->GetAt(0)->GetIconId(), pControls->GetAt(1)->GetIconId());
    // The caller holds a reference to the popup that CreateMenu returned and has to release it.
    pPopup->InternalRelease();
}

TEST_F(TabClientTest, ClosingAChildActivatesTheNextOneOfItsGroup)
{
    ASSERT_TRUE(m_client.Attach(m_pFrame, TRUE));
    CMDIChildWnd* pA = AddChild(L"A");
    CMDIChildWnd* pB = AddChild(L"B");
    CMDIChildWnd* pC = AddChild(L"C");
    // C goes to a group of its own.
    m_client.MoveItem(m_client.FindItem(pC->m_hWnd), Workspace(0), Client::davDropBelow);
    ASSERT_EQ(2, m_client.GetWorkspaceCount());
    // Activating a child brings it to the top of the z-order, so B, C, A in this sequence leaves C
    // right below A. With C, B, A instead, B would be next in any case, and the test could not
    // tell the choice by group from the choice by z-order.
    m_pFrame->MDIActivate(pB);
    m_pFrame->MDIActivate(pC);
    m_pFrame->MDIActivate(pA);
    // In z-order A, C, B: C is next, but B shares A's group.
    pA->MDIDestroy();
    EXPECT_EQ(pB->m_hWnd, Active());
    EXPECT_EQ(Texts({L"B"}), Captions(0));
}

// A new-group command moves the active document, here Two, out of its group into a new one behind
// it, and both groups share the old size equally. The horizontal command stacks the groups, the
// vertical one puts them side by side.
TEST_F(TabClientTest, NewGroupsSplitTheirGroupInHalves)
{
    struct Case
    {
        UINT nCommand;
        BOOL bStacked;
    };
    const Case cases[] = {
        {Client::davIdNewHorizontalGroup, TRUE},
        {Client::davIdNewVerticalGroup, FALSE},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_client.Attach(m_pFrame, TRUE));
        CMDIChildWnd* pFirst = AddChild(L"One");
        CMDIChildWnd* pSecond = AddChild(L"Two");
        ASSERT_EQ(1, m_client.GetWorkspaceCount());
        // The rectangle is fixed so that the result does not depend on the frame's size: 400 less
        // the 5 pixel splitter leaves 395, and half of that is 197.5. The sizes are doubles, so
        // the half pixel is kept.
        Workspace(0)->m_rcControl.SetRect(0, 0, 400, 400);
        m_pFrame->SendMessage(WM_COMMAND, c.nCommand);

        ASSERT_EQ(2, m_client.GetWorkspaceCount()) << c.nCommand;
        EXPECT_DOUBLE_EQ(197.5, Workspace(0)->m_dSize) << c.nCommand;
        EXPECT_DOUBLE_EQ(197.5, Workspace(1)->m_dSize) << c.nCommand;
        EXPECT_EQ(c.bStacked, m_client.m_bHorizSplitting) << c.nCommand;
        EXPECT_EQ(Texts({L"One"}), Captions(0));
        EXPECT_EQ(Texts({L"Two"}), Captions(1));
        EXPECT_EQ(m_client.FindItem(pSecond->m_hWnd), Workspace(1)->GetSelectedItem());
        // The moved child fills its group's page.
        CRect rcChild;
        pSecond->GetWindowRect(&rcChild);
        m_client.CWnd::ScreenToClient(&rcChild);
        EXPECT_EQ(Workspace(1)->m_rcClient, rcChild);
        // The round has to end with no children and a detached client, since the next one starts
        // with an Attach that must succeed and expects a single group.
        pFirst->MDIDestroy();
        pSecond->MDIDestroy();
        EXPECT_EQ(0, m_client.GetWorkspaceCount());
        m_client.Detach();
    }
}

// Two sizes of 0.25 add up to 0.5, below one, so they are taken as they stand and not scaled up to
// fill the whole. The first group gets a quarter of the height, not half.
TEST_F(TabClientTest, GroupSizesSummingBelowOneAreSharesOfOne)
{
    ASSERT_TRUE(m_client.Attach(m_pFrame, TRUE));
    AddChild(L"One");
    CMDIChildWnd* pSecond = AddChild(L"Two");
    m_client.MoveItem(m_client.FindItem(pSecond->m_hWnd), Workspace(0), Client::davDropBelow);
    ASSERT_EQ(2, m_client.GetWorkspaceCount());
    Workspace(0)->m_dSize = 0.25;
    Workspace(1)->m_dSize = 0.25;
    m_pFrame->RecalcLayout();

    CRect rcClient;
    m_client.GetClientRect(&rcClient);
    // The splitter's thickness is taken off before the share is computed. With a client height of
    // 405, for example, 400 is available, the splitter runs from 100 to 105 and the second group
    // starts at 105.
    const int nAvailable = rcClient.Height() - m_client.m_nSplitterSize;
    const int nSplitter = static_cast<int>(nAvailable * 0.25);
    EXPECT_EQ(CRect(0, nSplitter, rcClient.Width(), nSplitter + 5), Workspace(0)->m_rcSplitter);
    EXPECT_EQ(nSplitter, Workspace(0)->m_rcControl.bottom);
    EXPECT_EQ(nSplitter + 5, Workspace(1)->m_rcControl.top);
    // A splitter belongs to the group before it, so the last group has an empty one.
    EXPECT_TRUE(Workspace(1)->m_rcSplitter.IsRectEmpty());
}

// Availability depends on the active document's group: moving to the previous or next group needs
// a neighbour on that side, and a new group needs more than one tab in the current one. Once
// groups are stacked, a further vertical split is refused as well.
TEST_F(TabClientTest, TabGroupCommandsAreEnabledByTheActiveDocumentsGroup)
{
    struct State
    {
        BOOL bPrevious, bNext, bHorizontal, bVertical;
    };
    auto states = [this]() {
        // The ids 9155 to 9158 are read in the order of the State members: previous, next,
        // horizontal, vertical.
        return State{m_client.IsWorkspaceCommandEnabled(9155), m_client.IsWorkspaceCommandEnabled(9156),
                     m_client.IsWorkspaceCommandEnabled(9157), m_client.IsWorkspaceCommandEnabled(9158)};
    };
    auto expect = [](const State& s, const State& e, const char* what) {
        EXPECT_EQ(e.bPrevious, s.bPrevious) << what;
        EXPECT_EQ(e.bNext, s.bNext) << what;
        EXPECT_EQ(e.bHorizontal, s.bHorizontal) << what;
        EXPECT_EQ(e.bVertical, s.bVertical) << what;
    };

    ASSERT_TRUE(m_client.Attach(m_pFrame, TRUE));
    CMDIChildWnd* pFirst = AddChild(L"One");
    expect(states(), {FALSE, FALSE, FALSE, FALSE}, "one group of one tab");
    AddChild(L"Two");
    CMDIChildWnd* pThird = AddChild(L"Three");
    expect(states(), {FALSE, FALSE, TRUE, TRUE}, "one group of three tabs");
    // Three is active and moves alone into a lower group. It then has a group before it, none
    // after it, and as the only tab there it cannot be split off again.
    m_pFrame->SendMessage(WM_COMMAND, 9157);
    expect(states(), {TRUE, FALSE, FALSE, FALSE}, "the new lower group");
    m_pFrame->MDIActivate(pFirst);
    // Stacked groups: no vertical group until one group is left.
    expect(states(), {FALSE, TRUE, TRUE, FALSE}, "the upper group of two tabs");
    // One leaves the upper group for the next one and is added behind Three, which leaves Two
    // alone above.
    m_pFrame->SendMessage(WM_COMMAND, 9156);
    EXPECT_EQ(Texts({L"Two"}), Captions(0));
    EXPECT_EQ(Texts({L"Three", L"One"}), Captions(1));
    (void)pThird;

    // The frame's command update asks the client.
    struct Probe : CCmdUI
    {
        // Only records the answer. The base class version would work on a menu item or control,
        // which this probe does not have.
        void Enable(BOOL bOn) override { m_bEnabled = bOn; }
        // Starts at -1, which counts as true, so the EXPECT_FALSE below passes only if Enable was
        // really called with FALSE.
        BOOL m_bEnabled = -1;
    } probe;
    probe.m_nID = 9158;
    EXPECT_TRUE(m_client.OnCmdMsg(9158, static_cast<int>(CN_UPDATE_COMMAND_UI), &probe, nullptr));
    EXPECT_FALSE(probe.m_bEnabled);

    // Without grouping every command is off.
    m_client.Detach();
    ASSERT_TRUE(m_client.Attach(m_pFrame));
    expect(states(), {FALSE, FALSE, FALSE, FALSE}, "no grouping");
}

// DragOver decides from the pointer position alone what a drop would do, and leaves the mode,
// preview rectangle and target group to be read back. The tabs are not moved here.
TEST_F(TabClientTest, ATabDraggedOverTheGroupsFindsItsDrop)
{
    ASSERT_TRUE(m_client.Attach(m_pFrame, TRUE));
    AddChild(L"One");
    CMDIChildWnd* pSecond = AddChild(L"Two");
    CXTPTabManagerItem* pItem = m_client.FindItem(pSecond->m_hWnd);
    Client::CWorkspace* pWorkspace = Workspace(0);
    const CRect rc = pWorkspace->m_rcControl;
    const CPoint ptHeader = pWorkspace->m_rcHeaderRect.CenterPoint();

    struct Case
    {
        CPoint pt;
        int nMode;
        CRect rcPreview;
    };
    // Points 5 pixels inside the lower or right edge ask for a new group, previewed as that half
    // of the control. For a control of (0, 0, 400, 300) the preview below is (0, 150, 400, 300)
    // and the one to the right is (200, 0, 400, 300).
    const Case cases[] = {
        {ptHeader, Client::davDropJoin, pWorkspace->m_rcClient},
        {CPoint(rc.CenterPoint().x, rc.bottom - 5), Client::davDropBelow,
         CRect(rc.left, (rc.top + rc.bottom) / 2, rc.right, rc.bottom)},
        {CPoint(rc.right - 5, rc.CenterPoint().y), Client::davDropRight,
         CRect((rc.left + rc.right) / 2, rc.top, rc.right, rc.bottom)},
        {rc.CenterPoint(), Client::davDropMenu, CRect()},
        {CPoint(-50, -50), Client::davDropOutside, CRect()},
    };
    for (const Case& c : cases) {
        m_client.DragOver(c.pt, pItem);
        EXPECT_EQ(c.nMode, m_client.GetDropMode()) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(c.rcPreview, m_client.GetDropPreview()) << c.pt.x << "," << c.pt.y;
        // Modes from davDropJoin upwards name a target group; for lower values the target must be
        // null.
        EXPECT_EQ(c.nMode >= Client::davDropJoin ? pWorkspace : nullptr, m_client.GetDropTarget());
    }

    // The drop menu: the group actions, then Cancel beginning a group.
    CXTPPopupBar* pPopup = m_client.CreateDropMenu();
    ASSERT_NE(nullptr, pPopup);
    CXTPControls* pControls = pPopup->GetControls();
    ASSERT_GE(pControls->GetCount(), 2);
    CXTPControl* pLast = pControls->GetAt(pControls->GetCount() - 1);
    EXPECT_EQ(Client::davIdCancelDrop, pLast->GetID());
    EXPECT_TRUE(pLast->GetBeginGroup());
    EXPECT_TRUE(pLast->GetFlags() & CXTPControl::davControlNoUpdate);
    pPopup->InternalRelease();
}

TEST_F(TabClientTest, TheNewWindowTabStaysLastAndSendsItsCommand)
{
    m_client.m_bShowNewWindowTab = TRUE;
    ASSERT_TRUE(m_client.Attach(m_pFrame));
    AddChild(L"Doc 1");
    CMDIChildWnd* pSecond = AddChild(L"Doc 2");
    Client::CWorkspace* pWorkspace = Workspace(0);
    CXTPTabManagerItem* pNewWindow = pWorkspace->GetNewWindowItem();
    ASSERT_NE(nullptr, pNewWindow);
    // Index 2 puts it behind the documents at 0 and 1, and the document count leaves it out.
    EXPECT_EQ(2, pNewWindow->GetIndex());
    EXPECT_EQ(2, pWorkspace->GetDocumentCount());

    // Selecting it selects its left neighbour; clicking it asks for a new document.
    m_pFrame->MDIActivate(pSecond);
    // The selection is first moved to Doc 1. Otherwise Doc 2 would already be selected, and the
    // check after SetSelectedItem would prove nothing.
    pWorkspace->SetCurSel(0);
    pWorkspace->SetSelectedItem(pNewWindow);
    EXPECT_EQ(m_client.FindItem(pSecond->m_hWnd), pWorkspace->GetSelectedItem());
    pWorkspace->OnItemClick(pNewWindow);
    // Exactly one command has arrived, so selecting the tab sent nothing and only the click did.
    ASSERT_EQ(1u, m_pFrame->m_commands.size());
    EXPECT_EQ(m_client.m_nNewWindowCommand, m_pFrame->m_commands[0]);
}

TEST_F(TabClientTest, DraggingATabSwapsLiveAndEscapeKeepsTheOrder)
{
    ASSERT_TRUE(m_client.Attach(m_pFrame));
    CMDIChildWnd* pFirst = AddChild(L"Doc 1");
    AddChild(L"Doc 2");
    CMDIChildWnd* pThird = AddChild(L"Doc 3");
    Client::CWorkspace* pWorkspace = Workspace(0);
    const HWND hWndStrip = pWorkspace->GetStripWindow()->m_hWnd;
    // The tab centres are taken before the drag, because the rectangles go with the items and the
    // items change places.
    const CPoint ptFirst = m_client.FindItem(pFirst->m_hWnd)->GetRect().CenterPoint();
    const CPoint ptThird = m_client.FindItem(pThird->m_hWnd)->GetRect().CenterPoint();

    ::PostMessageW(hWndStrip, WM_MOUSEMOVE, 0, MAKELPARAM(ptThird.x, ptThird.y));
    ::PostMessageW(hWndStrip, WM_KEYDOWN, VK_ESCAPE, 0);
    // PerformClick follows the drag itself and returns when it is over, so its messages have to be
    // in the queue beforehand. The move swaps first and third, giving 3, 2, 1; taking Doc 1 out
    // and inserting it at the end would give 2, 3, 1. Escape then ends the drag without undoing
    // the swap.
    EXPECT_TRUE(pWorkspace->PerformClick(hWndStrip, ptFirst));
    EXPECT_EQ(Texts({L"Doc 3", L"Doc 2", L"Doc 1"}), Captions(0));
    // The dragged document is the active one.
    EXPECT_EQ(pFirst->m_hWnd, Active());
}

TEST_F(TabClientTest, ATabsCloseButtonClosesItsDocument)
{
    ASSERT_TRUE(m_client.Attach(m_pFrame));
    m_client.SetFlags(CXTPTabClientWnd::davWorkspaceCloseTabAlways);
    AddChild(L"Doc 1");
    CMDIChildWnd* pSecond = AddChild(L"Doc 2");
    CXTPTabManagerItem* pItem = m_client.FindItem(pSecond->m_hWnd);
    ASSERT_EQ(1, pItem->GetNavigateButtons()->GetSize());
    Workspace(0)->OnNavigateButtonClick(pItem->GetNavigateButtons()->GetAt(0));
    // Pending messages are run before the captions are read, so a close that goes through the
    // message queue is finished by then.
    PumpPending();
    EXPECT_EQ(Texts({L"Doc 1"}), Captions(0));
}

TEST_F(TabClientTest, ATabDraggedToTheLowerEdgeMakesANewGroup)
{
    ASSERT_TRUE(m_client.Attach(m_pFrame, TRUE));
    AddChild(L"One");
    CMDIChildWnd* pSecond = AddChild(L"Two");
    Client::CWorkspace* pWorkspace = Workspace(0);
    const CPoint ptTab = m_client.FindItem(pSecond->m_hWnd)->GetRect().CenterPoint();
    const CRect rc = pWorkspace->m_rcControl;
    const CPoint ptDrop(rc.CenterPoint().x, rc.bottom - 5);

    ::PostMessageW(m_client.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptDrop.x, ptDrop.y));
    ::PostMessageW(m_client.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(ptDrop.x, ptDrop.y));
    // The move and the button release were queued first, as the drag is followed inside this call.
    // The drop point lies 5 pixels above the lower edge, so the release makes a stacked group
    // below holding Two.
    EXPECT_TRUE(pWorkspace->PerformClick(m_client.m_hWnd, ptTab));

    ASSERT_EQ(2, m_client.GetWorkspaceCount());
    EXPECT_TRUE(m_client.m_bHorizSplitting);
    EXPECT_EQ(Texts({L"One"}), Captions(0));
    EXPECT_EQ(Texts({L"Two"}), Captions(1));
    EXPECT_EQ(pSecond->m_hWnd, Active());
}

TEST_F(TabClientTest, NewTabsGoWhereTheNewTabPositionSays)
{
    struct Case
    {
        int nPosition;
        std::vector<CString> captions;
    };
    // B is added while A is selected, and A is selected again before C comes. At the end gives A,
    // B, C; always first gives C, B, A; after the selected tab gives A, B and then A, C, B.
    const Case cases[] = {
        {Client::davNewTabAtEnd, Texts({L"A", L"B", L"C"})},
        {Client::davNewTabFirst, Texts({L"C", L"B", L"A"})},
        {Client::davNewTabAfterSelected, Texts({L"A", L"C", L"B"})},
    };
    for (const Case& c : cases) {
        m_client.m_nNewTabPosition = c.nPosition;
        ASSERT_TRUE(m_client.Attach(m_pFrame));
        CMDIChildWnd* pA = AddChild(L"A");
        CMDIChildWnd* pB = AddChild(L"B");
        // Without this step B would still be selected when C is added, and "after selected" would
        // give the same order as "at end".
        m_pFrame->MDIActivate(pA);
        CMDIChildWnd* pC = AddChild(L"C");
        EXPECT_EQ(c.captions, Captions(0)) << c.nPosition;
        pA->MDIDestroy();
        pB->MDIDestroy();
        pC->MDIDestroy();
        m_client.Detach();
    }
}
