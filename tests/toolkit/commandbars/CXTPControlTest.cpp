/*
 * Tests a command bar control first on its own, for its texts, icons and visibility, and then in a
 * toolbar of a test frame, for executing, mouse tracking, customize drags and its accessible
 * object. Several tests walk a table and print a case's input when it fails. The tracking tests
 * post their mouse messages first and then make one blocking call, which takes them from the
 * queue, so the message that ends the tracking has to be waiting already. Results are read back
 * from counters in the frame, which are zeroed before the action they count.
 */
#include <gtest/gtest.h>

#include "tests/toolkit/commandbars/CommandBarsTestSupport.h"
#include "tests/toolkit/commandbars/PaintManagerTestSupport.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPControls.h"

TEST(CXTPControlTest, CaptionVisibilityByBarStyleAndType)
{
    struct Case
    {
        int nBarType;
        int nType;
        int nStyle;
        LPCWSTR lpszCaption;
        BOOL bVisible;
    };
    // The first row shows that a popup counts the caption as visible even with the icon style and
    // no text. In a normal bar an empty caption is not visible even when the style asks for it.
    // The automatic style depends on the control type: the button and the popup show "Go", the
    // edit does not.
    const Case cases[] = {
        {CXTPCommandBar::xtpBarTypePopup, CXTPControl::xtpControlButton, CXTPControl::xtpButtonIcon, L"", TRUE},
        {CXTPCommandBar::xtpBarTypeNormal, CXTPControl::xtpControlButton, CXTPControl::xtpButtonCaption, L"", FALSE},
        {CXTPCommandBar::xtpBarTypeNormal, CXTPControl::xtpControlButton, CXTPControl::xtpButtonCaption, L"Go", TRUE},
        {CXTPCommandBar::xtpBarTypeNormal, CXTPControl::xtpControlButton, CXTPControl::xtpButtonIcon, L"Go", FALSE},
        // Automatic: buttons without an image show their caption.
        {CXTPCommandBar::xtpBarTypeNormal, CXTPControl::xtpControlButton, CXTPControl::xtpButtonAutomatic, L"Go", TRUE},
        {CXTPCommandBar::xtpBarTypeNormal, CXTPControl::xtpControlPopup, CXTPControl::xtpButtonAutomatic, L"Go", TRUE},
        {CXTPCommandBar::xtpBarTypeNormal, CXTPControl::xtpControlEdit, CXTPControl::xtpButtonAutomatic, L"Go", FALSE},
    };
    for (const Case& c : cases) {
        CXTPCommandBar bar;
        bar.SetType(c.nBarType);
        CXTPControl* pControl = new CXTPControl;
        pControl->SetType(c.nType);
        pControl->SetStyle(c.nStyle);
        pControl->SetCaption(c.lpszCaption);
        bar.AddControl(pControl);
        // Gives up the reference that came with new. The control is still read below, so the bar
        // has to hold a reference of its own.
        pControl->InternalRelease();
        EXPECT_EQ(c.bVisible, pControl->IsCaptionVisible()) << c.nType << " " << c.nStyle;
    }
}

TEST(CXTPControlTest, TextsImagesAndStates)
{
    CXTPControl control;
    control.SetType(CXTPControl::xtpControlSplitButtonPopup);
    EXPECT_EQ(nullptr, control.GetImage(16)); // id 0: no image
    EXPECT_TRUE(control.HasDropDown());
    EXPECT_EQ(CSize(16, 16), control.GetIconSize());

    control.SetCaption(L"Save");
    // The custom caption wins over the plain one, whatever the plain one holds.
    control.SetCustomCaption(L"Store");
    EXPECT_STREQ(L"Store", control.GetCaption());
    // As long as nothing else is set, the automatic text serves both labels. Further down the
    // explicit text takes over the first label and the custom text the second.
    control.SetShortcutTextAuto(L"Ctrl+S");
    EXPECT_STREQ(L"Ctrl+S", control.GetShortcutLabel());
    EXPECT_STREQ(L"Ctrl+S", control.GetSecondShortcutLabel());
    control.SetShortcutText(L"F2");
    control.SetCustomShortcutText(L"F3");
    EXPECT_STREQ(L"F2", control.GetShortcutLabel());
    EXPECT_STREQ(L"F3", control.GetSecondShortcutLabel());

    // The icon id is looked up in three steps: the custom icon id, then the icon id, then the
    // control's own id. Each setter here overrides the one before, giving 40, 41 and 42.
    control.SetID(40);
    EXPECT_EQ(40, control.GetIconId());
    control.SetIconId(41);
    EXPECT_EQ(41, control.GetIconId());
    control.SetCustomIconId(42);
    EXPECT_EQ(42, control.GetIconId());

    // A negative check state reads back as 0.
    control.SetChecked(-1);
    EXPECT_EQ(0, control.GetChecked());
    control.SetHideFlags(CXTPControl::xtpNoRoom);
    EXPECT_FALSE(control.IsVisible());
    // The argument names hide flags to disregard, so a control hidden only for lack of room still
    // counts as visible here.
    EXPECT_TRUE(control.IsVisible(CXTPControl::xtpNoRoom));
}

