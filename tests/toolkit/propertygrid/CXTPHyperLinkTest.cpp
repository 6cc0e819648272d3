#include <gtest/gtest.h>

#include <string>

#include "platform/classlib/CDC.h"
#include "resources/Resource.h"
#include "tests/platform/classlib/WindowTestSupport.h"
#include "tests/toolkit/propertygrid/PropertyGridTestSupport.h"
#include "toolkit/foundation/CXTPResourceManager.h"
#include "toolkit/propertygrid/CXTPHyperLink.h"

namespace {

const COLORREF kLink = RGB(0, 0, 255);
const COLORREF kHover = RGB(255, 0, 0);
const COLORREF kVisited = RGB(128, 0, 128);

// What the shell was asked, and what it answers.
struct ShellCall
{
    std::wstring verb;
    std::wstring target;
    int nShow = -1;
    int nCalls = 0;
};
ShellCall g_shell;
INT_PTR g_nShellResult = 42;

HINSTANCE WINAPI FakeShellExecute(HWND, LPCWSTR lpVerb, LPCWSTR lpFile, LPCWSTR, LPCWSTR, INT nShow)
{
    g_shell.verb = lpVerb != nullptr ? lpVerb : L"";
    g_shell.target = lpFile != nullptr ? lpFile : L"";
    g_shell.nShow = nShow;
    ++g_shell.nCalls;
    return reinterpret_cast<HINSTANCE>(g_nShellResult);
}

// A link on its host, with the shell redirected for its lifetime.
struct LinkFixture
{
    CControlHost host;
    CXTPHyperLink link;
    CXTPHyperLink::PFNSHELLEXECUTE pfnPrevious;

    explicit LinkFixture(LPCTSTR lpszText = L"example.txt", DWORD dwStyle = SS_LEFT, INT_PTR nResult = 42)
        : pfnPrevious(CXTPHyperLink::SetShellExecute(&FakeShellExecute))
    {
        g_shell = ShellCall();
        g_nShellResult = nResult;
        link.Create(lpszText, WS_CHILD | WS_VISIBLE | dwStyle, CRect(10, 10, 210, 30), &host, 301);
    }
    ~LinkFixture() { CXTPHyperLink::SetShellExecute(pfnPrevious); }

    // The text colour the link asks for now.
    COLORREF TextColor()
    {
        CMemoryCanvas canvas(4, 4);
        host.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(canvas.Handle()),
                         reinterpret_cast<LPARAM>(link.m_hWnd));
        return ::GetTextColor(canvas.Handle());
    }
    // The link's text span in screen coordinates.
    CRect TextRect()
    {
        CRect rc;
        link.GetWindowRect(&rc);
        return rc;
    }
    void Click() { host.SendMessage(WM_COMMAND, MAKEWPARAM(301, STN_CLICKED), reinterpret_cast<LPARAM>(link.m_hWnd)); }
};

} // namespace

// A text link with an empty target takes its text as target and tooltip,
// asks for clicks and is underlined.
TEST(CXTPHyperLinkTest, EmptyTargetTakesTheText)
{
    LinkFixture f(L"docs/readme.txt");
    EXPECT_EQ(f.link.GetTarget(), CString(L"docs/readme.txt"));
    EXPECT_EQ(f.link.GetTooltipText(), CString(L"docs/readme.txt"));
    EXPECT_NE(f.link.GetStyle() & SS_NOTIFY, 0u);
    EXPECT_NE(f.link.GetToolTipCtrl().m_hWnd, nullptr);
    LOGFONT lf = {};
    ASSERT_NE(::GetObjectW(reinterpret_cast<HFONT>(f.link.SendMessage(WM_GETFONT)), sizeof(lf), &lf), 0);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_NE(f.link.GetHandCursor(), nullptr);
    EXPECT_NE(DAVGetResourceManager()->LoadCursor(XTP_IDC_HAND), nullptr);
    EXPECT_EQ(f.TextColor(), kLink);
}

