/*
 * Drives docking panes through their public calls and checks what they report back: title and tab
 * caption, tab colour, options, copied settings, container state and accessibility answers. The
 * shared fixture supplies the manager, the frame and an owner that records notifications; Create
 * makes a docked pane and RecalcLayout runs a layout pass over it. Content windows are locals of
 * the tests, so each pane detaches its window before that window is destroyed. The last test runs
 * a pane with no manager, under a parent that counts content changes.
 */
#include <gtest/gtest.h>

#include "platform/classlib/AfxResources.h"
#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneTabbedContainer.h"

namespace {

// A content window that answers the tab-colour question with m_clr.
class ColorAnsweringWnd : public CWnd
{
public:
    // Makes a real but invisible window, because the colour question arrives as a window message
    // and needs a handle to go to.
    explicit ColorAnsweringWnd(LRESULT clr) : m_clr(clr)
    {
        CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }
    // Destroying the window here, while the object is still complete, keeps the WindowProc
    // override in place for the closing messages.
    ~ColorAnsweringWnd() override { DestroyWindow(); }
    LRESULT m_clr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == 0x28B9)
            return m_clr;
        // Everything else takes the normal route, so creation and destruction of the window work
        // as usual.
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

using CXTPDockingPaneTest = DockingLayoutFixture;

} // namespace

TEST_F(CXTPDockingPaneTest, TitleWithLineBreaksSetsTheTabCaption)
{
    CXTPDockingPane* pPane = Create(33086, DockSideLeft);
    pPane->SetTitle(L"Tools\nTB");
    EXPECT_EQ(pPane->GetTitle(), L"Tools");
    EXPECT_EQ(pPane->GetTabCaption(), L"TB");
    // A title with no line break replaces the title alone; the caption TB from the earlier call
    // stays.
    pPane->SetTitle(L"Tools");
    EXPECT_EQ(pPane->GetTitle(), L"Tools");
    EXPECT_EQ(pPane->GetTabCaption(), L"TB");
    // With three parts the first is the title and the second the caption; C shows up in neither.
    pPane->SetTitle(L"A\nB\nC");
    EXPECT_EQ(pPane->GetTitle(), L"A");
    EXPECT_EQ(pPane->GetTabCaption(), L"B");
    pPane->SetTitle(nullptr);
    EXPECT_EQ(pPane->GetTitle(), L"");
    // A resource id: the navigate button's tooltip string of the program.
    pPane->SetTitle(MAKEINTRESOURCE(9800));
    EXPECT_EQ(pPane->GetTitle(), AfxLoadString(9800));
    // Guards the comparison above, which would also hold if the resource were missing and both
    // strings were empty.
    EXPECT_FALSE(pPane->GetTitle().IsEmpty());
}

TEST_F(CXTPDockingPaneTest, SetIdTakesTheStringResourceWhenThereIsOne)
{
    CXTPDockingPane* pPane = Create(33086, DockSideLeft);
    pPane->SetTitle(L"Kept");
    // 33999 stands for an id without a string resource, so the id changes and the title stays;
    // 9800 below has a string, which replaces the title.
    pPane->SetID(33999);
    EXPECT_EQ(pPane->GetID(), 33999);
    EXPECT_EQ(pPane->GetTitle(), L"Kept");
    pPane->SetID(9800);
    EXPECT_EQ(pPane->GetTitle(), AfxLoadString(9800));
}

