/*
 * Drives a toolbar through gtest cases that build a fresh frame or host window, load the same
 * toolbar resource, and then read back the resulting controls, popups, window styles and recorded
 * frame messages. Most cases follow one path: set an option or change the control list, trigger a
 * layout, popup or command, then check the effect. Buttons that the toolbar supplies itself are
 * looked up by id after a layout pass. Message counts are meaningful only when the frame's record
 * is cleared just before the action under test.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <vector>

#include "platform/classlib/AfxMessageBox.h"
#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "tests/toolkit/commandbars/ToolTipTestSupport.h"
#include "toolkit/commandbars/CControlButtonCustomize.h"
#include "toolkit/commandbars/CXTPDockBar.h"
#include "toolkit/commandbars/CXTPPopupBar.h"
#include "toolkit/commandbars/CXTPToolBar.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/foundation/CXTPToolTipContext.h"

namespace {

// Ids under which the toolbar's own expand and hide buttons are found in its control list, next to
// the controls loaded from the resource.
constexpr int kIdExpand = 9148;
constexpr int kIdHide = 9149;

// Answers every message box with one button and records the texts.
class MessageBoxAnswer
{
public:
    // The hook captures this object's address, so the object must stay in place until its
    // destructor has put the previous hook back. Nested instances have to end in reverse order, as
    // stack scoping ensures, or a stale hook would be reinstated.
    explicit MessageBoxAnswer(int nAnswer)
    {
        m_previous = AfxSetMessageBoxHook([this, nAnswer](const CString& text, UINT) {
            m_texts.push_back(text);
            return nAnswer;
        });
    }
    ~MessageBoxAnswer() { AfxSetMessageBoxHook(m_previous); }
    std::vector<CString> m_texts;

private:
    AfxMessageBoxHook m_previous;
};

} // namespace

TEST(CXTPToolBarTest, ExpandButtonOfADockedToolBar)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    CXTPToolBar* pBar = pBars->Add(L"Standard", CXTPCommandBar::xtpBarTop);
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR16));
    // The commit flag is left out here and added only in the loop, so the same mode can also take
    // plain measurements further down.
    const DWORD dwMode = CXTPToolBar::kModeHorzDock | CXTPToolBar::kModeHorz | CXTPToolBar::kModeHideWrap;
    const int nExtent = DAVGetDpiHelper()->ScaleX(CXTPToolBar::kExpandButtonExtent);

    struct Case
    {
        BOOL bAlways;
        int nLength;
        BOOL bExpandVisible;
    };
    const Case cases[] = {
        {TRUE, 1000, TRUE}, // the option shows it always
        {FALSE, 1000, FALSE}, // room for everything: none
        {FALSE, 30, TRUE}, // controls hidden for lack of room: shown
    };
    for (const Case& c : cases) {
        // The option has to be set before the layout call, because that pass decides whether the
        // expand button is shown.
        pBars->GetCommandBarsOptions()->bShowExpandButtonAlways = c.bAlways;
        pBar->CalcDockingLayout(c.nLength, dwMode | CXTPToolBar::kModeCommit);
        CXTPControl* pExpand = pBar->GetControls()->FindControl(kIdExpand);
        ASSERT_NE(nullptr, pExpand);
        // Temporary marks the button as not being one of the toolbar's own contents; the reset
        // test relies on the same flag to leave such controls out of its count.
        EXPECT_TRUE(pExpand->IsTemporary());
        EXPECT_EQ(c.bExpandVisible, pExpand->IsVisible()) << c.bAlways << "," << c.nLength;
    }
    // A measure that is not committed is never shorter than the shortest
    // layout plus the expand button's room.
    pBars->GetCommandBarsOptions()->bShowExpandButtonAlways = FALSE;
    // Lengths 1 and 10 are both far too small for the contents, so the results show the lower
    // bound at work instead of the requested length.
    const CSize szMin = pBar->CalcDockingLayout(1, dwMode);
    const CSize szShort = pBar->CalcDockingLayout(10, dwMode);
    EXPECT_GE(szShort.cx, szMin.cx);
    EXPECT_GE(szMin.cx, nExtent);
}

TEST(CXTPToolBarTest, FloatingCaptionButtons)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    CXTPToolBar* pBar = pBars->Add(L"Tools", CXTPCommandBar::xtpBarFloating);
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR16));
    pBars->GetCommandBarsOptions()->bShowExpandButtonAlways = TRUE;
    const CSize sz = pBar->CalcDynamicLayout(-1, 0x46);
    CXTPControl* pHide = pBar->GetControls()->FindControl(kIdHide);
    CXTPControl* pExpand = pBar->GetControls()->FindControl(kIdExpand);
    ASSERT_NE(nullptr, pHide);
    ASSERT_NE(nullptr, pExpand);
    EXPECT_TRUE(pHide->IsVisible());
    // The caption buttons are placed from the right edge inwards: hide ends 3 scaled pixels before
    // the edge, and expand ends where hide begins. At 100% scaling, a bar 120 wide puts the right
    // side of hide at 117.
    EXPECT_EQ(sz.cx - DAVGetDpiHelper()->ScaleX(3), pHide->GetRect().right);
    EXPECT_TRUE(pExpand->IsVisible());
    EXPECT_EQ(pHide->GetRect().left, pExpand->GetRect().right);
    // Glyph buttons: tooltips from their ids' strings, no captions.
    EXPECT_STREQ(L"Close", pHide->GetTooltip().GetString());
    EXPECT_STREQ(L"Toolbar Options", pExpand->GetTooltip().GetString());
    EXPECT_TRUE(pHide->GetCaption().IsEmpty());
    EXPECT_TRUE(pExpand->GetCaption().IsEmpty());

    // The close button hides the toolbar.
    frame->m_messages.clear();
    pHide->OnExecute();
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_EQ(1, frame->Count(DAV_WM_TOOLBARVISIBLECHANGED));
}

TEST(CXTPToolBarTest, ResetAsksAndRestoresTheSnapshot)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    pBars->SetCustomizable(TRUE);
    CXTPToolBar* pBar = pBars->Add(L"Standard", CXTPCommandBar::xtpBarTop);
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR16));
    // Taken before any change, as the baseline for both the cancelled and the confirmed reset.
    const int nOriginal = pBar->GetControlCount();
    EXPECT_FALSE(pBar->ShouldSaveControls());
    // A control missing from the snapshot is enough to make the toolbar report that its controls
    // need saving.
    pBar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_RED);
    EXPECT_TRUE(pBar->ShouldSaveControls());

    struct Case
    {
        int nAnswer;
        int nCount;
    };
    // The order matters: cancelling must leave the added control in place for the confirmed reset
    // to remove. With three controls loaded, the counts are 4 after Cancel and 3 after OK.
    const Case cases[] = {
        {IDCANCEL, nOriginal + 1},
        {IDOK, nOriginal},
    };
    for (const Case& c : cases) {
        // Created anew for each pass, so exactly one recorded text means one prompt per reset.
        MessageBoxAnswer answer(c.nAnswer);
        frame->m_messages.clear();
        pBar->Reset(TRUE);
        ASSERT_EQ(1u, answer.m_texts.size());
        EXPECT_EQ(CString(L"Are you sure you want to reset the changes made to the 'Standard' toolbar?"),
                  answer.m_texts[0]);
        int nCount = 0;
        // Temporary controls are skipped, since an expand button added by a layout would otherwise
        // distort the comparison with the baseline.
        for (int i = 0; i < pBar->GetControlCount(); i++)
            nCount += !pBar->GetControl(i)->IsTemporary();
        EXPECT_EQ(c.nCount, nCount) << c.nAnswer;
        EXPECT_EQ(c.nAnswer == IDOK ? 1 : 0, frame->Count(DAV_WM_COMMANDBARRESET));
    }
    EXPECT_FALSE(pBar->ShouldSaveControls());
}

TEST(CXTPToolBarTest, HidingADockedToolBarRecalculatesTheFrame)
{
    FrameScope frame;
    frame->ShowWindow(SW_SHOWNA);
    CXTPCommandBars* pBars = frame.Bars();
    CXTPToolBar* pBar = pBars->Add(L"Standard", CXTPCommandBar::xtpBarTop);
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR16));
    // Gives the dock bar its first height. No later step calls this again, so the height changes
    // below must come from SetVisible itself.
    frame->RecalcLayout();
    CXTPDockBar* pTop = pBars->GetDockBar(CXTPCommandBars::davBarTop);
    CRect rcTop;
    pTop->GetWindowRect(&rcTop);
    EXPECT_GT(rcTop.Height(), 0);
    pBar->SetVisible(FALSE);
    pTop->GetWindowRect(&rcTop);
    // The dock bar holds only this toolbar, so hiding it must collapse the row completely.
    EXPECT_EQ(0, rcTop.Height());
    pBar->SetVisible(TRUE);
    pTop->GetWindowRect(&rcTop);
    EXPECT_GT(rcTop.Height(), 0);
}

TEST(CXTPToolBarTest, AddOrRemoveListMirrorsTheSnapshot)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    pBars->SetCustomizable(TRUE);
    CXTPToolBar* pBar = pBars->Add(L"Standard", CXTPCommandBar::xtpBarTop);
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR16));
    pBar->ShowExpandButton(FALSE);
    // The user added one control and removed another from the toolbar.
    pBar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_RED);
    pBar->GetControls()->Remove(pBar->GetControls()->FindControl(ID_TEST_SAVE));

    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(pBars);
    pBar->FillCustomizePopup(pPopup);
    // The removed control is back on the toolbar, hidden by the user.
    CXTPControl* pSave = pBar->GetControls()->FindControl(ID_TEST_SAVE);
    ASSERT_NE(nullptr, pSave);
    // Compares the whole flag value, so any additional reason for hiding would fail the test too.
    EXPECT_EQ(static_cast<DWORD>(CXTPControl::davHiddenByUser), pSave->GetHideFlags());

    struct Row
    {
        int nControlId; // the control mirrored; 0 for the reset entry
        BOOL bEnabled;
        BOOL bChecked;
    };
    // Rows are in popup order: the snapshot's controls first, with Save back in its old second
    // place, then the added control, then the reset entry. Enabled follows membership of the
    // snapshot; checked follows whether the control is shown on the toolbar.
    const Row rows[] = {
        {ID_TEST_OPEN, TRUE, TRUE}, {ID_TEST_SAVE, TRUE, FALSE}, {ID_TEST_SPLIT, TRUE, TRUE},
        {ID_TEST_RED, FALSE, TRUE}, // not in the snapshot: disabled
        {0, TRUE, FALSE}, // "&Reset Toolbar"
    };
    // Stops the test on a mismatch, because the loop indexes the rows by the popup's own control
    // count.
    ASSERT_EQ(static_cast<int>(std::size(rows)), pPopup->GetControlCount());
    for (int i = 0; i < pPopup->GetControlCount(); i++) {
        auto* pEntry = static_cast<CControlButtonCustomize*>(pPopup->GetControl(i));
        if (rows[i].nControlId == 0) {
            EXPECT_EQ(CControlButtonCustomize::kIdReset, pEntry->GetID());
            EXPECT_STREQ(L"&Reset Toolbar", pEntry->GetCaption().GetString());
            EXPECT_TRUE(pEntry->GetBeginGroup());
            continue;
        }
        ASSERT_NE(nullptr, pEntry->m_pControl) << i;
        EXPECT_EQ(rows[i].nControlId, pEntry->m_pControl->GetID()) << i;
        // The comparison with 0 turns any nonzero state into 1, so it can be matched against TRUE.
        EXPECT_EQ(rows[i].bEnabled, pEntry->GetEnabled() != 0) << i;
        EXPECT_EQ(rows[i].bChecked, pEntry->GetChecked() != 0) << i;
    }
    // A click shows the hidden control again.
    static_cast<CControlButtonCustomize*>(pPopup->GetControl(1))->OnExecute();
    EXPECT_EQ(0u, pSave->GetHideFlags());
    EXPECT_TRUE(pPopup->GetControl(1)->GetChecked());

    // The idle update forwards each control entry's update to the site under
    // its control's id (the reset entry has a command of its own).
    frame->m_entryUpdateIds.clear();
    pPopup->UpdateCommandUI();
    // Four ids for five entries, in popup order; the reset entry adds none.
    const std::vector<UINT> forwarded = {ID_TEST_OPEN, ID_TEST_SAVE, ID_TEST_SPLIT, ID_TEST_RED};
    EXPECT_EQ(forwarded, frame->m_entryUpdateIds);
    EXPECT_TRUE(pPopup->GetControl(0)->GetEnabled());
    EXPECT_FALSE(pPopup->GetControl(1)->GetEnabled()); // the site disabled it through the record
    // The popup was created directly by this test, so it is released here, after the last use of
    // its entries.
    pPopup->InternalRelease();
}

TEST(CXTPToolBarTest, ExpandPopupHoldsTheHiddenControlsAndTheAddOrRemoveEntry)
{
    FrameScope frame;
    ShowForeground(frame.Get());
    CXTPCommandBars* pBars = frame.Bars();
    pBars->SetCustomizable(TRUE);
    CXTPToolBar* pBar = pBars->Add(L"Standard", CXTPCommandBar::xtpBarTop);
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR16));
    // The commit is what actually hides the controls that do not fit in a length of 30; the popup
    // opened later is filled from them.
    pBar->CalcDockingLayout(30, CXTPToolBar::kModeHorzDock | CXTPToolBar::kModeHorz | CXTPToolBar::kModeHideWrap |
                                    CXTPToolBar::kModeCommit);
    auto* pExpand = static_cast<CXTPControlPopup*>(pBar->GetControls()->FindControl(kIdExpand));
    ASSERT_NE(nullptr, pExpand);
    pExpand->SetRect(CRect(20, 0, 31, 22));
    // Cleared after the setup, so the creation request counted below comes from opening the popup.
    frame->m_messages.clear();
    pExpand->OnSetPopup(TRUE);
    EXPECT_GE(frame->Count(DAV_WM_CREATECOMMANDBAR), 1); // the site may supply the popup
    CXTPCommandBar* pPopup = pExpand->GetCommandBar();
    ASSERT_NE(nullptr, pPopup);
    // Save and the split button did not fit; then the add-or-remove entry.
    ASSERT_EQ(3, pPopup->GetControlCount());
    EXPECT_EQ(ID_TEST_SAVE, pPopup->GetControl(0)->GetID());
    EXPECT_EQ(ID_TEST_SPLIT, pPopup->GetControl(1)->GetID());
    CXTPControl* pAddRemove = pPopup->GetControl(2);
    EXPECT_EQ(9122, pAddRemove->GetID());
    EXPECT_STREQ(L"&Add or Remove Buttons", pAddRemove->GetCaption().GetString());
    EXPECT_TRUE(pAddRemove->GetBeginGroup());
    // Its sub-popup lists the toolbars of the row with their add-or-remove lists.
    ASSERT_NE(nullptr, pAddRemove->GetCommandBar());
    CXTPControl* pRowEntry = pAddRemove->GetCommandBar()->GetControl(0);
    ASSERT_NE(nullptr, pRowEntry);
    // The row entry is captioned with the toolbar's title, and its own popup carries that
    // toolbar's list.
    EXPECT_EQ(CString(L"Standard"), pRowEntry->GetCaption());
    ASSERT_NE(nullptr, pRowEntry->GetCommandBar());
    EXPECT_GT(pRowEntry->GetCommandBar()->GetControlCount(), 0);
    // The popup is closed while the frame still exists; the frame goes away at the end of the
    // scope.
    pExpand->OnSetPopup(FALSE);
    CloseAllPopups();
}

TEST(CXTPToolBarTest, FloatingToolBarFollowsTheFloatStatusRequests)
{
    FrameScope frame;
    CXTPCommandBars* pBars = frame.Bars();
    CXTPToolBar* pBar = pBars->Add(L"Tools", CXTPCommandBar::xtpBarFloating);
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TEST_TOOLBAR16));
    struct Case
    {
        WPARAM wParam;
        LRESULT lExpected;
        BOOL bShown;
    };
    // The rows run in sequence on one bar: it is hidden, shown again, and then queried, and the
    // query must leave it shown.
    const Case cases[] = {
        {0x02, 0, FALSE}, // hide
        {0x01, 0, TRUE}, // show
        {0x40, 1, TRUE}, // the synchronise query is answered
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.lExpected, pBar->SendMessage(WM_FLOATSTATUS, c.wParam, 0)) << c.wParam;
        EXPECT_EQ(c.bShown, (pBar->GetStyle() & WS_VISIBLE) != 0) << c.wParam;
        // The requests change only the window style. The toolbar's own visible state stays TRUE
        // even while its window is hidden, so a temporary hide is not taken for the user closing
        // it.
        EXPECT_TRUE(pBar->IsVisible());
    }
    // Without the "SyncFloatingBars" option the requests are ignored.
    pBars->GetCommandBarsOptions()->bSyncFloatingBars = FALSE;
    // The bar is still shown from the last row, so the same request that hid it in the first row
    // must now have no effect.
    pBar->SendMessage(WM_FLOATSTATUS, 0x02, 0);
    EXPECT_TRUE((pBar->GetStyle() & WS_VISIBLE) != 0);
}

// A bar in an ordinary window, with no command bars: with the tooltip style
// it shows its controls' tips through a context of its own.
TEST(CXTPToolBarTest, ABarWithoutCommandBarsShowsItsOwnToolTips)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 100), nullptr, 0));
    // Each pass builds a new bar, because the tooltip style is given at creation.
    for (const BOOL bToolTips : {TRUE, FALSE}) {
        CXTPToolBar bar;
        const DWORD dwStyle = WS_CHILD | WS_VISIBLE | (bToolTips ? CXTPCommandBar::davStyleToolTips : 0);
        ASSERT_TRUE(bar.CreateToolBar(dwStyle, &host, 0xE800));
        ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_TOOLBAR16));
        // The committed layout positions the controls, and its height then sizes the window, so
        // that the first control lies inside the bar when it is hovered.
        const CSize sz =
            bar.CalcDockingLayout(400, CXTPToolBar::kModeHorz | CXTPToolBar::kModeHorzDock | CXTPToolBar::kModeCommit);
        bar.MoveWindow(0, 0, 400, sz.cy);
        CXTPToolTipContext* pContext = bar.GetToolTipContext();
        EXPECT_EQ(bToolTips, pContext != nullptr);
        if (pContext == nullptr) {
            bar.DestroyWindow();
            continue;
        }
        const std::optional<TOOLINFOW> ti = HoverFirstControlTool(bar, *pContext);
        ASSERT_TRUE(ti.has_value());
        // The tool belongs to the bar's own window and is identified by the id of the hovered
        // control.
        EXPECT_EQ(bar.GetSafeHwnd(), ti->hwnd);
        EXPECT_EQ(static_cast<UINT_PTR>(ID_TEST_OPEN), ti->uId);
        // The bar's window is destroyed before the bar object leaves scope and before the host
        // that is its parent.
        bar.DestroyWindow();
    }
    host.DestroyWindow();
}
