/*
 * Draws combo items into a memory bitmap and compares single pixels, so nothing has to appear on
 * screen. Draw makes a text the list's only item and passes a hand-built request to DrawItem;
 * Pixel and Sample then read the result. Drawing may also write a thumbnail beside the texture, so
 * files live in a temporary folder and their names go through File, which lets TearDown delete
 * them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "core/CAppServices.h"
#include "core/CUserDiffData.h"
#include "imaging/CISImageEx.h"
#include "objects/CTextureBank.h"
#include "objects/CTextureCombo.h"

namespace {

const int kItemWidth = 150;
const int kItemHeight = 50;
const COLORREF kItemFill = 0xE0FFFF;

using PixelFn = std::function<COLORREF(int x, int y)>;

// Fills a 24-bit picture from colour(x, y), with y counted from the top, and saves it. The
// assertions return from this helper only; the calling test carries on after a failure.
void SaveImage(const CString& path, int width, int height, int type, const PixelFn& colour)
{
    CISImageEx image;
    ASSERT_EQ(0u, image.Create(width, height, 24));
    for (int y = 0; y < height; ++y) {
        BYTE* row = image.GetBits() + static_cast<size_t>(y) * image.BytesPerRow();
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            row[x * 3] = GetRValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetBValue(c);
        }
    }
    ASSERT_EQ(0u, image.SaveFile(path, type));
}

// Compares channel by channel because JPEG coding shifts colours slightly. The channels are
// promoted to int before the subtraction, so 20 - 40 gives -20 and does not wrap.
bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// A combo with its items, drawn item by item into a memory picture.
class CTextureComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        // The process id keeps simultaneous test runs out of each other's files. The closing
        // backslash matters, as File and TearDown append names directly.
        m_folder.Format(L"%sTextureComboTest%lu\\", temp, ::GetCurrentProcessId());
        ::CreateDirectoryW(m_folder, nullptr);

        m_parent =
            ::CreateWindowExW(0, L"STATIC", L"host", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
        // CBS_HASSTRINGS makes an owner-drawn combo keep the text itself; without it AddString
        // would store the pointer as item data.
        ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                   CRect(0, 0, kItemWidth, 200), CWnd::FromHandle(m_parent), 100));
        m_combo.m_baseFolder = m_folder;

        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        // Made from the screen DC, because a new memory DC holds a 1 x 1 monochrome bitmap and one
        // compatible with it would have no colours.
        m_bitmap = ::CreateCompatibleBitmap(screen, kItemWidth, kItemHeight);
        ::ReleaseDC(nullptr, screen);
        m_old = ::SelectObject(m_dc, m_bitmap);
    }
    // The old bitmap goes back first because a bitmap cannot be deleted while selected into a DC.
    // The files must go before RemoveDirectoryW, which fails on a folder that is not empty.
    void TearDown() override
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
        m_combo.DestroyWindow();
        ::DestroyWindow(m_parent);
        for (const wchar_t* name : m_files)
            ::DeleteFileW(m_folder + name);
        ::RemoveDirectoryW(m_folder);
    }

    // Emptying the list first puts the text at index 0, the itemID given below. The bitmap is not
    // cleared between calls, so pixels DrawItem leaves alone keep their earlier colour.
    void Draw(const wchar_t* text, UINT state = 0)
    {
        m_combo.ResetContent();
        m_combo.AddString(text);
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_COMBOBOX;
        item.itemID = 0;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hwndItem = m_combo.m_hWnd;
        item.hDC = m_dc;
        item.rcItem = {0, 0, kItemWidth, kItemHeight};
        m_combo.DrawItem(&item);
    }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_dc, x, y); }
    // The sample's first pixel: inside the item's one-pixel margin and frame.
    COLORREF Sample(int x, int y) const { return Pixel(2 + x, 2 + y); }
    // Records the name for deletion and returns its full path. Only the pointer is kept, so pass
    // literals or other text that outlives the fixture. The file need not exist: deleting a
    // missing one just fails.
    CString File(const wchar_t* name)
    {
        m_files.push_back(name);
        return m_folder + name;
    }

    CString m_folder;
    std::vector<const wchar_t*> m_files;
    HWND m_parent = nullptr;
    CTextureCombo m_combo;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

} // namespace

TEST(CTextureCombo, MakesCaptionsFromItemTexts)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* prefix;
        const wchar_t* caption;
    } cases[] = {
        {L"None.bmp", L"", L"None"},
        {L"_folderup.tmb", L"", L"folderup"},
        {L"_folderup.tmb", L"Paper\\", L"Up"},
        {L"Sub\\", L"", L"Sub"},
        {L"Paper\\Rough.jpg", L"Paper\\", L"Rough"},
        {L"Rough.jpg", L"Paper\\", L"..\\Rough"},
        {L".hidden", L"", L".hidden"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.caption), CTextureCombo::MakeCaption(c.text, c.prefix)) << CStringA(c.text).GetString();
    EXPECT_EQ(CString(L"C:\\t\\Wood.tmb"), CTextureCombo::ThumbnailPath(L"C:\\t\\Wood.jpg"));
}

TEST_F(CTextureComboTest, MeasuresFiftyPixelItems)
{
    MEASUREITEMSTRUCT measure = {};
    m_combo.MeasureItem(&measure);
    EXPECT_EQ(50u, measure.itemHeight);
}

TEST_F(CTextureComboTest, FirstDrawingOfAJpegWritesItsThumbnailLaterDrawingsReadIt)
{
    const CString texture = File(L"Wood.jpg");
    const CString thumbnail = File(L"Wood.tmb");
    // Red in the top-left 79 x 32 part, blue elsewhere.
    SaveImage(texture, 200, 200, CISImageEx::typeJPEG,
              [](int x, int y) { return x < 79 && y < 32 ? RGB(220, 20, 20) : RGB(20, 20, 220); });
    ASSERT_FALSE(FileExists(thumbnail));

    Draw(L"Wood.jpg");
    ASSERT_TRUE(FileExists(thumbnail));
    CISImageEx written;
    ASSERT_EQ(0u, written.LoadFile(thumbnail, CISImageEx::typeBMP, 0));
    EXPECT_EQ(79, written.GetSize().cx);
    EXPECT_EQ(32, written.GetSize().cy);
    EXPECT_EQ(24, written.m_bpp);
    // The sample tiles the thumbnail: red again past 79 pixels.
    EXPECT_TRUE(Near(Sample(10, 5), RGB(220, 20, 20), 40));
    // 85 - 79 = 6, so this is column 6 of the second tile; the tolerance allows for JPEG loss.
    EXPECT_TRUE(Near(Sample(85, 5), RGB(220, 20, 20), 40));
    EXPECT_EQ(RGB(0, 0, 0), Pixel(1, 1));

    // A later drawing shows the thumbnail, not the texture.
    SaveImage(thumbnail, 79, 32, CISImageEx::typeBMP, [](int, int) { return RGB(10, 200, 10); });
    Draw(L"Wood.jpg");
    // The texture has no green area and BMP is lossless, so an exact match shows that the replaced
    // thumbnail was read.
    EXPECT_EQ(RGB(10, 200, 10), Sample(10, 5));
}

TEST_F(CTextureComboTest, ADamagedThumbnailIsMadeAgainAMissingTextureLeavesTheFrameEmpty)
{
    const CString texture = File(L"Slate.bmp");
    const CString thumbnail = File(L"Slate.tmb");
    SaveImage(texture, 40, 40, CISImageEx::typeBMP, [](int, int) { return RGB(90, 60, 30); });
    {
        // The text starts with the BMP signature but holds no usable header. The block closes the
        // file before Draw needs to open it.
        CFile file;
        ASSERT_TRUE(file.Open(thumbnail, CFile::modeCreate | CFile::modeWrite));
        file.Write("BM broken", 9);
    }
    Draw(L"Slate.bmp");
    EXPECT_EQ(RGB(90, 60, 30), Sample(5, 5));
    CISImageEx remade;
    ASSERT_EQ(0u, remade.LoadFile(thumbnail, CISImageEx::typeBMP, 0));
    // The limit of 79 x 32 applies to each side by itself: width 40 stays, height 40 becomes 32.
    EXPECT_EQ(40, remade.GetSize().cx);
    EXPECT_EQ(32, remade.GetSize().cy);

    File(L"Gone.tmb");
    Draw(L"Gone.png");
    EXPECT_EQ(RGB(0, 0, 0), Pixel(1, 1));
    EXPECT_EQ(kItemFill, Sample(5, 5));
    EXPECT_FALSE(FileExists(m_folder + L"Gone.tmb"));

    // Without files the application's texture bank may still hold it.
    CTextureBank bank;
    const BYTE bgra[4] = {40, 80, 160, 255};
    const CString key = bank.AddProjectTexture(bgra, 1, 1);
    // The global pointer is put back right after drawing, since bank is a local object and must
    // not stay published once the test ends.
    CTextureBank* previous = CAppServices::m_pTextureBank;
    CAppServices::m_pTextureBank = &bank;
    File(L"project-texture");
    Draw(key);
    CAppServices::m_pTextureBank = previous;
    EXPECT_EQ(RGB(160, 80, 40), Sample(5, 5));
    EXPECT_EQ(RGB(160, 80, 40), Sample(60, 20));
}

TEST_F(CTextureComboTest, TilesASmallTextureFromTheTopLeftCorner)
{
    File(L"Dots.tmb");
    // Four 8 x 8 quadrants of distinct colours.
    const COLORREF quadrants[4] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
    // The right half adds 1 and the bottom half 2: at (24, 8), 24 % 16 = 8 gives 1 and 8 gives 2,
    // so quadrants[3].
    auto colour = [&](int x, int y) { return quadrants[(x % 16 >= 8 ? 1 : 0) + (y % 16 >= 8 ? 2 : 0)]; };
    SaveImage(File(L"Dots.bmp"), 16, 16, CISImageEx::typeBMP, colour);
    Draw(L"Dots.bmp");
    for (int x : {0, 7, 8, 15, 16, 24, 31, 130, 143}) {
        for (int y : {0, 7, 8, 15, 16})
            EXPECT_EQ(colour(x, y), Sample(x, y)) << x << "," << y;
    }
}

TEST_F(CTextureComboTest, ColoursOfPlainSelectedAndDisabledItems)
{
    SaveImage(File(L"Flat.bmp"), 8, 8, CISImageEx::typeBMP, [](int, int) { return RGB(30, 130, 230); });
    File(L"Flat.tmb");
    // A disabled item has neither frame nor sample, so all three points show the button-face
    // colour. It must stay last, because the grey count below reads the bitmap it leaves behind.
    struct Case
    {
        UINT state;
        COLORREF fill;
        bool sample;
    } cases[] = {
        {0, kItemFill, true},
        {ODS_SELECTED, 0x400000, true},
        {ODS_DISABLED, ::GetSysColor(COLOR_BTNFACE), false},
    };
    for (const Case& c : cases) {
        Draw(L"Flat.bmp", c.state);
        EXPECT_EQ(c.fill, Pixel(0, 0)) << c.state;
        EXPECT_EQ(c.sample ? RGB(0, 0, 0) : c.fill, Pixel(1, 1)) << c.state;
        EXPECT_EQ(c.sample ? RGB(30, 130, 230) : c.fill, Sample(20, 10)) << c.state;
    }
    // The disabled caption is grey.
    int grey = 0;
    for (int y = 30; y < kItemHeight; ++y)
        for (int x = 0; x < kItemWidth; ++x) {
            const COLORREF p = Pixel(x, y);
            // Counts neutral pixels up to 0x90; the usual button face is lighter and stays out of
            // the sum.
            grey += GetRValue(p) == GetGValue(p) && GetGValue(p) == GetBValue(p) && GetRValue(p) <= 0x90;
        }
    EXPECT_GT(grey, 0);
}

TEST_F(CTextureComboTest, NoneShowsAnEmptyFrameFoldersGetTheirSign)
{
    Draw(L"None.bmp");
    EXPECT_EQ(RGB(0, 0, 0), Pixel(1, 1));
    EXPECT_EQ(kItemFill, Sample(20, 10));

    // With a display prefix a folder outside it reads "..\Stone" beside the
    // folder sign.
    m_combo.m_displayPrefix = L"Paper\\";
    Draw(L"Stone\\");
    EXPECT_EQ(RGB(0xF0, 0xC8, 0x50), Pixel(5, 32 + 9));
    EXPECT_EQ(kItemFill, Pixel(0, 32));
}
