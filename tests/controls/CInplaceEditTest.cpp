/*
 * Runs a text editor placed over a host window through its whole life: created with a text and a
 * range, corrected, typed into, and closed by Enter, Escape, a right click, loss of focus or
 * destruction. The host records WM_INPLACE_EDIT_CHANGE while the text changes and
 * WM_INPLACE_EDIT_END when the editing ends, and the tests read both back. Numeric editors correct
 * their text before it is reported, while the text editors here switch that off with m_bNumeric.
 * The settings have to be in place before the window is created, because the first text is already
 * corrected and reported then.
 */
#include <gtest/gtest.h>

#include "controls/CInplaceEdit.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

CString TextOf(HWND hWnd)
{
    CString text;
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    return text;
}

class CInplaceEditTest : public testing::Test
{
protected:
    // Starts an editor the way the property control does: heap object, settings, start.
    HWND Start(LPCTSTR lpszText, int nMin = 0, int nMax = 255, BOOL bLive = TRUE)
    {
        CInplaceEdit* pEdit = new CInplaceEdit;
        pEdit->m_nItemId = 7;
        pEdit->m_nMin = nMin;
        pEdit->m_nMax = nMax;
        // Decides whether text changes are reported while editing; the end report does not depend
        // on it.
        pEdit->m_bLiveNotify = bLive;
        EXPECT_TRUE(pEdit->Create(CRect(10, 10, 110, 30), &m_host, lpszText));
        return pEdit->m_hWnd;
    }
    void PostKey(HWND hWnd, UINT vk) { ::PostMessageW(hWnd, WM_KEYDOWN, vk, 0); }

    CTestHost m_host;
};

} // namespace

TEST_F(CInplaceEditTest, NumericTextIsCorrectedSelectedAndReportedLive)
{
    // Text that is not a plain number becomes the minimum: "12a" gives 0 and "abc" gives 10 in 10
    // to 20. A leading zero counts as such text, so "042" gives 0 and not 42. Numbers outside the
    // range move to its nearer end, as 300 to 255 and 3 to 10. With both limits 0 there is no
    // range, and 300 stays.
    struct Case
    {
        LPCTSTR text;
        int min, max;
        LPCTSTR expected;
    } cases[] = {
        {L"12a", 0, 255, L"0"}, {L"300", 0, 255, L"255"}, {L"", 0, 255, L"0"},    {L"300", 0, 0, L"300"},
        {L"-5", 0, 255, L"0"},  {L"042", 0, 255, L"0"},   {L"42", 0, 255, L"42"}, {L"abc", 10, 20, L"10"},
        {L"3", 10, 20, L"10"},  {L"-", 0, 255, L"0"},
    };
    for (const Case& c : cases) {
        m_host.m_messages.clear();
        const HWND hEdit = Start(c.text, c.min, c.max);
        EXPECT_EQ(TextOf(hEdit), CString(c.expected)) << c.text;
        // EM_GETSEL packs the start into the low word and the end into the high word, so 0 and the
        // text's length mean that the whole text is selected.
        const DWORD sel = static_cast<DWORD>(::SendMessageW(hEdit, EM_GETSEL, 0, 0));
        EXPECT_EQ(LOWORD(sel), 0);
        EXPECT_EQ(HIWORD(sel), lstrlenW(c.expected));
        const auto changes = m_host.Received(WM_INPLACE_EDIT_CHANGE);
        ASSERT_EQ(changes.size(), 1u) << c.text;
        EXPECT_EQ(changes[0].text, CString(c.expected));
        EXPECT_EQ(static_cast<int>(changes[0].wParam), 7);
        ::DestroyWindow(hEdit);
    }
}

