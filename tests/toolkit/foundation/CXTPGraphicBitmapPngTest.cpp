/*
 * Loads PNG pictures from files, resources and memory and compares the resulting bitmaps pixel by
 * pixel. Small PNGs are put together here chunk by chunk, so that each case controls its colour
 * type, extra chunks and row data. Alpha pictures must become 32-bit sections with straight alpha,
 * and others report no alpha. Damaged input must fail and leave no bitmap behind.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "platform/classlib/CMemFile.h"
#include "tests/toolkit/foundation/FoundationTestResource.h"
#include "tests/toolkit/foundation/ImageTestSupport.h"
#include "toolkit/foundation/CXTPGraphicBitmapPng.h"

namespace {
using Bytes = std::vector<BYTE>;

// PNG numbers are stored high byte first: 0x12345678 is added as 12, 34, 56, 78.
void AppendBE32(Bytes& bytes, DWORD n)
{
    for (int shift : {24, 16, 8, 0})
        bytes.push_back(BYTE(n >> shift));
}

// Builds length, type, data and CRC. The length counts the data alone, while the CRC covers type
// and data, hence the separate body. An empty IEND chunk comes out as 12 bytes with length 0.
Bytes Chunk(const char* pszType, const Bytes& data)
{
    Bytes bytes;
    AppendBE32(bytes, static_cast<DWORD>(data.size()));
    // Copies exactly four characters, so pszType must have at least that many.
    Bytes body(pszType, pszType + 4);
    body.insert(body.end(), data.begin(), data.end());
    bytes.insert(bytes.end(), body.begin(), body.end());
    AppendBE32(bytes, static_cast<DWORD>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    return bytes;
}

// A PNG of one or more rows; raw holds each row's filter byte and samples.
Bytes MakePng(DWORD w, DWORD h, BYTE nBitDepth, BYTE nColorType, const Bytes& raw,
              const std::vector<Bytes>& chunksBeforeData = {})
{
    Bytes bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    AppendBE32(header, w);
    AppendBE32(header, h);
    // The three zeros stand for deflate compression, the standard row filters and no interlacing.
    header.insert(header.end(), {nBitDepth, nColorType, 0, 0, 0});
    Bytes ihdr = Chunk("IHDR", header);
    bytes.insert(bytes.end(), ihdr.begin(), ihdr.end());
    for (const Bytes& chunk : chunksBeforeData)
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    // compressBound gives only an upper limit. compress then puts the real length in nCompressed,
    // and the buffer is cut to it, or IDAT would carry unused bytes.
    uLongf nCompressed = compressBound(static_cast<uLong>(raw.size()));
    Bytes compressed(nCompressed);
    compress(compressed.data(), &nCompressed, raw.data(), static_cast<uLong>(raw.size()));
    compressed.resize(nCompressed);
    Bytes idat = Chunk("IDAT", compressed), iend = Chunk("IEND", {});
    bytes.insert(bytes.end(), idat.begin(), idat.end());
    bytes.insert(bytes.end(), iend.begin(), iend.end());
    return bytes;
}

BOOL LoadBytes(CXTPGraphicBitmapPng& png, Bytes bytes)
{
    // The file works directly on the buffer of bytes, which is a copy of the caller's data and
    // lives until Load returns.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    return png.Load(&file);
}

// A 32-bit section whose first row in memory is the picture's top row
// (alpha 255 at the top of the fixture, 64 at the bottom).
bool IsTopDown32(HBITMAP hBitmap, int w, int h)
{
    DIBSECTION ds = {};
    // GetObject fills a whole DIBSECTION only for a section; for a plain bitmap it returns a
    // smaller size, and the test fails here.
    if (::GetObjectW(hBitmap, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmWidth != w || ds.dsBm.bmHeight != h ||
        ds.dsBm.bmBitsPixel != 32 || ds.dsBm.bmBits == nullptr)
        return false;
    const BYTE* pBits = static_cast<const BYTE*>(ds.dsBm.bmBits);
    // Compares the alpha of the first pixel in the first and last rows. For 16 x 16 the second
    // index is 15 * 16 * 4 + 3 = 963.
    return pBits[3] == 255 && pBits[(h - 1) * w * 4 + 3] == 64;
}
} // namespace

TEST(CXTPGraphicBitmapPngTest, AlphaPictureFromFileAndResource)
{
    CXTPGraphicBitmapPng fromFile, fromResource;
    ASSERT_TRUE(fromFile.LoadFromFile(FixturePath(L"FoundationAlpha.png")));
    HMODULE hModule = ::GetModuleHandleW(nullptr);
    ASSERT_TRUE(
        fromResource.LoadFromResource(hModule, ::FindResourceW(hModule, MAKEINTRESOURCEW(IDR_TEST_ALPHA_PNG), L"PNG")));
    for (CXTPGraphicBitmapPng* pPng : {&fromFile, &fromResource}) {
        EXPECT_TRUE(pPng->IsAlpha());
        ASSERT_TRUE(IsTopDown32(*pPng, 16, 16));
        const std::vector<TestPixel> pixels = ReadBitmapPixels(*pPng);
        EXPECT_EQ(pixels[0].b, 255);
        EXPECT_EQ(pixels[0].r, 0);
        EXPECT_EQ(pixels[0].a, 255);
        // Index 131 is row 8, column 3. Premultiplied with alpha 64, blue would be 64 and not 255.
        EXPECT_EQ(pixels[8 * 16 + 3].b, 255); // straight, not premultiplied
        EXPECT_EQ(pixels[8 * 16 + 3].a, 64);
    }
}

TEST(CXTPGraphicBitmapPngTest, ChannelsFollowTheChunks)
{
    struct Case
    {
        const char* pszName;
        Bytes png;
        BOOL bAlpha;
        std::vector<TestPixel> expected;
    };
    // Expected pixels are in the order blue, green, red, alpha, with alpha 0 for pictures without
    // an alpha channel. In the background case both pixels are red, but the first has alpha 0 and
    // so turns into the blue background. The 16-bit samples keep their high bytes: 0x1234 becomes
    // 0x12. In the 1-bit row 0x40 is binary 01000000, so the two pixels are 0 and 1, scaled to 0
    // and 255.
    const Case cases[] = {
        // Grey with a transparent grey value: four channels.
        {"grey tRNS",
         MakePng(2, 1, 8, 0, {0, 10, 200}, {Chunk("tRNS", {0, 10})}),
         TRUE,
         {{10, 10, 10, 0}, {200, 200, 200, 255}}},
        // A background colour: composited, three channels.
        {"bKGD",
         MakePng(2, 1, 8, 6, {0, 255, 0, 0, 0, 255, 0, 0, 255}, {Chunk("bKGD", {0, 0, 0, 0, 0, 255})}),
         FALSE,
         {{255, 0, 0, 0}, {0, 0, 255, 0}}},
        {"palette", MakePng(1, 1, 8, 3, {0, 0}, {Chunk("PLTE", {10, 20, 30})}), FALSE, {{30, 20, 10, 0}}},
        {"16-bit", MakePng(1, 1, 16, 2, {0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}), FALSE, {{0x9A, 0x56, 0x12, 0}}},
        {"grey 1-bit", MakePng(2, 1, 1, 0, {0, 0x40}), FALSE, {{0, 0, 0, 0}, {255, 255, 255, 0}}},
    };
    for (const Case& c : cases) {
        CXTPGraphicBitmapPng png;
        ASSERT_TRUE(LoadBytes(png, c.png)) << c.pszName;
        EXPECT_EQ(png.IsAlpha(), c.bAlpha) << c.pszName;
        const std::vector<TestPixel> pixels = ReadBitmapPixels(png);
        ASSERT_EQ(pixels.size(), c.expected.size()) << c.pszName;
        for (size_t i = 0; i < pixels.size(); i++) {
            EXPECT_EQ(pixels[i].b, c.expected[i].b) << c.pszName << " " << i;
            EXPECT_EQ(pixels[i].g, c.expected[i].g) << c.pszName << " " << i;
            EXPECT_EQ(pixels[i].r, c.expected[i].r) << c.pszName << " " << i;
            EXPECT_EQ(pixels[i].a, c.expected[i].a) << c.pszName << " " << i;
        }
    }
}

TEST(CXTPGraphicBitmapPngTest, DamagedDataFailsWithoutABitmap)
{
    const Bytes good = ReadFileBytes(FixturePath(L"FoundationAlpha.png"));
    ASSERT_GT(good.size(), 60u);
    std::vector<std::pair<std::string, Bytes>> cases;
    // The cuts fall before and at the end of the 8-byte signature, inside IHDR, and right after it
    // at 8 + 25 = 33. IEND takes the last 12 bytes, so a cut of 13 also reaches into the chunk
    // before it, and a cut of 1 damages only the final CRC.
    for (size_t nLength :
         {size_t(0), size_t(7), size_t(8), size_t(20), size_t(33), good.size() - 30, good.size() - 13, good.size() - 1})
        cases.emplace_back("cut at " + std::to_string(nLength), Bytes(good.begin(), good.begin() + nLength));
    Bytes badCrc = good;
    badCrc[45] ^= 0x55; // inside the picture data
    cases.emplace_back("bad CRC", badCrc);
    // The compressed stream is well formed but holds no bytes, while a 2 x 1 grey picture needs
    // three: the filter byte and two samples.
    cases.emplace_back("bad deflate", MakePng(2, 1, 8, 0, {}, {}));
    Bytes notPng = good;
    notPng[1] = 'Q';
    cases.emplace_back("signature", notPng);
    // The largest width and height PNG permits; at four bytes a pixel, the size of the picture
    // does not fit in 32 bits.
    Bytes huge = MakePng(0x7FFFFFFF, 0x7FFFFFFF, 8, 6, {0, 1, 2, 3, 4});
    cases.emplace_back("huge", huge);

    for (const auto& [name, bytes] : cases) {
        // A new object for each case, so the null handle cannot come from an earlier one.
        CXTPGraphicBitmapPng png;
        EXPECT_FALSE(LoadBytes(png, bytes)) << name;
        EXPECT_EQ(png.GetSafeHandle(), nullptr) << name;
        EXPECT_FALSE(png.IsAlpha()) << name;
    }
    // A failure also drops a picture loaded before.
    CXTPGraphicBitmapPng png;
    ASSERT_TRUE(LoadBytes(png, good));
    EXPECT_FALSE(LoadBytes(png, badCrc));
    EXPECT_EQ(png.GetSafeHandle(), nullptr);
    EXPECT_FALSE(png.LoadFromFile(L"C:\\no\\such\\picture.png"));
}

TEST(CXTPGraphicBitmapPngTest, ShortResourcesFail)
{
    HMODULE hModule = ::GetModuleHandleW(nullptr);
    HRSRC hNine = ::FindResourceW(hModule, MAKEINTRESOURCEW(IDR_TEST_PNG_NINE_BYTES), L"PNG");
    ASSERT_NE(hNine, nullptr);
    // Nine bytes are one more than the signature and too few for a chunk. Checking the size first
    // shows that the load below fails on a short resource, not on a missing one.
    EXPECT_EQ(::SizeofResource(hModule, hNine), 9u);
    CXTPGraphicBitmapPng png;
    EXPECT_FALSE(png.LoadFromResource(hModule, hNine));
    // A null handle is what FindResource returns when a resource is not found.
    EXPECT_FALSE(png.LoadFromResource(hModule, nullptr));
    EXPECT_EQ(png.GetSafeHandle(), nullptr);
}
