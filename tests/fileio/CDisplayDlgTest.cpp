/*
 * Tests how CDisplayDlg places, blends and drags a picture over its checkerboard, by reading back
 * the pixels it paints. The fixture makes a 200 by 100 child window, a test gives it image data or
 * mouse messages, and Canvas has it paint into a memory bitmap. Expected positions follow from
 * that window size and the image size, so changing either means working them out again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fileio/CDisplayDlg.h"
#include "platform/classlib/CDC.h"

namespace {

// Paints the window's picture into a 32-bit bitmap of the given size.
class Canvas
{
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height makes the bitmap top-down, so row 0 is the top row and At can index
        // without flipping y.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        // The former bitmap is kept because ours cannot be deleted while it is selected into a
        // device context.
        m_old = ::SelectObject(m_dc.m_hDC, m_bitmap);
    }
    // The order matters: deselect the bitmap, delete the context, then delete the bitmap. Detach
    // takes the handle from m_dc so that it is not released a second time.
    ~Canvas()
    {
        ::SelectObject(m_dc.m_hDC, m_old);
        ::DeleteDC(m_dc.Detach());
        ::DeleteObject(m_bitmap);
    }
    // GDI may batch its drawing, so it is flushed before At reads the bitmap memory directly.
    void Paint(CDisplayDlg& window)
    {
        window.PaintInto(&m_dc, m_width, m_height);
        ::GdiFlush();
    }
    COLORREF At(int x, int y) const
    {
        // Pixels are four bytes in the order blue, green, red, unused, so rows need no padding and
        // the bytes are swapped for RGB.
        const BYTE* p = m_bits + (static_cast<size_t>(y) * m_width + x) * 4;
        return RGB(p[2], p[1], p[0]);
    }

private:
    int m_width, m_height;
    // Points into memory owned by m_bitmap and goes away with it.
    BYTE* m_bits = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    CDC m_dc;
};

const COLORREF kLight = RGB(240, 240, 240);
const COLORREF kDark = RGB(200, 200, 200);
const COLORREF kGrey = RGB(192, 192, 192);

class DisplayDlgTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running without a window.
        ASSERT_TRUE(parent.CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(window.CreateChild(&parent));
        window.SetWindowPos(nullptr, 0, 0, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void TearDown() override
    {
        // The child goes first, since destroying the parent would destroy it as well.
        window.DestroyWindow();
        parent.DestroyWindow();
    }

    // A top-down RGB picture of one colour with a blue top-left pixel.
    static std::vector<BYTE> Picture(int width, int height, BYTE r, BYTE g, BYTE b)
    {
        // Three bytes per pixel with no padding between rows, the layout handed to SetImageRGB.
        std::vector<BYTE> rgb(static_cast<size_t>(width) * height * 3);
        for (size_t i = 0; i < rgb.size(); i += 3)
            rgb[i] = r, rgb[i + 1] = g, rgb[i + 2] = b;
        rgb[0] = 0, rgb[1] = 0, rgb[2] = 255;
        return rgb;
    }

    CWnd parent;
    CDisplayDlg window;
};

TEST_F(DisplayDlgTest, ShowsTheImageCentredOverTheCheckerboard)
{
    Canvas canvas(200, 100);
    canvas.Paint(window);
    // Cells of 10 x 5 pixels, the first light, neighbours alternating.
    EXPECT_EQ(kLight, canvas.At(2, 2));
    EXPECT_EQ(kDark, canvas.At(12, 2));
    EXPECT_EQ(kDark, canvas.At(2, 7));
    EXPECT_EQ(kLight, canvas.At(12, 7));

    const std::vector<BYTE> rgb = Picture(20, 10, 255, 0, 0);
    window.SetImageRGB(rgb.data(), 20, 10);
    // Centred: (200 - 20) / 2 = 90 and (100 - 10) / 2 = 45.
    EXPECT_EQ(90, window.m_nOffsetX);
    EXPECT_EQ(45, window.m_nOffsetY);
    canvas.Paint(window);
    // The image covers 90..109 by 45..54, so these two samples are its opposite corners. The blue
    // one also proves that it is not drawn upside down or mirrored.
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(90, 45));
    EXPECT_EQ(RGB(255, 0, 0), canvas.At(109, 54));
    EXPECT_EQ(kDark, canvas.At(112, 52)); // column 11, row 10
}

TEST_F(DisplayDlgTest, BlendsByAlphaAndIgnoresAPlaneOfAnotherSize)
{
    std::vector<BYTE> rgba(4 * 4 * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4)
        rgba[i + 1] = 255, rgba[i + 3] = 255;
    rgba[3] = 0; // the top-left pixel is clear
    window.SetImageRGBA(rgba.data(), 4, 4);
    // Image data with an alpha channel turns blending on by itself.
    EXPECT_EQ(1, window.m_bBlend);
    Canvas canvas(200, 100);
    canvas.Paint(window);
    // The 4 by 4 image starts at 98,48, so its clear corner lets cell column 9, row 9 show
    // through, which is light.
    EXPECT_EQ(kLight, canvas.At(98, 48));
    EXPECT_EQ(RGB(0, 255, 0), canvas.At(99, 49));

    const std::vector<BYTE> rgb = Picture(4, 4, 0, 255, 0);
    window.SetImageRGB(rgb.data(), 4, 4);
    // A plain RGB image drops the alpha of the one before it.
    EXPECT_EQ(0, window.m_bBlend);
    // The plane is 5 wide and the image 4, so it must not be taken as this image's alpha.
    const std::vector<BYTE> wrong(5 * 4, 0);
    window.SetAlphaPlane(wrong.data(), 5, 4);
    EXPECT_EQ(0, window.m_bBlend);
    std::vector<BYTE> plane(4 * 4, 255);
    // Index 15 is row 3, column 3, which lands at 98 + 3 = 101 and 48 + 3 = 51.
    plane[15] = 0; // bottom-right clear
    window.SetAlphaPlane(plane.data(), 4, 4);
    EXPECT_EQ(1, window.m_bBlend);
    canvas.Paint(window);
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(98, 48));
    EXPECT_EQ(kLight, canvas.At(101, 51));
}

TEST_F(DisplayDlgTest, ALargeImageIsDraggedIntoView)
{
    std::vector<BYTE> rgb = Picture(600, 300, 255, 255, 0);
    window.SetImageRGB(rgb.data(), 600, 300);
    // An image larger than the window is centred too, which makes the offsets negative: canvas
    // pixel 0,0 shows image pixel 200,100.
    EXPECT_EQ(100 - 300, window.m_nOffsetX);
    EXPECT_EQ(50 - 150, window.m_nOffsetY);
    Canvas canvas(200, 100);
    canvas.Paint(window);
    EXPECT_EQ(RGB(255, 255, 0), canvas.At(0, 0));

    // Drag the top-left corner (blue) into the window.
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    // The two moves add up to 210 across and 120 down from the press point, taking the offset from
    // -200,-100 to 10,20.
    window.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(110, 60));
    window.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(220, 130));
    window.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(220, 130));
    EXPECT_EQ(-200 + 210, window.m_nOffsetX);
    EXPECT_EQ(-100 + 120, window.m_nOffsetY);
    EXPECT_EQ(0, window.m_bDragging);
    // After the button is released, a move must leave the offset alone.
    window.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(0, 0));
    EXPECT_EQ(10, window.m_nOffsetX);
    canvas.Paint(window);
    EXPECT_EQ(RGB(0, 0, 255), canvas.At(10, 20));
    EXPECT_EQ(kLight, canvas.At(5, 2));
}

TEST_F(DisplayDlgTest, AWindowUnderTwentyPixelsDrawsOnlyTheGreyFill)
{
    // The size passed to PaintInto decides, not the window's own, which is still 200 wide. Cells
    // are a twentieth of the width, and 19 / 20 is 0 in whole numbers.
    Canvas canvas(19, 100);
    canvas.Paint(window);
    EXPECT_EQ(kGrey, canvas.At(5, 2));
}

} // namespace
