/*
 * Tests what frame painters do for a window's caption: metrics, button sizes, background, title
 * text, icon drawing and the choice of a window's icons. Drawing goes into memory bitmaps and is
 * judged by exact colours, so text is drawn without smoothing. In m_clrFrameCaption entries 0 and
 * 1 are the active and inactive background; 2, 3 and 4 are the text colours for active, inactive
 * and application title, and 5, 6 and 7 the same three while the backstage is shown.
 * RefreshMetrics comes before the test's own colours and font.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/classlib/AfxIds.h"
#include "platform/classlib/CDC.h"
#include "platform/classlib/CFrameWnd.h"
#include "toolkit/commandbars/CXTPPaintManager.h"
#include "toolkit/foundation/CXTPDpiHelper.h"
#include "toolkit/themes/CXTPFrameThemeOffice2007System.h"

TEST(CXTPFramePaintManagerTest, MetricsAndCaptionButtonSizes)
{
    CXTPFrameThemeOffice2007System frame(nullptr);
    frame.RefreshMetrics();
    // The height is the system's caption metric less one border line, for example 23 - 1 = 22.
    EXPECT_EQ(::GetSystemMetrics(SM_CYCAPTION) - ::GetSystemMetrics(SM_CYBORDER), frame.GetCaptionHeight());
    EXPECT_EQ(0, frame.m_bFrameStatusBar);
    // Without a hooked frame there is no border.
    EXPECT_EQ(CRect(0, 0, 0, 0), frame.CalcFrameBorder(nullptr));

    // The two sizes differ, so the result tells which of them was chosen.
    frame.m_szCaptionButton = CSize(30, 20);
    frame.m_szChildCaptionButton = CSize(16, 14);
    HWND hTop = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    // Destroyed together with its parent, so only hTop is destroyed below.
    HWND hChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, hTop, nullptr, nullptr, nullptr);
    struct Case
    {
        HWND hWnd;
        CSize szExpected;
    };
    // The WS_CHILD style selects the child size. A null window counts as a top-level one.
    const Case cases[] = {{hTop, CSize(30, 20)}, {hChild, CSize(16, 14)}, {nullptr, CSize(30, 20)}};
    for (const Case& c : cases)
        EXPECT_EQ(c.szExpected, frame.GetCaptionButtonSize(SC_CLOSE, c.hWnd));
    ::DestroyWindow(hTop);
}

namespace {

// The base's own drawing, without a theme's parts.
class PlainFrame : public CXTPFramePaintManager
{
public:
    // The overrides below do nothing, so what the test sees drawn comes from the base's
    // FillCaptionBackground alone.
    PlainFrame() : CXTPFramePaintManager(nullptr) {}
    void DrawCaptionButton(CDC*, CRect, int, BOOL, BOOL, BOOL) override {}
    HRGN CreateFrameRegion(CXTPCommandBarsFrameHook*, CSize) override { return nullptr; }
    void DrawFrame(CDC*, CXTPCommandBarsFrameHook*) override {}
};

} // namespace

TEST(CXTPFramePaintManagerTest, CaptionBackgroundByActivation)
{
    PlainFrame frame;
    frame.RefreshMetrics();
    frame.m_clrFrameCaption[0].SetCustomValue(RGB(10, 20, 30));
    frame.m_clrFrameCaption[1].SetCustomValue(RGB(200, 100, 50));

    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    // Made to match the screen and not hMem: a new memory DC holds a monochrome bitmap, and one
    // created to match it would have only two colours.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 20, 10);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    CDC dc;
    dc.Attach(hMem);
    // The activation flag picks the colour: entry 0 for the left half, entry 1 for the right. No
    // window is needed for that.
    frame.FillCaptionBackground(&dc, CRect(0, 0, 10, 10), nullptr, TRUE);
    frame.FillCaptionBackground(&dc, CRect(10, 0, 20, 10), nullptr, FALSE);
    // A CDC deletes the handle it still holds when it is destroyed, and hMem is deleted by hand
    // below.
    dc.Detach();
    EXPECT_EQ(RGB(10, 20, 30), ::GetPixel(hMem, 5, 5));
    EXPECT_EQ(RGB(200, 100, 50), ::GetPixel(hMem, 15, 5));
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
}

namespace {

// A 32-bit top-down picture whose pixels the test reads directly.
class CaptionCanvas
{
public:
    CaptionCanvas(int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        // The negative height puts the top row first, so pixel (x, y) is m_pBits[y * m_cx + x].
        // Rows of 32-bit pixels need no padding.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_hDC = ::CreateCompatibleDC(nullptr);
        // The pixel memory belongs to the bitmap, so m_pBits is valid only until the destructor
        // deletes it.
        m_hBitmap = ::CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        m_dc.Attach(m_hDC);
        // White is the empty state; no test counts white pixels.
        m_dc.FillSolidRect(CRect(0, 0, cx, cy), RGB(255, 255, 255));
    }
    ~CaptionCanvas()
    {
        // Detaching leaves the DC to be deleted once, at the end. Before that the old bitmap is
        // selected back, because a bitmap cannot be deleted while a DC still holds it.
        m_dc.Detach();
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    CDC* DC() { return &m_dc; }
    // Pixels of exactly that colour in the columns [x0, x1).
    int Count(int x0, int x1, COLORREF clr) const
    {
        ::GdiFlush();
        // The bitmap keeps blue in the lowest byte, a COLORREF keeps red there. RGB(10, 20, 30) is
        // 0x1E140A as a COLORREF and 0x0A141E here. The flush above makes GDI finish its pending
        // drawing before the memory is read.
        const DWORD dwWanted = (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
        int n = 0;
        for (int y = 0; y < m_cy; y++) {
            // The columns are cut to the picture, so a caller may pass a range that reaches beyond
            // it. The mask drops the unused top byte of each pixel.
            for (int x = std::max(0, x0); x < std::min(m_cx, x1); x++)
                n += (m_pBits[y * m_cx + x] & 0xFFFFFF) == dwWanted ? 1 : 0;
        }
        return n;
    }

private:
    int m_cx;
    int m_cy;
    HDC m_hDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
    CDC m_dc;
};

// A caption font without smoothing, so text pixels have the text colour.
void UseCaptionTestFont(CXTPFramePaintManager& frame)
{
    LOGFONT lf = {};
    // A negative height gives the size of the characters themselves, without the internal leading.
    lf.lfHeight = -16;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    wcscpy_s(lf.lfFaceName, L"DejaVu Sans");
    // The font object may already hold a font from RefreshMetrics, which has to go before a new
    // one is created in it. Both callers therefore come here after RefreshMetrics.
    frame.m_fontFrameCaption.DeleteObject();
    frame.m_fontFrameCaption.CreateFontIndirect(&lf);
}

} // namespace

TEST(CXTPFramePaintManagerTest, CaptionTextSplitsTheApplicationTitle)
{
    const COLORREF clrActive = RGB(255, 0, 0);
    const COLORREF clrInactive = RGB(0, 0, 255);
    const COLORREF clrApp = RGB(0, 160, 0);
    CXTPFrameThemeOffice2007System frame(nullptr);
    frame.RefreshMetrics();
    frame.m_clrFrameCaption[2].SetCustomValue(clrActive);
    frame.m_clrFrameCaption[3].SetCustomValue(clrInactive);
    frame.m_clrFrameCaption[4].SetCustomValue(clrApp);
    UseCaptionTestFont(frame);

    auto* pFrame = new CFrameWnd; // deletes itself when destroyed
    // "App" is the frame's own title. The window text set below has the document and a separator
    // in front of it, which is the form that can be split in two colours.
    ASSERT_TRUE(pFrame->Create(nullptr, L"App", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 100)));
    HWND hWnd = pFrame->GetSafeHwnd();
    ::SetWindowTextW(hWnd, L"Doc - App");

    struct Case
    {
        BOOL bPrefixTitle;
        BOOL bRtl;
        BOOL bActive;
        COLORREF clrDocument;
        COLORREF clrApplication;
    };
    const Case cases[] = {
        {TRUE, FALSE, TRUE, clrActive, clrApp}, // application title in its own colour
        {TRUE, FALSE, FALSE, clrInactive, clrInactive}, // inactive: one colour
        {TRUE, TRUE, TRUE, clrActive, clrActive}, // right to left: one piece
        {FALSE, FALSE, TRUE, clrActive, clrActive}, // no prefix title: one piece
    };
    for (const Case& c : cases) {
        ::SetWindowLongW(hWnd, GWL_STYLE, WS_OVERLAPPEDWINDOW | (c.bPrefixTitle ? FWS_PREFIXTITLE : 0));
        ::SetWindowLongW(hWnd, GWL_EXSTYLE, c.bRtl ? WS_EX_LAYOUTRTL : 0);
        CaptionCanvas canvas(300, 30);
        frame.DrawCaptionText(canvas.DC(), CRect(0, 0, 300, 30), hWnd, c.bActive);

        // Measured with the caption's font, so that xApp is the column where "App" begins.
        HGDIOBJ hOldFont = ::SelectObject(canvas.DC()->GetSafeHdc(), frame.m_fontFrameCaption.GetSafeHandle());
        const int xApp = canvas.DC()->GetTextExtent(CString(L"Doc - ")).cx;
        ::SelectObject(canvas.DC()->GetSafeHdc(), hOldFont);
        const std::string strCase = std::to_string(c.bPrefixTitle) + std::to_string(c.bRtl) + std::to_string(c.bActive);
        // Any positive count will do, as the number of text pixels depends on the font in use.
        EXPECT_GT(canvas.Count(0, xApp, c.clrDocument), 0) << strCase;
        EXPECT_GT(canvas.Count(xApp, 300, c.clrApplication), 0) << strCase;
        // With two colours, neither may cross xApp. With one, the application colour must not
        // appear at all.
        if (c.clrDocument != c.clrApplication) {
            EXPECT_EQ(0, canvas.Count(0, xApp, c.clrApplication)) << strCase;
            EXPECT_EQ(0, canvas.Count(xApp, 300, c.clrDocument)) << strCase;
        } else {
            EXPECT_EQ(0, canvas.Count(0, 300, clrApp)) << strCase;
        }
    }
    pFrame->DestroyWindow();
}

TEST(CXTPFramePaintManagerTest, CaptionTextBesideTheBackstageView)
{
    const COLORREF clrDocument = RGB(255, 0, 0);
    const COLORREF clrInactive = RGB(0, 0, 255);
    const COLORREF clrApp = RGB(0, 160, 0);
    CXTPPaintManager* pOwner = DAVGetPaintManager();
    ASSERT_NE(nullptr, pOwner);
    // The backstage state is kept in the paint manager, so this frame needs an owner where the
    // other tests pass null.
    CXTPFrameThemeOffice2007System frame(pOwner);
    frame.RefreshMetrics();
    frame.m_clrFrameCaption[2].SetCustomValue(RGB(9, 9, 9)); // not used while the backstage is shown
    frame.m_clrFrameCaption[4].SetCustomValue(RGB(8, 8, 8));
    frame.m_clrFrameCaption[5].SetCustomValue(clrDocument);
    frame.m_clrFrameCaption[6].SetCustomValue(clrInactive);
    frame.m_clrFrameCaption[7].SetCustomValue(clrApp);
    UseCaptionTestFont(frame);

    auto* pFrame = new CFrameWnd; // deletes itself when destroyed
    ASSERT_TRUE(pFrame->Create(nullptr, L"App", WS_OVERLAPPEDWINDOW | FWS_PREFIXTITLE, CRect(0, 0, 600, 100)));
    ::SetWindowTextW(pFrame->GetSafeHwnd(), L"Doc - App");
    pOwner->m_bBackstageShown = TRUE;
    pOwner->m_nBackstageMenuWidth = 100;
    // The text begins 5 scaled pixels right of the 100-pixel menu, at 105 when nothing is scaled.
    const int xText = 100 + DAVGetDpiHelper()->ScaleX(5);

    for (BOOL bActive : {TRUE, FALSE}) {
        CaptionCanvas canvas(400, 30);
        frame.DrawCaptionText(canvas.DC(), CRect(0, 0, 400, 30), pFrame->GetSafeHwnd(), bActive);
        HGDIOBJ hOldFont = ::SelectObject(canvas.DC()->GetSafeHdc(), frame.m_fontFrameCaption.GetSafeHandle());
        const int xApp = xText + canvas.DC()->GetTextExtent(CString(L"Doc - ")).cx;
        ::SelectObject(canvas.DC()->GetSafeHdc(), hOldFont);
        // An inactive caption uses one colour for both parts, even beside the backstage.
        const COLORREF clrFirst = bActive ? clrDocument : clrInactive;
        const COLORREF clrSecond = bActive ? clrApp : clrInactive;
        // Nothing over the backstage's command column.
        EXPECT_EQ(0, canvas.Count(0, xText, clrFirst)) << bActive;
        EXPECT_GT(canvas.Count(xText, xApp, clrFirst), 0) << bActive;
        EXPECT_GT(canvas.Count(xApp, 400, clrSecond), 0) << bActive;
        // The two odd colours sit in the normal entries 2 and 4, so a pixel of either would mean
        // that the wrong set was used.
        EXPECT_EQ(0, canvas.Count(0, 400, RGB(9, 9, 9))) << bActive;
        EXPECT_EQ(0, canvas.Count(0, 400, RGB(8, 8, 8))) << bActive;
    }
    // The paint manager is shared by the whole process, so both values go back for later tests.
    // The checks in the loop are EXPECTs, which do not leave the function before this point.
    pOwner->m_bBackstageShown = FALSE;
    pOwner->m_nBackstageMenuWidth = 0;
    pFrame->DestroyWindow();
}

TEST(CXTPFramePaintManagerTest, FrameIconTakesItsSizeFromItsBitmap)
{
    // A 24 x 24 opaque red icon.
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hColor = ::CreateCompatibleBitmap(hScreen, 24, 24);
    ::ReleaseDC(nullptr, hScreen);
    {
        // The small canvas only lends its DC for filling the colour bitmap. The bitmap is selected
        // out again before an icon is made of it.
        CaptionCanvas fill(1, 1);
        HGDIOBJ hOld = ::SelectObject(fill.DC()->GetSafeHdc(), hColor);
        fill.DC()->FillSolidRect(CRect(0, 0, 24, 24), RGB(255, 0, 0));
        ::SelectObject(fill.DC()->GetSafeHdc(), hOld);
    }
    // 24 pixels take 3 bytes, and rows are padded to whole 16-bit words, so each has 4 bytes. A
    // zero bit in an icon's mask lets the colour bitmap show.
    std::vector<BYTE> maskBits(24 * 4, 0); // 1-bpp rows of 32 bits, all opaque
    HBITMAP hMask = ::CreateBitmap(24, 24, 1, 1, maskBits.data());
    ICONINFO info = {TRUE, 0, 0, hMask, hColor};
    // The icon gets its own copies of the two bitmaps, so both can be deleted at once.
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hMask);
    ::DeleteObject(hColor);
    ASSERT_NE(nullptr, hIcon);

    CXTPFrameThemeOffice2007System frame(nullptr);
    frame.m_hFrameIcon = hIcon;
    frame.m_rcIconMargin = CRect(3, 0, 5, 0);
    struct Case
    {
        CSize szSet;
        int cxDrawn;
    };
    // A size of 0 x 0 means the size of the icon's own bitmap, and any other size stretches it.
    const Case cases[] = {{CSize(0, 0), 24}, {CSize(12, 12), 12}};
    for (const Case& c : cases) {
        frame.m_szFrameIcon = c.szSet;
        CaptionCanvas canvas(100, 40);
        CRect rc(0, 0, 100, 40);
        frame.DrawFrameIcon(canvas.DC(), nullptr, rc);
        // The rectangle's left edge moves past the icon and both margins: 24 + 3 + 5 = 32 for the
        // first case, 12 + 8 = 20 for the second. That leaves the rest to whatever is drawn next.
        EXPECT_EQ(c.cxDrawn + 3 + 5, rc.left) << c.cxDrawn;
        EXPECT_EQ(0, canvas.Count(0, 3, RGB(255, 0, 0))) << c.cxDrawn;
        // The icon is solid red, so the whole square must match: 576 pixels at 24, 144 at 12.
        EXPECT_EQ(c.cxDrawn * c.cxDrawn, canvas.Count(3, 3 + c.cxDrawn, RGB(255, 0, 0))) << c.cxDrawn;
        EXPECT_EQ(0, canvas.Count(3 + c.cxDrawn, 100, RGB(255, 0, 0))) << c.cxDrawn;
    }
    // No icon at all: nothing moves.
    frame.m_hFrameIcon = nullptr;
    CaptionCanvas canvas(100, 40);
    CRect rc(0, 0, 100, 40);
    frame.DrawFrameIcon(canvas.DC(), nullptr, rc);
    EXPECT_EQ(0, rc.left);
    ::DestroyIcon(hIcon);
}

TEST(CXTPFramePaintManagerTest, SmallAndLargeIconsOfAFrame)
{
    // Three different stock icons, so that a returned handle shows where it came from. They belong
    // to the system and are not destroyed here.
    HICON hSmall = ::LoadIconW(nullptr, IDI_WARNING);
    HICON hBig = ::LoadIconW(nullptr, IDI_INFORMATION);
    HICON hStock = ::LoadIconW(nullptr, IDI_APPLICATION);
    HWND hWnd =
        ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_SYSMENU, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hWnd);
    EXPECT_EQ(nullptr, CXTPFramePaintManager::GetFrameSmallIcon(nullptr));
    EXPECT_EQ(nullptr, CXTPFramePaintManager::GetFrameLargeIcon(nullptr));
    // No icon of its own or of its class: the stock application icon.
    EXPECT_EQ(hStock, CXTPFramePaintManager::GetFrameSmallIcon(hWnd));
    ::SendMessageW(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hSmall));
    ::SendMessageW(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hBig));
    EXPECT_EQ(hSmall, CXTPFramePaintManager::GetFrameSmallIcon(hWnd));
    EXPECT_EQ(hBig, CXTPFramePaintManager::GetFrameLargeIcon(hWnd));
    // Tool windows and windows without a system menu show none.
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    EXPECT_EQ(nullptr, CXTPFramePaintManager::GetFrameSmallIcon(hWnd));
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, 0);
    ::SetWindowLongW(hWnd, GWL_STYLE, WS_POPUP);
    // The tool window style was removed again first, so the missing WS_SYSMENU alone is the cause
    // here.
    EXPECT_EQ(nullptr, CXTPFramePaintManager::GetFrameSmallIcon(hWnd));
    ::DestroyWindow(hWnd);
}
