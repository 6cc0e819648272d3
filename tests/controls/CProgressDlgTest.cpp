/*
 * Checks how the progress dialog treats its owner window and how it turns a position into a
 * percent text. The host is only a child of the stage, so the dialog has to climb to the top-level
 * stage, disable it while the dialog is up and enable it again afterwards. The second test reaches
 * that end through the destructor and through a failed creation, and also covers an owner that was
 * disabled beforehand.
 */
#include <gtest/gtest.h>

#include "controls/CProgressDlg.h"
#include "resources/Resource.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

CString TitleOf(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

CString PercentOf(CProgressDlg& dlg)
{
    CString text;
    dlg.GetDlgItemText(IDC_PROGRESS_PERCENT, text);
    return text;
}

// The hosts are children of the stage: the stage is the owner the dialog disables.
bool StageEnabled()
{
    return ::IsWindowEnabled(TestStage()) != FALSE;
}

} // namespace

TEST(CProgressDlgTest, CreationDisablesTheTopLevelOwnerAndSetsTheBarUp)
{
    CTestHost host;
    CProgressDlg dlg;
    ASSERT_TRUE(dlg.Create(&host));
    EXPECT_EQ(dlg.m_hWndOwner, TestStage());
    EXPECT_FALSE(StageEnabled());
    EXPECT_TRUE(host.IsWindowEnabled());
    EXPECT_EQ(dlg.GetOwner()->m_hWnd, TestStage());
    EXPECT_EQ(TitleOf(dlg), CString(L"Loading and Building..."));
    // The untouched text has spaces in it; after SetPos(0) the same value reads "0%".
    EXPECT_EQ(PercentOf(dlg), CString(L" 0 %"));
    ASSERT_NE(dlg.m_bar.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_bar.GetDlgCtrlID(), IDC_PROGRESS_BAR);
    EXPECT_EQ(dlg.m_bar.GetColor(), RGB(0, 0, 255));
    int lower = -1, upper = -1;
    dlg.m_bar.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 100);
    EXPECT_EQ(dlg.m_bar.GetPos(), 0);

    struct Case
    {
        // The percent is the share of the span: 84 in 0..200 gives 42, and 15 in 10..20 gives (15
        // - 10) / 10, so 50.
        int lower, upper, pos;
        LPCTSTR text;
    } cases[] = {
        {0, 100, 37, L"37%"}, {0, 100, 100, L"100%"}, {0, 100, 0, L"0%"}, {0, 200, 84, L"42%"}, {10, 20, 15, L"50%"}};
    for (const Case& c : cases) {
        dlg.SetRange(c.lower, c.upper);
        dlg.SetPos(c.pos);
        EXPECT_EQ(PercentOf(dlg), CString(c.text)) << c.pos;
    }
    EXPECT_EQ(dlg.SetPos(12), 15); // the previous position
    // The range is still 10..20 from the last case and the position travels in the high word: (18
    // - 10) / 10 gives 80%.
    dlg.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 18), 0);
    EXPECT_EQ(dlg.m_bar.GetPos(), 18);
    EXPECT_EQ(PercentOf(dlg), CString(L"80%"));
    dlg.SetRange(5, 5); // no span: the text stays
    dlg.SetPos(5);
    EXPECT_EQ(PercentOf(dlg), CString(L"80%"));

    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_TRUE(StageEnabled());
    EXPECT_FALSE(dlg.m_bOwnerDisabled);
}

TEST(CProgressDlgTest, OwnerIsEnabledAgainOnEveryWayOut)
{
    CTestHost host;
    {
        CProgressDlg dlg(IDS_PROGRESS_LOADING);
        dlg.m_strCaption = L"Working";
        ASSERT_TRUE(dlg.Create(&host));
        EXPECT_EQ(TitleOf(dlg), CString(L"Working"));
        EXPECT_FALSE(StageEnabled());
    } // destroyed with its window up
    EXPECT_TRUE(StageEnabled());

    // A failed creation leaves the owner as it was.
    const HINSTANCE hResources = AfxGetResourceHandle();
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    // kernel32 is loaded in every Windows process but does not hold this dialog's template, so
    // Create has to fail.
    const HINSTANCE hElsewhere = ::GetModuleHandleW(L"kernel32.dll");
    AfxSetResourceHandle(hElsewhere);
    AfxSetInstanceHandle(hElsewhere);
    {
        CProgressDlg dlg;
        EXPECT_FALSE(dlg.Create(&host));
        EXPECT_TRUE(StageEnabled());
    }
    AfxSetResourceHandle(hResources);
    AfxSetInstanceHandle(hInstance);

    // Without a parent the main window's top-level window is the owner; one
    // that was already disabled stays disabled.
    CWinThread thread;
    CWinThread* pPrevious = AfxGetThread();
    thread.m_pMainWnd = &host;
    // Create() without a parent finds the main window through the current thread, so a local
    // thread that names the host takes over for a while.
    AfxSetThread(&thread);
    ::EnableWindow(TestStage(), FALSE);
    {
        CProgressDlg dlg;
        ASSERT_TRUE(dlg.Create());
        EXPECT_EQ(dlg.m_hWndOwner, TestStage());
        // The flag stands only for a disabling done by the dialog itself, so destroying it leaves
        // the stage disabled.
        EXPECT_FALSE(dlg.m_bOwnerDisabled);
        dlg.DestroyWindow();
    }
    EXPECT_FALSE(StageEnabled());
    ::EnableWindow(TestStage(), TRUE);
    // The previous thread goes back before the local one leaves scope.
    AfxSetThread(pPrevious);
    thread.m_pMainWnd = nullptr;
}
