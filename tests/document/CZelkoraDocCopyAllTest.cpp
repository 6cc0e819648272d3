/*
 * Tests the commands that copy the whole drawing to the clipboard as a DIB, as PNG data or as a
 * dropped file, and the static writers behind them. Expected blocks are built byte by byte with
 * AddInt and compared with what ClipboardBytes reads back. A known text is put on the clipboard
 * first where a test must show that a writer left it alone. The last tests cover
 * SharpenObjectBitmap, whose result is compared with the imaging library working on the colours
 * alone.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <vector>

#include "core/CUserDiffData.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"
#include "tests/document/DocumentTestSupport.h"

namespace {

using DocumentCopyAll = DocumentTest;

// The bytes the clipboard holds under a format; empty when it holds none.
std::vector<BYTE> ClipboardBytes(UINT format)
{
    std::vector<BYTE> bytes;
    if (!::OpenClipboard(nullptr))
        return bytes;
    HANDLE block = ::GetClipboardData(format);
    const BYTE* data = block != nullptr ? static_cast<const BYTE*>(::GlobalLock(block)) : nullptr;
    if (data != nullptr) {
        // The block stays the property of the clipboard, so its bytes are copied out while it is
        // locked and the clipboard is open.
        bytes.assign(data, data + ::GlobalSize(block));
        ::GlobalUnlock(block);
    }
    ::CloseClipboard();
    return bytes;
}

// The clipboard emptied and holding the text "keep".
void PutKeepText()
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // Five characters, as the terminating null belongs to the text. After SetClipboardData the
    // system owns the block, so it is not freed here.
    HGLOBAL text = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 5 * sizeof(wchar_t));
    std::memcpy(::GlobalLock(text), L"keep", 5 * sizeof(wchar_t));
    ::GlobalUnlock(text);
    ::SetClipboardData(CF_UNICODETEXT, text);
    ::CloseClipboard();
}

bool ClipboardKeepsText()
{
    const std::vector<BYTE> text = ClipboardBytes(CF_UNICODETEXT);
    // GlobalSize may report more than was asked for, hence at least 10 bytes and a comparison of
    // the first 10.
    return text.size() >= 10 && std::memcmp(text.data(), L"keep", 10) == 0;
}

// Appends the low size bytes of a value in little-endian order: 300 in four bytes becomes 2C 01 00
// 00, and 32 in two bytes becomes 20 00.
void AddInt(std::vector<BYTE>& bytes, DWORD value, int size = 4)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
}

class EnableProbe : public CCmdUI
{
public:
    // Stays -1 until Enable is called, so an update handler that does nothing is told apart from
    // one that disables.
    int m_nEnabled = -1;
    void Enable(BOOL bOn = TRUE) override { m_nEnabled = bOn ? 1 : 0; }
};

// A bitmap object of a colour step (dark left, light right) whose alpha
// varies from pixel to pixel.
std::unique_ptr<CDrawObject> MakeStepBitmap(int width, int height)
{
    auto o = std::make_unique<CDrawObject>();
    o->Image.Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* p = o->Image.GetBits() + (static_cast<size_t>(y) * width + x) * 4;
            p[0] = x < width / 2 ? 40 : 200;
            p[1] = static_cast<BYTE>(60 + 8 * y);
            p[2] = x < width / 2 ? 200 : 30;
            // The largest value, 15 * 13 + 11 * 7 = 272 in a 16 x 12 picture, wraps to 16, which
            // does no harm as the alpha only has to vary.
            p[3] = static_cast<BYTE>(x * 13 + y * 7);
        }
    o->BitmapWidth = width;
    o->BitmapHeight = height;
    o->InitAsBitmap(CPoint(0, 0));
    return o;
}

// The bitmap's colours as a top-down R, G, B buffer.
std::vector<BYTE> TopDownRgb(const CDIBSection& bitmap)
{
    std::vector<BYTE> rgb;
    // The section stores its bottom row first and its pixels as B, G, R, A, so rows are walked
    // backwards and the colours reversed.
    for (int y = bitmap.m_nHeight - 1; y >= 0; --y)
        for (int x = 0; x < bitmap.m_nWidth; ++x) {
            const BYTE* p = bitmap.GetBits() + (static_cast<size_t>(y) * bitmap.m_nWidth + x) * 4;
            rgb.insert(rgb.end(), {p[2], p[1], p[0]});
        }
    return rgb;
}

} // namespace

TEST_F(DocumentCopyAll, DibCommandPutsTheWholePictureAsAVersion5Block)
{
    CZelkoraDoc doc;
    HintRecorderView view(doc);
    doc.CanvasWidth = 300;
    doc.CanvasHeight = 200;
    doc.BackgroundColor = RGB(10, 20, 30);
    AddPicture(doc, L"A", 0, 190, 300, 10, RGB(255, 0, 0));
    PutKeepText();
    EXPECT_TRUE(doc.OnCmdMsg(33178, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(1, view.Count(DocumentHint::ZoomActualSize));

    // The positive height of 200 means bottom-up rows. Planes and bit count take two bytes each,
    // and the image size is 300 * 4 * 200 = 240000. Zeros fill up to offset 40, where the four
    // channel masks and the colour space type start; they end at 60. The rendering intent stands
    // at 108, and zeros complete the 124 bytes.
    std::vector<BYTE> header;
    for (DWORD v : {124u, 300u, 200u})
        AddInt(header, v);
    AddInt(header, 1, 2);
    AddInt(header, 32, 2);
    AddInt(header, 0);
    AddInt(header, 300 * 4 * 200);
    header.resize(40, 0);
    for (DWORD v : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u, 0x57696E20u})
        AddInt(header, v);
    header.resize(108, 0);
    AddInt(header, 2);
    header.resize(124, 0);

    const std::vector<BYTE> block = ClipboardBytes(CF_DIBV5);
    ASSERT_EQ(124u + 240000u, block.size());
    EXPECT_EQ(header, std::vector<BYTE>(block.begin(), block.begin() + 124));
    CDIBSection picture;
    // Rendered with the same background as the command, so the pixel data must agree byte for
    // byte.
    doc.RenderDocument(picture, TRUE, doc.BackgroundColor, nullptr, FALSE, FALSE, FALSE);
    EXPECT_EQ(0, std::memcmp(block.data() + 124, picture.GetBits(), 240000));
    // The first row is the bottom one (red, opaque); empty canvas is transparent.
    const BYTE* first = block.data() + 124;
    // A row takes 300 * 4 = 1200 bytes, so row 199, the top one, starts at 199 * 1200.
    const BYTE* last = block.data() + 124 + 199 * 1200;
    EXPECT_EQ((std::vector<BYTE>{0, 0, 255, 255}), std::vector<BYTE>(first, first + 4));
    EXPECT_EQ((std::vector<BYTE>{30, 20, 10, 0}), std::vector<BYTE>(last, last + 4));
}

TEST_F(DocumentCopyAll, FileDropBlockNamesOneFile)
{
    const CString path = L"C:\\users\\testers\\Documents\\clipboard.png";
    ASSERT_EQ(40, path.GetLength());
    CZelkoraDoc::PutFileDropOnClipboard(path);
    std::vector<BYTE> expected;
    // The DROPFILES header: the names start at offset 20, the point and the non-client flag are
    // zero, and the final 1 marks wide characters.
    for (DWORD v : {20u, 0u, 0u, 0u, 1u})
        AddInt(expected, v);
    for (int i = 0; i < path.GetLength(); ++i)
        AddInt(expected, path[i], 2);
    // 20 header bytes and 40 letters of two bytes make 100; the last 4 are two wide nulls, one
    // ending the name and one ending the list.
    expected.resize(104, 0);
    EXPECT_EQ(expected, ClipboardBytes(CF_HDROP));
}

TEST_F(DocumentCopyAll, DropBlockKeepsANameOutsideTheAnsiCodePage)
{
    // A per-user folder in Cyrillic and Japanese comes back whole.
    const CString path = L"C:\\users\\\x0418\x0432\x0430\x043D\\\x65E5\x672C\\clipboard.png";
    HGLOBAL block = CZelkoraDoc::MakeDropFilesBlock(path);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(sizeof(DROPFILES) + 2 * (path.GetLength() + 2), ::GlobalSize(block));
    HDROP drop = static_cast<HDROP>(block);
    // Index 0xFFFFFFFF asks DragQueryFile for the number of files instead of a name.
    EXPECT_EQ(1u, ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0));
    wchar_t name[MAX_PATH] = {};
    ::DragQueryFileW(drop, 0, name, MAX_PATH);
    EXPECT_EQ(path, CString(name));
    ::GlobalFree(block);
    // An empty path gives no block at all, so there is nothing to free.
    EXPECT_EQ(nullptr, CZelkoraDoc::MakeDropFilesBlock(CString()));
}

TEST_F(DocumentCopyAll, PngAndFileCommandsPlaceTheSavedClipboardPicture)
{
    CZelkoraDoc doc;
    doc.CanvasWidth = 30;
    doc.CanvasHeight = 20;
    AddPicture(doc, L"A", 5, 5, 10, 10, RGB(0, 128, 0));
    // Removes any earlier picture, so that the file read below must come from this command.
    const CString path = CUserDiffData(L"Pantello", L"Clipboard").GetUserFilePath(L"clipboard.png");
    ::DeleteFileW(path);

    EXPECT_TRUE(doc.OnCmdMsg(33177, CN_COMMAND, nullptr, nullptr));
    const std::vector<BYTE> file = ReadBytes(path);
    ASSERT_GT(file.size(), 8u);
    EXPECT_EQ(file, ClipboardBytes(::RegisterClipboardFormatW(L"PNG")));

    EXPECT_TRUE(doc.OnCmdMsg(33179, CN_COMMAND, nullptr, nullptr));
    const std::vector<BYTE> drop = ClipboardBytes(CF_HDROP);
    ASSERT_EQ(20u + 2u * (path.GetLength() + 2), drop.size());
    // Compares one character more than the path has, which takes in the terminating null.
    EXPECT_EQ(0, std::memcmp(drop.data() + 20, static_cast<LPCWSTR>(path), 2 * (path.GetLength() + 1)));
}

TEST_F(DocumentCopyAll, WritersWithNothingToPlaceLeaveTheClipboardAlone)
{
    const CString missing = CUserDiffData(L"Pantello", L"Clipboard").GetUserFilePath(L"no-such-file.png");
    const CString emptyFile = CUserDiffData(L"Pantello", L"Clipboard").GetUserFilePath(L"empty.png");
    WriteBytes(emptyFile, {});
    // No path, no file and a file without bytes: each writer has to find out that it has nothing
    // before it empties the clipboard.
    for (const CString& path : {CString(), missing, emptyFile}) {
        PutKeepText();
        EXPECT_FALSE(CZelkoraDoc::PutPngFileOnClipboard(path)) << static_cast<LPCWSTR>(path);
        EXPECT_TRUE(ClipboardKeepsText()) << static_cast<LPCWSTR>(path);
    }
    ::DeleteFileW(emptyFile);
    PutKeepText();
    CZelkoraDoc::PutDibOnClipboard(CDIBSection());
    CZelkoraDoc::PutFileDropOnClipboard(CString());
    EXPECT_TRUE(ClipboardKeepsText());
}

TEST_F(DocumentCopyAll, CommandsAreEnabledInEditingModeOnly)
{
    CZelkoraDoc doc;
    for (int mode : {0, 1, 2})
        for (UINT id : {33177u, 33178u, 33179u}) {
            doc.EditingMode = mode;
            EnableProbe probe;
            probe.m_nID = id;
            // The command counts as handled in every mode; what changes with the mode is the
            // enabled state.
            EXPECT_TRUE(doc.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr));
            EXPECT_EQ(mode >= 1 ? 1 : 0, probe.m_nEnabled) << id << " " << mode;
        }
}

TEST_F(DocumentCopyAll, SharpenAndBlurWorkOnTheColoursOnly)
{
    struct Case
    {
        int amount;
        bool blur;
        int level; // of the imaging library, in hundredths
    };
    // The sign chooses the filter and the magnitude its level: -10 blurs at level 10, while 10 and
    // 20 sharpen.
    const Case cases[] = {{-10, true, 10}, {10, false, 10}, {20, false, 20}};
    CZelkoraDoc doc;
    for (const Case& c : cases) {
        auto o = MakeStepBitmap(16, 12);
        // The filter works in place, so the original is kept for the expected result and for the
        // alpha comparison.
        CDIBSection before;
        before.CopyFrom(&o->Image);
        CISImageEx expected;
        ASSERT_EQ(0u, expected.SetRGB(TopDownRgb(before).data(), 16, 12));
        ASSERT_EQ(0u, c.blur ? expected.Blur(c.level) : expected.Sharpen(c.level));

        EXPECT_TRUE(doc.SharpenObjectBitmap(o.get(), c.amount)) << c.amount;
        const std::vector<BYTE> after = TopDownRgb(o->Image);
        EXPECT_EQ(0, std::memcmp(after.data(), expected.GetBits(), after.size())) << c.amount;
        // Without this a filter that does nothing, in the library and in the document alike, would
        // pass.
        EXPECT_NE(TopDownRgb(before), after) << c.amount;
        for (int i = 0; i < 16 * 12; ++i)
            ASSERT_EQ(before.GetBits()[i * 4 + 3], o->Image.GetBits()[i * 4 + 3]) << c.amount << " " << i;
    }
}

TEST_F(DocumentCopyAll, SharpenWithoutPixelsFails)
{
    CZelkoraDoc doc;
    CDrawObject noImage;
    auto noWidth = MakeStepBitmap(4, 4);
    // The image still has its pixels here; the zero width recorded in the object is enough to
    // refuse it.
    noWidth->BitmapWidth = 0;
    EXPECT_FALSE(doc.SharpenObjectBitmap(nullptr, 10));
    EXPECT_FALSE(doc.SharpenObjectBitmap(&noImage, 10));
    EXPECT_FALSE(doc.SharpenObjectBitmap(noWidth.get(), -10));
}
