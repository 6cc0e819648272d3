/*
 * Checks the property dialog's own workings with a small page defined here, so that the results do
 * not depend on the program's pages. The page table supplies load, store and update functions; the
 * dialog calls them when an object is shown, when StoreItems runs and when item states are
 * refreshed. A finished change in the control reaches the dialog as a scroll message, and the
 * dialog then hands the shown object to the active canvas view. A derived dialog records that last
 * step instead of carrying it out, and g_updates counts the state refreshes.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "commands/CUniversalPropDlg.h"
#include "platform/classlib/CFrameWnd.h"
#include "platform/classlib/CWinApp.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/view/ViewTestSupport.h"

namespace {

// A page of the test's own: a header, a three-entry list and a slider that
// carry an object's mixing mode and opacity.
int g_updates = 0;

const CUniversalPropDlg::ListEntry kEntries[] = {{L"Plain", 10}, {L"Keyed", 11}, {L"Other", -1}};
// The list gives no maximum or lane of its own: the tests expect a maximum of 3 from its three
// entries. The slider runs to 255 on lane 6.
const CUniversalPropDlg::SlotDef kSlots[] = {
    {CMultiControl::kindHeader, L"Test Page", 0.5, 0, 1, 0, nullptr, 0, FALSE},
    {CMultiControl::kindDropList, L"", 0, 0, 0, 0, kEntries, 3, TRUE},
    {CMultiControl::kindSlider, L"Amount", 0, 0, 255, 6, nullptr, 0, FALSE},
};

void LoadTestPage(CUniversalPropDlg& dlg, CDrawObject& object)
{
    dlg.GetControl().SetItemValue(1, object.MixingMode);
    dlg.GetControl().SetItemValue(2, object.GlobalOpacity);
}

// Leaves pageSwitch alone unless the list stands at 2, so the caller has to start it at 0. Entry 2
// asks for page 6, which lets a test see a switch being passed on.
void StoreTestPage(CUniversalPropDlg& dlg, CDrawObject& object, int& pageSwitch)
{
    object.MixingMode = static_cast<int>(dlg.GetControl().GetItemValue(1));
    object.GlobalOpacity = static_cast<int>(dlg.GetControl().GetItemValue(2));
    if (object.MixingMode == 2)
        pageSwitch = 6;
}

BOOL UpdateTestPage(CUniversalPropDlg& dlg)
{
    ++g_updates;
    // Entry 0 disables the slider and the other entries enable it, which makes the refresh visible
    // in the control as well as in the counter.
    dlg.GetControl().SetItemEnabled(2, dlg.GetControl().GetItemValue(1) != 0);
    return TRUE;
}

// Page number 3 is followed by the slots and their count. The 7 ends up as the lane of the header,
// whose slot gives 0 for it.
const CUniversalPropDlg::PageDef kPages[] = {
    {3, kSlots, 3, 7, LoadTestPage, StoreTestPage, UpdateTestPage},
};

// Records what the dialog hands to the canvas view.
class RecordingPropDlg : public CUniversalPropDlg
{
public:
    using CUniversalPropDlg::PreTranslateMessage;
    struct Handed
    {
        CZelkoraView* view;
        CDrawObject* object;
    };
    std::vector<Handed> handed;

protected:
    // Keeps bare pointers and does not call the base class, so the view and the object stay
    // untouched and only their identity can be compared.
    void HandChangeToView(CZelkoraView& view, CDrawObject& object) override { handed.push_back({&view, &object}); }
};

// The dialog on a shown host window, sized 300 x 400, with the test page,
// over a canvas view that a main frame of the test's own holds active.
class UniversalPropDlgTest : public CanvasFixture<>
{
protected:
    UniversalPropDlgTest() : CanvasFixture(400, 300)
    {
        g_updates = 0;
        window.CreateEx(0, nullptr, L"Properties host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 320, 440),
                        nullptr, 0);
        // The pages are set before the window is created and before a first ShowObject, so the
        // dialog never looks up page 3 in another table.
        dlg.SetPages(kPages, 1);
        dlg.Create(&window);
        dlg.MoveWindow(0, 0, 300, 400);
        dlg.ShowWindow(SW_SHOW);
        object = document.InsertNewObject();
        object->MixingMode = 1;
        object->GlobalOpacity = 200;
    }
    ~UniversalPropDlgTest() override
    {
        // The frame that holds the view active closes first, then the dialog goes, and its host
        // last.
        mainFrame.Close();
        dlg.DestroyWindow();
        window.DestroyWindow();
    }

    // Makes the canvas view the active view of the application's main window.
    void ActivateCanvas()
    {
        Show(200, 150);
        mainFrame.Open(&view);
    }
    // Converts from screen to the dialog's client coordinates, so the result does not depend on
    // where the host window stands.
    CRect ControlRect()
    {
        CRect rc;
        dlg.GetControl().GetWindowRect(&rc);
        dlg.ScreenToClient(&rc);
        return rc;
    }

    ActiveViewFrame mainFrame;
    CWnd window;
    RecordingPropDlg dlg;
    CDrawObject* object = nullptr;
};

// Asks the system for the font height, since it varies with the user's settings. A negative height
// is normal for a font given by character height, hence the absolute value: -12 gives a margin of
// 6.
int MenuFontMargin()
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    EXPECT_TRUE(::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    return std::abs(static_cast<int>(metrics.lfMenuFont.lfHeight)) / 2;
}

} // namespace

TEST_F(UniversalPropDlgTest, ControlTakesThePageLessMarginsWithTheSixLanes)
{
    CMultiControl& control = dlg.GetControl();
    ASSERT_NE(nullptr, control.GetSafeHwnd());
    EXPECT_EQ(123456, control.GetDlgCtrlID());
    EXPECT_TRUE(control.IsWindowVisible());
    EXPECT_EQ(0, dlg.GetCurrentPage());

    EXPECT_EQ(1, control.m_diamondMarkers);
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), control.m_backgroundColor);
    EXPECT_EQ(RGB(86, 152, 233), control.m_headerColor);
    EXPECT_EQ(RGB(255, 255, 255), control.m_headerTextColor);
    EXPECT_EQ(RGB(169, 169, 169), control.m_scrollBarColor);
    const struct
    {
        const wchar_t* name;
        COLORREF color;
    } lanes[] = {{L"Motion Lane", RGB(65, 156, 249)},        {L"Size Lane", RGB(124, 84, 244)},
                 {L"Transformation Lane", RGB(238, 0, 255)}, {L"Color Lane", RGB(251, 77, 71)},
                 {L"Opacity Lane", RGB(247, 135, 0)},        {L"Effect Lane", RGB(255, 219, 19)}};
    // The sizes are asserted because the loop below indexes both arrays up to 5.
    ASSERT_EQ(6, control.m_laneNames.GetSize());
    ASSERT_EQ(6, control.m_laneColors.GetSize());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(CString(lanes[i].name), control.m_laneNames[i]) << i;
        EXPECT_EQ(lanes[i].color, control.m_laneColors[i]) << i;
    }

    // 14 pixels at the left, half the menu font's height above and below.
    const int margin = MenuFontMargin();
    EXPECT_EQ(margin, dlg.GetMarginY());
    // The right edge has no margin, so the control reaches the full 300 pixels. Resizing the
    // dialog must lay it out again, as the 180 x 120 case shows.
    EXPECT_EQ(CRect(14, margin, 300, 400 - margin), ControlRect());
    dlg.MoveWindow(0, 0, 180, 120);
    EXPECT_EQ(CRect(14, margin, 180, 120 - margin), ControlRect());
    // Smaller than the margins: an empty control, no negative size.
    dlg.MoveWindow(0, 0, 10, 2);
    // A width of 10 less the 14 at the left would be -4; the control has to stop at 0.
    EXPECT_EQ(0, ControlRect().Width());
    EXPECT_EQ(0, ControlRect().Height());
}

TEST_F(UniversalPropDlgTest, ADefinedPageIsBuiltOnceAndLoadedFromTheObject)
{
    CMultiControl& control = dlg.GetControl();
    dlg.ShowObject(object, 3);
    EXPECT_EQ(3, dlg.GetCurrentPage());
    EXPECT_EQ(object, dlg.GetShownObject());
    EXPECT_EQ(3, control.GetDefinedCount());
    EXPECT_EQ(3, control.GetShownCount());
    const int kinds[] = {CMultiControl::kindHeader, CMultiControl::kindDropList, CMultiControl::kindSlider};
    const wchar_t* texts[] = {L"Test Page", L"Plain|Keyed|Other", L"Amount"};
    const int lanes[] = {7, 0, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kinds[i], control.GetItemKind(i)) << i;
        EXPECT_EQ(CString(texts[i]), control.GetItemText(i)) << i;
        EXPECT_EQ(lanes[i], control.GetItemLane(i)) << i;
    }
    EXPECT_EQ(3.0, control.GetItemMaximum(1));
    // Item data is indexed by list entry, so 1 means the entry Keyed with its 11. The search on
    // the next line goes the other way, from the data 10 to entry 0.
    EXPECT_EQ(11, control.GetItemData(1));
    EXPECT_EQ(0, control.FindItemData(10));
    EXPECT_EQ(1.0, control.GetItemValue(1));
    EXPECT_EQ(200.0, control.GetItemValue(2));
    EXPECT_EQ(1, control.GetActive());
    EXPECT_EQ(1, g_updates);

    // The same page again only loads: an edited caption stays.
    control.SetItemText(2, L"Edited");
    object->GlobalOpacity = 40;
    // Mode 0 makes the update function disable the slider, which proves that the second load
    // refreshes the states although the items are not built again.
    object->MixingMode = 0;
    dlg.ShowObject(object, 3);
    EXPECT_EQ(CString(L"Edited"), control.GetItemText(2));
    EXPECT_EQ(40.0, control.GetItemValue(2));
    EXPECT_FALSE(control.GetItemEnabled(2));

    // Storing writes the items back and reports the page and its switch.
    control.SetItemValue(1, 2);
    control.SetItemValue(2, 99);
    int pageSwitch = -1;
    int page = -1;
    EXPECT_TRUE(dlg.StoreItems(*object, pageSwitch, page));
    EXPECT_EQ(2, object->MixingMode);
    EXPECT_EQ(99, object->GlobalOpacity);
    EXPECT_EQ(6, pageSwitch);
    EXPECT_EQ(3, page);
}

// Covers the cases in which ShowObject has nothing to load. The items of page 3 stay in place
// throughout, and the update count must not move.
TEST_F(UniversalPropDlgTest, NoObjectUndefinedPageAndPageZero)
{
    CMultiControl& control = dlg.GetControl();
    dlg.ShowObject(object, 3);
    const int updates = g_updates;

    // No object: the items stay, the control is disabled.
    dlg.ShowObject(nullptr, 3);
    EXPECT_EQ(nullptr, dlg.GetShownObject());
    EXPECT_EQ(0, control.GetActive());
    EXPECT_EQ(3, control.GetShownCount());

    // An undefined page becomes current and keeps the items before it; nothing
    // is loaded and nothing stored.
    object->GlobalOpacity = 7;
    dlg.ShowObject(object, 7);
    EXPECT_EQ(7, dlg.GetCurrentPage());
    EXPECT_EQ(1, control.GetActive());
    EXPECT_EQ(CString(L"Test Page"), control.GetItemText(0));
    EXPECT_EQ(200.0, control.GetItemValue(2));
    EXPECT_EQ(updates, g_updates);
    int pageSwitch = -1;
    int page = -1;
    EXPECT_FALSE(dlg.StoreItems(*object, pageSwitch, page));
    // The switch is reset to 0 even though nothing was stored, so a stale value cannot send the
    // caller to another page.
    EXPECT_EQ(0, pageSwitch);
    EXPECT_EQ(7, page);
    EXPECT_EQ(7, object->GlobalOpacity);
    EXPECT_FALSE(dlg.UpdateItemStates());

    // Page 0 changes nothing.
    dlg.ShowObject(nullptr, 0);
    EXPECT_EQ(7, dlg.GetCurrentPage());
    EXPECT_EQ(object, dlg.GetShownObject());
}

TEST_F(UniversalPropDlgTest, OnlyAFinishedChangeGoesToTheActiveCanvasView)
{
    ActivateCanvas();
    ASSERT_EQ(&view, CUniversalPropDlg::GetActiveCanvasView());
    dlg.ShowObject(object, 3);
    const int updates = g_updates;
    const HWND hControl = dlg.GetControl().GetSafeHwnd();
    for (UINT code : {SB_THUMBTRACK, SB_LINELEFT, SB_THUMBPOSITION})
        dlg.SendMessage(WM_HSCROLL, MAKEWPARAM(code, 3), reinterpret_cast<LPARAM>(hControl));
    // Sent messages are handled before SendMessage returns, so the list can be checked at once.
    // Dragging and stepping must neither hand anything over nor refresh the states.
    EXPECT_TRUE(dlg.handed.empty());
    EXPECT_EQ(updates, g_updates);

    // The control's own notification, posted.
    dlg.GetControl().NotifyParent(CMultiControl::codeFinished);
    // The notification is posted, so nothing has arrived until the queue is emptied.
    PumpPending();
    ASSERT_EQ(1u, dlg.handed.size());
    EXPECT_EQ(&view, dlg.handed[0].view);
    EXPECT_EQ(object, dlg.handed[0].object);
    EXPECT_EQ(updates + 1, g_updates);

    // Nothing to hand without a shown object; the item states still follow.
    dlg.ShowObject(nullptr, 3);
    // The end-of-scroll code counts as a finished change, like the control's own notification.
    dlg.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(hControl));
    EXPECT_EQ(1u, dlg.handed.size());
    EXPECT_EQ(updates + 2, g_updates);

    // Nor without an active canvas view.
    dlg.ShowObject(object, 3);
    mainFrame.Frame()->SetActiveView(nullptr, FALSE);
    EXPECT_EQ(nullptr, CUniversalPropDlg::GetActiveCanvasView());
    dlg.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(hControl));
    EXPECT_EQ(1u, dlg.handed.size());
}

TEST_F(UniversalPropDlgTest, EnterAndEscStayWithTheItems)
{
    for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        // Dialog key handling normally turns Enter and Esc into IDOK and IDCANCEL. A false result
        // leaves the key unconsumed, so it can still reach the control.
        MSG msg = {dlg.GetControl().GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {0, 0}};
        EXPECT_FALSE(dlg.PreTranslateMessage(&msg)) << key;
    }
    for (WPARAM id : {IDOK, IDCANCEL})
        dlg.SendMessage(WM_COMMAND, id, 0);
    // Empties the queue first, so that a close that was only posted would also be noticed.
    PumpPending();
    EXPECT_TRUE(::IsWindow(dlg.GetSafeHwnd()));
}
