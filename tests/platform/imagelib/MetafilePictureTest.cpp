// Metafiles as other programs write them, drawn into pictures: the strokes of
// extended pens and the word count of a placeable header.
#include "platform/imagelib/ImgSource.h"
#include "tests/platform/imagelib/ImageTestHelpers.h"
#include "tests/support/RecordedMetafile.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

using namespace imagetest;

namespace {

using Bytes = std::vector<BYTE>;

class MetafileBytes
{
public:
    void U16(uint32_t v)
    {
        data.push_back(static_cast<BYTE>(v));
        data.push_back(static_cast<BYTE>(v >> 8));
    }
    void U32(uint32_t v)
    {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void Record(uint32_t type, std::initializer_list<uint32_t> words)
    {
        U32(type);
        U32(static_cast<uint32_t>(8 + 4 * words.size()));
        for (uint32_t w : words)
            U32(w);
        ++records;
    }
    Bytes data;
    uint32_t records = 0;
};

const uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0;

// An enhanced metafile as Inkscape writes one, 100 x 80 pixels, one logical
// unit a pixel: a red rectangle outlined by a geometric blue pen 6 wide
// (STROKEANDFILLPATH), then an open line in a black pen 4 wide (STROKEPATH).
// Both pens are EMR_EXTCREATEPEN records with a solid brush.
Bytes InkscapeLikeEmf()
{
    MetafileBytes body;
    const uint32_t geometric = PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_FLAT;
    auto extPen = [&](uint32_t slot, uint32_t width, uint32_t colour) {
        body.Record(EMR_EXTCREATEPEN, {slot, 0, 0, 0, 0, geometric, width, BS_SOLID, colour, 6, 0, 0});
    };
    body.Record(EMR_CREATEBRUSHINDIRECT, {1, BS_SOLID, kRed, 0});
    body.Record(EMR_SELECTOBJECT, {1});
    extPen(2, 6, kBlue);
    body.Record(EMR_SELECTOBJECT, {2});
    body.Record(EMR_BEGINPATH, {});
    body.Record(EMR_MOVETOEX, {20, 20});
    for (auto [x, y] : {std::pair{60, 20}, {60, 50}, {20, 50}})
        body.Record(EMR_LINETO, {uint32_t(x), uint32_t(y)});
    body.Record(EMR_CLOSEFIGURE, {});
    body.Record(EMR_ENDPATH, {});
    body.Record(EMR_STROKEANDFILLPATH, {0, 0, 0xFFFFFFFF, 0xFFFFFFFF});
    body.Record(EMR_SELECTOBJECT, {0x80000008}); // the null pen
    body.Record(EMR_DELETEOBJECT, {2});
    extPen(3, 4, kBlack);
    body.Record(EMR_SELECTOBJECT, {3});
    body.Record(EMR_BEGINPATH, {});
    body.Record(EMR_MOVETOEX, {70, 10});
    body.Record(EMR_LINETO, {90, 70});
    body.Record(EMR_ENDPATH, {});
    body.Record(EMR_STROKEPATH, {0, 0, 0xFFFFFFFF, 0xFFFFFFFF});
    body.Record(EMR_EOF, {0, 16, 20});

    MetafileBytes emf;
    // A reference device of 1000 pixels on 264 mm: a logical unit is a
    // 96th of an inch, as the frame of 100 x 80 pixels in 0.01 mm.
    for (uint32_t w : {1u, 88u, 0u, 0u, 100u, 80u, 0u, 0u, 2646u, 2117u, 0x464D4520u, 0x10000u})
        emf.U32(w);
    emf.U32(static_cast<uint32_t>(88 + body.data.size()));
    emf.U32(body.records + 1);
    emf.U16(4); // handles: the metafile and three objects
    emf.U16(0);
    for (uint32_t w : {0u, 0u, 0u, 1000u, 1000u, 264u, 264u})
        emf.U32(w);
    emf.data.insert(emf.data.end(), body.data.begin(), body.data.end());
    return emf.data;
}

void RedRectangle(HDC dc)
{
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, brush);
    Rectangle(dc, 20, 20, 60, 50);
    SelectObject(dc, old);
    DeleteObject(brush);
}

// A metafile recorded by the system behind a placeable header, with the
// standard header's word count that of the whole file, as Inkscape writes it.
Bytes InkscapeLikeWmf()
{
    Bytes file = RecordedMetafile::Placeable(RecordedMetafile::Wmf(RedRectangle, 100, 80), 100, 80, 96);
    const uint32_t words = static_cast<uint32_t>(file.size() / 2);
    for (int i = 0; i < 4; ++i)
        file[22 + 6 + i] = static_cast<BYTE>(words >> (8 * i));
    return file;
}

struct Picture
{
    UINT32 width = 0, height = 0;
    Bytes rgb;

    std::vector<int> At(UINT32 x, UINT32 y) const
    {
        const BYTE* p = &rgb[(size_t(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

Picture Draw(const Bytes& bytes, const wchar_t* name)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    Picture picture;
    picture.rgb = TakeBlock(_is6_ReadMetafile(path.c_str(), &picture.width, &picture.height, 100, 100));
    DeleteFileW(path.c_str());
    return picture;
}

const std::vector<int> kRedPixel = {255, 0, 0}, kBluePixel = {0, 0, 255}, kBlackPixel = {0, 0, 0},
                       kWhitePixel = {255, 255, 255};

TEST(MetafilePicture, ExtendedPensStrokeFilledAndOpenPaths)
{
    const Picture picture = Draw(InkscapeLikeEmf(), L"imagelib_pens.emf");
    ASSERT_EQ(100u, picture.width);
    ASSERT_EQ(80u, picture.height);
    EXPECT_EQ(kRedPixel, picture.At(40, 35));
    // The outline, 6 wide on the rectangle's edges.
    EXPECT_EQ(kBluePixel, picture.At(19, 35));
    EXPECT_EQ(kBluePixel, picture.At(21, 35));
    EXPECT_EQ(kBluePixel, picture.At(40, 51));
    // The line, 4 wide, through 80, 40.
    EXPECT_EQ(kBlackPixel, picture.At(80, 40));
    EXPECT_EQ(kWhitePixel, picture.At(90, 20));
}

TEST(MetafilePicture, PlaceableWmfCountingItsHeaderInItsSizeIsRead)
{
    const Picture picture = Draw(InkscapeLikeWmf(), L"imagelib_inkscape.wmf");
    ASSERT_EQ(100u, picture.width);
    ASSERT_EQ(80u, picture.height);
    EXPECT_EQ(kRedPixel, picture.At(40, 35));
    EXPECT_EQ(kWhitePixel, picture.At(80, 70));
}

} // namespace