namespace {

// A bar of the test frame with buttons for ID_TEST_OPEN at known places.
CXTPToolBar* AddTestBar(FrameScope& frame)
{
    CXTPToolBar* pBar = frame.Bars()->Add(L"Test", CXTPCommandBar::xtpBarTop);
    // A failed Add is passed on as null, because ASSERT macros work only in functions that return
    // void. The callers assert the result before they use it.
    if (pBar != nullptr) {
        pBar->ShowExpandButton(FALSE);
        // SWP_NOMOVE makes the two zeros meaningless; only the size of 200 x 30 is applied.
        pBar->SetWindowPos(nullptr, 0, 0, 200, 30, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }
    return pBar;
}

void PostMouse(CWnd* pWnd, UINT nMessage, int x, int y)
{
    // Posted, not sent, so that the message stays in the queue until a tracking loop fetches it.
    // The coordinates are client coordinates of pWnd. Moves and presses carry the held left
    // button; a release carries no button.
    pWnd->PostMessage(nMessage, nMessage == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
}

} // namespace

TEST(CXTPControlTest, CaptionsSplitOffTheShortcutAndPromptsFillTheTexts)
{
    CXTPControl control;
    control.SetCaption(L"Save\tCtrl+S");
    EXPECT_STREQ(L"Save", control.GetCaption());
    EXPECT_STREQ(L"Ctrl+S", control.GetShortcutTextAuto());
    // A caption without a tab replaces the text only and leaves the shortcut split off earlier in
    // place.
    control.SetCaption(L"Save");
    EXPECT_STREQ(L"Ctrl+S", control.GetShortcutTextAuto());

    struct Case
    {
        LPCWSTR lpszPrompt;
        LPCWSTR lpszDescription;
        LPCWSTR lpszTooltip;
        LPCWSTR lpszCaption;
        LPCWSTR lpszKeyboardTip;
    };
    // The prompt's lines are description, tooltip, caption and keyboard tip. A missing tooltip
    // takes the description, and a missing or empty caption takes the tooltip: in the last row the
    // third line is empty, so the caption becomes "Open", while "O" still lands in the keyboard
    // tip. A missing keyboard tip stays empty.
    const Case cases[] = {
        {L"Open a file", L"Open a file", L"Open a file", L"Open a file", L""},
        {L"Opens a file\nOpen", L"Opens a file", L"Open", L"Open", L""},
        {L"Opens a file\nOpen\n&Open...\nO", L"Opens a file", L"Open", L"&Open...", L"O"},
        {L"Opens a file\nOpen\n\nO", L"Opens a file", L"Open", L"Open", L"O"},
    };
    for (const Case& c : cases) {
        // Each case needs a new control, since a caption filled by an earlier prompt could keep
        // the next one from setting its own.
        CXTPControl prompted;
        prompted.SetPrompt(c.lpszPrompt);
        EXPECT_STREQ(c.lpszDescription, prompted.GetDescription()) << c.lpszPrompt;
        EXPECT_STREQ(c.lpszTooltip, prompted.GetTooltip()) << c.lpszPrompt;
        EXPECT_STREQ(c.lpszCaption, prompted.GetCaption()) << c.lpszPrompt;
        EXPECT_STREQ(c.lpszKeyboardTip, prompted.GetKeyboardTip()) << c.lpszPrompt;
    }
    // A caption set before keeps winning.
    CXTPControl captioned;
    captioned.SetCaption(L"Mine");
    captioned.SetPrompt(L"Tip\nTool\nTheirs");
    EXPECT_STREQ(L"Mine", captioned.GetCaption());
}

TEST(CXTPControlTest, VisibilityFollowsHideFlagsActionsAndStyles)
{
    struct Case
    {
        DWORD dwHideFlags;
        DWORD dwTolerated;
        BOOL bVisible;
    };
    // The control is visible when no hide flag is left after the tolerated ones are taken away. In
    // the last row xtpNoRoom is tolerated but xtpHideGeneric remains, so the control stays hidden.
    const Case cases[] = {
        {0, 0, TRUE},
        {CXTPControl::xtpNoRoom, 0, FALSE},
        {CXTPControl::xtpNoRoom, CXTPControl::xtpNoRoom, TRUE},
        {CXTPControl::xtpNoRoom | CXTPControl::xtpHideGeneric, CXTPControl::xtpNoRoom, FALSE},
    };
    for (const Case& c : cases) {
        CXTPControl control;
        control.SetHideFlags(c.dwHideFlags);
        EXPECT_EQ(c.bVisible, control.IsVisible(c.dwTolerated)) << c.dwHideFlags << " " << c.dwTolerated;
    }

    CXTPCommandBars commandBars;
    CXTPControlAction* pAction = commandBars.CreateAction(ID_TEST_OPEN);
    CXTPControl bound;
    bound.SetAction(pAction);
    pAction->SetVisible(FALSE);
    // Tolerating every flag does not help here: an action that is not visible hides its controls
    // independently of the hide flags.
    EXPECT_FALSE(bound.IsVisible(0xFFFFFFFF));
    bound.SetAction(nullptr);

    CXTPControl styled;
    // -1 stands for no custom style, which leaves 0 free to be set as a style.
    EXPECT_EQ(-1, styled.GetCustomStyle());
    styled.SetCustomStyle(0);
    EXPECT_EQ(0, styled.GetStyle());
}

TEST(CXTPControlTest, ASiteAnswerToExecuteStopsTheCommand)
{
    FrameScope frame;
    CXTPToolBar* pBar = AddTestBar(frame);
    ASSERT_NE(nullptr, pBar);
    CXTPControl* pOpen = pBar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_OPEN);
    // With the answer 0 the command goes on to the frame and m_nOpened becomes 1; with 1 the site
    // has dealt with it and the count stays 0. The site is asked exactly once either way.
    for (LRESULT lAnswer : {0, 1}) {
        frame->m_lExecuteAnswer = lAnswer;
        frame->m_nOpened = 0;
        frame->m_nExecuteNotified = 0;
        pOpen->OnExecute();
        EXPECT_EQ(1, frame->m_nExecuteNotified);
        EXPECT_EQ(lAnswer == 0 ? 1 : 0, frame->m_nOpened) << lAnswer;
        EXPECT_EQ(0, pOpen->GetPressed());
    }

    // Popups tracked for a result get the id instead of a command.
    int nResult = 0;
    pBar->SetReturnCmd(&nResult);
    frame->m_nOpened = 0;
    pOpen->OnExecute();
    // The bar holds the address of a local variable, so it is taken back before nResult goes out
    // of scope.
    pBar->SetReturnCmd(nullptr);
    EXPECT_EQ(ID_TEST_OPEN, nResult);
    EXPECT_EQ(0, frame->m_nOpened);
}

TEST(CXTPControlTest, TrackPressExecutesOnReleaseOrWhileHeld)
{
    FrameScope frame;
    CXTPToolBar* pBar = AddTestBar(frame);
    ASSERT_NE(nullptr, pBar);
    CXTPControl* pOpen = pBar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_OPEN);
    struct Case
    {
        int nInterval;
        int xRelease; // where the button comes up
        int nTimers; // repeat ticks while held
        int nExecuted;
    };
    // The control spans x 0 to 30 of a bar 200 wide, so a release at 10 is inside it and one at
    // 150 is outside the control but still over the bar. In the last row one execution at the
    // press and two ticks make 3; the release adds none.
    const Case cases[] = {
        {0, 10, 0, 1}, // released inside
        {0, 150, 0, 0}, // released outside
        {100, 10, 2, 3}, // at the press and at every tick
    };
    for (const Case& c : cases) {
        pOpen->SetRect(CRect(0, 0, 30, 22));
        pOpen->SetExecuteOnPressInterval(c.nInterval);
        frame->m_nOpened = 0;
        // Empties the queue, so that messages left from building the bar or from an earlier case
        // do not mix with the ones posted next.
        PumpPending();
        PostMouse(pBar, WM_MOUSEMOVE, 5, 5);
        // The ticks are posted by hand, so the count does not depend on a real timer running for
        // the interval.
        for (int i = 0; i < c.nTimers; i++)
            pBar->PostMessage(WM_TIMER, CXTPControl::kExecuteOnPressTimer, 0);
        PostMouse(pBar, WM_MOUSEMOVE, c.xRelease, 5);
        PostMouse(pBar, WM_LBUTTONUP, c.xRelease, 5);
        // Does not return until the tracking is over. The release is queued already; without it
        // nothing here would end the loop.
        pOpen->TrackPress();
        EXPECT_EQ(c.nExecuted, frame->m_nOpened) << c.nInterval << " " << c.xRelease;
        EXPECT_EQ(0, pOpen->GetPressed());
        EXPECT_EQ(nullptr, ::GetCapture());
        // EXPECT goes on after a failure, so a control left pressed is reset before the next case.
        pOpen->SetPressed(0);
    }
}

