/*
 * Checks that CToolBar loads its buttons from a resource, sizes itself and keeps the button states
 * up to date. An update asks a command target about each button: the target's update handler
 * decides the state, and a button without a handler can be disabled. The probe frame and the probe
 * target supply such handlers, and the tests read the resulting states from the bar.
 */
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
    // The body is empty because its entry in the message map is what counts: a command with a
    // handler keeps its button enabled.
    void OnHandled() {}

    DECLARE_MESSAGE_MAP()
};

// ID_TOOL_UNHANDLED has no entry, so its button is the one an update disables for want of a
// handler.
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

    // The separator counts as a button and takes index 2, which puts ID_TOOL_HANDLED at index 3.
    ASSERT_EQ(bar.GetCount(), 5);
    const UINT ids[] = {ID_TOOL_DISABLED, ID_TOOL_CHECKED, ID_SEPARATOR, ID_TOOL_HANDLED, ID_TOOL_UNHANDLED};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar.GetItemID(i), ids[i]) << i;
    EXPECT_EQ(bar.CommandToIndex(ID_TOOL_HANDLED), 3);
    EXPECT_EQ(bar.CommandToIndex(1), -1);
    EXPECT_EQ(bar.GetImageSize(), CSize(16, 15));
    // A button is 7 larger than its image both ways: 16 + 7 = 23 and 15 + 7 = 22.
    EXPECT_EQ(bar.GetButtonSize(), CSize(23, 22));
    EXPECT_TRUE(bar.GetButtonStyle(2) & TBSTYLE_SEP);
    CRect rectButton;
    bar.GetItemRect(0, &rectButton);
    EXPECT_EQ(rectButton.Width(), 23);

    // The message is sent directly, so the test needs no idle loop. TRUE asks for buttons without
    // a handler to be disabled.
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
    // Converted to client coordinates, so that 0 means the top edge of the frame's client area.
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
    EXPECT_FALSE(bar.LoadToolBar(IDR_PROBE_TOOLBAR)); // no window yet
    ASSERT_TRUE(bar.CreateEx(&parent));
    EXPECT_FALSE(bar.LoadToolBar(IDR_PROBE_BAD_TOOLBAR));
    EXPECT_FALSE(bar.LoadToolBar(9999));
    EXPECT_FALSE(bar.LoadBitmap(9999));
    // The refused loads must leave no buttons behind, and the bar must still accept SetButtons.
    EXPECT_EQ(bar.GetCount(), 0);
    const UINT ids[] = {ID_TOOL_HANDLED, ID_SEPARATOR};
    EXPECT_TRUE(bar.SetButtons(ids, 2));
    EXPECT_EQ(bar.GetCount(), 2);
    bar.DestroyWindow();
    parent.DestroyWindow();
}

namespace {

// A plain command target that answers one update.
class ToolBarProbeTarget : public CCmdTarget
{
public:
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ToolBarProbeTarget, CCmdTarget)
    ON_UPDATE_COMMAND_UI(ID_TOOL_DISABLED, OnUpdateDisabled)
END_MESSAGE_MAP()

} // namespace

TEST(CToolBarTest, TooltipStyleAndUpdatesThroughAnyCommandTarget)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 200, 60), nullptr, 0));
    CToolBar withTips, withoutTips;
    ASSERT_TRUE(withTips.CreateEx(&parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS));
    ASSERT_TRUE(withoutTips.CreateEx(&parent));
    // The bar style CBRS_TOOLTIPS has to switch on the toolbar control's own style
    // TBSTYLE_TOOLTIPS, which is a different flag.
    EXPECT_TRUE(withTips.GetStyle() & TBSTYLE_TOOLTIPS);
    EXPECT_FALSE(withoutTips.GetStyle() & TBSTYLE_TOOLTIPS);
    EXPECT_TRUE(withTips.GetBarStyle() & CBRS_TOOLTIPS);

    ASSERT_TRUE(withTips.LoadToolBar(IDR_PROBE_TOOLBAR));
    ToolBarProbeTarget target;
    // The target is neither a window nor the bar's parent. With FALSE a button without a handler
    // keeps its state; the call with TRUE below disables it.
    withTips.UpdateButtons(&target, FALSE);
    EXPECT_FALSE(withTips.GetButtonState(0) & TBSTATE_ENABLED);
    EXPECT_TRUE(withTips.GetButtonState(4) & TBSTATE_ENABLED); // no handler, not disabled
    withTips.UpdateButtons(&target, TRUE);
    EXPECT_FALSE(withTips.GetButtonState(4) & TBSTATE_ENABLED);
    withTips.DestroyWindow();
    withoutTips.DestroyWindow();
    parent.DestroyWindow();
}