TEST_F(CXTPDockingPaneTest, TabColorTable)
{
    // The order of precedence, row by row: a colour set on the pane wins, then a nonzero answer
    // from the window, then a default chosen by pane id. Pane 33067 gives 0x1000003 when the
    // window answers 0, 0x123456 when it answers that, and RGB(1, 2, 3) once its own colour is
    // set. An own colour of -1 counts as not set.
    struct Case
    {
        int nId;
        COLORREF clrOwn;
        LRESULT nAnswer; // -2: no window
        COLORREF clrExpected;
    } cases[] = {
        {33086, static_cast<COLORREF>(-1), -2, 0x1000006}, {33087, static_cast<COLORREF>(-1), -2, 0x1000007},
        {33067, static_cast<COLORREF>(-1), 0, 0x1000003},  {33067, static_cast<COLORREF>(-1), 0x123456, 0x123456},
        {33067, RGB(1, 2, 3), 0x123456, RGB(1, 2, 3)},
    };
    for (const Case& c : cases) {
        CXTPDockingPane* pPane = Create(c.nId, DockSideLeft);
        pPane->SetTabColor(c.clrOwn);
        ColorAnsweringWnd wnd(c.nAnswer);
        // The window exists in each round, but the -2 rows leave it unattached, so the pane has
        // nothing to ask; Detach below must therefore also cope with a pane that has no window.
        if (c.nAnswer != -2)
            pPane->Attach(&wnd);
        EXPECT_EQ(pPane->GetTabColor(), c.clrExpected) << c.nId;
        pPane->Detach();
    }
}

TEST_F(CXTPDockingPaneTest, CopyKeepsOwnColourHelpIdAndHasNoWindow)
{
    CXTPDockingPane* pSource = Create(33086, DockSideLeft);
    pSource->SetTitle(L"Source\nSrc");
    pSource->SetTitleToolTip(L"Tip");
    pSource->SetOptions(0x12);
    pSource->SetIconID(7);
    pSource->SetTag(99);
    pSource->SetEnabled(1);
    pSource->SetMinTrackSize(CSize(10, 20));
    pSource->SetMaxTrackSize(CSize(300, 400));
    pSource->SetTabColor(RGB(9, 9, 9));
    pSource->SetHelpID(5);
    pSource->SetDockingSize(CSize(77, 88));
    CWnd wnd;
    wnd.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    pSource->Attach(&wnd);

    CXTPDockingPane* pTarget = Create(33087, DockSideRight);
    // Give the target a colour and help id that differ from the source's, so the checks below can
    // tell kept values from copied ones.
    pTarget->SetTabColor(RGB(1, 1, 1));
    pTarget->SetHelpID(42);
    pTarget->Copy(pSource);
    // The id is copied too: the target was created as 33087 and now answers 33086.
    EXPECT_EQ(pTarget->GetID(), 33086);
    EXPECT_EQ(pTarget->GetTitle(), L"Source");
    EXPECT_EQ(pTarget->GetTabCaption(), L"Src");
    EXPECT_EQ(pTarget->GetTitleToolTip(), L"Tip");
    EXPECT_EQ(pTarget->GetIconID(), 7);
    EXPECT_EQ(pTarget->GetTag(), 99u);
    EXPECT_EQ(pTarget->GetEnabled(), 1);
    EXPECT_EQ(pTarget->GetMinTrackSize(), CPoint(10, 20));
    EXPECT_EQ(pTarget->GetMaxTrackSize(), CPoint(300, 400));
    EXPECT_EQ(pTarget->GetDockingSize(), CSize(77, 88));
    EXPECT_EQ(pTarget->GetTabColor(), RGB(1, 1, 1));
    EXPECT_EQ(pTarget->GetHelpID(), 42);
    EXPECT_FALSE(pTarget->HasChildWindow());
    pSource->Detach();
    wnd.DestroyWindow();
}

TEST_F(CXTPDockingPaneTest, OptionsAndEnabledState)
{
    CXTPDockingPane* pPane = Create(33086, DockSideLeft);
    EXPECT_EQ(pPane->GetEnabled(), 3);
    pPane->SetEnabled(1);
    EXPECT_EQ(pPane->GetEnabled(), 1);
    pPane->SetOptions(0x1);
    m_pManager->SetDefaultPaneOptions(0x40);
    // The manager's default options are merged in when read: 0x1 on the pane and 0x40 on the
    // manager give 0x41.
    EXPECT_EQ(pPane->GetOptions(), 0x41);
    // Left uninitialised on purpose of the checks: both values read below have to be written by
    // GetMinMaxInfo. The maximum was not set, so its default of 32000 is expected.
    MINMAXINFO mmi;
    pPane->SetMinTrackSize(CSize(11, 12));
    pPane->GetMinMaxInfo(&mmi);
    EXPECT_EQ(mmi.ptMinTrackSize.x, 11);
    EXPECT_EQ(mmi.ptMaxTrackSize.y, 32000);
}

