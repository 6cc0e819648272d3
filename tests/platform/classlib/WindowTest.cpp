/*
 * Tests window wrappers against real windows: creation and destruction, the maps from handles to
 * objects, message reflection, and exceptions thrown in handlers. Small CWnd classes route
 * messages through their message maps and note what arrived in counters, flags or a log. Most
 * messages are sent rather than posted, so the results can be checked right after the call.
 * Objects on the stack outlive their windows, while CLifeWnd deletes itself with its window.
 */
#include <gtest/gtest.h>
#include <string>
#include "WindowTestResource.h"
#include "WindowTestSupport.h"

namespace {

// The framework derives the class name from these arguments, so repeated calls name the same
// window class.
LPCTSTR TestClass()
{
    return AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
}

// Must be made with new, since the end of the window deletes the object. The flag given to the
// constructor lives elsewhere, so it can still be read afterwards.
class CLifeWnd : public CWnd
{
public:
    explicit CLifeWnd(bool* pDeleted, int createResult = 0) : m_pDeleted(pDeleted), m_createResult(createResult) {}
    ~CLifeWnd() override { *m_pDeleted = true; }
    bool m_bCreateSeen = false;
    bool m_bNcCreateSeen = false;

protected:
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpcs)
    {
        m_bNcCreateSeen = true;
        // The result of the base class is passed on because FALSE here would stop the creation.
        return CWnd::OnNcCreate(lpcs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        m_bCreateSeen = true;
        if (CWnd::OnCreate(lpcs) == -1)
            return -1;
        // A value of -1 makes the creation fail after the handler has run; 0 lets it go on.
        return m_createResult;
    }
    // Runs after the window's last message. No member may be touched once this returns.
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()

private:
    bool* m_pDeleted;
    int m_createResult;
};

BEGIN_MESSAGE_MAP(CLifeWnd, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(WindowTest, CreationMessagesReachTheMapAndPostNcDestroyEndsTheObject)
{
    bool deleted = false;
    CLifeWnd* pWnd = new CLifeWnd(&deleted);
    ASSERT_TRUE(pWnd->CreateEx(0, TestClass(), L"life", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    EXPECT_TRUE(pWnd->m_bNcCreateSeen);
    EXPECT_TRUE(pWnd->m_bCreateSeen);
    // The handle is saved now because pWnd no longer points to an object after DestroyWindow.
    HWND hWnd = pWnd->m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), pWnd);
    EXPECT_EQ(CWnd::FromHandle(hWnd), pWnd);

    pWnd->DestroyWindow();
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(WindowTest, FailedOnCreateFailsCreation)
{
    bool deleted = false;
    CLifeWnd* pWnd = new CLifeWnd(&deleted, -1);
    EXPECT_FALSE(pWnd->CreateEx(0, TestClass(), L"fail", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    EXPECT_TRUE(deleted); // the window was destroyed, and the object with it
}

TEST(WindowTest, ForeignWindowsGetTemporaryWrappers)
{
    // Created straight through Win32, so no C++ object is tied to the handle and the permanent
    // lookup finds nothing.
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"foreign", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hWnd);
    EXPECT_EQ(CWnd::FromHandle(hWnd), pTemp); // the same wrapper until idle time
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    // Attaching makes a permanent wrapper that FromHandle prefers.
    CWnd wnd;
    ASSERT_TRUE(wnd.Attach(hWnd));
    EXPECT_EQ(CWnd::FromHandle(hWnd), &wnd);
    // Detach gives the handle back, so the end of wnd does not take the window with it.
    EXPECT_EQ(wnd.Detach(), hWnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

    // pTemp is invalid from here on.
    AfxDeleteTempMaps();
    // Deleting the temporary wrapper left the window alone.
    EXPECT_TRUE(::IsWindow(hWnd));
    ::DestroyWindow(hWnd);
}

// A button that handles its own click and colour, a list that handles its own notification.
class CSelfButton : public CButton
{
public:
    int m_clicks = 0;
    // The object owns the brush and keeps it until its destructor, because the handler below hands
    // out the bare handle.
    HBRUSH m_hBrush = ::CreateSolidBrush(RGB(1, 2, 3));
    ~CSelfButton() override { ::DeleteObject(m_hBrush); }

protected:
    afx_msg void OnClicked() { m_clicks++; }
    afx_msg HBRUSH CtlColor(CDC*, UINT) { return m_hBrush; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CSharingButton : public CButton
{
public:
    int m_clicks = 0;

protected:
    // With the EX form of the map entry the return value decides the route: FALSE sends the
    // notification on to the parent, TRUE would end it here.
    afx_msg BOOL OnClicked()
    {
        m_clicks++;
        return FALSE; // the parent hears of it too
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSharingButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class CSelfList : public CWnd
{
public:
    int m_notifies = 0;

protected:
    // The value written through pResult becomes the result of the WM_NOTIFY message, which the
    // test reads back from SendMessage.
    afx_msg void OnClick(NMHDR*, LRESULT* pResult)
    {
        m_notifies++;
        *pResult = 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfList, CWnd)
    ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
END_MESSAGE_MAP()

class CParentWnd : public CWnd
{
public:
    std::wstring m_log;

protected:
    afx_msg void OnButton1() { m_log += L"parent-1;"; }
    afx_msg void OnButton2() { m_log += L"parent-2;"; }
    afx_msg void OnListClick(NMHDR*, LRESULT*) { m_log += L"parent-list;"; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_BN_CLICKED(1, OnButton1)
    ON_BN_CLICKED(2, OnButton2)
    ON_NOTIFY(NM_CLICK, 3, OnListClick)
END_MESSAGE_MAP()

class ReflectionTest : public ::testing::Test
{
protected:
    // The parent comes first because the controls need its window. Their ids 1, 2 and 3 match the
    // entries in the parent's map.
    void SetUp() override
    {
        ASSERT_TRUE(
            m_parent.CreateEx(0, TestClass(), L"parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(m_self.Create(L"self", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &m_parent, 1));
        ASSERT_TRUE(
            m_sharing.Create(L"share", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(60, 0, 110, 20), &m_parent, 2));
        ASSERT_TRUE(m_list.Create(TestClass(), L"list", WS_CHILD | WS_VISIBLE, CRect(0, 30, 50, 60), &m_parent, 3));
    }
    void TearDown() override
    {
        // Destroying the parent takes the three child windows with it while their member objects
        // still exist.
        m_parent.DestroyWindow();
        AfxDeleteTempMaps();
    }
    CParentWnd m_parent;
    CSelfButton m_self;
    CSharingButton m_sharing;
    CSelfList m_list;
};

TEST_F(ReflectionTest, ControlNotificationsGoToTheControlFirst)
{
    // The id and the notification code share wParam, and lParam names the control. That handle
    // lets the parent find the object to reflect to.
    m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), reinterpret_cast<LPARAM>(m_self.m_hWnd));
    EXPECT_EQ(m_self.m_clicks, 1);
    EXPECT_EQ(m_parent.m_log, L""); // handled by the control

    m_parent.SendMessage(WM_COMMAND, MAKEWPARAM(2, BN_CLICKED), reinterpret_cast<LPARAM>(m_sharing.m_hWnd));
    EXPECT_EQ(m_sharing.m_clicks, 1);
    // Both counted it: the control returned FALSE, so the parent's handler ran as well.
    EXPECT_EQ(m_parent.m_log, L"parent-2;");

    // A real click goes the same way.
    m_self.Click();
    // One click came from the message sent above, the second from Click.
    EXPECT_EQ(m_self.m_clicks, 2);
}

TEST_F(ReflectionTest, NotifyAndCtlColorAreReflected)
{
    // The fields are the sending window, its id and the code. NM_CLICK is negative, hence the cast
    // to the unsigned field.
    NMHDR hdr = {m_list.m_hWnd, 3, static_cast<UINT>(NM_CLICK)};
    LRESULT r = m_parent.SendMessage(WM_NOTIFY, 3, reinterpret_cast<LPARAM>(&hdr));
    EXPECT_EQ(m_list.m_notifies, 1);
    EXPECT_EQ(r, 5);
    EXPECT_EQ(m_parent.m_log, L"");

    CClientDC dc(&m_parent);
    LRESULT hbr = m_parent.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.m_hDC),
                                       reinterpret_cast<LPARAM>(m_self.m_hWnd));
    // The parent's answer is the button's own brush, so the reflected handler decided the colour.
    EXPECT_EQ(reinterpret_cast<HBRUSH>(hbr), m_self.m_hBrush);
}

// Exceptions escaping handlers: memory exhaustion is reported, the rest dropped.
class CThrowingWnd : public CWnd
{
protected:
    afx_msg LRESULT OnMemory(WPARAM, LPARAM) { AfxThrowMemoryException(); }
    afx_msg LRESULT OnUser(WPARAM, LPARAM) { AfxThrowUserException(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_MESSAGE(WM_APP + 10, OnMemory)
    ON_MESSAGE(WM_APP + 11, OnUser)
END_MESSAGE_MAP()

TEST(WindowTest, ExceptionsFromHandlersAreContained)
{
    PromptRecorder prompts;
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, TestClass(), L"throw", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // The user exception goes first, while no prompt has been recorded yet. In the other order the
    // check for an empty list would fail.
    wnd.SendMessage(WM_APP + 11);
    EXPECT_TRUE(prompts.Texts().empty());
    wnd.SendMessage(WM_APP + 10);
    ASSERT_EQ(prompts.Texts().size(), 1u);
    EXPECT_EQ(prompts.Texts()[0], L"Out of memory.");
    wnd.DestroyWindow();
}

class CCountingWnd : public CWnd
{
public:
    int m_count = 0;

protected:
    afx_msg LRESULT OnPing(WPARAM, LPARAM)
    {
        m_count++;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingWnd, CWnd)
    ON_MESSAGE(WM_APP + 20, OnPing)
END_MESSAGE_MAP()

TEST(WindowTest, SendMessageToDescendantsReachesEveryLevel)
{
    CCountingWnd top;
    CCountingWnd child;
    CCountingWnd grandChild;
    ASSERT_TRUE(top.CreateEx(0, TestClass(), L"top", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(child.Create(TestClass(), L"c", WS_CHILD, CRect(0, 0, 50, 50), &top, 1));
    ASSERT_TRUE(grandChild.Create(TestClass(), L"g", WS_CHILD, CRect(0, 0, 20, 20), &child, 2));

    struct Case
    {
        BOOL deep;
        int child;
        int grandChild;
    };
    // A deep send reaches child and grandchild, a shallow one just the child. The top window is
    // not its own descendant, so its count stays 0.
    for (const Case& c : {Case{TRUE, 1, 1}, Case{FALSE, 1, 0}}) {
        // Counts from the previous round would otherwise add up.
        child.m_count = grandChild.m_count = 0;
        top.SendMessageToDescendants(WM_APP + 20, 0, 0, c.deep);
        EXPECT_EQ(child.m_count, c.child);
        EXPECT_EQ(grandChild.m_count, c.grandChild);
        EXPECT_EQ(top.m_count, 0);
    }
    EXPECT_EQ(grandChild.GetTopLevelParent(), &top);
    // Id 2 belongs to the grandchild, so the search must go below the direct children.
    EXPECT_EQ(top.GetDescendantWindow(2), &grandChild);
    top.DestroyWindow();
}

TEST(WindowTest, StylesAndTextWrappers)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, TestClass(), L"caption", WS_POPUP | WS_BORDER, 10, 20, 110, 70, nullptr, nullptr));
    // The first argument lists styles to remove, the second those to add. The result tells whether
    // the style changed.
    EXPECT_TRUE(wnd.ModifyStyle(WS_BORDER, WS_THICKFRAME));
    EXPECT_FALSE(wnd.GetStyle() & WS_BORDER);
    EXPECT_TRUE(wnd.GetStyle() & WS_THICKFRAME);
    EXPECT_FALSE(wnd.ModifyStyle(0, WS_THICKFRAME)); // nothing changed

    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, L"caption");
    CRect rect;
    wnd.GetWindowRect(&rect);
    // CreateEx took a position and a size, while the rectangle holds edges: 10 + 110 = 120 and 20
    // + 70 = 90.
    EXPECT_EQ(rect, CRect(10, 20, 120, 90));
    wnd.DestroyWindow();
    // The wrapper outlives its window, and its handle is cleared so that it does not name a dead
    // one.
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

} // namespace
