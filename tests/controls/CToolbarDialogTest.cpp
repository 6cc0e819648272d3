/*
 * Tests a dialog that carries its own toolbar: the room it makes for the bar, the state of the
 * buttons, the tooltips and the routing of commands. A probe class supplies the update handlers
 * and records the commands that arrive. Layout is measured against a twin dialog whose bar is
 * hidden, so the expected positions need no fixed numbers. Button states are refreshed by an idle
 * message, which the tests send themselves because no modal loop is running.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "controls/CSmartToolbar.h"
#include "controls/CToolbarDialog.h"
#include "platform/classlib/CCmdUI.h"
#include "tests/controls/ControlTestSupport.h"
#include "tests/controls/ControlsTestResource.h"

namespace {

// Disables tool one and checks tool three through its message map, and leaves tool two without a
// handler there so that the default shows.
class ProbeToolbarDialog : public CToolbarDialog
{
public:
    ProbeToolbarDialog(CWnd* pParent, int nAlignment)
        : CToolbarDialog(IDD_TEST_TOOLBAR_DIALOG, pParent, IDR_TEST_TOOLBAR, nAlignment)
    {}
    BOOL OnToolbarCommand(UINT nID) override
    {
        // Keeps the order and any repeats, so a command delivered twice would show.
        m_commands.push_back(nID);
        return TRUE;
    }
    void OnUpdateOne(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateThree(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }

    std::vector<UINT> m_commands;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbeToolbarDialog, CToolbarDialog)
    ON_UPDATE_COMMAND_UI(ID_TEST_TOOL_ONE, OnUpdateOne)
    ON_UPDATE_COMMAND_UI(ID_TEST_TOOL_THREE, OnUpdateThree)
END_MESSAGE_MAP()

CRect ChildRect(CWnd& dlg, int nID)
{
    // The result is in client coordinates, so rectangles from two dialogs at different screen
    // positions can be compared.
    CRect rc;
    dlg.GetDlgItem(nID)->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    return rc;
}

CSize WindowSize(CWnd& wnd)
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    return rc.Size();
}

} // namespace

TEST(CToolbarDialogTest, ATopToolbarMovesTheControlsDownOnce)
{
    CTestHost host;
    ProbeToolbarDialog plain(&host, 0), top(&host, CBRS_ALIGN_TOP);
    ASSERT_TRUE(plain.Create(IDD_TEST_TOOLBAR_DIALOG, &host));
    ASSERT_TRUE(top.Create(IDD_TEST_TOOLBAR_DIALOG, &host));
    // With alignment 0 the toolbar still exists but is not visible, which makes this dialog the
    // layout without a bar.
    EXPECT_FALSE(plain.m_pToolbar->GetStyle() & WS_VISIBLE);
    ASSERT_EQ(top.m_pToolbar->GetCount(), 4);

    CRect bar;
    top.m_pToolbar->GetWindowRect(&bar);
    top.ScreenToClient(&bar);
    const int h = bar.Height();
    EXPECT_GT(h, 15);
    EXPECT_EQ(bar.top, 0);
    // Controls shift down by the bar's height and the window grows by the same amount, so the room
    // below them is kept.
    EXPECT_EQ(top.m_ptLastOffset, CPoint(0, h));
    EXPECT_EQ(top.m_sizeLastGrowth, CSize(0, h));
    for (int nID : {IDC_TEST_EDIT, IDC_TEST_BUTTON}) {
        CRect moved = ChildRect(plain, nID);
        moved.OffsetRect(0, h);
        EXPECT_EQ(ChildRect(top, nID), moved) << nID;
    }
    EXPECT_EQ(WindowSize(top), WindowSize(plain) + CSize(0, h));

    // Laying out again with the same alignment moves nothing.
    const CRect edit = ChildRect(top, IDC_TEST_EDIT);
    const CSize size = WindowSize(top);
    // A layout that started afresh would shift the edit box by a second bar height.
    top.LayoutToolbar(CBRS_ALIGN_TOP);
    EXPECT_EQ(ChildRect(top, IDC_TEST_EDIT), edit);
    EXPECT_EQ(WindowSize(top), size);
    top.DestroyWindow();
    plain.DestroyWindow();
}

TEST(CToolbarDialogTest, ButtonsFollowTheDialogsHandlersAndItsCommandStrings)
{
    CTestHost host;
    ProbeToolbarDialog dlg(&host, CBRS_ALIGN_TOP);
    ASSERT_TRUE(dlg.Create(IDD_TEST_TOOLBAR_DIALOG, &host));
    CSmartToolbar& bar = *dlg.m_pToolbar;
    EXPECT_TRUE(bar.GetStyle() & TBSTYLE_TOOLTIPS);
    EXPECT_TRUE(bar.GetBarStyle() & CBRS_GRIPPER);

    // The modal loop normally sends this when it is idle; it makes the toolbar ask the dialog for
    // the state of its buttons.
    dlg.SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, 0);
    EXPECT_FALSE(bar.GetButtonState(bar.CommandToIndex(ID_TEST_TOOL_ONE)) & TBSTATE_ENABLED);
    // Tool two stays enabled although the probe's map has no entry for it.
    EXPECT_TRUE(bar.GetButtonState(bar.CommandToIndex(ID_TEST_TOOL_TWO)) & TBSTATE_ENABLED);
    EXPECT_TRUE(bar.GetButtonState(bar.CommandToIndex(ID_TEST_TOOL_THREE)) & TBSTATE_CHECKED);

    struct Case
    {
        UINT nID;
        const wchar_t* tip; // null: not answered
    } cases[] = {
        {ID_TEST_TOOL_ONE, L"Tip one"}, {ID_TEST_TOOL_TWO, L""}, {ID_TEST_TOOL_THREE, L"Tip three"}, {29399, nullptr}};
    for (const Case& c : cases) {
        // The text is filled with a marker before the request, so an id that gets no answer can be
        // told from one whose text was written.
        TOOLTIPTEXTW tip = {};
        tip.hdr = {bar.m_hWnd, c.nID, TTN_NEEDTEXTW};
        ::lstrcpyW(tip.szText, L"untouched");
        dlg.SendMessage(WM_NOTIFY, c.nID, reinterpret_cast<LPARAM>(&tip));
        EXPECT_STREQ(tip.szText, c.tip != nullptr ? c.tip : L"untouched") << c.nID;
    }
    // The ANSI form of the request gets the same string in narrow characters.
    TOOLTIPTEXTA tipA = {};
    tipA.hdr = {bar.m_hWnd, ID_TEST_TOOL_THREE, TTN_NEEDTEXTA};
    dlg.SendMessage(WM_NOTIFY, ID_TEST_TOOL_THREE, reinterpret_cast<LPARAM>(&tipA));
    EXPECT_STREQ(tipA.szText, "Tip three");
    // A tool given by window: its control id names the string.
    TOOLTIPTEXTW byWindow = {};
    byWindow.hdr = {bar.m_hWnd, reinterpret_cast<UINT_PTR>(dlg.GetDlgItem(IDC_TEST_EDIT)->m_hWnd), TTN_NEEDTEXTW};
    // Tells the dialog that idFrom holds a window handle and not a command id. The edit box's id
    // yields no tip, so the marker survives.
    byWindow.uFlags = TTF_IDISHWND;
    ::lstrcpyW(byWindow.szText, L"untouched");
    dlg.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&byWindow));
    EXPECT_STREQ(byWindow.szText, L"untouched");

    // Toolbar commands reach OnToolbarCommand; others do not.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_TOOL_TWO, BN_CLICKED), reinterpret_cast<LPARAM>(bar.m_hWnd));
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TEST_BUTTON, BN_CLICKED),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDC_TEST_BUTTON)->m_hWnd));
    // Only the toolbar's command is recorded; the push button's click takes the ordinary route.
    EXPECT_EQ(dlg.m_commands, std::vector<UINT>{ID_TEST_TOOL_TWO});

    // Alignment 1: along the top without gripper; 0 hides the bar.
    bar.SetAlignment(1);
    // The mask takes in the gripper bit, so equality with the top alignment alone also proves that
    // the gripper seen earlier is gone.
    EXPECT_EQ(bar.GetBarStyle() & (CBRS_ALIGN_ANY | CBRS_GRIPPER), static_cast<DWORD>(CBRS_ALIGN_TOP));
    bar.SetAlignment(0);
    EXPECT_FALSE(bar.GetStyle() & WS_VISIBLE);
    dlg.DestroyWindow();
}
