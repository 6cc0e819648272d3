/*
 * Exports two paths as an EMF and has Windows itself read the file back. The test compares the
 * header fields first, then the sequence of record types gathered by CollectType, and last the
 * pixels left after playing the metafile into a memory bitmap. One metafile handle serves all
 * three steps and is deleted at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fileio/CVectorExport.h"
#include "tests/fileio/ExportPaths.h"

namespace {

int CALLBACK CollectType(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM types)
{
    reinterpret_cast<std::vector<DWORD>*>(types)->push_back(record->iType);
    // A return of 0 would stop the enumeration after this record.
    return 1;
}

TEST(CVectorExportPlayback, WindowsReadsAndPlaysTheEmf)
{
    ScratchFolder folder(L"EmfPlay");
    ExportPaths paths;
    // Items are x, y and type, with x and y in thousandths of the rectangle: 1000, 0 in (10, 10,
    // 50, 50) is the page point 50, 10.
    paths.Add(RGB(255, 0, 0), 0, CRect(10, 10, 50, 50), {{0, 0, 6}, {1000, 0, 2}, {1000, 1000, 2}, {0, 1000, 3}});
    paths.Add(RGB(0, 0, 255), 1, CRect(60, 10, 90, 40), {{0, 0, 6}, {0, 1000, 4}, {1000, 1000, 2}, {1000, 0, 2}});
    CVectorExport writer;
    ASSERT_EQ(1, writer.Export(folder.File(L"play.emf"), paths.Array(), 100, 80));

    HENHMETAFILE emf = ::GetEnhMetaFileW(folder.File(L"play.emf"));
    ASSERT_NE(nullptr, emf);
    ENHMETAHEADER header = {};
    ASSERT_EQ(sizeof header, ::GetEnhMetaFileHeader(emf, sizeof header, &header));
    EXPECT_EQ(static_cast<DWORD>(ENHMETA_SIGNATURE), header.dSignature);
    EXPECT_EQ(100, header.rclBounds.right);
    EXPECT_EQ(80, header.rclBounds.bottom);
    // Handle 0 is reserved; two colours with a pen and a brush each take handles 1 to 4.
    EXPECT_EQ(5, header.nHandles);
    EXPECT_EQ(ReadWholeFile(folder.File(L"play.emf")).size(), header.nBytes);

    std::vector<DWORD> types;
    ::EnumEnhMetaFile(nullptr, emf, CollectType, &types, nullptr);
    const std::vector<DWORD> expected = {EMR_HEADER,          EMR_SETWORLDTRANSFORM,
                                         EMR_CREATEPEN,       EMR_CREATEBRUSHINDIRECT,
                                         EMR_CREATEPEN,       EMR_CREATEBRUSHINDIRECT,
                                         EMR_SETPOLYFILLMODE, EMR_BEGINPATH,
                                         EMR_SELECTOBJECT,    EMR_SELECTOBJECT,
                                         EMR_MOVETOEX,        EMR_LINETO,
                                         EMR_LINETO,          EMR_LINETO,
                                         EMR_ENDPATH,         EMR_FILLPATH,
                                         EMR_BEGINPATH,       EMR_SELECTOBJECT,
                                         EMR_SELECTOBJECT,    EMR_MOVETOEX,
                                         EMR_POLYBEZIERTO16,  EMR_ENDPATH,
                                         EMR_STROKEPATH,      EMR_EOF};
    EXPECT_EQ(expected, types);
    EXPECT_EQ(expected.size(), header.nRecords);

    // Played into a white 100 x 80 picture.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 100;
    // A negative height puts the top row first in memory, so row y starts at index y * 100.
    info.bmiHeader.biHeight = -80;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP dib = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(nullptr, dib);
    HGDIOBJ old = ::SelectObject(dc, dib);
    const RECT page = {0, 0, 100, 80};
    ::FillRect(dc, &page, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(::PlayEnhMetaFile(dc, emf, &page));
    ::GdiFlush();
    // GDI may batch its drawing, so the flush has to come before the bits are read directly. The
    // mask drops the unused fourth byte.
    auto pixel = [&](int x, int y) { return static_cast<const DWORD*>(bits)[y * 100 + x] & 0xFFFFFF; };
    EXPECT_EQ(0xFF0000u, pixel(30, 30)); // red, as B G R bytes
    EXPECT_EQ(0xFFFFFFu, pixel(5, 5));
    EXPECT_EQ(0xFFFFFFu, pixel(70, 70));
    // Between the square's right edge at 50 and the curve's left end at 60.
    EXPECT_EQ(0xFFFFFFu, pixel(55, 30));
    ::SelectObject(dc, old);
    ::DeleteObject(dib);
    ::DeleteDC(dc);
    ::DeleteEnhMetaFile(emf);
}

} // namespace
