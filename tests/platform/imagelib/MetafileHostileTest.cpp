// Damaged and hostile metafiles drawn into pictures: each is refused or drawn
// within a bounded time and memory, never played with records that reach
// past the file.
#include "platform/imagelib/CMetafileCheck.h"
#include "platform/imagelib/ImgSource.h"
#include "tests/platform/imagelib/ImageTestHelpers.h"
#include "tests/support/HostileInput.h"
#include "tests/support/RecordedMetafile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

// Each case ends within this time and raises committed memory by at most
// this much (the largest picture is 16 M pixels: 64 MB while drawing and
// 48 MB of result).
constexpr double kSecondsPerCase = 10.0;
// The two blocks come to 112 MB, which leaves 48 MB for the file's bytes, the objects of the
// drawing and whatever else the reader allocates.
constexpr size_t kBytesPerCase = size_t(160) << 20;

// Writes the low 16 bits of `v`, low byte first as metafiles store them. There is no range check:
// `at + 1` has to lie inside `b`.
void PutU16(Bytes& b, size_t at, uint32_t v)
{
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Overwrites the four bytes from `at`, low half first, and leaves the length of `b` as it was.
void PutU32(Bytes& b, size_t at, uint32_t v)
{
    PutU16(b, at, v & 0xFFFF);
    PutU16(b, at + 2, v >> 16);
}

// A small drawing: pens, brushes, shapes, text and a bitmap.
void Draw(HDC dc, int penWidth)
{
    HPEN pen = CreatePen(PS_SOLID, penWidth, RGB(0, 0, 255));
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    // The objects selected before are kept, because a pen or brush has to be out of the device
    // context before it is deleted.
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, 10, 10, 60, 40);
    Ellipse(dc, 70, 10, 120, 60);
    const POINT points[] = {{130, 10}, {190, 20}, {150, 70}};
    Polygon(dc, points, 3);
    Polyline(dc, points, 3);
    TextOutA(dc, 20, 70, "Hi there", 8);
    // Only the first row is spelled out: blue, green, red and near black in BGR order. The other
    // three rows are zero, so black. A row is 4 x 3 = 12 bytes, already a multiple of 4, and needs
    // no padding.
    const BYTE pixels[4 * 4 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 4;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biSizeImage = sizeof pixels;
    StretchDIBits(dc, 150, 60, 40, 30, 0, 0, 4, 4, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

// A metafile recorded by the system, behind a placeable header of
// `right` x `bottom` units at `inch` units an inch.
Bytes RecordedWmf(const std::function<void(HDC)>& draw, int right = 200, int bottom = 100, int inch = 96)
{
    // `right`, `bottom` and `inch` reach only the placeable header; the recording itself is asked
    // for at 200 x 100 whatever they are. A case can thus claim a huge size over an ordinary
    // drawing.
    return RecordedMetafile::Placeable(RecordedMetafile::Wmf(draw, 200, 100), right, bottom, inch);
}

// The frame is a physical size: 5292 / 2540 x 96 = 200.01 pixels at 96 an inch. The size read back
// may therefore be a pixel off.
Bytes RecordedEmf(const std::function<void(HDC)>& draw)
{
    return RecordedMetafile::Emf(draw, {0, 0, 5292, 2646}); // 200 x 100 pixels in 0.01 mm
}

class MetafileHostile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wchar_t folder[MAX_PATH];
        GetTempPathW(MAX_PATH, folder);
        m_path = std::wstring(folder) + L"imagelib_hostile.metafile";
    }
    void TearDown() override { DeleteFileW(m_path.c_str()); }

    // Draws the bytes as a picture: true when one was made (its size in
    // `width` and `height`), false with an error code set.
    bool Load(const Bytes& bytes, UINT32& width, UINT32& height)
    {
        // CREATE_ALWAYS empties the file of the case before, so a shorter input has no old tail
        // behind it.
        HANDLE file = CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        // Empty input still leaves a file of length 0, which the reader is then given.
        if (!bytes.empty())
            WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        // The handle was opened without sharing, so it must be closed before the reader can open
        // the file.
        CloseHandle(file);
        width = height = 0;
        HGLOBAL picture = _is6_ReadMetafile(m_path.c_str(), &width, &height, 100, 100);
        if (picture == nullptr) {
            // A refusal has to come with an error code; a bare null fails the test.
            EXPECT_NE(0u, _is6_GetLastError());
            return false;
        }
        // Rows are packed at 3 bytes a pixel without padding: 200 x 100 makes 60,000 bytes.
        EXPECT_EQ(size_t(width) * height * 3, GlobalSize(picture));
        GlobalFree(picture);
        return true;
    }

    // The bytes ends within the bound, as a picture of at most 16 M pixels
    // or refused.
    bool LoadBounded(const Bytes& bytes)
    {
        UINT32 width = 0, height = 0;
        // Made before Load, so writing the temporary file counts towards the bound as well.
        const ReaderBound bound;
        const bool made = Load(bytes, width, height);
        EXPECT_LE(bound.Seconds(), kSecondsPerCase);
        EXPECT_LE(bound.PeakGrowth(), kBytesPerCase);
        EXPECT_LE(width, 8192u);
        EXPECT_LE(height, 8192u);
        // The side limits alone would allow 8192 x 8192, four times too many pixels. The product
        // is taken in 64 bits because 65536 x 65536 would wrap to 0 in 32.
        EXPECT_LE(uint64_t(width) * height, uint64_t(1) << 24);
        return made;
    }

    // Each copy is made from the undamaged bytes, so damage does not add up. The result of
    // LoadBounded is ignored, since a damaged copy may still be drawable; only the bounds and the
    // error code are checked.
    void Mutations(const Bytes& valid, uint32_t seed, int count)
    {
        HostileInput hostile(seed);
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            LoadBounded(hostile.Mutate(valid));
        }
    }

    std::wstring m_path;
};

