/*
 * Tests how window messages, commands and menu update requests find their handlers through message
 * maps. Two window classes, one derived from the other, append a word to m_log in most handlers,
 * so a test can see which ran and in what order. The fixture creates a fresh window for each test,
 * and the tests send it real messages or run a CCmdUI over the items of a loaded menu. A command
 * target without a window shows that commands need none, and serves as the target that lacks a
 * handler.
 */
#include <gtest/gtest.h>
#include <string>
#include "WindowTestResource.h"
#include "WindowTestSupport.h"

namespace {

// Windows assigns this number at run time, so it cannot be a compile-time constant, and it must be
// registered before a test sends it.
const UINT g_regMessage = ::RegisterWindowMessageW(L"PantelloMessageMapTest");

class CBaseTestWnd : public CWnd
{
public:
    std::wstring m_log;
    int m_lastCx = -1;
    int m_lastCy = -1;
    CPoint m_lastPoint;
    UINT m_rangeId = 0;

    BOOL CreateTest()
    {
        // A top-level window without WS_VISIBLE: it receives messages but is not shown.
        return CreateEx(0, AfxRegisterWndClass(0), L"test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr);
    }

protected:
    afx_msg void OnSize(UINT, int cx, int cy)
    {
        m_log += L"base-size;";
        m_lastCx = cx;
        m_lastCy = cy;
    }
    afx_msg void OnLButtonDown(UINT, CPoint point)
    {
        m_log += L"base-lbutton;";
        m_lastPoint = point;
    }
    afx_msg void OnAlpha() { m_log += L"base-alpha;"; }
    afx_msg void OnGamma() { m_log += L"base-gamma;"; }
    // Returns a value computed from the argument, so a test can tell the handler's result from a
    // default 0.
    afx_msg LRESULT OnApp(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) * 2; }
    afx_msg LRESULT OnRegistered(WPARAM, LPARAM lParam) { return lParam + 1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTestWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_COMMAND(ID_TEST_ALPHA, OnAlpha)
    ON_COMMAND(ID_TEST_GAMMA, OnGamma)
    ON_MESSAGE(WM_APP + 1, OnApp)
    ON_REGISTERED_MESSAGE(g_regMessage, OnRegistered)
END_MESSAGE_MAP()

class CDerivedTestWnd : public CBaseTestWnd
{
public:
    BOOL m_bAlphaEnabled = FALSE;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        m_log += L"derived-lbutton;";
        // The base handler runs only through this explicit call, because the derived map entry
        // ends the search. Without it the log would lack "base-lbutton;".
        CBaseTestWnd::OnLButtonDown(nFlags, point);
    }
    afx_msg void OnBeta() { m_log += L"derived-beta;"; }
    afx_msg void OnRange(UINT nID)
    {
        m_log += L"range;";
        m_rangeId = nID;
    }
    afx_msg void OnUpdateAlpha(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bAlphaEnabled); }
    afx_msg void OnUpdateBeta(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    // Runs once for each item of the range and marks the one with id 32011, clearing the others.
    afx_msg void OnUpdateRange(CCmdUI* pCmdUI) { pCmdUI->SetRadio(pCmdUI->m_nID == 32011); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedTestWnd, CBaseTestWnd)
    ON_WM_LBUTTONDOWN()
    ON_COMMAND(ID_TEST_BETA, OnBeta)
    ON_COMMAND_RANGE(ID_TEST_RANGE_FIRST, ID_TEST_RANGE_LAST, OnRange)
    ON_UPDATE_COMMAND_UI(ID_TEST_ALPHA, OnUpdateAlpha)
    ON_UPDATE_COMMAND_UI(ID_TEST_BETA, OnUpdateBeta)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TEST_RANGE_FIRST, ID_TEST_RANGE_LAST, OnUpdateRange)
END_MESSAGE_MAP()

// A command target that is not a window.
class CTestTarget : public CCmdTarget
{
public:
    int m_count = 0;

protected:
    afx_msg void OnGamma() { m_count++; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestTarget, CCmdTarget)
    ON_COMMAND(ID_TEST_GAMMA, OnGamma)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_wnd.CreateTest());
        // Creating the window may already have logged size messages; each test starts with an
        // empty log.
        m_wnd.m_log.clear();
    }
    // Destroys the window while its C++ object still exists, then frees temporary wrappers such as
    // the popup from LoadPopup.
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        AfxDeleteTempMaps();
    }
    // The test menu's popup, loaded, with an update state for its items.
    CMenu* LoadPopup(CCmdUI& state)
    {
        // m_menu owns the loaded menu and must stay alive while the popup is used. The popup
        // pointer is a temporary wrapper, valid until the temporary maps are deleted.
        if (!m_menu.LoadMenu(IDR_TEST_MENU))
            return nullptr;
        state.m_pMenu = m_menu.GetSubMenu(0);
        return state.m_pMenu;
    }
    CDerivedTestWnd m_wnd;
    CMenu m_menu;
};

