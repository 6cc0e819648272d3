/*
 * Exercises the action list of a command bars object in three areas: sorted storage and lookup by
 * id, the splitting of a prompt into its texts, and the link between an action and a bound
 * control. The tests create actions through the command bars object and read the outcome back from
 * the action or, once SetAction has bound it, from the control. A small control subclass counts
 * caption notifications, so the binding test can tell one change from two.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CException.h"
#include "tests/toolkit/commandbars/CommandBarsTestResource.h"
#include "toolkit/commandbars/CXTPCommandBar.h"
#include "toolkit/commandbars/CXTPCommandBars.h"
#include "toolkit/commandbars/CXTPControl.h"
#include "toolkit/commandbars/CXTPControlAction.h"
#include "toolkit/commandbars/CXTPControlActions.h"

namespace {

// Counts the action's change notifications.
class CountingControl : public CXTPControl
{
public:
    // The comparison adds 1 for a caption change and 0 for another property, so the enabled and
    // keyboard tip changes made later do not disturb the count.
    void OnActionChanging(int nProperty) override { m_nChanging += nProperty == davActionCaption; }
    void OnActionChanged(int nProperty) override
    {
        // Counted first, then passed on to the base class, so the control still reacts to the
        // change as an ordinary bound control would.
        m_nChanged += nProperty == davActionCaption;
        CXTPControl::OnActionChanged(nProperty);
    }
    int m_nChanging = 0;
    int m_nChanged = 0;
};

} // namespace

TEST(CXTPControlActionsTest, KeptSortedAndFoundByBinarySearch)
{
    CXTPCommandBars commandBars;
    CXTPControlActions* pActions = commandBars.GetActions();
    // Created out of order, so the ascending order checked below must come from the list and not
    // from the order of creation.
    for (int nId : {30, 10, 20, 40})
        commandBars.CreateAction(nId);
    CXTPControlAction* pTwenty = commandBars.FindAction(20);
    EXPECT_EQ(pTwenty, pActions->Add(20)); // the existing one
    ASSERT_EQ(4, pActions->GetCount());
    // Index i must hold id 10 * (i + 1), which gives 10, 20, 30, 40.
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(10 * (i + 1), pActions->GetAt(i)->GetId());
    // With four actions the last valid index is 3. Index 4 throws, and the exception is thrown as
    // a pointer, so the expected type is a pointer too.
    EXPECT_THROW(pActions->GetAt(4), CInvalidArgException*);

    struct Case
    {
        int nId;
        bool bFound;
    };
    // 10 and 40 sit at the two ends of the sorted list, 25 falls in the gap between 20 and 30, and
    // the last three ids lie below or above the whole range.
    const Case cases[] = {{10, true}, {40, true}, {25, false}, {0, false}, {-5, false}, {0xFFFFFFF, false}};
    for (const Case& c : cases) {
        CXTPControlAction* pAction = pActions->FindAction(c.nId);
        EXPECT_EQ(c.bFound, pAction != nullptr) << c.nId;
        if (pAction != nullptr) {
            EXPECT_EQ(c.nId, pAction->GetId());
        }
    }
    pActions->RemoveAll();
    EXPECT_EQ(0, pActions->GetCount());
}

TEST(CXTPControlActionsTest, PromptsSplitIntoFourParts)
{
    struct Case
    {
        LPCWSTR lpszPrompt;
        LPCWSTR lpszDescription;
        LPCWSTR lpszTooltip;
        LPCWSTR lpszCaption;
        LPCWSTR lpszKeyboardTip;
    };
    // The parts are separated by line feeds in the order description, tooltip, caption, keyboard
    // tip. With a single part the tooltip and caption repeat it, while a missing keyboard tip
    // stays empty.
    const Case cases[] = {
        {L"Opens a file\nOpen\n&Open...\nO", L"Opens a file", L"Open", L"&Open...", L"O"},
        {L"Saves\nSave", L"Saves", L"Save", L"Save", L""}, // the caption falls back to the tooltip
        {L"Plain", L"Plain", L"Plain", L"Plain", L""},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh action, because a caption set by an earlier prompt would survive
        // the next one, as the check after the loop shows.
        CXTPCommandBars commandBars;
        CXTPControlAction* pAction = commandBars.CreateAction(1);
        pAction->SetPrompt(c.lpszPrompt);
        EXPECT_STREQ(c.lpszDescription, pAction->GetDescription()) << c.lpszPrompt;
        EXPECT_STREQ(c.lpszTooltip, pAction->GetTooltip()) << c.lpszPrompt;
        EXPECT_STREQ(c.lpszCaption, pAction->GetCaption()) << c.lpszPrompt;
        EXPECT_STREQ(c.lpszKeyboardTip, pAction->GetKeyboardTip()) << c.lpszPrompt;
    }
    // A later prompt keeps the caption and keyboard tip.
    CXTPCommandBars commandBars;
    CXTPControlAction* pAction = commandBars.CreateAction(1);
    pAction->SetPrompt(L"a\nb\nFirst\nF");
    pAction->SetPrompt(L"c\nd\nSecond\nS");
    EXPECT_STREQ(L"First", pAction->GetCaption());
    EXPECT_STREQ(L"F", pAction->GetKeyboardTip());
    EXPECT_STREQ(L"d", pAction->GetTooltip());
    // An empty prompt does not clear the texts: the tooltip stays "d".
    pAction->SetPrompt(L"");
    EXPECT_STREQ(L"d", pAction->GetTooltip());

    // An action takes the prompt of its string resource.
    CXTPControlAction* pResourced = commandBars.CreateAction(ID_TEST_PROMPT);
    EXPECT_STREQ(L"Opens a thing", pResourced->GetDescription());
    EXPECT_STREQ(L"Open", pResourced->GetCaption());
    EXPECT_STREQ(L"O", pResourced->GetKeyboardTip());
}

TEST(CXTPControlActionsTest, BoundControlsShowTheActionAndHearOfChangesOnce)
{
    CXTPCommandBars commandBars;
    CXTPCommandBar bar;
    bar.SetCommandBars(&commandBars);
    CountingControl* pControl = new CountingControl;
    pControl->SetCaption(L"Own");
    // Disabled on purpose, so that reading enabled after SetAction can only come from the action.
    pControl->SetEnabled(FALSE);
    bar.AddControl(pControl);
    // Gives up the reference that came with new. The control is still used below, so it relies on
    // the reference the bar holds.
    pControl->InternalRelease();

    CXTPControlAction* pAction = commandBars.CreateAction(55);
    pControl->SetAction(pAction);
    EXPECT_EQ(55, pControl->GetID());
    EXPECT_TRUE(pControl->GetEnabled()); // the action's state now
    pControl->SetAction(pAction); // bound once only
    EXPECT_EQ(1, pAction->GetCount());

    // With the layout put off, the request caused by the caption change stays pending and can be
    // read from the flags below.
    bar.DelayLayout();
    // The text from the tab on is dropped. The next call therefore finds the same caption
    // "&Shared" and notifies nobody, which leaves both counters at 1.
    pAction->SetCaption(L"&Shared\tCtrl+S");
    pAction->SetCaption(L"&Shared");
    EXPECT_EQ(1, pControl->m_nChanging);
    EXPECT_EQ(1, pControl->m_nChanged);
    EXPECT_STREQ(L"&Shared", pControl->GetCaption());
    EXPECT_TRUE(bar.GetPendingFlags() & CXTPCommandBar::xtpPendingLayout);

    pAction->SetEnabled(FALSE);
    EXPECT_FALSE(pControl->GetEnabled());
    commandBars.SetCustomizeMode(TRUE);
    EXPECT_TRUE(pControl->GetEnabled()); // customize mode shows every action enabled
    commandBars.SetCustomizeMode(FALSE);

    pAction->DetachAll();
    EXPECT_EQ(nullptr, pControl->GetAction());
    EXPECT_EQ(0, pAction->GetCount());
    // Enabled again although the action is still disabled and the control itself was disabled
    // before binding: detaching does not bring the earlier state back.
    EXPECT_EQ(1, pControl->GetEnabled());

    // A control's keyboard tip: its own, else its action's.
    pAction->SetKeyboardTip(L"K");
    pControl->SetAction(pAction);
    EXPECT_STREQ(L"K", pControl->GetKeyboardTip());
    pControl->SetKeyboardTip(L"M");
    EXPECT_STREQ(L"M", pControl->GetKeyboardTip());
}