TEST_F(CXTPDockingPaneTest, StateQueriesFollowTheContainer)
{
    CXTPDockingPane* pA = Create(1, DockSideLeft);
    CXTPDockingPane* pB = Create(2, DockSideLeft);
    m_pManager->AttachPane(pB, pA->GetContainer());
    RecalcLayout();
    EXPECT_FALSE(pA->IsClosed());
    EXPECT_FALSE(pA->IsFloating());
    EXPECT_FALSE(pA->IsHidden());
    EXPECT_EQ(pA->GetDockingSite(), m_pFrame);
    // Both panes share one container, where one tab is selected at a time; which of the two it is
    // does not matter here.
    EXPECT_TRUE(pA->IsSelected() != pB->IsSelected());
    m_pManager->ClosePane(pA);
    EXPECT_TRUE(pA->IsClosed());
    EXPECT_EQ(pA->GetDockingSite(), nullptr);
    EXPECT_FALSE(pA->IsSelected());
}

TEST_F(CXTPDockingPaneTest, MeasuringPassLeavesRectAndWindowAlone)
{
    CXTPDockingPane* pPane = Create(33086, DockSideLeft);
    RecalcLayout();
    CRect rcBefore = pPane->GetWindowRect();
    size_t nBefore = m_owner.m_records.size();
    AFX_SIZEPARENTPARAMS params = {};
    // Passing a params block turns the call into a measuring pass: the 5 by 5 rectangle must not
    // be stored and the owner must receive no notification.
    pPane->ArrangeInRect(m_pFrame, CRect(0, 0, 5, 5), &params);
    EXPECT_EQ(pPane->GetWindowRect(), rcBefore);
    EXPECT_EQ(m_owner.m_records.size(), nBefore);
}

TEST_F(CXTPDockingPaneTest, EveryLayoutPassAsksForTheWindowAgain)
{
    CXTPDockingPane* pPane = Create(33086, DockSideLeft);
    RecalcLayout();
    int nFirst = m_owner.Count(DAVDPN_SHOWWINDOW);
    EXPECT_GE(nFirst, 1);
    RecalcLayout();
    // Compared with the first count rather than a fixed number, so the test does not depend on how
    // many notifications one pass sends.
    EXPECT_GT(m_owner.Count(DAVDPN_SHOWWINDOW), nFirst);
    EXPECT_FALSE(pPane->GetWindowRect().IsRectEmpty());
}

TEST_F(CXTPDockingPaneTest, AttachReparentsIntoTheTabGroupAndDetachHandsBack)
{
    CXTPDockingPane* pPane = Create(33086, DockSideLeft);
    RecalcLayout();
    CWnd wnd;
    // Created without WS_VISIBLE, so the visible style seen after the layout pass must come from
    // the pane.
    wnd.CreateEx(0, L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 5);
    pPane->Attach(&wnd);
    // Stops the test on a null handle, since GetParent also returns null on failure and the next
    // comparison could then match by accident.
    ASSERT_NE(pPane->GetContainer()->GetWindowHandle(), nullptr);
    EXPECT_EQ(::GetParent(wnd.GetSafeHwnd()), pPane->GetContainer()->GetWindowHandle());
    RecalcLayout();
    EXPECT_TRUE(wnd.GetStyle() & WS_VISIBLE);
    pPane->Detach();
    EXPECT_FALSE(pPane->HasChildWindow());
    // Detach gives the window back to the frame it came from and hides it again.
    EXPECT_EQ(::GetParent(wnd.GetSafeHwnd()), m_pFrame->GetSafeHwnd());
    EXPECT_FALSE(wnd.GetStyle() & WS_VISIBLE);
}