TEST_F(MessageMapTest, DerivedMapWinsAndBaseMapIsTheFallback)
{
    // The -3 travels as the 16-bit value 0xFFFD; a handler that read it as unsigned would get
    // 65533.
    m_wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, -3));
    EXPECT_EQ(m_wnd.m_log, L"derived-lbutton;base-lbutton;");
    EXPECT_EQ(m_wnd.m_lastPoint, CPoint(5, -3)); // coordinates are signed

    m_wnd.m_log.clear();
    m_wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 45));
    EXPECT_EQ(m_wnd.m_log, L"base-size;");
    EXPECT_EQ(m_wnd.m_lastCx, 120);
    EXPECT_EQ(m_wnd.m_lastCy, 45);
}

TEST_F(MessageMapTest, UserAndRegisteredMessagesReturnTheHandlersResult)
{
    EXPECT_EQ(m_wnd.SendMessage(WM_APP + 1, 21, 0), 42);
    EXPECT_EQ(m_wnd.SendMessage(g_regMessage, 0, 6), 7);
    // Unmapped messages reach the default procedure.
    m_wnd.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"renamed"));
    CString text;
    m_wnd.GetWindowText(text);
    EXPECT_EQ(text, L"renamed");
}

TEST_F(MessageMapTest, CommandsRouteByIdAndRespectTheUpdateHandlers)
{
    struct Case
    {
        UINT id;
        BOOL alphaEnabled;
        const wchar_t* log;
        UINT rangeId;
    };
    const Case cases[] = {
        {ID_TEST_BETA, FALSE, L"derived-beta;", 0},
        {ID_TEST_GAMMA, FALSE, L"base-gamma;", 0},
        {ID_TEST_ALPHA, FALSE, L"", 0}, // disabled: a menu command is dropped
        {ID_TEST_ALPHA, TRUE, L"base-alpha;", 0},
        {32011, FALSE, L"range;", 32011},
        {ID_TEST_RANGE_LAST, FALSE, L"range;", ID_TEST_RANGE_LAST},
    };
    for (const Case& c : cases) {
        // The log and the range id are reset for each case, so a handler that does not run cannot
        // pass on the result of the case before.
        m_wnd.m_log.clear();
        m_wnd.m_rangeId = 0;
        m_wnd.m_bAlphaEnabled = c.alphaEnabled;
        // A zero high word and a zero lParam mark the command as coming from a menu, with no
        // control behind it.
        m_wnd.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        EXPECT_EQ(m_wnd.m_log, c.log) << c.id;
        EXPECT_EQ(m_wnd.m_rangeId, c.rangeId) << c.id;
    }
}