TEST_F(MetafileHostile, RecordedFilesDrawAndPassTheCheck)
{
    const Bytes wmf = RecordedWmf([](HDC dc) { Draw(dc, 3); });
    const Bytes emf = RecordedEmf([](HDC dc) { Draw(dc, 3); });
    // The check takes the standard header, so the 22 bytes of the placeable one are skipped.
    EXPECT_TRUE(CMetafileCheck::IsSoundWmf(wmf.data() + 22, wmf.size() - 22, true));
    EXPECT_TRUE(CMetafileCheck::IsSoundEmf(emf.data(), emf.size()));
    UINT32 width = 0, height = 0;
    ASSERT_TRUE(Load(wmf, width, height));
    EXPECT_EQ(200u, width);
    EXPECT_EQ(100u, height);
    ASSERT_TRUE(Load(emf, width, height));
    EXPECT_NEAR(200.0, width, 1.0);
    EXPECT_NEAR(100.0, height, 1.0);
}

TEST_F(MetafileHostile, DamagedWmfStaysBounded)
{
    Mutations(RecordedWmf([](HDC dc) { Draw(dc, 3); }), 601, 300);
}

TEST_F(MetafileHostile, DamagedEmfStaysBounded)
{
    Mutations(RecordedEmf([](HDC dc) { Draw(dc, 3); }), 602, 300);
}

