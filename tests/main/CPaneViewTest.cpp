/*
 * Tests the properties pane: a tool bar of page buttons above a properties page. Commands and
 * ShowProperties calls go into the pane, and the tests compare the pane's current page, the ticked
 * buttons, the page's own state and the object shown. The fixture builds the pane in a real window
 * and can join it to a canvas view, so that a button press travels to the view and comes back as a
 * request to show its selection. Without that link the pane works alone.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "app/CPaneView.h"
#include "main/CProgramPropertiesPage.h"
#include "commands/CUniversalPropDlg.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CWinApp.h"
#include "resources/Resource.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "core/HostInstalled.h"
#include "tests/view/FakePropertiesPaneHost.h"
#include "tests/view/ViewTestSupport.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/themes/DAVRegisterThemeClasses.h"

namespace {

// The page buttons in tool-bar order with their pages.
const struct
{
    UINT nId;
    int nPage;
} kButtons[] = {{ID_PROPERTIES_GRADIENT, 4},        {ID_PROPERTIES_TRANSPARENCY, 1},
                {ID_PROPERTIES_BLENDING_MODE, 5},   {ID_PROPERTIES_BEVEL, 2},
                {ID_PROPERTIES_SHADOW, 3},          {ID_PROPERTIES_LENS, 6},
                {ID_PROPERTIES_PAINT_STYLE_PEN, 8}, {ID_PROPERTIES_PAINT_STYLE_FILL, 9}};

// A pane in a shown 300 x 400 pop-up; a canvas view (made on demand) over a
// document with one object.
class PaneViewTest : public CanvasFixture<>
{
protected:
    PaneViewTest() : CanvasFixture(400, 300)
    {
        DAVRegisterThemeClasses();
        window.CreateEx(0, nullptr, L"Properties host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 300, 400),
                        nullptr, 0);
        // The host window must exist first, as it is the pane's parent.
        pane.CreatePaneWindow(&window);
        pane.MoveWindow(0, 0, 300, 400);
        pane.ShowWindow(SW_SHOW);
        PumpPending();
        object = AddRectangle(CRect(10, 10, 60, 40));
    }
    ~PaneViewTest() override
    {
        // The view goes after the pane: it must not reach it any more.
        propertiesPane.OnShowProperties = nullptr;
        // Teardown runs from the outside in: the link to the pane is cut, then the frame lets go
        // of the view, and the pane's window goes before the parent that holds it.
        mainFrame.Close();
        pane.DestroyWindow();
        window.DestroyWindow();
    }

    // The canvas view as the active view of the application's main window,
    // showing its selection in the pane as the main frame does.
    void ActivateCanvas()
    {
        // Needed before a test can expect a page button to act on the view; a test that skips this
        // has no active view, and its buttons move only the tick.
        Show(200, 150);
        mainFrame.Open(&view);
        propertiesPane.OnShowProperties = [this](CDrawObject* shown, int page) { pane.ShowProperties(shown, page); };
    }
    // The page of every ticked button after an idle update.
    std::vector<int> TickedPages()
    {
        CXTPToolBar& bar = pane.GetToolBar();
        // Ticks are refreshed by the idle update, which a test has no message loop to trigger, so
        // it is sent by hand. Without it GetChecked would give the state from before the command.
        bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        std::vector<int> pages;
        // Pages come out in kButtons order, and a page appears twice if two controls with its id
        // are ticked, so comparing with a one-element vector also proves that no other page button
        // is ticked.
        for (const auto& button : kButtons) {
            for (int i = 0; i < bar.GetControlCount(); ++i) {
                if (bar.GetControl(i)->GetID() == static_cast<int>(button.nId) && bar.GetControl(i)->GetChecked())
                    pages.push_back(button.nPage);
            }
        }
        return pages;
    }
    CRect ChildRect(CWnd& child, CWnd& parent)
    {
        // Window rectangles are in screen coordinates; the result is relative to the parent's
        // client area, so it doesn't depend on where the pop-up stands.
        CRect rc;
        child.GetWindowRect(&rc);
        parent.ScreenToClient(&rc);
        return rc;
    }
    // The cast is to a reference, so a pane holding another kind of dialog throws std::bad_cast
    // instead of giving null.
    CUniversalPropDlg& Page() { return dynamic_cast<CUniversalPropDlg&>(*pane.GetPropertiesDialog()); }

    FakePropertiesPaneHost propertiesPane;
    // The program's properties page in the pane.
    CProgramPropertiesPage programPage;
    // Declared after programPage and before pane: the host is installed before the pane is
    // constructed and stays so until the pane is destroyed.
    HostInstalled<CPropertiesPageHost> installed{programPage};
    ActiveViewFrame mainFrame;
    CWnd window;
    CPaneView pane;
    CDrawObject* object = nullptr;
};

} // namespace

TEST_F(PaneViewTest, EightPageButtonsNoneTickedAtFirst)
{
    CXTPToolBar& bar = pane.GetToolBar();
    ASSERT_NE(nullptr, bar.GetSafeHwnd());
    EXPECT_EQ(0xE800, bar.GetDlgCtrlID());
    ASSERT_GE(bar.GetControlCount(), 8);
    // The bar may hold more controls, but the page buttons must be its first eight, in table
    // order.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(static_cast<int>(kButtons[i].nId), bar.GetControl(i)->GetID()) << i;
        EXPECT_EQ(kButtons[i].nPage, CPaneView::PageOfCommand(kButtons[i].nId)) << i;
    }
    // An id that belongs to no page button maps to 0, the same value the pane reports while no
    // page is chosen.
    EXPECT_EQ(0, CPaneView::PageOfCommand(33340));
    EXPECT_EQ(CSize(23, 23), bar.GetButtonSize());
    EXPECT_EQ(0, pane.GetCurrentPage());
    EXPECT_TRUE(TickedPages().empty());
    CString tip;
    ASSERT_TRUE(tip.LoadString(ID_PROPERTIES_BLENDING_MODE));
    EXPECT_EQ(CString(L"Layer Blending Mode Properties\nBlending Mode"), tip);
}

TEST_F(PaneViewTest, EachButtonTicksItsPageWithoutADocument)
{
    for (const auto& button : kButtons) {
        pane.SendMessage(WM_COMMAND, button.nId, 0);
        EXPECT_EQ(button.nPage, pane.GetCurrentPage()) << button.nId;
        EXPECT_EQ(std::vector<int>{button.nPage}, TickedPages()) << button.nId;
    }
    // Bevel with nothing open: only the tick moves.
    pane.SendMessage(WM_COMMAND, ID_PROPERTIES_BEVEL, 0);
    EXPECT_EQ(std::vector<int>{2}, TickedPages());
    // The pane remembers page 2 while the dialog inside it stays on 0, as there is no object to
    // show.
    EXPECT_EQ(0, Page().GetCurrentPage());
    EXPECT_EQ(nullptr, pane.GetShownObject());
}

TEST_F(PaneViewTest, ShowPropertiesOfNothingOnPageZeroTicksBlendingMode)
{
    // Page 0 names no page, so the pane falls back to 5, blending mode, and both the pane and its
    // dialog move there.
    pane.ShowProperties(nullptr, 0);
    EXPECT_EQ(5, pane.GetCurrentPage());
    EXPECT_EQ(5, Page().GetCurrentPage());
    EXPECT_EQ(std::vector<int>{5}, TickedPages());
    // The control is inactive with no object and becomes active once one is shown.
    EXPECT_EQ(0, Page().GetControl().GetActive());

    pane.ShowProperties(object, 3);
    EXPECT_EQ(object, pane.GetShownObject());
    EXPECT_EQ(std::vector<int>{3}, TickedPages());
    EXPECT_EQ(1, Page().GetControl().GetActive());
}

TEST_F(PaneViewTest, WithoutADocumentThePageShowsNothingAndTakesNoInput)
{
    pane.ShowProperties(object, 3);
    ASSERT_EQ(object, pane.GetShownObject());
    // Closing the document drops the object and disables the dialog but keeps page 3; the buttons
    // still move the tick afterwards, here to 2.
    pane.SetDocumentOpen(false);
    EXPECT_EQ(nullptr, pane.GetShownObject());
    EXPECT_FALSE(Page().IsWindowEnabled());
    EXPECT_EQ(3, pane.GetCurrentPage());
    pane.SendMessage(WM_COMMAND, ID_PROPERTIES_BEVEL, 0);
    EXPECT_EQ(std::vector<int>{2}, TickedPages());

    pane.SetDocumentOpen(true);
    EXPECT_TRUE(Page().IsWindowEnabled());
}

TEST_F(PaneViewTest, BarOnTopPageBelowFollowTheSize)
{
    CUniversalPropDlg& dlg = Page();
    ASSERT_NE(nullptr, dlg.GetSafeHwnd());
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(&pane, dlg.GetParent());
    const int margin = dlg.GetMarginY();
    // The second size is smaller both ways, which shows that the layout shrinks as well as fills.
    for (const CSize size : {CSize(300, 400), CSize(220, 160)}) {
        pane.MoveWindow(0, 0, size.cx, size.cy);
        const CRect bar = ChildRect(pane.GetToolBar(), pane);
        EXPECT_EQ(0, bar.left);
        EXPECT_EQ(0, bar.top);
        EXPECT_EQ(size.cx, bar.right);
        EXPECT_GT(bar.Height(), 0);
        EXPECT_EQ(CRect(0, bar.bottom, size.cx, size.cy), ChildRect(dlg, pane));
        // Measured inside the dialog, whose height is the pane's less the bar's. With a bar 30
        // high in a pane 400 high the dialog is 370 high, and the control ends one margin above
        // 370.
        EXPECT_EQ(CRect(14, margin, size.cx, size.cy - bar.bottom - margin), ChildRect(dlg.GetControl(), dlg));
    }
    // Less than the bar's height leaves the page empty.
    pane.MoveWindow(0, 0, 100, 5);
    // The height stops at 0 rather than going negative when the bar alone is taller than the pane.
    EXPECT_EQ(0, ChildRect(dlg, pane).Height());
}

TEST_F(PaneViewTest, PageButtonPutsTheActiveViewsSelectorOnItsPage)
{
    ActivateCanvas();
    view.SetSelection(object);
    // Starts on another tool and sub-mode, so that the switch to the selector and to page 3 can
    // only come from the button.
    view.m_toolMode = ToolMode::Shape;
    view.m_toolSubMode = 0;
    pane.SendMessage(WM_COMMAND, ID_PROPERTIES_SHADOW, 0);
    EXPECT_EQ(ToolMode::Selector, view.m_toolMode);
    EXPECT_EQ(3, view.m_toolSubMode);
    // The view's refresh shows its object on that page.
    EXPECT_EQ(3, pane.GetCurrentPage());
    EXPECT_EQ(object, pane.GetShownObject());
    EXPECT_EQ(3, Page().GetCurrentPage());
    EXPECT_EQ(std::vector<int>{3}, TickedPages());
}