TEST(CXTPControlTest, ACustomizeDragOffTheBarsRemovesTheControlAndPassesItsGroup)
{
    FrameScope frame;
    CXTPToolBar* pBar = AddTestBar(frame);
    ASSERT_NE(nullptr, pBar);
    CXTPControls* pControls = pBar->GetControls();
    CXTPControl* pFirst = pControls->Add(CXTPControl::xtpControlButton, ID_TEST_NOHANDLER);
    CXTPControl* pMoved = pControls->Add(CXTPControl::xtpControlButton, ID_TEST_OPEN);
    CXTPControl* pNext = pControls->Add(CXTPControl::xtpControlButton, ID_TEST_SAVE);
    // The mark sits on the control that will be removed, so that pNext, the one after it, can be
    // seen to inherit it.
    pMoved->SetBeginGroup(TRUE);
    frame.Bars()->SetCustomizeMode(TRUE);

    // Released before moving: cancelled, the control stays.
    PostMouse(frame.Get(), WM_LBUTTONUP, 5, 5);
    pMoved->OnCustomizeMouseDown(CPoint(5, 5));
    EXPECT_EQ(3, pControls->GetCount());

    // Moved and released where no bar takes it: gone, its group start passes on.
    PostMouse(frame.Get(), WM_MOUSEMOVE, 300, 300);
    PostMouse(frame.Get(), WM_LBUTTONUP, 300, 300);
    // This drag takes the control out of the bar, so pMoved is not used again; the checks go
    // through pControls and pNext.
    pMoved->OnCustomizeMouseDown(CPoint(5, 5));
    EXPECT_EQ(2, pControls->GetCount());
    EXPECT_TRUE(pNext->GetBeginGroup());
    EXPECT_EQ(pFirst, pControls->GetAt(0));

    // Controls that may not move only become the drag control.
    pNext->SetFlags(CXTPControl::davControlNoMovable);
    // No mouse message is posted for this call: it has to return without tracking a drag.
    pNext->OnCustomizeMouseDown(CPoint(5, 5));
    EXPECT_EQ(pNext, frame.Bars()->GetDragControl());
    EXPECT_EQ(2, pControls->GetCount());
    frame.Bars()->SetCustomizeMode(FALSE);
}