TEST_F(CXTPDockingPaneTest, AccessibleAnswers)
{
    CXTPDockingPane* pPane = Create(33086, DockSideLeft);
    pPane->SetTitle(L"Timeline\nTL");
    VARIANT self;
    // Child id 0 in a VT_I4 variant means the object itself, here the pane.
    self.vt = VT_I4;
    self.lVal = 0;
    BSTR bstr = nullptr;
    ASSERT_EQ(pPane->GetAccessibleName(self, &bstr), S_OK);
    // The short tab caption serves as the accessible name and the full title as the description.
    EXPECT_STREQ(bstr, L"TL");
    ::SysFreeString(bstr);
    ASSERT_EQ(pPane->GetAccessibleDescription(self, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"Timeline");
    ::SysFreeString(bstr);
    ASSERT_EQ(pPane->GetAccessibleDefaultAction(self, &bstr), S_OK);
    EXPECT_STREQ(bstr, L"Switch");
    ::SysFreeString(bstr);
    VARIANT v;
    ASSERT_EQ(pPane->GetAccessibleRole(self, &v), S_OK);
    EXPECT_EQ(v.lVal, ROLE_SYSTEM_PAGETAB);
    // Starts at -1 so that the expected 0 must have been written by the call.
    long nChildren = -1;
    pPane->GetAccessibleChildCount(&nChildren);
    EXPECT_EQ(nChildren, 0);
    m_pManager->ClosePane(pPane);
    ASSERT_EQ(pPane->GetAccessibleState(self, &v), S_OK);
    // A closed pane still counts as selectable but is reported invisible, and it has no location
    // to give, hence S_FALSE below.
    EXPECT_EQ(v.lVal, STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_INVISIBLE);
    long x, y, cx, cy;
    EXPECT_EQ(pPane->AccessibleLocation(&x, &y, &cx, &cy, self), S_FALSE);
}

namespace {

// A window-less parent that counts the content changes it is told of.
class CountingParent : public CXTPDockingPaneBaseContainer
{
public:
    CountingParent() : CXTPDockingPaneBaseContainer(NodeTypeTabbedContainer, nullptr) {}
    // Does nothing because the parent is a local variable of the test and must not be deleted
    // through a release.
    void Release() override {}
    void OnContentChanged(BOOL) override { m_nChanges++; }
    int m_nChanges = 0;
};

} // namespace

TEST(CXTPDockingPaneAloneTest, SameTitleDoesNotRefreshTheContainer)
{
    CountingParent parent;
    CXTPDockingPane* pPane = new CXTPDockingPane(nullptr);
    pPane->SetParentContainer(&parent);
    struct Step
    {
        const wchar_t* pszTitle;
        int nChanges;
    } steps[] = {{L"Tools", 1}, {L"Tools", 1}, {L"Tools\nTB", 2}, {L"Tools", 2}, {L"Other", 3}};
    for (const Step& s : steps) {
        pPane->SetTitle(s.pszTitle);
        EXPECT_EQ(parent.m_nChanges, s.nChanges) << s.pszTitle;
    }
    EXPECT_EQ(pPane->GetTabCaption(), L"TB");
    EXPECT_EQ(pPane->GetTitle(), L"Other");
    // Without a manager the options are the pane's own.
    pPane->SetOptions(0x20);
    EXPECT_EQ(pPane->GetOptions(), 0x20);
    EXPECT_EQ(pPane->GetIcon(16), nullptr);
    // Unlink the pane from the local parent before dropping its reference, so that its teardown
    // has no parent to call.
    pPane->SetParentContainer(nullptr);
    pPane->Release();
}
