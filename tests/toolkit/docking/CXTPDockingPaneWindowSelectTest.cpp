/*
 * Tests the window switcher at three levels: placed without its loop to check items, layout,
 * selection and painting; run through DoModal on a posted script of messages; and started by the
 * thread's keyboard hook. The fixture builds an MDI frame with a manager, and tests add panes
 * before they add documents. Panes come first in the item list and windows follow in z-order, so
 * with two panes and three children items 2, 3 and 4 are children 2, 1 and 0. Many expected
 * numbers rest on that reversal.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/classlib/CMDIChildWnd.h"
#include "platform/classlib/CMDIFrameWnd.h"
#include "tests/support/MessagePump.h"
#include "toolkit/docking/CXTPDockingPane.h"
#include "toolkit/docking/CXTPDockingPaneKeyboardHook.h"
#include "toolkit/docking/CXTPDockingPaneManager.h"
#include "toolkit/docking/CXTPDockingPaneWindowSelect.h"
#include "toolkit/foundation/CXTPColorManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"

namespace {

using Item = CXTPDockingPaneWindowSelect::CItem;

// A switcher that, once placed, posts itself a script of messages; a step
// with an item index >= 0 carries that item's centre as the mouse point.
class ScriptedWindowSelect : public CXTPDockingPaneWindowSelect
{
    // Lets the manager take this class by RUNTIME_CLASS and have its switcher created from it, as
    // the Alt+F7 test needs.
    DECLARE_DYNCREATE(ScriptedWindowSelect)
public:
    struct Step
    {
        UINT message;
        WPARAM wParam;
        int nItem;
        CPoint pt;
    };
    // Static because a switcher created from its runtime class offers the test no object to fill
    // in. Set it before the switcher is placed.
    static std::vector<Step> s_script;
    static CXTPDockingPane* s_pLastPane; // the pane item selected when the last one went

    ~ScriptedWindowSelect() override
    {
        // Copied out here because the Alt+F7 test looks at the choice after the switcher has gone.
        // Null when nothing is selected or the item has no pane.
        s_pLastPane = GetSelectedItem() != nullptr ? GetSelectedItem()->pPane : nullptr;
    }

    BOOL Reposition() override
    {
        // The base call comes first: item rectangles are needed below to turn an index into a
        // point.
        if (!CXTPDockingPaneWindowSelect::Reposition())
            return FALSE;
        for (const Step& step : s_script) {
            CPoint pt = step.pt;
            // An index without an item, such as -1, leaves step.pt in force.
            if (const Item* pItem = GetItem(step.nItem))
                pt = pItem->rc.CenterPoint();
            // Posted, not sent, so the steps wait in the queue until the modal loop fetches them.
            // MAKELPARAM keeps 16 bits per coordinate: -5 travels as 0xFFFB and reads back as -5
            // when taken as signed.
            PostMessage(step.message, step.wParam, MAKELPARAM(pt.x, pt.y));
        }
        return TRUE;
    }
};
std::vector<ScriptedWindowSelect::Step> ScriptedWindowSelect::s_script;
CXTPDockingPane* ScriptedWindowSelect::s_pLastPane = nullptr;
IMPLEMENT_DYNCREATE(ScriptedWindowSelect, CXTPDockingPaneWindowSelect)

// Holds Shift (or nothing) in the thread's key state for a scope.
class ScopedKeys
{
public:
    // Ctrl is cleared unless asked for, so a key really held down does not leak into a test. The
    // change affects the calling thread's key state, not the physical keyboard.
    explicit ScopedKeys(bool bShift, bool bCtrl = false)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        ::GetKeyboardState(state);
        // The high bit, 0x80, marks a key as down.
        state[VK_SHIFT] = bShift ? 0x80 : 0;
        state[VK_CONTROL] = bCtrl ? 0x80 : 0;
        ::SetKeyboardState(state);
    }
    ~ScopedKeys() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

// Ends a switcher left running, so that a failing test cannot hang.
void CALLBACK EndStuckSwitcher(HWND, UINT, UINT_PTR, DWORD)
{
    // The timer callback is dispatched by whichever message loop is running, the switcher's own
    // included. The pointer is null when no switcher is open.
    if (CXTPDockingPaneWindowSelect* pSelect = CXTPDockingPaneKeyboardHook::GetThreadHook()->GetWindowSelect())
        pSelect->EndModalLoop(IDCANCEL);
}

// A shown MDI frame with a manager, optional panes and MDI children.
class WindowSelectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CMDIFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Switcher site", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                     CRect(20, 20, 820, 620)));
        ASSERT_NE(m_pFrame->m_hWndMDIClient, nullptr);
        m_pManager = new CXTPDockingPaneManager;
        ASSERT_TRUE(m_pManager->InstallDockingPanes(m_pFrame));
        m_pFrame->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        // Drops the steps of an earlier test, which the next scripted switcher would otherwise
        // post again.
        ScriptedWindowSelect::s_script.clear();
    }

    void TearDown() override
    {
        // The manager goes before the frame it is installed on. It is deleted by hand, while the
        // frame only has its window destroyed.
        m_pManager->DestroyWindow();
        delete m_pManager;
        m_pFrame->DestroyWindow();
        // Empties the queue so that leftover messages do not reach the next test.
        PumpPending();
    }

    void AddPanes(int nCount)
    {
        // Ids start from 100 on each call, so a second call in one test would repeat them.
        for (int i = 0; i < nCount; i++)
            m_panes.push_back(m_pManager->CreatePane(100 + i, CRect(0, 0, 150, 100), DockSideLeft));
    }
    // Children in creation order; the last one made is active.
    void AddChildren(int nCount)
    {
        for (int i = 0; i < nCount; i++) {
            auto* pChild = new CMDIChildWnd;
            CString strTitle;
            // Numbered by the list's size, so titles start again at Doc0 once a test clears
            // m_children.
            strTitle.Format(L"Doc%d", static_cast<int>(m_children.size()));
            // A failed ASSERT leaves just this helper; the calling test goes on with fewer
            // children.
            ASSERT_TRUE(pChild->Create(nullptr, strTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                       CRect(0, 0, 200, 150), m_pFrame));
            m_pFrame->MDIActivate(pChild);
            m_children.push_back(pChild->m_hWnd);
        }
    }
    HWND Active() const
    {
        return reinterpret_cast<HWND>(::SendMessageW(m_pFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    }

    // A switcher placed in the given mode (without its loop); Shift as given.
    CXTPDockingPaneWindowSelect* Place(int nMode, bool bShift = false)
    {
        // Shift is held through creation and placement, where the initial selection is made, and
        // is restored on return.
        ScopedKeys keys(bShift);
        // The caller owns the result; the tests put it straight into a unique_ptr.
        auto* pSelect = new CXTPDockingPaneWindowSelect;
        pSelect->SetManager(m_pManager);
        pSelect->SetMode(nMode);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(pSelect->CreateSelectWindow());
        EXPECT_TRUE(pSelect->Reposition());
        return pSelect;
    }
    static int Selected(const CXTPDockingPaneWindowSelect* pSelect)
    {
        // -1 stands for no selection, the same value the key test passes to SelectItem to clear
        // it.
        return pSelect->GetSelectedItem() != nullptr ? pSelect->GetSelectedItem()->nIndex : -1;
    }

    // Runs a scripted switcher; answers its DoModal and leaves the object for checks.
    BOOL RunScripted(int nMode, std::vector<ScriptedWindowSelect::Step> script)
    {
        // Has to be stored before DoModal, since Reposition posts the steps while the switcher is
        // being placed.
        ScriptedWindowSelect::s_script = std::move(script);
        // Replaces the switcher of an earlier run, whose destructor then overwrites s_pLastPane.
        m_pScripted = std::make_unique<ScriptedWindowSelect>();
        m_pScripted->SetManager(m_pManager);
        m_pScripted->SetMode(nMode);
        return m_pScripted->DoModal();
    }

    CMDIFrameWnd* m_pFrame = nullptr;
    CXTPDockingPaneManager* m_pManager = nullptr;
    std::vector<CXTPDockingPane*> m_panes;
    // Window handles in creation order, the reverse of their order in the switcher.
    std::vector<HWND> m_children;
    // Kept after DoModal returns so that a test can check that its window is gone.
    std::unique_ptr<ScriptedWindowSelect> m_pScripted;
};

} // namespace

TEST_F(WindowSelectTest, ListsPanesThenWindowsFromTheActiveOne)
{
    AddPanes(2);
    AddChildren(3);
    // The second pane is active, yet the panes stay in creation order below; only the windows are
    // listed from the active one.
    m_pManager->SetActivePane(TRUE, m_panes[1]);
    std::unique_ptr<CXTPDockingPaneWindowSelect> pSelect(Place(0));

    ASSERT_EQ(pSelect->GetItemCount(), 5);
    EXPECT_EQ(pSelect->GetPaneItemCount(), 2);
    EXPECT_EQ(pSelect->GetFirstWindowItem(), 2);
    EXPECT_EQ(pSelect->GetItem(0)->pPane, m_panes[0]);
    EXPECT_EQ(pSelect->GetItem(1)->pPane, m_panes[1]);
    // Windows in z-order from the active (last made) child.
    const HWND expected[] = {m_children[2], m_children[1], m_children[0]};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(pSelect->GetItem(2 + i)->nType, CXTPDockingPaneWindowSelect::ItemWindow);
        EXPECT_EQ(pSelect->GetItem(2 + i)->hWnd, expected[i]);
        EXPECT_EQ(pSelect->GetItem(2 + i)->nColumn, 1);
        EXPECT_EQ(pSelect->GetItem(2 + i)->nRow, i);
    }
    ASSERT_EQ(pSelect->GetColumnCount(), 2);
    // Two panes fill items 0 and 1, so the window column runs from 2 to 4.
    EXPECT_EQ(pSelect->GetColumn(1).nFirst, 2);
    EXPECT_EQ(pSelect->GetColumn(1).nLast, 4);
    CXTPDpiHelper* pDpi = DAVGetDpiHelper();
    // Column pitch is the item width plus the gap, each scaled on its own so that rounding
    // matches: 163 + 12 = 175 at 100%.
    EXPECT_EQ(pSelect->GetItem(2)->rc.left - pSelect->GetItem(0)->rc.left, pDpi->ScaleX(163) + pDpi->ScaleX(12));
    EXPECT_EQ(pSelect->GetItem(1)->rc.top - pSelect->GetItem(0)->rc.top,
              pSelect->GetItem(0)->rc.Height() + pDpi->ScaleY(1));
    // Ctrl+Tab preselects the window below the active one.
    EXPECT_EQ(Selected(pSelect.get()), 3);
    // Item 3 is the second window in z-order, m_children[1], and titles count from 0.
    EXPECT_EQ(pSelect->GetItemCaption(pSelect->GetItem(3)), L"Doc1");
    EXPECT_EQ(pSelect->GetStyle() & WS_VISIBLE, static_cast<DWORD>(WS_VISIBLE));
    EXPECT_EQ(pSelect->HitTest(CPoint(-1, -1)), nullptr);
}

TEST_F(WindowSelectTest, InitialSelectionByModeAndShift)
{
    // Items 0 and 1 are panes and 2 to 4 are windows, so a selection of 3 means the second window
    // and 4 the bottom one.
    struct Case
    {
        int nMode;
        bool bShift;
        int nActivePane; // -1 none
        int nSelected;
    } cases[] = {
        {0, false, 0, 3}, // second window
        {0, true, 0, 4}, // bottom window
        {1, false, 0, 1}, // next pane
        {1, false, 1, 0}, // wraps to the first pane
        {1, true, 0, 1}, // previous pane, wrapping
        {1, false, -1, 0}, // no active pane: the first
        {1, true, -1, 1}, // ... or the last
    };
    AddPanes(2);
    AddChildren(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.nMode << " shift " << c.bShift << " pane " << c.nActivePane);
        m_pManager->SetActivePane(TRUE, c.nActivePane >= 0 ? m_panes[c.nActivePane] : nullptr);
        // Makes sure the activation took effect; otherwise the selection below would be judged
        // from a wrong starting point.
        ASSERT_EQ(m_pManager->GetActivePane(), c.nActivePane >= 0 ? m_panes[c.nActivePane] : nullptr);
        std::unique_ptr<CXTPDockingPaneWindowSelect> pSelect(Place(c.nMode, c.bShift));
        EXPECT_EQ(Selected(pSelect.get()), c.nSelected);
    }
}

TEST_F(WindowSelectTest, PaneModeWithoutPanesFallsBackToWindows)
{
    AddChildren(2);
    std::unique_ptr<CXTPDockingPaneWindowSelect> pSelect(Place(1));
    // The switcher changes its own mode when it finds no panes, and then preselects the second
    // window, item 1, as Ctrl+Tab does.
    EXPECT_EQ(pSelect->GetMode(), 0);
    EXPECT_EQ(pSelect->GetFirstWindowItem(), 0);
    EXPECT_EQ(Selected(pSelect.get()), 1);
}

TEST_F(WindowSelectTest, SixteenthDocumentStartsASecondColumn)
{
    AddChildren(16);
    std::unique_ptr<CXTPDockingPaneWindowSelect> pSelect(Place(0));
    ASSERT_EQ(pSelect->GetItemCount(), 16);
    ASSERT_EQ(pSelect->GetColumnCount(), 2);
    // A column holds 15 documents, items 0 to 14, so item 15 begins the next one at row 0.
    EXPECT_EQ(pSelect->GetColumn(0).nLast, 14);
    EXPECT_EQ(pSelect->GetColumn(1).nFirst, 15);
    EXPECT_EQ(pSelect->GetItem(14)->nColumn, 0);
    EXPECT_EQ(pSelect->GetItem(15)->nColumn, 1);
    EXPECT_EQ(pSelect->GetItem(15)->nRow, 0);
    EXPECT_EQ(pSelect->GetItem(15)->rc.top, pSelect->GetItem(0)->rc.top);
    EXPECT_GT(pSelect->GetItem(15)->rc.left, pSelect->GetItem(14)->rc.right);
    // Right from row 3 of the first column lands on the shorter column's last item.
    pSelect->SelectItem(3);
    pSelect->OnKeyDown(VK_RIGHT);
    EXPECT_EQ(Selected(pSelect.get()), 15);
    // From the last column Right wraps to the first. It keeps the current row, now 0, and does not
    // return to row 3.
    pSelect->OnKeyDown(VK_RIGHT);
    EXPECT_EQ(Selected(pSelect.get()), 0);
}

TEST_F(WindowSelectTest, HiddenClientSplitsPanesIntoTwoColumns)
{
    m_pManager->HideClient(TRUE);
    AddPanes(4);
    AddChildren(2);
    std::unique_ptr<CXTPDockingPaneWindowSelect> pSelect(Place(0));
    // Four panes split three and one: items 0 to 2, then item 3 alone.
    ASSERT_EQ(pSelect->GetItemCount(), 4); // no windows while the client is hidden
    ASSERT_EQ(pSelect->GetColumnCount(), 2);
    EXPECT_EQ(pSelect->GetColumn(0).nLast, 2);
    EXPECT_EQ(pSelect->GetItem(3)->nColumn, 1);
}

TEST_F(WindowSelectTest, FrameWithoutDocumentsGetsOneDeadItem)
{
    // A single-document site: no MDI client.
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Single", WS_POPUP, CRect(0, 0, 400, 300)));
    CXTPDockingPaneManager manager;
    ASSERT_TRUE(manager.InstallDockingPanes(pFrame));
    {
        // The inner scope destroys the switcher before its manager and frame are taken down.
        CXTPDockingPaneWindowSelect select;
        select.SetManager(&manager);
        ASSERT_TRUE(select.CreateSelectWindow());
        ASSERT_TRUE(select.Reposition());
        ASSERT_EQ(select.GetItemCount(), 1);
        EXPECT_EQ(select.GetItem(0)->nType, CXTPDockingPaneWindowSelect::ItemFrame);
        EXPECT_EQ(select.GetItem(0)->hWnd, pFrame->m_hWnd);
        EXPECT_EQ(Selected(&select), 0);
        // With no windows listed, the first window index equals the item count, one past the end.
        EXPECT_EQ(select.GetFirstWindowItem(), 1);
        EXPECT_EQ(select.GetItemCaption(select.GetItem(0)), L"Single");
    }
    manager.DestroyWindow();
    pFrame->DestroyWindow();
}

TEST_F(WindowSelectTest, KeysMoveTheSelectionWithinGroups)
{
    // Items 0, 1 panes (column 0); 2, 3, 4 windows (column 1).
    struct Case
    {
        int nFrom;
        UINT nKey;
        bool bShift;
        int nTo;
    } cases[] = {
        {0, VK_TAB, false, 1},  {1, VK_TAB, false, 0},  {2, VK_TAB, false, 3},   {4, VK_TAB, false, 2},
        {-1, VK_TAB, false, 0}, {0, VK_TAB, true, 1},   {1, VK_TAB, true, 0},    {2, VK_TAB, true, 4},
        {3, VK_TAB, true, 2},   {0, VK_UP, false, 4},   {3, VK_UP, false, 2},    {-1, VK_UP, false, 4},
        {4, VK_DOWN, false, 0}, {1, VK_DOWN, false, 2}, {1, VK_RIGHT, false, 3}, {4, VK_LEFT, false, 1},
        {0, VK_LEFT, false, 2}, {3, VK_SHIFT, true, 3},
    };
    AddPanes(2);
    AddChildren(3);
    std::unique_ptr<CXTPDockingPaneWindowSelect> pSelect(Place(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.nFrom << " key " << c.nKey << " shift " << c.bShift);
        // Set again for every case, so no case depends on where the one before it ended.
        pSelect->SelectItem(c.nFrom);
        ScopedKeys keys(c.bShift);
        pSelect->OnKeyDown(c.nKey);
        EXPECT_EQ(Selected(pSelect.get()), c.nTo);
    }
}

TEST_F(WindowSelectTest, ShiftTabWithoutPanesWrapsFromTheFirstItem)
{
    // Without panes the windows are the only group, so Shift+Tab from 0 wraps to the last of
    // three, item 2.
    AddChildren(3);
    std::unique_ptr<CXTPDockingPaneWindowSelect> pSelect(Place(0));
    pSelect->SelectItem(0);
    ScopedKeys keys(true);
    pSelect->OnKeyDown(VK_TAB);
    EXPECT_EQ(Selected(pSelect.get()), 2);
}

TEST_F(WindowSelectTest, LoopEndings)
{
    using Step = ScriptedWindowSelect::Step;
    // Child 2 is active at the start and child 1 is preselected, so an expected 2 means cancelled,
    // 1 means the preselection was taken, and 0 means the selection moved on. Clicking item 4
    // gives child 0, as two panes come before the windows.
    struct Case
    {
        const char* name;
        std::vector<Step> script;
        int nActiveChild; // expected active child afterwards
    } cases[] = {
        // Releasing Ctrl (a key-up without Ctrl held) activates the preselected window.
        {"key up", {{WM_KEYUP, VK_CONTROL, -1, {}}}, 1},
        {"tab then key up", {{WM_KEYDOWN, VK_TAB, -1, {}}, {WM_KEYUP, VK_CONTROL, -1, {}}}, 0},
        {"escape activates", {{WM_KEYDOWN, VK_ESCAPE, -1, {}}}, 1},
        {"click outside cancels", {{WM_LBUTTONDOWN, 0, -1, {-5, -5}}}, 2},
        {"click on an item", {{WM_LBUTTONDOWN, 0, 4, {}}, {WM_LBUTTONUP, 0, 4, {}}}, 0},
        {"focus lost cancels", {{WM_KILLFOCUS, 0, -1, {}}}, 2},
    };
    AddPanes(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New children for every case restore the z-order that the previous case's activation
        // changed.
        for (HWND hChild : m_children)
            ::DestroyWindow(hChild);
        m_children.clear();
        AddChildren(3);
        ::SetFocus(m_children[2]);
        // DoModal answers TRUE for the cancelled cases too; it reports that the switcher ran, not
        // that a choice was made.
        EXPECT_TRUE(RunScripted(0, c.script));
        EXPECT_EQ(Active(), m_children[c.nActiveChild]);
        // However the loop ended, the frame must be enabled again, the switcher's window destroyed
        // and the mouse capture released.
        EXPECT_TRUE(m_pFrame->IsWindowEnabled());
        EXPECT_EQ(m_pScripted->GetSafeHwnd(), nullptr);
        EXPECT_EQ(::GetCapture(), nullptr);
        PumpPending();
    }
}

TEST_F(WindowSelectTest, PaneModeShowsTheChosenPane)
{
    AddPanes(3);
    // Each pane gets a window of its own, so the focus at the end tells which pane was shown.
    std::vector<HWND> contents;
    for (CXTPDockingPane* pPane : m_panes) {
        HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_pFrame->m_hWnd, nullptr,
                                      nullptr, nullptr);
        pPane->Attach(hWnd);
        contents.push_back(hWnd);
    }
    m_pFrame->RecalcLayout();
    m_pManager->SetActivePane(TRUE, m_panes[0]);
    EXPECT_TRUE(RunScripted(1, {{WM_KEYDOWN, VK_RETURN, -1, {}}}));
    // Pane 0 was active, so pane mode preselected pane 1 and Return took it.
    EXPECT_EQ(::GetFocus(), contents[1]);
}

TEST_F(WindowSelectTest, FailsWithoutASite)
{
    CXTPDockingPaneWindowSelect select;
    // With no manager, and below with one that has no frame, DoModal must return FALSE instead of
    // waiting in its loop.
    EXPECT_FALSE(select.DoModal());
    CXTPDockingPaneManager manager; // never installed
    select.SetManager(&manager);
    EXPECT_FALSE(select.DoModal());
}

namespace {

// Each pair is a key and whether it is released. The events go in by a single SendInput call,
// which keeps other input from slipping between them. They reach whatever window has the focus, so
// the frame must be in front first.
void SendKeys(const std::vector<std::pair<WORD, bool>>& keys)
{
    std::vector<INPUT> inputs;
    for (const auto& [vk, bUp] : keys) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

} // namespace

TEST_F(WindowSelectTest, CtrlTabThroughTheThreadHook)
{
    // One pane and four children make items 1 to 4 children 3, 2, 1 and 0. Ctrl+Tab therefore
    // selects item 2, child 2, a second Tab child 1, and Ctrl+Shift+Tab the last item, child 0.
    struct Case
    {
        int nOptions;
        std::vector<std::pair<WORD, bool>> keys;
        int nActiveChild;
    } cases[] = {
        // Ctrl+Tab: the window active before the current one.
        {8, {{VK_CONTROL, false}, {VK_TAB, false}, {VK_TAB, true}, {VK_CONTROL, true}}, 2},
        // Tab again while Ctrl is held moves one further.
        {8,
         {{VK_CONTROL, false}, {VK_TAB, false}, {VK_TAB, true}, {VK_TAB, false}, {VK_TAB, true}, {VK_CONTROL, true}},
         1},
        // Ctrl+Shift+Tab: the bottom window.
        {8,
         {{VK_CONTROL, false},
          {VK_SHIFT, false},
          {VK_TAB, false},
          {VK_TAB, true},
          {VK_SHIFT, true},
          {VK_CONTROL, true}},
         0},
        // Escape while Ctrl is held activates the selection at once.
        {8,
         {{VK_CONTROL, false},
          {VK_TAB, false},
          {VK_TAB, true},
          {VK_ESCAPE, false},
          {VK_ESCAPE, true},
          {VK_CONTROL, true}},
         2},
        // Without the option the keys pass on.
        {4, {{VK_CONTROL, false}, {VK_TAB, false}, {VK_TAB, true}, {VK_CONTROL, true}}, 3},
    };
    AddPanes(1);
    // Fires every three seconds until killed, for all the cases together. With no window the
    // system picks the timer id, so the returned value is needed for KillTimer.
    const UINT_PTR nGuard = ::SetTimer(nullptr, 0, 3000, EndStuckSwitcher);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "options " << c.nOptions << " keys " << c.keys.size());
        for (HWND hChild : m_children)
            ::DestroyWindow(hChild);
        m_children.clear();
        AddChildren(4);
        // Option 8 turns on Ctrl+Tab; 4, which the Alt+F7 test uses, does not.
        m_pManager->SetKeyboardOptions(c.nOptions);
        ::SetForegroundWindow(m_pFrame->m_hWnd);
        ::SetFocus(m_children[3]);
        SendKeys(c.keys);
        // SendInput only queues the keys. GetKeyState follows the messages this thread has taken
        // out and is negative while a key is down, so both keys must read as released before the
        // result is checked.
        EXPECT_TRUE(PumpUntil([] { return ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_SHIFT) >= 0; }));
        PumpPending();
        EXPECT_EQ(Active(), m_children[c.nActiveChild]);
        EXPECT_EQ(CXTPDockingPaneKeyboardHook::GetThreadHook()->GetWindowSelect(), nullptr);
    }
    ::KillTimer(nullptr, nGuard);
}

TEST_F(WindowSelectTest, AltF7RunsTheManagersSwitcherClassInPaneMode)
{
    AddPanes(3);
    AddChildren(1);
    m_pManager->SetActivePane(TRUE, m_panes[0]);
    m_pManager->SetWindowSelectClass(RUNTIME_CLASS(ScriptedWindowSelect));
    // Return is posted during placement, so the modal loop started inside ProcessKey ends without
    // real input.
    ScriptedWindowSelect::s_script = {{WM_KEYDOWN, VK_RETURN, -1, {}}};
    CXTPDockingPaneKeyboardHook* pHook = CXTPDockingPaneKeyboardHook::GetThreadHook();
    ::SetFocus(m_children[0]);
    // Not enabled: the key passes on.
    m_pManager->SetKeyboardOptions(8);
    // Bit 29 of a key message's lParam says that Alt is down. Here the key is right but the option
    // is not.
    EXPECT_FALSE(pHook->ProcessKey(VK_F7, 1 << 29));
    m_pManager->SetKeyboardOptions(4);
    // The option is on now, but F7 comes without the Alt bit and still passes through.
    EXPECT_FALSE(pHook->ProcessKey(VK_F7, 0));
    // Comes back only when the switcher has closed, so the checks below see its final state.
    EXPECT_TRUE(pHook->ProcessKey(VK_F7, 1 << 29));
    EXPECT_EQ(pHook->GetWindowSelect(), nullptr);
    // Pane mode preselected the pane after the active one.
    EXPECT_EQ(ScriptedWindowSelect::s_pLastPane, m_panes[1]);
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
}

TEST_F(WindowSelectTest, PaintsTheSelectionAndBorderInTheToolkitColours)
{
    AddPanes(1);
    AddChildren(3);
    std::unique_ptr<CXTPDockingPaneWindowSelect> pSelect(Place(0));
    // RDW_UPDATENOW paints before the call returns; the pixels read below would otherwise be
    // stale.
    pSelect->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    CXTPColorManager* pColors = DAVGetColorManager();
    HDC hDC = ::GetDC(pSelect->m_hWnd);
    const Item* pSelected = pSelect->GetSelectedItem();
    // The pane is item 0, so item 1 is the active window and the preselection falls on item 2.
    const Item* pOther = pSelect->GetItem(1);
    ASSERT_NE(pSelected, pOther);
    // Three pixels in from the right edge at mid height: clear of the item's border and away from
    // the start of its caption.
    const CPoint ptSelected(pSelected->rc.right - 3, pSelected->rc.CenterPoint().y);
    const CPoint ptOther(pOther->rc.right - 3, pOther->rc.CenterPoint().y);
    EXPECT_EQ(::GetPixel(hDC, 0, 0), pColors->GetColor(32));
    EXPECT_EQ(::GetPixel(hDC, ptSelected.x, ptSelected.y), pColors->GetColor(31));
    // The selected item has a border of its own, in the same colour as the switcher's outer edge
    // at (0, 0).
    EXPECT_EQ(::GetPixel(hDC, pSelected->rc.left, pSelected->rc.top), pColors->GetColor(32));
    EXPECT_EQ(::GetPixel(hDC, ptOther.x, ptOther.y), ::GetSysColor(COLOR_BTNFACE));
    ::ReleaseDC(pSelect->m_hWnd, hDC);
}
