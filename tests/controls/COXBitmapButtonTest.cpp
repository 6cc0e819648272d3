/*
 * Exercises an owner-drawn bitmap button with small pictures built in memory. Dib packs a header,
 * colour table and pixel rows into one block, which the button turns into three images: normal,
 * grey and disabled. ImagePixel reads those images directly, while WindowPixel reads the painted
 * button, so image creation and the choice of image are checked apart. The last test covers the
 * tooltip text, which shares the window text with the caption.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "controls/COXBitmapButton.h"
#include "tests/controls/ControlTestSupport.h"

namespace {

const COLORREF kMask = RGB(255, 0, 255);

// A packed device-independent bitmap: header, colour table, pixels.
std::vector<BYTE> Dib(int width, int height, int bits, const std::vector<RGBQUAD>& table, const std::vector<BYTE>& row)
{
    BITMAPINFOHEADER h = {};
    h.biSize = sizeof(h);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biClrUsed = static_cast<DWORD>(table.size());
    // Rows are padded to whole 32-bit units, as the format requires: 4 pixels of 24 bits are 96
    // bits, so (96 + 31) / 32 * 4 = 12 bytes.
    const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    std::vector<BYTE> dib(sizeof(h) + table.size() * sizeof(RGBQUAD) + stride * height);
    std::memcpy(dib.data(), &h, sizeof(h));
    std::memcpy(dib.data() + sizeof(h), table.data(), table.size() * sizeof(RGBQUAD));
    for (int y = 0; y < height; ++y)
        std::memcpy(dib.data() + sizeof(h) + table.size() * sizeof(RGBQUAD) + stride * y, row.data(), row.size());
    return dib;
}

RGBQUAD Quad(COLORREF clr)
{
    return {GetBValue(clr), GetGValue(clr), GetRValue(clr), 0};
}

// Eight columns, one per colour-table entry.
const COLORREF kColours[8] = {RGB(0, 0, 0), RGB(100, 100, 100), RGB(200, 200, 200), RGB(255, 255, 255),
                              kMask,        RGB(255, 0, 0),     RGB(0, 0, 255),     RGB(0, 255, 0)};

// Index x sits in column x, so a pixel's column names its table entry. The block is 40 + 32 + 32 =
// 104 bytes long.
std::vector<BYTE> PalettedDib()
{
    std::vector<RGBQUAD> table;
    for (COLORREF clr : kColours)
        table.push_back(Quad(clr));
    return Dib(8, 4, 8, table, {0, 1, 2, 3, 4, 5, 6, 7});
}

std::vector<BYTE> TrueColourDib()
{
    std::vector<BYTE> row;
    for (COLORREF clr : {RGB(255, 0, 0), RGB(10, 200, 30), RGB(100, 100, 100), RGB(0, 0, 0)}) {
        row.push_back(GetBValue(clr));
        row.push_back(GetGValue(clr));
        row.push_back(GetRValue(clr));
    }
    return Dib(4, 2, 24, {}, row);
}

COLORREF ImagePixel(COXBitmapButton& button, int nImage, int x)
{
    // Transparent drawing leaves masked pixels untouched, so the test picture's own background
    // shows through there.
    TestPicture picture(16, 8);
    ::ImageList_Draw(button.m_images.m_hImageList, nImage, picture.m_dc.m_hDC, 0, 0, ILD_TRANSPARENT);
    return picture.Pixel(x, 1);
}

class COXBitmapButtonTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 60, 60), &m_host, 7));
    }

    CTestHost m_host;
    COXBitmapButton m_button;
};

} // namespace

TEST_F(COXBitmapButtonTest, PalettedPicturesGetAFourLevelGreyImage)
{
    const std::vector<BYTE> dib = PalettedDib();
    ASSERT_TRUE(m_button.LoadBitmapFromDib(dib.data(), static_cast<DWORD>(dib.size()), TRUE, kMask));
    EXPECT_NE(m_button.m_palette.m_hObject, nullptr);
    EXPECT_EQ(m_button.m_images.GetImageCount(), 3);
    const COLORREF white = RGB(255, 255, 255); // the mask shows the picture behind
    // The greys are limited to 0, 128, 192 and 255. Pure red and pure blue have the same channel
    // average of 85 yet land on 128 and 0, so the mapping weighs the channels differently.
    const COLORREF grey[8] = {RGB(0, 0, 0), RGB(128, 128, 128), RGB(192, 192, 192), white,
                              white,        RGB(128, 128, 128), RGB(0, 0, 0),       RGB(128, 128, 128)};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(ImagePixel(m_button, 0, x), x == 4 ? white : kColours[x]) << x;
        EXPECT_EQ(ImagePixel(m_button, 1, x), grey[x]) << x;
    }
    // Sized to the picture with its margins.
    CRect rc;
    m_button.GetClientRect(&rc);
    // The 50 x 50 button has shrunk to 8 + 2 * 3 by 4 + 2 * 3, a margin of 3 on each side.
    EXPECT_EQ(rc, CRect(0, 0, 14, 10));
}

TEST_F(COXBitmapButtonTest, DeeperPicturesGetNoPaletteAndNoGreyImage)
{
    const std::vector<BYTE> dib = TrueColourDib();
    ASSERT_TRUE(m_button.LoadBitmapFromDib(dib.data(), static_cast<DWORD>(dib.size()), FALSE));
    EXPECT_EQ(m_button.m_palette.m_hObject, nullptr);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(ImagePixel(m_button, 1, x), ImagePixel(m_button, 0, x)) << x;
    EXPECT_EQ(ImagePixel(m_button, 0, 1), RGB(10, 200, 30));

    // A second picture replaces all three images; a damaged one is refused.
    const std::vector<BYTE> paletted = PalettedDib();
    ASSERT_TRUE(m_button.LoadBitmapFromDib(paletted.data(), static_cast<DWORD>(paletted.size()), FALSE, kMask));
    EXPECT_EQ(m_button.m_images.GetImageCount(), 3);
    EXPECT_EQ(ImagePixel(m_button, 0, 5), RGB(255, 0, 0));
    std::vector<BYTE> damaged = PalettedDib();
    // An 8-bit picture can use at most 256 entries, and 300 entries of 4 bytes would also run far
    // past the 104-byte block.
    reinterpret_cast<BITMAPINFOHEADER*>(damaged.data())->biClrUsed = 300;
    EXPECT_FALSE(m_button.LoadBitmapFromDib(damaged.data(), static_cast<DWORD>(damaged.size())));
    // With 60 bytes the data ends inside the colour table, which needs 40 + 32 = 72. Both refusals
    // must leave the earlier images in place, as the checks below confirm.
    EXPECT_FALSE(m_button.LoadBitmapFromDib(paletted.data(), 60));
    EXPECT_EQ(m_button.m_images.GetImageCount(), 3);
    EXPECT_EQ(ImagePixel(m_button, 0, 5), RGB(255, 0, 0));
}

TEST_F(COXBitmapButtonTest, TheFaceFollowsTrackLookHoverAndState)
{
    const std::vector<BYTE> dib = PalettedDib();
    ASSERT_TRUE(m_button.LoadBitmapFromDib(dib.data(), static_cast<DWORD>(dib.size()), TRUE, kMask));
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The picture sits 3 pixels in; column 5 is red in the normal image.
    EXPECT_EQ(WindowPixel(m_button, 3 + 5, 4), RGB(255, 0, 0));
    ASSERT_TRUE(m_button.SetTrackLook(TRUE));
    EXPECT_EQ(m_button.ImageIndexFor(0), 1);
    // Client row 4 is picture row 1, and the red column now comes from the grey image because the
    // mouse is not over the button.
    EXPECT_EQ(WindowPixel(m_button, 3 + 5, 4), RGB(128, 128, 128));
    EXPECT_EQ(WindowPixel(m_button, 0, 0), face); // flat: no frame
    m_button.m_bMouseOver = 1;
    EXPECT_EQ(m_button.ImageIndexFor(0), 0);
    EXPECT_EQ(WindowPixel(m_button, 3 + 5, 4), RGB(255, 0, 0));
    m_button.m_bMouseOver = 0;

    m_button.EnableWindow(FALSE);
    // The state passed in is 0, so the disabled bit can only come from the window itself.
    EXPECT_EQ(m_button.EffectiveState(0), static_cast<UINT>(ODS_DISABLED));
    EXPECT_EQ(m_button.ImageIndexFor(ODS_DISABLED), 2);
    EXPECT_NE(WindowPixel(m_button, 3 + 5, 4), RGB(255, 0, 0));
    EXPECT_EQ(WindowPixel(m_button, 0, 0), face);
    // A pseudo-enabled button counts as enabled whatever its window says.
    m_button.m_bPseudoDisabled = 1;
    m_button.m_bPseudoEnabled = 1;
    // Both pseudo flags are set and the window is still disabled, so this also fixes the
    // precedence: pseudo-enabled wins and strips the bit passed in.
    EXPECT_EQ(m_button.EffectiveState(ODS_DISABLED), 0u);
}

TEST_F(COXBitmapButtonTest, TheTooltipFollowsTheTextAfterTheNewline)
{
    m_button.SetWindowText(L"Save");
    ASSERT_TRUE(m_button.SetToolTip(TRUE));
    EXPECT_EQ(m_button.m_tooltip.GetToolCount(), 0);
    // The tip is stored behind a newline in the window text, and a tool is registered only while
    // that part is not empty.
    m_button.SetToolTipText(L"Saves the picture");
    EXPECT_EQ(m_button.GetCaption(), CString(L"Save"));
    EXPECT_EQ(m_button.GetTipText(), CString(L"Saves the picture"));
    EXPECT_EQ(m_button.m_tooltip.GetToolCount(), 1);
    m_button.SetToolTipText(L"");
    // Clearing the tip must also remove the newline, or the window text would no longer equal the
    // bare caption.
    EXPECT_EQ(m_button.m_tooltip.GetToolCount(), 0);
    CString text;
    m_button.GetWindowText(text);
    EXPECT_EQ(text, CString(L"Save"));

    COXBitmapButton notOwnerDrawn;
    ASSERT_TRUE(notOwnerDrawn.SubclassWindow(::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_PUSHBUTTON, 0, 0, 10,
                                                               10, m_host.m_hWnd, nullptr, nullptr, nullptr)));
    EXPECT_FALSE(notOwnerDrawn.SetTrackLook(TRUE));
}