TEST_F(CInplaceEditTest, TypedTextIsCorrectedToo)
{
    const HWND hEdit = Start(L"5");
    // Creating the editor reported its first text, which must not count among the three changes
    // below.
    m_host.m_messages.clear();
    ::SetWindowTextW(hEdit, L"12a");
    EXPECT_EQ(TextOf(hEdit), CString(L"0"));
    ::SetWindowTextW(hEdit, L"300");
    EXPECT_EQ(TextOf(hEdit), CString(L"255"));
    ::SetWindowTextW(hEdit, L"17");
    EXPECT_EQ(TextOf(hEdit), CString(L"17"));
    const auto changes = m_host.Received(WM_INPLACE_EDIT_CHANGE);
    // One report for each text set: replacing "300" by "255" inside the editor adds no second one,
    // and the uncorrected text is not reported.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].text, CString(L"0"));
    EXPECT_EQ(changes[1].text, CString(L"255"));
    EXPECT_EQ(changes[2].text, CString(L"17"));
    ::DestroyWindow(hEdit);
    // Destroying the window from outside still reports the text as an end, unlike Escape.
    EXPECT_TRUE(m_host.Received(WM_INPLACE_EDIT_END).size() == 1);
}

TEST_F(CInplaceEditTest, EnterReportsTheTextOnceAndCloses)
{
    const HWND hEdit = Start(L"64", 0, 255, FALSE);
    EXPECT_EQ(::GetFocus(), hEdit);
    EXPECT_EQ(::GetDlgCtrlID(hEdit), -1);
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(hEdit, GWL_STYLE));
    // ES_MULTILINE is in the mask but not in the expected value, so the check also shows that this
    // is a single-line editor.
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_MULTILINE),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL));
    PostKey(hEdit, VK_RETURN);
    ASSERT_TRUE(PumpUntilGone(hEdit));
    const auto ends = m_host.Received(WM_INPLACE_EDIT_END);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].text, CString(L"64"));
    EXPECT_EQ(static_cast<int>(ends[0].wParam), 7);
    // With live reports off, even the text given at the start causes no change message.
    EXPECT_TRUE(m_host.Received(WM_INPLACE_EDIT_CHANGE).empty());
}

TEST_F(CInplaceEditTest, EscapeClosesWithoutAWord)
{
    const HWND hEdit = Start(L"64");
    // Drops the change reported at the start, so that the empty lists below speak of Escape alone.
    m_host.m_messages.clear();
    PostKey(hEdit, VK_ESCAPE);
    ASSERT_TRUE(PumpUntilGone(hEdit));
    EXPECT_TRUE(m_host.Received(WM_INPLACE_EDIT_END).empty());
    EXPECT_TRUE(m_host.Received(WM_INPLACE_EDIT_CHANGE).empty());
}

TEST_F(CInplaceEditTest, KeepsItsEditingKeysFromTheFramesShortcuts)
{
    // Keys handled in its translation never reach the frame's shortcuts
    // (arrows nudging the canvas's selection, Delete deleting it).
    struct Case
    {
        // The caret starts behind "ab", at 2. Left moves it to 1 and Home to 0, while Delete has
        // nothing behind the caret to remove. Tab is passed on, and the caret stays at 2.
        UINT vk;
        BOOL kept;
        DWORD caret;
    } cases[] = {{VK_LEFT, TRUE, 1}, {VK_HOME, TRUE, 0}, {VK_DELETE, TRUE, 2}, {VK_TAB, FALSE, 2}};
    for (const Case& c : cases) {
        // A new editor for each key, so that the caret starts at 2 again.
        CInplaceEdit* pEdit = new CInplaceEdit;
        pEdit->m_bNumeric = FALSE;
        pEdit->m_bSelectAll = FALSE;
        ASSERT_TRUE(pEdit->Create(CRect(10, 10, 110, 30), &m_host, L"ab"));
        const HWND hEdit = pEdit->m_hWnd;
        // The message is handed to the translation directly and not queued, so a caret that has
        // moved was moved inside PreTranslateMessage.
        MSG msg = {hEdit, WM_KEYDOWN, c.vk, 0, 0, {0, 0}};
        EXPECT_EQ(pEdit->PreTranslateMessage(&msg), c.kept) << c.vk;
        const DWORD sel = static_cast<DWORD>(::SendMessageW(hEdit, EM_GETSEL, 0, 0));
        EXPECT_EQ(LOWORD(sel), c.caret) << c.vk;
        EXPECT_EQ(TextOf(hEdit), CString(L"ab")) << c.vk;
        // Keys of another window pass by.
        MSG other = {m_host.m_hWnd, WM_KEYDOWN, c.vk, 0, 0, {0, 0}};
        EXPECT_FALSE(pEdit->PreTranslateMessage(&other)) << c.vk;
        ::DestroyWindow(hEdit);
    }
}

