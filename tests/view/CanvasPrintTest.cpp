/*
 * Checks the size at which the view prints its canvas. A test sets the layout the host answers
 * with, lets the view draw into a black memory bitmap and measures how far the picture reaches
 * from the top left corner, so a wrong scale shows as a wrong pixel count. The view can also print
 * from a file when its pending mark is set, so the fixture deletes that file around each test. The
 * last test cancels the Enhanced Print dialog.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/CISImageEx.h"
#include "platform/classlib/AfxMessageBox.h"
#include "resources/Resource.h"
#include "tests/view/FakePrintHost.h"
#include "tests/view/ViewTestSupport.h"

namespace {

// A black device of 1400 x 1000 pixels at the screen's pixels per inch,
// marked as printing, that the view's printing draw prints into.
class PrintedPage
{
public:
    PrintedPage() : m_dc(::CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kWidth;
        // The negative height stores the rows top down, so m_bits[0] is the top left pixel and row
        // y starts at y * kWidth, as Printed expects.
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        std::memset(m_bits, 0, sizeof(DWORD) * kWidth * kHeight);
        m_old = ::SelectObject(m_dc, m_bitmap);
        dc.Attach(m_dc);
        dc.m_bPrinting = TRUE;
    }
    ~PrintedPage()
    {
        // Detached first, so that the destructor of dc doesn't delete the same handle again. The
        // bitmap must also leave the device context before it is deleted.
        dc.Detach();
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    // The printed picture's size: how far white reaches along the top row and the left column.
    CSize Printed() const
    {
        ::GdiFlush();
        // The mask ignores the unused top byte. Each count stops at the first black pixel or at
        // the bitmap's edge, so an untouched page gives 0 x 0.
        CSize size(0, 0);
        while (size.cx < kWidth && (m_bits[size.cx] & 0xFFFFFF) != 0)
            ++size.cx;
        while (size.cy < kHeight && (m_bits[size.cy * kWidth] & 0xFFFFFF) != 0)
            ++size.cy;
        return size;
    }
    static constexpr int kWidth = 1400;
    static constexpr int kHeight = 1000;
    CDC dc;

private:
    HDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};

class CanvasPrintTest : public CanvasFixture<FixtureView>
{
protected:
    CanvasPrintTest() : CanvasFixture<FixtureView>(600, 400) {}
    void SetUp() override
    {
        // Answers IDOK without showing a box, so the run never waits for a user. The hook holds
        // this, so TearDown has to put the previous one back.
        m_previous = AfxSetMessageBoxHook([this](const CString& text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
        ::DeleteFileW(CZelkoraView::GetPrintFilePath());
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(m_previous);
        CZelkoraView::s_rasterCapsSeam = nullptr;
        ::DeleteFileW(CZelkoraView::GetPrintFilePath());
    }
    void UseLayout(int mode, int dpi, double width, double height)
    {
        host.OnGetPrintLayout = [=] { return PrintLayout{mode, dpi, width, height}; };
    }
    CSize Print()
    {
        // A fresh black page for each call keeps an earlier print out of the measurement.
        PrintedPage page;
        view.PrintCanvas(&page.dc);
        return page.Printed();
    }

    std::vector<CString> messages;

private:
    AfxMessageBoxHook m_previous;
};

// One logical unit is one canvas pixel; the screen-like device has 96 pixels an inch.
TEST_F(CanvasPrintTest, PlacesTheCanvasByTheApplicationsLayout)
{
    const int ppi = ::GetDeviceCaps(PrintedPage().dc.GetSafeHdc(), LOGPIXELSX);
    ASSERT_EQ(96, ppi);
    // Mode 1 at 48 dpi gives 600 * 96 / 48 = 1200 pixels across. Mode 2 with 12.5 x 3.125 inches
    // allows 1200 x 300, and keeping the canvas's 3:2 shape leaves 450 x 300. A dpi of zero or
    // less, or a device offering only RC_BITBLT, prints nothing and gives no message.
    struct Case
    {
        int mode, dpi;
        double width, height;
        int caps; // 0: the device's own
        CSize printed;
    } cases[] = {
        {1, 96, 0.0, 0.0, 0, {600, 400}},
        {1, 48, 0.0, 0.0, 0, {1200, 800}},
        {1, 192, 0.0, 0.0, 0, {300, 200}},
        {2, 96, 3.125, 3.125, 0, {300, 200}},
        {2, 96, 12.5, 3.125, 0, {450, 300}},
        {7, 48, 0.0, 0.0, 0, {1200, 800}},
        {1, 48, 0.0, 0.0, RC_STRETCHDIB, {1200, 800}},
        {1, 48, 0.0, 0.0, RC_BITBLT, {0, 0}},
        {1, 0, 0.0, 0.0, 0, {0, 0}},
        {1, -96, 0.0, 0.0, 0, {0, 0}},
        {2, 96, 0.0, 3.0, 0, {600, 400}},
    };
    for (const Case& c : cases) {
        UseLayout(c.mode, c.dpi, c.width, c.height);
        if (c.caps != 0)
            CZelkoraView::s_rasterCapsSeam = [&c](CDC*) { return c.caps; };
        else
            CZelkoraView::s_rasterCapsSeam = nullptr;
        const CSize printed = Print();
        EXPECT_EQ(c.printed.cx, printed.cx) << c.mode << " " << c.dpi << " " << c.caps;
        EXPECT_EQ(c.printed.cy, printed.cy) << c.mode << " " << c.dpi << " " << c.caps;
    }
    EXPECT_TRUE(messages.empty());
}

// After Enhanced Print the next printing draw prints "print.png" by the
// view's own layout, once; a missing file is reported.
TEST_F(CanvasPrintTest, PendingMarkPrintsTheFileOnceWithTheViewsLayout)
{
    UseLayout(1, 96, 0.0, 0.0);
    view.m_printLayout = PrintLayout{1, 192, 4.0, 3.0};

    // SetUp deleted the file, so this draw prints nothing, not even the canvas, and still clears
    // the mark.
    view.m_enhancedPrintPending = 1;
    EXPECT_EQ(CSize(0, 0), Print());
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(messages[0], L"Can't open temporary file...not enough disk space?");
    EXPECT_EQ(0, view.m_enhancedPrintPending);

    CISImageEx file;
    ASSERT_EQ(0u, file.Create24(CSize(1200, 800)));
    std::memset(file.GetBits(), 255, static_cast<size_t>(file.BytesPerRow()) * 800);
    ASSERT_EQ(0u, file.SaveFile(CZelkoraView::GetPrintFilePath(), CISImageEx::typePNG));
    view.m_enhancedPrintPending = 1;
    EXPECT_EQ(CSize(600, 400), Print());
    EXPECT_EQ(0, view.m_enhancedPrintPending);
    // The mark is gone: the canvas prints by the application's layout.
    EXPECT_EQ(CSize(600, 400), Print());
    // The file now gives 1200 * 96 / 96 = 1200 pixels across, a width the 600 pixel canvas doesn't
    // reach under either layout.
    view.m_printLayout.dpi = 96;
    view.m_enhancedPrintPending = 1;
    EXPECT_EQ(CSize(1200, 800), Print());
    EXPECT_EQ(1u, messages.size());
}

TEST_F(CanvasPrintTest, EnhancedPrintCancelledRendersNothing)
{
    int asked = 0, rendered = 0;
    FakePrintHost print;
    print.OnEditEnhancedPrint = [&](CWnd*, CDIBSection* picture, int width, int height, const CString& path,
                                    CPrintHost::EnhancedPrint& choice) {
        ++asked;
        EXPECT_NE(nullptr, picture);
        EXPECT_EQ(600, width);
        EXPECT_EQ(400, height);
        EXPECT_EQ(path, CZelkoraView::GetPrintFilePath());
        EXPECT_EQ(0, choice.layout.mode);
        EXPECT_EQ(300, choice.layout.dpi);
        EXPECT_EQ(1, choice.texture);
        // A changed dpi followed by Cancelled must leave the view's own layout at 300.
        choice.layout.dpi = 600;
        return HostAnswer::Cancelled;
    };
    print.OnRenderPrintFile = [&](CZelkoraDoc&, const CString&, int, int) { return ++rendered > 0; };
    ASSERT_TRUE(Show(400, 300));
    view.SendMessage(WM_COMMAND, ID_FILE_ENHANCED_PRINT);
    EXPECT_EQ(1, asked);
    EXPECT_EQ(0, rendered);
    EXPECT_EQ(300, view.m_printLayout.dpi);
    EXPECT_EQ(0, view.m_enhancedPrintPending);
}

} // namespace