TEST(CXTPControlTest, AccessibleNameShortcutAndState)
{
    FrameScope frame;
    CXTPToolBar* pBar = AddTestBar(frame);
    ASSERT_NE(nullptr, pBar);
    struct Case
    {
        LPCWSTR lpszCaption;
        LPCWSTR lpszName;
        LPCWSTR lpszKey;
    };
    // The name loses its ampersands, doubled ones too, which leaves two blanks in "Save  Close",
    // and gets a tab and the shortcut text appended. The key is the letter after a single
    // ampersand; "Save && Close" has none, so its first letter S is used.
    const Case cases[] = {
        {L"&Open", L"Open\tCtrl+O", L"O"},
        {L"Save && Close", L"Save  Close\tCtrl+O", L"S"},
        {L"Save && &Close", L"Save  Close\tCtrl+O", L"C"},
    };
    for (const Case& c : cases) {
        CXTPControl* pControl = pBar->GetControls()->Add(CXTPControl::xtpControlButton, ID_TEST_NOHANDLER);
        pControl->SetCaption(c.lpszCaption);
        pControl->SetShortcutText(L"Ctrl+O");
        pControl->SetEnabled(FALSE);
        pControl->SetChecked(1);
        IAccessible* pAccessible = nullptr;
        // The interface comes with a reference for the caller, which the Release at the end of the
        // loop gives back.
        ASSERT_EQ(S_OK, pControl->ExternalQueryInterface(&IID_IAccessible, reinterpret_cast<void**>(&pAccessible)));
        VARIANT self = {};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR bstr = nullptr;
        ASSERT_EQ(S_OK, pAccessible->get_accName(self, &bstr));
        EXPECT_STREQ(c.lpszName, bstr) << c.lpszCaption;
        ::SysFreeString(bstr);
        ASSERT_EQ(S_OK, pAccessible->get_accKeyboardShortcut(self, &bstr));
        EXPECT_STREQ(c.lpszKey, bstr) << c.lpszCaption;
        ::SysFreeString(bstr);
        VARIANT state = {};
        ASSERT_EQ(S_OK, pAccessible->get_accState(self, &state));
        // Disabling adds the unavailable bit and checking adds the checked bit; the control is
        // reported as focusable even while disabled.
        EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_CHECKED, state.lVal);
        VARIANT role = {};
        ASSERT_EQ(S_OK, pAccessible->get_accRole(self, &role));
        EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, role.lVal);
        // Child id 2 names nothing inside the control, so the request is refused instead of being
        // answered for the control itself.
        VARIANT other = {};
        other.vt = VT_I4;
        other.lVal = 2;
        EXPECT_EQ(E_INVALIDARG, pAccessible->get_accName(other, &bstr));
        pAccessible->Release();
    }
}