TEST_F(CInplaceEditTest, RightClickAndFocusLossReport)
{
    HWND hEdit = Start(L"9");
    ::SendMessageW(hEdit, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
    ASSERT_TRUE(PumpUntilGone(hEdit));
    ASSERT_EQ(m_host.Received(WM_INPLACE_EDIT_END).size(), 1u);
    EXPECT_EQ(m_host.Received(WM_INPLACE_EDIT_END)[0].text, CString(L"9"));

    m_host.m_messages.clear();
    hEdit = Start(L"11");
    m_host.SetFocus(); // a click anywhere else
    // Checked before any message is pumped: the report is made during the change of focus itself.
    ASSERT_EQ(m_host.Received(WM_INPLACE_EDIT_END).size(), 1u);
    EXPECT_EQ(m_host.Received(WM_INPLACE_EDIT_END)[0].text, CString(L"11"));
    ASSERT_TRUE(PumpUntilGone(hEdit));
    // The window closes after the report, and closing must not report the same text again.
    EXPECT_EQ(m_host.Received(WM_INPLACE_EDIT_END).size(), 1u);
}

TEST_F(CInplaceEditTest, MultiLineEnterKeepsEditingAndFontCanBeGiven)
{
    CInplaceEdit* pEdit = new CInplaceEdit;
    pEdit->m_bNumeric = FALSE;
    pEdit->m_bSelectAll = FALSE;
    ASSERT_TRUE(pEdit->CreateMultiLine(CRect(10, 10, 200, 80), &m_host, L"Scene"));
    const HWND hEdit = pEdit->m_hWnd;
    const DWORD multiStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(hEdit, GWL_STYLE)) & multiStyle, static_cast<DWORD>(multiStyle));
    const DWORD sel = static_cast<DWORD>(::SendMessageW(hEdit, EM_GETSEL, 0, 0));
    EXPECT_EQ(LOWORD(sel), 5); // the caret at the end
    EXPECT_EQ(HIWORD(sel), 5);
    PostKey(hEdit, VK_RETURN);
    // The condition is never true, so the pump runs until its limit. An editor that closed on
    // Enter would be gone by the next check.
    PumpUntil([] { return false; }, 100, true);
    ASSERT_TRUE(::IsWindow(hEdit));
    EXPECT_TRUE(m_host.Received(WM_INPLACE_EDIT_END).empty());
    m_host.SetFocus();
    ASSERT_TRUE(PumpUntilGone(hEdit));
    ASSERT_EQ(m_host.Received(WM_INPLACE_EDIT_END).size(), 1u);

    LOGFONT lf = {};
    lf.lfHeight = -17;
    lstrcpynW(lf.lfFaceName, L"DejaVu Sans", LF_FACESIZE);
    pEdit = new CInplaceEdit;
    pEdit->m_bNumeric = FALSE;
    // The limit is below the eight characters of the text given next; the test asks the control
    // for its limit and leaves the text itself unchecked.
    pEdit->m_nLimit = 4;
    ASSERT_TRUE(pEdit->CreateWithFont(CRect(10, 10, 200, 30), &m_host, L"Timeline", lf));
    LOGFONT used = {};
    ::GetObjectW(reinterpret_cast<HFONT>(pEdit->SendMessage(WM_GETFONT)), sizeof(used), &used);
    EXPECT_EQ(used.lfHeight, -17);
    EXPECT_EQ(pEdit->SendMessage(EM_GETLIMITTEXT), 4);
    pEdit->DestroyWindow();
}

TEST_F(CInplaceEditTest, BackgroundIsTheEditorsGrey)
{
    const HWND hEdit = Start(L"1");
    EXPECT_EQ(WindowPixel(*CWnd::FromHandle(hEdit), 60, 3), RGB(220, 220, 220));
    ::DestroyWindow(hEdit);
}
