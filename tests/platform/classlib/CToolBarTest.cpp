#include <gtest/gtest.h>

#include "ToolBarTestResource.h"
#include "WindowTestSupport.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CToolBar.h"

namespace {

// A frame that answers the toolbar's update requests.
class ToolBarProbeFrame : public CFrameWnd
{
public:
    CToolBar m_wndToolBar;

    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    void OnHandled() {}

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ToolBarProbeFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(ID_TOOL_DISABLED, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_TOOL_CHECKED, OnUpdateChecked)
    ON_COMMAND(ID_TOOL_HANDLED, OnHandled)
END_MESSAGE_MAP()

} // namespace

TEST(CToolBarTest, LoadsButtonsFromTheResourceAndUpdatesThemThroughTheFrame)
{
    ToolBarProbeFrame* pFrame = new ToolBarProbeFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Toolbar probe", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CToolBar& bar = pFrame->m_wndToolBar;
    ASSERT_TRUE(bar.Create(pFrame));
    ASSERT_TRUE(bar.LoadToolBar(IDR_PROBE_TOOLBAR));

    ASSERT_EQ(bar.GetCount(), 5);
    const UINT ids[] = { ID_TOOL_DISABLED, ID_TOOL_CHECKED, ID_SEPARATOR, ID_TOOL_HANDLED, ID_TOOL_UNHANDLED };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar.GetItemID(i), ids[i]) << i;
    EXPECT_EQ(bar.CommandToIndex(ID_TOOL_HANDLED), 3);
    EXPECT_EQ(bar.CommandToIndex(1), -1);
    EXPECT_EQ(bar.GetImageSize(), CSize(16, 15));
    EXPECT_EQ(bar.GetButtonSize(), CSize(23, 22));
    EXPECT_TRUE(bar.GetButtonStyle(2) & TBSTYLE_SEP);
    CRect rectButton;
    bar.GetItemRect(0, &rectButton);
    EXPECT_EQ(rectButton.Width(), 23);

    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_FALSE(bar.GetButtonState(0) & TBSTATE_ENABLED);
    EXPECT_TRUE(bar.GetButtonState(1) & TBSTATE_CHECKED);
    EXPECT_TRUE(bar.GetButtonState(3) & TBSTATE_ENABLED);
    EXPECT_FALSE(bar.GetButtonState(4) & TBSTATE_ENABLED);

    // The frame's layout gives the bar a strip at the top as high as it asks.
    pFrame->RecalcLayout();
    CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    // Borders of 3 above and below, and the edge line CBRS_TOP draws below.
    EXPECT_EQ(size.cy, rectButton.Height() + 3 + 3 + 1);
    CRect rectBar;
    bar.GetWindowRect(&rectBar);
    pFrame->ScreenToClient(&rectBar);
    EXPECT_EQ(rectBar.top, 0);
    EXPECT_EQ(rectBar.Height(), size.cy);
    pFrame->DestroyWindow();
}

TEST(CToolBarTest, MalformedOrMissingResourcesAreRefused)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 200, 60), nullptr, 0));
    CToolBar bar;
    EXPECT_FALSE(bar.LoadToolBar(IDR_PROBE_TOOLBAR));   // no window yet
    ASSERT_TRUE(bar.CreateEx(&parent));
    EXPECT_FALSE(bar.LoadToolBar(IDR_PROBE_BAD_TOOLBAR));
    EXPECT_FALSE(bar.LoadToolBar(9999));
    EXPECT_FALSE(bar.LoadBitmap(9999));
    EXPECT_EQ(bar.GetCount(), 0);
    const UINT ids[] = { ID_TOOL_HANDLED, ID_SEPARATOR };
    EXPECT_TRUE(bar.SetButtons(ids, 2));
    EXPECT_EQ(bar.GetCount(), 2);
    bar.DestroyWindow();
    parent.DestroyWindow();
}
