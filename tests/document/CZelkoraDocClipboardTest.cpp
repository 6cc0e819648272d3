/*
 * Tests the document's clipboard and capture paths against the real Windows clipboard. The helpers
 * put a GDI bitmap or an object block on it, or read a saved PNG back, and the tests then look at
 * the raw capture, the drawing objects and the hints that recorder views receive. The clipboard is
 * shared with the rest of the session, so each paste is preceded by a fresh fill. The last two
 * tests call the static EmbossCapture on small buffers whose results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/CAppServices.h"
#include "core/CUserDiffData.h"
#include "imaging/CISImageEx.h"
#include "objects/CDrawObject.h"
#include "tests/document/DocumentTestSupport.h"
#include "platform/classlib/CWaitCursor.h"
#include "tests/document/FakeCaptureHost.h"

namespace {

using DocumentClipboard = DocumentTest;

// A GDI bitmap of width x height whose pixel (x, y) from the top is colour(x, y).
template <class Colour>
HBITMAP MakeBitmap(int width, int height, Colour colour)
{
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colour(x, y);
            // COLORREF keeps red in its low byte, while a 32-bit DIB pixel keeps blue there, so
            // red and blue change places.
            pixels[static_cast<size_t>(y) * width + x] = RGB(GetBValue(c), GetGValue(c), GetRValue(c));
        }
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so that row 0 of the buffer is the top row.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

// Puts a bitmap and/or an object block on the clipboard (emptied first).
void FillClipboard(HBITMAP bitmap, bool objects)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // SetClipboardData hands the bitmap to the system, so the caller must not delete it
    // afterwards.
    if (bitmap != nullptr)
        ::SetClipboardData(CF_BITMAP, bitmap);
    if (objects) {
        // Four zero bytes are enough, since the tests look at what the presence of the format
        // triggers and not at its content.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4);
        ::SetClipboardData(CAppServices::m_nClipFormatObjects, block);
    }
    ::CloseClipboard();
}

// The picture of a PNG file as top-down RGBA.
std::vector<BYTE> ReadPng(const CString& path, int& width, int& height)
{
    CISImageEx image;
    image.m_loadWithAlpha = true;
    // On failure the result is empty and width and height keep the caller's values, which is why
    // callers start them at 0 and assert them.
    if (image.LoadFile(path, CISImageEx::typeUnknown, 0) != 0 || image.GetRGBABits() == nullptr)
        return {};
    width = image.GetSize().cx;
    height = image.GetSize().cy;
    const BYTE* bits = image.GetRGBABits();
    // The pixels belong to the image, which dies on return, so they are copied out.
    return std::vector<BYTE>(bits, bits + static_cast<size_t>(width) * height * 4);
}

// A capture host that counts the captures handed on for processing.
struct CountingCaptureHost
{
    CountingCaptureHost()
    {
        host.OnPostProcessCapture = [this](CZelkoraDoc&, CView*) {
            ++processed;
            return true;
        };
    }
    // The callback holds this object's address; a copy would carry a callback that still counts in
    // the original.
    CountingCaptureHost(const CountingCaptureHost&) = delete;
    CountingCaptureHost& operator=(const CountingCaptureHost&) = delete;

    FakeCaptureHost host;
    int processed = 0;
};

} // namespace

TEST_F(DocumentClipboard, ClipboardPngIsTheDocumentWithTransparency)
{
    CZelkoraDoc doc;
    HintRecorderView view(doc);
    doc.CanvasWidth = 30;
    doc.CanvasHeight = 20;
    doc.BackgroundColor = RGB(0, 0, 255);
    CString path;
    const CString result = doc.SaveClipboardPng(path);
    EXPECT_EQ(path, result);
    EXPECT_EQ(1, view.Count(DocumentHint::ZoomActualSize));
    CUserDiffData folder(L"Pantello", L"Clipboard");
    EXPECT_EQ(folder.GetUserFilePath(L"clipboard.png"), path);
    // The 24 letters are 10 for "\Clipboard" and 14 for "\clipboard.png".
    EXPECT_EQ(L"\\Clipboard\\clipboard.png", path.Right(24));

    int width = 0, height = 0;
    std::vector<BYTE> rgba = ReadPng(path, width, height);
    ASSERT_EQ(30, width);
    ASSERT_EQ(20, height);
    // Starting at 3 and stepping by 4 visits the alpha bytes alone: the blue background must not
    // make empty canvas opaque.
    for (size_t i = 3; i < rgba.size(); i += 4)
        ASSERT_EQ(0, rgba[i]) << i;

    // An opaque red object in the top-left corner, the rest transparent.
    AddPicture(doc, L"A", 0, 0, 10, 5, RGB(255, 0, 0));
    doc.SaveClipboardPng(path);
    rgba = ReadPng(path, width, height);
    // Guards the fixed offsets read below, since a failed read gives an empty vector.
    ASSERT_EQ(30u * 20 * 4, rgba.size());
    const BYTE* first = rgba.data();
    EXPECT_EQ(255, first[0]);
    EXPECT_EQ(0, first[2]);
    EXPECT_EQ(255, first[3]);
    // The bottom right pixel is number 19 * 30 + 29 = 599, so its alpha is byte 2399, the last one
    // of the buffer.
    EXPECT_EQ(0, rgba[(19 * 30 + 29) * 4 + 3]);
    ::DeleteFileW(path);
}

TEST_F(DocumentClipboard, PasteTakesTheBitmapBeforeObjects)
{
    // The object block is stored under m_nClipFormatObjects, so the formats are registered before
    // the clipboard is filled.
    CAppServices::RegisterClipboardFormats();
    HBITMAP bitmap = MakeBitmap(6, 4, [](int x, int) { return x < 3 ? RGB(255, 0, 0) : RGB(0, 0, 255); });
    ASSERT_NE(nullptr, bitmap);
    FillClipboard(bitmap, true);

    CZelkoraDoc doc;
    doc.EditingMode = 0;
    doc.Capture.QuickNote = 1;
    AddShape(doc, L"A", false, 0, 0, 20, 20);
    HintRecorderView view(doc);
    doc.PasteCapture(nullptr);
    EXPECT_EQ(0, view.Count(DocumentHint::PasteAndTrim));
    // The bitmap replaces the drawing: the shape added above is gone, and no paste hint has gone
    // to the view although an object block was there too.
    EXPECT_TRUE(doc.Objects.IsEmpty());
    EXPECT_EQ(0, doc.Capture.QuickNote);
    ASSERT_NE(nullptr, doc.CaptureRaw);
    EXPECT_EQ(6, doc.CaptureRawWidth);
    EXPECT_EQ(4, doc.CaptureRawHeight);
    const BYTE expected[6] = {255, 0, 0, 0, 0, 255}; // columns 0 and 3 of the top row
    EXPECT_EQ(0, std::memcmp(expected, doc.CaptureRaw, 3));
    // The raw capture is packed R, G, B, so column 3 starts at byte 9. Red in column 0 and blue in
    // column 3 would show swapped channels or a mirrored row.
    EXPECT_EQ(0, std::memcmp(expected + 3, doc.CaptureRaw + 9, 3));
    // Until the capture functions process it, the shown image is the raw one.
    EXPECT_TRUE(doc.HasCaptureImage());
    EXPECT_EQ(4, doc.GetCaptureHeight());
    EXPECT_EQ(6, doc.GetCaptureWidth());
    EXPECT_EQ(0, std::memcmp(doc.CaptureRaw, doc.CaptureImage, 6 * 4 * 3));
}

TEST_F(DocumentClipboard, PasteOfObjectsGoesToTheView)
{
    CAppServices::RegisterClipboardFormats();
    CountingCaptureHost capture;

    CZelkoraDoc doc;
    HintRecorderView first(doc), second(doc);
    doc.EditingMode = 0;
    // An empty clipboard must change nothing: no hint is sent and the document stays out of
    // editing mode.
    FillClipboard(nullptr, false);
    doc.PasteCapture(nullptr);
    EXPECT_TRUE(first.targets.empty());
    EXPECT_EQ(0, doc.EditingMode);

    // Meant for the view that pastes; with none given, for the first view.
    FillClipboard(nullptr, true);
    doc.PasteCapture(nullptr);
    EXPECT_EQ((std::vector<CView*>{&first}), first.targets);
    EXPECT_EQ(1, doc.EditingMode);
    EXPECT_EQ(nullptr, doc.CaptureRaw);
    EXPECT_EQ(0, capture.processed);
    FillClipboard(nullptr, true);
    doc.PasteCapture(&second);
    // Both views receive both hints and tell by the target whether one is meant for them. The
    // second view has therefore also recorded the earlier paste, which was aimed at the first.
    EXPECT_EQ((std::vector<CView*>{&first, &second}), second.targets);
}

TEST_F(DocumentClipboard, CaptureImageFromAHistoryBuffer)
{
    CountingCaptureHost capture;
    CZelkoraDoc doc;
    // A null buffer is ignored even with a valid size, and nothing is handed on for processing.
    doc.SetCaptureImage(nullptr, 5, 5);
    EXPECT_EQ(nullptr, doc.CaptureRaw);
    EXPECT_EQ(0, capture.processed);

    // A row takes 5 * 3 = 15 bytes, which is no multiple of 4, so row padding in the stored
    // capture would break the comparison below.
    std::vector<BYTE> pixels(5 * 2 * 3);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<BYTE>(i * 9);
    AddShape(doc, L"A", true, 0, 0, 20, 20);
    doc.SetCaptureImage(pixels.data(), 5, 2);
    EXPECT_EQ(1, capture.processed);
    EXPECT_TRUE(doc.Objects.IsEmpty());
    ASSERT_NE(nullptr, doc.CaptureRaw);
    EXPECT_EQ(0, std::memcmp(pixels.data(), doc.CaptureRaw, pixels.size()));
    EXPECT_EQ(5, doc.CaptureRawWidth);
    EXPECT_EQ(2, doc.CaptureRawHeight);
}

// A capture too large for memory (beyond the address space, so that its
// allocation fails at once): no capture, the document as it was, and the wait
// cursor the capture path holds released.
TEST_F(DocumentClipboard, ACaptureTooLargeForMemoryLeavesTheDocumentAsItWas)
{
    CountingCaptureHost capture;
    CZelkoraDoc doc;
    AddShape(doc, L"A", true, 0, 0, 20, 20);
    // One pixel is all the source holds, so the failure has to come before the copy starts
    // reading.
    const BYTE pixel[3] = {};
    const int waiting = AfxGetWaitCursorCount();
    // Stands for the wait cursor a caller already holds; SetCaptureImage has to give it back even
    // when it fails, or the count would stay one too high.
    AfxDoWaitCursor(1);
    // The size is 3 * 2^48 bytes. The product must be formed in 64 bits, because its low 32 bits
    // are all zero and would look like an empty picture.
    EXPECT_NO_THROW(doc.SetCaptureImage(pixel, 1 << 24, 1 << 24));
    EXPECT_EQ(waiting, AfxGetWaitCursorCount());
    EXPECT_EQ(nullptr, doc.CaptureRaw);
    EXPECT_FALSE(doc.HasCaptureImage());
    EXPECT_EQ(1, doc.Objects.GetCount());
    EXPECT_EQ(0, capture.processed);
}

TEST(EmbossCapture, LightsTheReliefAndCopiesTheBorder)
{
    // A step in the grey map between columns 1 and 2 (0 left, 100 right),
    // lit from the left (azimuth 180) at elevation 0.
    const int w = 5, h = 5;
    std::vector<BYTE> grey(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            grey[y * w + x] = x >= 2 ? 100 : 0;
    // Columns 1 and 2 have the step between their left and right neighbours and get the shade;
    // column 3 sees 100 on both sides and stays 200. Columns 0 and 4 are border and repeat columns
    // 1 and 3. Strength 50 gives trunc(0.5 * -254) = -127 and 200 - 127 = 73; strength 100 gives
    // 200 - 254 = -54, which is clamped to 0.
    struct Case
    {
        int strength;
        BOOL squared;
        int row[5]; // the middle row afterwards
    } cases[] = {
        // gx = -300: n = 300, p = trunc(600 / sqrt(104400)) = 1, s = trunc(k x -254).
        {50, FALSE, {73, 73, 73, 200, 200}},
        {50, TRUE, {73, 73, 73, 200, 200}},
        {100, FALSE, {0, 0, 0, 200, 200}},
        {0, FALSE, {200, 200, 200, 200, 200}},
    };
    for (const Case& c : cases) {
        // The image starts as an even 200, so any difference afterwards comes from the relief.
        std::vector<BYTE> image(w * h * 3, 200);
        CZelkoraDoc::EmbossCapture(image.data(), grey.data(), w, h, 180, 0, 1, c.strength, c.squared);
        for (int x = 0; x < w; ++x)
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_EQ(c.row[x], image[(2 * w + x) * 3 + channel]) << c.strength << " x=" << x;
    }
}

TEST(EmbossCapture, StrengthZeroChangesOnlyTheBorder)
{
    const int w = 6, h = 5;
    std::vector<BYTE> grey(w * h), image(w * h * 3);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = static_cast<BYTE>(i * 37);
    // Neighbouring pixels differ by 33 in their first channel, so a border pixel copied from the
    // wrong column is noticed.
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<BYTE>(i * 11);
    const std::vector<BYTE> before = image;
    CZelkoraDoc::EmbossCapture(image.data(), grey.data(), w, h, 135, 45, 3, 0, FALSE);
    auto at = [&](const std::vector<BYTE>& p, int x, int row) { return p[(row * w + x) * 3]; };
    for (int row = 1; row < h - 1; ++row)
        for (int x = 1; x < w - 1; ++x)
            EXPECT_EQ(at(before, x, row), at(image, x, row));
    for (int row = 1; row < h - 1; ++row) {
        // Side columns take their nearest inner neighbour. It is compared with the picture before
        // the call, as strength 0 leaves the inside unchanged.
        EXPECT_EQ(at(before, 1, row), at(image, 0, row));
        EXPECT_EQ(at(before, w - 2, row), at(image, w - 1, row));
    }
    for (int x = 0; x < w; ++x) {
        // The top and bottom rows are compared with the finished rows beside them, corners
        // included: corner (0, 0) equals (0, 1), which itself came from (1, 1).
        EXPECT_EQ(at(image, x, 1), at(image, x, 0));
        EXPECT_EQ(at(image, x, h - 2), at(image, x, h - 1));
    }
}