// Only the text is a link: the span follows the alignment; icon statics are
// links everywhere.
TEST(CXTPHyperLinkTest, CursorOnTextByAlignment)
{
    struct Case
    {
        DWORD dwStyle;
        int x; // from the control's left edge
        bool bOnText;
    };
    const Case cases[] = {
        {SS_LEFT, 3, true},      {SS_LEFT, 190, false}, {SS_CENTER, 100, true}, {SS_CENTER, 3, false},
        {SS_CENTER, 196, false}, {SS_RIGHT, 196, true}, {SS_RIGHT, 3, false},   {SS_ICON, 190, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.dwStyle << " x " << c.x);
        LinkFixture f(L"abc", c.dwStyle);
        const CRect rc = f.TextRect();
        ::SetCursorPos(rc.left + c.x, rc.top + 5);
        EXPECT_EQ(f.link.IsCursorOnText() != FALSE, c.bOnText);
    }
}

// The cursor on the text turns it red through the 10 ms timer, off the text
// back to blue, or purple once visited (a click without follow link).
TEST(CXTPHyperLinkTest, HoverAndVisitedColours)
{
    LinkFixture f(L"abc");
    const CRect rc = f.TextRect();
    ::SetCursorPos(rc.left + 3, rc.top + 5);
    f.link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 5));
    ASSERT_TRUE(PumpUntil([&] { return f.link.IsHovering() != FALSE; }));
    EXPECT_EQ(f.TextColor(), kHover);

    ::SetCursorPos(rc.left + 190, rc.top + 5);
    ASSERT_TRUE(PumpUntil([&] { return !f.link.IsHovering(); }));
    EXPECT_EQ(f.TextColor(), kLink);

    f.link.SetFollowLink(FALSE);
    ::SetCursorPos(rc.left + 3, rc.top + 5);
    f.Click();
    EXPECT_TRUE(f.link.WasVisited());
    EXPECT_EQ(g_shell.nCalls, 0);
    ::SetCursorPos(rc.left + 190, rc.top + 5);
    PumpUntil([&] { return !f.link.IsHovering(); });
    EXPECT_EQ(f.TextColor(), kVisited);
}

// A click opens the target with "open" and SW_SHOW; failures explain the
// shell's code in a message box and leave the link unvisited.
TEST(CXTPHyperLinkTest, OpeningReportsShellFailures)
{
    struct Case
    {
        INT_PTR nResult;
        bool bVisited;
        LPCWSTR lpszMessage; // null: none
    };
    const Case cases[] = {
        {42, true, nullptr},
        {2, false, L"The specified file was not found."},
        {0, false, L"The operating system is out of memory or resources."},
        {31, false, L"There is no application associated with the given file name extension."},
        {11, false, L"The .exe file is invalid (non-Win32\u00AE .exe or error in .exe image)."},
        {4, false, L"An unknown error number 4 occured."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "result " << c.nResult);
        LinkFixture f(L"missing-file.txt", SS_LEFT, c.nResult);
        f.link.MarkVisited(TRUE);
        PromptRecorder prompts;
        const CRect rc = f.TextRect();
        ::SetCursorPos(rc.left + 3, rc.top + 5);
        f.Click();
        EXPECT_EQ(g_shell.nCalls, 1);
        EXPECT_EQ(g_shell.verb, L"open");
        EXPECT_EQ(g_shell.target, L"missing-file.txt");
        EXPECT_EQ(g_shell.nShow, SW_SHOW);
        EXPECT_EQ(f.link.WasVisited() != FALSE, c.bVisited);
        if (c.lpszMessage == nullptr) {
            EXPECT_TRUE(prompts.Texts().empty());
        } else {
            ASSERT_EQ(prompts.Texts().size(), 1u);
            EXPECT_EQ(prompts.Texts()[0], CString(c.lpszMessage));
        }
    }
}

// Space and Enter follow the link as a click does; a click off the text does nothing.
TEST(CXTPHyperLinkTest, KeysFollowAndClicksOffTextDoNot)
{
    LinkFixture f(L"abc");
    const CRect rc = f.TextRect();
    ::SetCursorPos(rc.left + 190, rc.top + 5);
    f.Click();
    EXPECT_EQ(g_shell.nCalls, 0);
    f.link.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    f.link.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(g_shell.nCalls, 2);
    EXPECT_TRUE(f.link.WasVisited());
    MSG msg = {f.link.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_EQ(f.link.SendMessage(WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&msg)), DLGC_WANTALLKEYS);
}