TEST_F(MetafileHostile, NamedFaults)
{
    const Bytes wmf = RecordedWmf([](HDC dc) { Draw(dc, 3); });
    const Bytes emf = RecordedEmf([](HDC dc) { Draw(dc, 3); });
    // The first record after the 22 + 18 header bytes, and the EMF's second.
    const size_t wmfRecord = 40;
    // Bytes 4 and 5 are the low half of the header record's size, which is also where the next
    // record begins.
    const size_t emfRecord = emf[4] | (emf[5] << 8);
    const struct
    {
        const char* name;
        // Called in the loop before LoadBounded starts, so recording and patching a file do not
        // count towards its time and memory.
        std::function<Bytes()> bytes;
        bool drawn;
    } cases[] = {
        {"WMF record size past the end",
         [&] {
             Bytes b = wmf;
             // The size counts 16-bit words. In bytes it is 0xFFFFFFE0, and adding an offset of 40
             // to that in 32 bits wraps round to 8, which looks like a place inside the file.
             PutU32(b, wmfRecord, 0x7FFFFFF0);
             return b;
         },
         false},
        {"WMF record size 0",
         [&] {
             Bytes b = wmf;
             // A walk that steps by the record size would never move on from here.
             PutU32(b, wmfRecord, 0);
             return b;
         },
         false},
        {"WMF header size past the end",
         [&] {
             Bytes b = wmf;
             // Offset 6 of the standard header holds the size of the whole metafile in words.
             PutU32(b, 22 + 6, 0x00FFFFFF);
             return b;
         },
         false},
        {"WMF record larger than the largest",
         [&] {
             Bytes b = wmf;
             // Offset 12 holds the size of the largest record. Three words is a record without
             // parameters, so the drawing's own records exceed it.
             PutU32(b, 22 + 12, 3);
             return b;
         },
         false},
        {"WMF without its end record", [&] { return Bytes(wmf.begin(), wmf.end() - 6); }, false},
        {"WMF natural size 65,535 pixels a side",
         [] { return RecordedWmf([](HDC dc) { Draw(dc, 3); }, 32767, 32767, 48); }, true},
        {"WMF of a 1-unit window",
         [] {
             return RecordedWmf([](HDC dc) {
                 // With one unit across the whole picture, a point at x = 190 lies 190 picture
                 // widths out.
                 SetWindowExtEx(dc, 1, 1, nullptr);
                 Draw(dc, 1);
             });
         },
         true},
        {"WMF pen 32,767 wide", [] { return RecordedWmf([](HDC dc) { Draw(dc, 32767); }); }, true},
        {"EMF pen 32,767 wide", [] { return RecordedEmf([](HDC dc) { Draw(dc, 32767); }); }, true},
        {"EMF record size past the end",
         [&] {
             Bytes b = emf;
             PutU32(b, emfRecord + 4, 0x7FFFFFF0);
             return b;
         },
         false},
        {"EMF record size not a multiple of 4",
         [&] {
             Bytes b = emf;
             // Only the low half of the size is read back, which is enough for a record this
             // small.
             PutU32(b, emfRecord + 4, (b[emfRecord + 4] | (b[emfRecord + 5] << 8)) + 2);
             return b;
         },
         false},
        {"EMF byte count past the end",
         [&] {
             Bytes b = emf;
             PutU32(b, 48, static_cast<uint32_t>(b.size() + 4));
             return b;
         },
         false},
        {"EMF record count wrong",
         [&] {
             Bytes b = emf;
             PutU32(b, 52, (b[52] | (b[53] << 8)) + 1);
             return b;
         },
         false},
        {"EMF without its end record",
         [&] {
             // The end record is 20 bytes. The byte and record counts are lowered to match, so its
             // absence is the only fault left.
             Bytes b(emf.begin(), emf.end() - 20);
             PutU32(b, 48, static_cast<uint32_t>(b.size()));
             PutU32(b, 52, (b[52] | (b[53] << 8)) - 1);
             return b;
         },
         false},
        {"EMF ellipse 65,000 units wide", [] { return RecordedEmf([](HDC dc) { Ellipse(dc, 70, 10, -65000, 255); }); },
         true},
        {"EMF frame of 2^30 units",
         [&] {
             Bytes b = emf;
             // Right and bottom of the frame, in 0.01 mm: about 40 million pixels a side at 96 an
             // inch. The picture is still expected, so it has to be scaled down to the limits in
             // LoadBounded.
             PutU32(b, 32, 0x40000000);
             PutU32(b, 36, 0x40000000);
             return b;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.drawn, LoadBounded(c.bytes()));
    }
}

} // namespace
