/*
 * Checks a label that acts as a link: it opens its target on a click or the space key, changes
 * colour once visited and explains a failed open in a message box. The fixture replaces both the
 * opener and the message box with recorders, so nothing is launched and no box blocks the run. The
 * opener's result decides which path is taken, since the shell reports success with a value above
 * 32.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/CHyperLink.h"
#include "platform/classlib/AfxMessageBox.h"
#include "platform/classlib/CFont.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

// Records what would be opened and answers with a chosen shell result;
// message boxes are recorded instead of shown.
class CHyperLinkTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The opener is static and the function captures this fixture, so TearDown has to remove
        // it before the fixture goes away. The same holds for the message box hook.
        CHyperLink::SetOpener([this](const CString& target) {
            m_opened.push_back(target);
            return m_nResult;
        });
        AfxSetMessageBoxHook([this](const CString& text, UINT type) {
            m_boxes.push_back(text);
            m_nBoxType = type;
            return IDOK;
        });
        m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    }
    void TearDown() override
    {
        CHyperLink::SetOpener(nullptr);
        AfxSetMessageBoxHook(nullptr);
    }
    // A link subclassed from a static of the host, with or without a font.
    void Make(CHyperLink& link, LPCTSTR lpszText, bool bFont = true)
    {
        // Made as a dialog makes it, outside the class library.
        HWND hWnd = ::CreateWindowExW(0, L"STATIC", lpszText, WS_CHILD | WS_VISIBLE, 10, 10, 290, 30, m_host.m_hWnd,
                                      reinterpret_cast<HMENU>(500), nullptr, nullptr);
        ASSERT_NE(hWnd, nullptr);
        // The font has to be in place before subclassing, because the link builds its underlined
        // copy and fits its size at that moment.
        if (bFont)
            ::SendMessageW(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), FALSE);
        ASSERT_TRUE(link.SubclassWindow(hWnd));
    }
    // Asks the parent for the label's colours as a painting static would. The hollow brush leaves
    // the background unpainted, and the text colour is read before the DC is released.
    COLORREF TextColour(CHyperLink& link)
    {
        HDC hdc = ::GetDC(link.m_hWnd);
        const LRESULT brush =
            m_host.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(link.m_hWnd));
        EXPECT_EQ(reinterpret_cast<HGDIOBJ>(brush), ::GetStockObject(NULL_BRUSH));
        const COLORREF clr = ::GetTextColor(hdc);
        ::ReleaseDC(link.m_hWnd, hdc);
        return clr;
    }

    CTestHost m_host;
    CFont m_font;
    std::vector<CString> m_opened;
    std::vector<CString> m_boxes;
    UINT m_nBoxType = 0;
    // Above 32, so opening succeeds unless a test changes it.
    INT_PTR m_nResult = 42;
};

} // namespace

TEST_F(CHyperLinkTest, OpensItsTextOnAReleaseAfterAPress)
{
    CHyperLink link;
    Make(link, L"https://example.invalid/help");
    // With no target set beforehand, the window text becomes the target.
    EXPECT_EQ(link.m_strTarget, CString(L"https://example.invalid/help"));
    EXPECT_EQ(link.m_tooltip.GetToolCount(), 1);
    // Sized to its text in the underlined font.
    LOGFONT lf = {};
    link.m_font.GetLogFont(&lf);
    EXPECT_TRUE(lf.lfUnderline);
    CRect rc;
    link.GetClientRect(&rc);
    EXPECT_LT(rc.Width(), 290);
    EXPECT_GT(rc.Width(), 50);

    link.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5)); // no press: nothing
    EXPECT_TRUE(m_opened.empty());
    EXPECT_EQ(TextColour(link), RGB(0, 0, 255));
    link.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    link.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(m_opened, std::vector<CString>{L"https://example.invalid/help"});
    EXPECT_TRUE(link.m_bVisited);
    EXPECT_TRUE(m_boxes.empty());
    // Visited shows purple only without the focus.
    EXPECT_EQ(TextColour(link), RGB(0, 128, 128));
    m_host.SetFocus();
    EXPECT_EQ(TextColour(link), RGB(128, 0, 128));
    // A plain static without SS_NOTIFY answers HTTRANSPARENT and would get no mouse messages.
    EXPECT_EQ(link.SendMessage(WM_NCHITTEST, 0, 0), HTCLIENT);
}

TEST_F(CHyperLinkTest, AFailedOpenExplainsTheCode)
{
    // 32 is the highest failing value. A code without a text of its own, such as 4, is shown by
    // its number.
    struct Case
    {
        INT_PTR code;
        const wchar_t* reason;
    } cases[] = {
        {0, L"The operating system is out\nof memory or resources."},
        {2, L"The specified file was not found."},
        {4, L"Unknown Error (4) occurred."},
        {11, L"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        {26, L"A sharing violation occurred. "},
        {31, L"There is no application associated\nwith the given filename extension."},
        {32, L"The specified dynamic-link library was not found."},
    };
    CHyperLink link;
    Make(link, L"", false);
    link.m_strTarget = L"notes.txt";
    for (const Case& c : cases) {
        m_boxes.clear();
        m_nResult = c.code;
        // The space key opens the link directly, with no earlier press needed.
        link.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
        ASSERT_EQ(m_boxes.size(), 1u) << c.code;
        EXPECT_EQ(m_boxes[0], CString(L"Can't open link:\n\n") + c.reason) << c.code;
        EXPECT_TRUE(m_nBoxType & MB_ICONEXCLAMATION);
    }
    // A failed open leaves the link unvisited, even after several tries.
    EXPECT_FALSE(link.m_bVisited);
    EXPECT_EQ(m_opened.back(), CString(L"notes.txt"));
}

TEST_F(CHyperLinkTest, AnEmptyTextShowsTheTargetAndAWindowWithoutFontKeepsItsSize)
{
    CHyperLink link;
    // Set before subclassing, since an empty label takes its text from the target at that point.
    link.m_strTarget = L"readme.html";
    Make(link, L"", false);
    CString text;
    link.GetWindowText(text);
    EXPECT_EQ(text, CString(L"readme.html"));
    CRect rc;
    link.GetClientRect(&rc);
    // Without a font the text cannot be measured, so the size from creation stays.
    EXPECT_EQ(rc.Size(), CSize(290, 30));
}