namespace {

// A control whose width may be changed in customize mode.
class ResizableControl : public CXTPControlButton
{
public:
    BOOL IsCustomizeResizeAllowed() const override { return TRUE; }
    // The drag below ends at 60, well above this minimum, so the limit does not affect the result.
    int GetCustomizeMinWidth() const override { return 10; }
};

} // namespace

TEST(CXTPControlTest, CustomizeResizeByTheEdgeAndEscape)
{
    FrameScope frame;
    CXTPToolBar* pBar = AddTestBar(frame);
    ASSERT_NE(nullptr, pBar);
    CXTPControl* pControl = pBar->GetControls()->Add(new ResizableControl, ID_TEST_NOHANDLER);
    struct Case
    {
        UINT nEnd; // the message that ends the drag
        int nWidth;
    };
    // GetWidth gives the width set by resizing, not the 40 of the rectangle, so a drag given up
    // with Escape leaves 0. Escape has to come first, because the completed drag leaves its width
    // on the same control.
    for (const Case& c : {Case{WM_KEYDOWN, 0}, Case{WM_LBUTTONUP, 60}}) {
        pControl->SetRect(CRect(0, 0, 40, 22));
        PostMouse(pBar, WM_MOUSEMOVE, 59, 5);
        if (c.nEnd == WM_KEYDOWN)
            pBar->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        else
            PostMouse(pBar, WM_LBUTTONUP, 59, 5);
        // The drag grabs the right edge at x 39 and the queued move goes to 59. These 20 pixels
        // added to the width of 40 give 60.
        EXPECT_TRUE(pControl->OnCustomizeResize(CPoint(39, 5)));
        EXPECT_EQ(c.nWidth, pControl->GetWidth()) << c.nEnd;
        EXPECT_EQ(nullptr, ::GetCapture());
    }
    // Away from the edges nothing starts.
    EXPECT_FALSE(pControl->OnCustomizeResize(CPoint(20, 5)));
    // The cursor goes by the edges as well: in the middle there is none, just as no resize starts
    // there.
    EXPECT_EQ(nullptr, pControl->GetCustomizeCursor(CPoint(20, 5)));
}