TEST_F(MessageMapTest, UpdateHandlersEnableAndCheckMenuItems)
{
    CCmdUI state;
    CMenu* pPopup = LoadPopup(state);
    ASSERT_NE(pPopup, nullptr);
    for (int i = 0; i < pPopup->GetMenuItemCount(); i++) {
        // Both fields must be set before DoUpdate: the id selects the handlers, and the index
        // names the menu item to change.
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = pPopup->GetMenuItemID(i);
        state.DoUpdate(&m_wnd, TRUE);
    }

    struct Expect
    {
        UINT id;
        bool grayed;
        bool checked;
    };
    const Expect expected[] = {
        {ID_TEST_ALPHA, true, false}, // its update handler disables it
        {ID_TEST_BETA, false, true}, // checked by its handler
        {ID_TEST_GAMMA, false, false}, // handled, no update handler: stays enabled
        {ID_TEST_RANGE_FIRST, false, false}, {32011, false, true}, // the radio of the range
        {ID_TEST_RANGE_LAST, false, false},
    };
    // Looked up by command id, so the expectations do not depend on where the separator sits.
    for (const Expect& e : expected) {
        UINT st = pPopup->GetMenuState(e.id, MF_BYCOMMAND);
        EXPECT_EQ((st & MF_GRAYED) != 0, e.grayed) << e.id;
        EXPECT_EQ((st & MF_CHECKED) != 0, e.checked) << e.id;
    }

    // Without a handler at all, an item is disabled.
    CTestTarget target;
    CCmdUI other;
    other.m_pMenu = pPopup;
    other.m_nIndex = 0;
    other.m_nID = ID_TEST_ALPHA;
    // The loop above left this item gray. It is enabled again so that the gray state checked below
    // can come only from DoUpdate.
    pPopup->EnableMenuItem(0, MF_BYPOSITION | MF_ENABLED);
    other.DoUpdate(&target, TRUE);
    EXPECT_TRUE(pPopup->GetMenuState(0, MF_BYPOSITION) & MF_GRAYED);
}

// An item disabled while no target handled it (no document open) comes back
// when its handler does, even though its update handler only checks it.
TEST_F(MessageMapTest, AnUpdateHandlerThatOnlyChecksLeavesAHandledItemEnabled)
{
    CCmdUI state;
    CMenu* pPopup = LoadPopup(state);
    ASSERT_NE(pPopup, nullptr);
    // DoUpdate needs the position as well as the id, so the loop searches the popup for it.
    state.m_nID = ID_TEST_BETA;
    for (int i = 0; i < pPopup->GetMenuItemCount(); i++)
        if (pPopup->GetMenuItemID(i) == ID_TEST_BETA)
            state.m_nIndex = static_cast<UINT>(i);

    CTestTarget nobody;
    // CTestTarget maps only Gamma, so nothing handles Beta and the item turns gray, the starting
    // state for the two updates that follow.
    state.DoUpdate(&nobody, TRUE);
    ASSERT_TRUE(pPopup->GetMenuState(ID_TEST_BETA, MF_BYCOMMAND) & MF_GRAYED);
    // Asked not to disable, the framework leaves the state to the handlers.
    state.DoUpdate(&m_wnd, FALSE);
    EXPECT_TRUE(pPopup->GetMenuState(ID_TEST_BETA, MF_BYCOMMAND) & MF_GRAYED);
    // With TRUE the item is enabled because m_wnd has a command handler for it; OnUpdateBeta adds
    // only the check mark.
    state.DoUpdate(&m_wnd, TRUE);
    const UINT st = pPopup->GetMenuState(ID_TEST_BETA, MF_BYCOMMAND);
    EXPECT_FALSE(st & MF_GRAYED);
    EXPECT_TRUE(st & MF_CHECKED);
}

TEST(CommandTargetTest, NonWindowTargetsHandleCommands)
{
    CTestTarget target;
    EXPECT_TRUE(target.OnCmdMsg(ID_TEST_GAMMA, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(ID_TEST_ALPHA, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(target.m_count, 1);

    // With a handler-info argument OnCmdMsg only looks up the handler: it returns TRUE and names
    // the target, but m_count stays at 1.
    AFX_CMDHANDLERINFO info = {nullptr, nullptr};
    EXPECT_TRUE(target.OnCmdMsg(ID_TEST_GAMMA, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_EQ(target.m_count, 1); // asking does not run it
}

} // namespace
