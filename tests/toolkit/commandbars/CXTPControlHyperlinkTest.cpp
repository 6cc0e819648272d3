/*
 * Exercises the hyperlink control from click to paint without starting a real program. A recording
 * function takes the place of the shell call and appends each request to one file-wide vector,
 * which the click test then reads. ShellScope empties that vector and installs the recorder, and
 * its destructor puts the earlier function back. The second test needs no frame: it reads the text
 * colour for several states, then paints into a memory bitmap and counts blue pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/CClientDC.h"
#include "platform/classlib/CDC.h"
#include "tests/toolkit/commandbars/PopupTestSupport.h"
#include "toolkit/commandbars/CXTPControlHyperlink.h"

namespace {

struct Opened
{
    CString strVerb;
    CString strFile;
    INT nShow;
};
std::vector<Opened> g_opened;

HINSTANCE WINAPI RecordOpen(HWND, LPCWSTR lpszVerb, LPCWSTR lpszFile, LPCWSTR, LPCWSTR, INT nShow)
{
    g_opened.push_back({lpszVerb, lpszFile, nShow});
    // ShellExecute signals success with a value above 32, so 33 is the smallest success.
    return reinterpret_cast<HINSTANCE>(33);
}

// Redirects the shell for one test.
struct ShellScope
{
    ShellScope()
    {
        g_opened.clear();
        m_pfnPrevious = CXTPControlHyperlink::SetShellExecute(&RecordOpen);
    }
    ~ShellScope() { CXTPControlHyperlink::SetShellExecute(m_pfnPrevious); }
    CXTPControlHyperlink::PFNSHELLEXECUTE m_pfnPrevious;
};

} // namespace

// A click opens the address of the tooltip with "open", shown normally;
// without an address nothing is opened.
TEST(CXTPControlHyperlinkTest, ClickOpensTheTooltipAddress)
{
    // Declared before the frame and so destroyed after it: the recorder stays installed until the
    // frame is gone.
    ShellScope shell;
    FrameScope frame;
    CXTPPopupBar* pMenu = MakeMenu(frame.Bars(), {});
    auto* pLink = static_cast<CXTPControlHyperlink*>(pMenu->GetControls()->Add(new CXTPControlHyperlink, 0));
    pLink->SetCaption(L"Pantello on the web");
    pLink->OnClick(FALSE, CPoint(2, 2));
    // The caption alone must not be taken for an address.
    EXPECT_TRUE(g_opened.empty());
    pLink->SetTooltip(L"https://example.org/pantello");
    pLink->OnClick(FALSE, CPoint(2, 2));
    pLink->OnClick(TRUE, CPoint(0, 0));
    ASSERT_EQ(2u, g_opened.size());
    EXPECT_STREQ(L"open", g_opened[0].strVerb.GetString());
    EXPECT_STREQ(L"https://example.org/pantello", g_opened[0].strFile.GetString());
    EXPECT_EQ(SW_SHOWNORMAL, g_opened[0].nShow);
    EXPECT_EQ(::LoadCursorW(nullptr, IDC_HAND), pLink->GetHandCursor());
    pMenu->InternalRelease();
}

// Blue when enabled, red while hot, grey when disabled; measured as its
// caption in the bar font and drawn in that colour.
TEST(CXTPControlHyperlinkTest, ColoursAndSize)
{
    CXTPCommandBar bar;
    auto* pLink = static_cast<CXTPControlHyperlink*>(bar.GetControls()->Add(new CXTPControlHyperlink, 0));
    pLink->SetCaption(L"Help && Support");
    struct Case
    {
        int nEnabled;
        int nSelected;
        COLORREF clr;
    };
    for (const Case& c :
         {Case{1, 0, RGB(0, 0, 255)}, Case{1, 1, RGB(255, 0, 0)}, Case{0, 0, ::GetSysColor(COLOR_GRAYTEXT)}}) {
        pLink->SetEnabled(c.nEnabled);
        pLink->SetSelectedState(c.nSelected);
        EXPECT_EQ(c.clr, pLink->GetTextColor()) << c.nEnabled << c.nSelected;
    }
    pLink->SetEnabled(1);
    pLink->SetSelectedState(0);

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HBITMAP hTarget = ::CreateBitmap(200, 30, 1, 32, nullptr);
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hTarget);
    // Text is measured in the font currently selected, so the bar font goes in first. It is taken
    // out again before GetSize, which must therefore choose the font itself.
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), bar.GetPaintManager()->GetRegularFont()->GetSafeHandle());
    const CSize szText = dc.GetTextExtent(CString(L"Help && Support"));
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    EXPECT_EQ(szText, pLink->GetSize(&dc));
    dc.FillSolidRect(0, 0, 200, 30, RGB(255, 255, 255));
    pLink->SetRect(CRect(0, 0, szText.cx, szText.cy));
    pLink->Draw(&dc);
    int nBlue = 0;
    // Glyph edges may blend with the background, so the test uses thresholds. White (255, 255,
    // 255) has enough blue but fails on red; pure link blue (0, 0, 255) passes both.
    for (int y = 0; y < szText.cy; y++)
        for (int x = 0; x < szText.cx; x++)
            nBlue += GetBValue(dc.GetPixel(x, y)) > 150 && GetRValue(dc.GetPixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(nBlue, 10);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hTarget);
}
