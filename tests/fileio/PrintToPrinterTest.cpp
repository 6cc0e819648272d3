/*
 * Prints a red picture through the view's own printing code and measures where it lands on the
 * page. Each case writes the print file, sets the layout, prints to a PostScript file and asks
 * Ghostscript's rendering for the colour of a few pixels just inside and outside the expected
 * edges. Message boxes are collected by a hook, so a complaint during printing fails the test
 * without stopping it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "document/CZelkoraDoc.h"
#include "imaging/CISImageEx.h"
#include "platform/classlib/AfxMessageBox.h"
#include "tests/fileio/ExportPaths.h"
#include "tests/fileio/ExportReader.h"
#include "tests/support/TestPrinter.h"
#include "view/CZelkoraView.h"

namespace {

class PrintedView : public CZelkoraView
{
public:
    // CView deletes itself here, which must not happen to a view that is a member of the fixture.
    void PostNcDestroy() override {}
};

// The view's printing draw on the test printer, the page written to a
// PostScript file that Ghostscript renders at 300 dpi. The printable area
// starts a quarter inch (75 pixels) in from the Letter page's corner.
class PrintToPrinterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(printer.Ready());
        // The document is a member too, so it must not delete itself when the view detaches.
        document.m_bAutoDelete = FALSE;
        document.CanvasWidth = 600;
        document.CanvasHeight = 400;
        document.AddView(&view);
        m_previous = AfxSetMessageBoxHook([this](const CString& text, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it must be gone before the fixture is.
        AfxSetMessageBoxHook(m_previous);
        ::DeleteFileW(CZelkoraView::GetPrintFilePath());
    }

    // A red picture of the given size as the file Enhanced Print made.
    static void WriteRedPrintFile(int width, int height)
    {
        CISImageEx file;
        ASSERT_EQ(0u, file.Create24(CSize(width, height)));
        BYTE* bits = file.GetBits();
        // Walks the bits as one run of three bytes per pixel, so rows must have no padding; widths
        // of 600 and 1200 give 1800 and 3600 bytes, multiples of four.
        for (int i = 0; i < width * height; ++i) {
            bits[i * 3] = 255;
            bits[i * 3 + 1] = 0;
            bits[i * 3 + 2] = 0;
        }
        ASSERT_EQ(0u, file.SaveFile(CZelkoraView::GetPrintFilePath(), CISImageEx::typePNG));
    }

    // One page printed through the view into `output`.
    bool PrintPage(const CString& output)
    {
        HDC dc = ::CreateDCW(nullptr, TestPrinter::kName, nullptr, nullptr);
        if (dc == nullptr)
            return false;
        DOCINFOW info = {};
        info.cbSize = sizeof info;
        info.lpszDocName = L"print test";
        info.lpszOutput = output;
        bool ok = ::StartDocW(dc, &info) > 0 && ::StartPage(dc) > 0;
        if (ok) {
            CDC page;
            page.Attach(dc);
            // Set by hand, because no framework print loop runs here to do it.
            page.m_bPrinting = TRUE;
            view.PrintCanvas(&page);
            // CDC would delete the handle in its destructor, but EndPage, EndDoc and DeleteDC
            // still need it.
            page.Detach();
            ok = ::EndPage(dc) > 0 && ::EndDoc(dc) > 0;
        }
        ::DeleteDC(dc);
        return ok;
    }

    TestPrinter printer;
    CZelkoraDoc document;
    // Declared after the document, so it is destroyed first, while its document still exists.
    PrintedView view;
    std::vector<CString> messages;

private:
    AfxMessageBoxHook m_previous;
};

TEST_F(PrintToPrinterTest, TheTestPrinterHasTheExpectedPage)
{
    HDC dc = ::CreateDCW(nullptr, TestPrinter::kName, nullptr, nullptr);
    ASSERT_NE(nullptr, dc);
    // 8 x 10.5 inches at 300 dpi. With 75 pixels on each side this makes the 2550 x 3300 page that
    // the pixel positions below rely on.
    EXPECT_EQ(2400, ::GetDeviceCaps(dc, HORZRES));
    EXPECT_EQ(3150, ::GetDeviceCaps(dc, VERTRES));
    EXPECT_EQ(300, ::GetDeviceCaps(dc, LOGPIXELSX));
    EXPECT_EQ(0x2A19, ::GetDeviceCaps(dc, RASTERCAPS));
    ::DeleteDC(dc);
}

TEST_F(PrintToPrinterTest, PrintsThePictureAtTheLayoutsSize)
{
    struct Case
    {
        int mode, dpi;
        double width, height;
        int pictureWidth, pictureHeight;
        // Points 5 pixels either side of the edges. In the first case 600 x 400 pixels start at
        // 75,75 and end at 675,475, so 670,470 is red while x = 680 and y = 480 are white.
        const char *inside, *right, *below; // red, white, white
    } cases[] = {
        {1, 300, 4.0, 3.0, 600, 400, "670,470", "680,300", "300,480"}, // 2 x 1.333 inches
        {0, 300, 4.0, 3.0, 600, 400, "2470,1670", "2480,800", "800,1680"}, // 8 x 5.333
        {2, 300, 4.0, 4.0, 600, 400, "1270,870", "1280,500", "500,880"}, // 4 x 2.667
        {1, 300, 4.0, 3.0, 1200, 800, "1270,870", "1280,500", "500,880"}, // the 2 x render of 600 x 400
    };
    ScratchFolder folder(L"print");
    for (const Case& c : cases) {
        WriteRedPrintFile(c.pictureWidth, c.pictureHeight);
        view.m_printLayout = PrintLayout{c.mode, c.dpi, c.width, c.height};
        // Set again for each case, along with a newly written print file.
        view.m_enhancedPrintPending = 1;
        const CString output = folder.File(L"page.ps");
        ASSERT_TRUE(PrintPage(output)) << c.mode;
        // The extra point 20,20 lies in the unprintable margin and must stay white.
        const auto found = ExportReader::Read("ps", output, {c.inside, c.right, c.below, "20,20"});
        EXPECT_TRUE(ExportReader::Has(found, "ghostscript exit 0")) << ExportReader::Joined(found);
        EXPECT_TRUE(ExportReader::Has(found, "size 2550 3300")) << ExportReader::Joined(found);
        EXPECT_TRUE(ExportReader::Has(found, std::string("pixel ") + c.inside + " 255 0 0 255"))
            << c.mode << ExportReader::Joined(found);
        EXPECT_TRUE(ExportReader::Has(found, std::string("pixel ") + c.right + " 255 255 255 255"))
            << c.mode << ExportReader::Joined(found);
        EXPECT_TRUE(ExportReader::Has(found, std::string("pixel ") + c.below + " 255 255 255 255"))
            << c.mode << ExportReader::Joined(found);
        EXPECT_TRUE(ExportReader::Has(found, "pixel 20,20 255 255 255 255")) << ExportReader::Joined(found);
        ::DeleteFileW(output);
    }
    EXPECT_TRUE(messages.empty());
}

} // namespace
