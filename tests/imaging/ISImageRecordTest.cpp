/*
 * Checks the three archive forms of an image: colour JPEG, grey JPEG and PNG. The round-trip tests
 * store an image through a member pointer, compare the bytes with a record assembled here around a
 * separately encoded payload, then load it back with a sentinel behind it. Tests that compare JPEG
 * bytes construct DefaultSampling first, because both encodings depend on the same process-wide
 * settings. The later tests feed damaged input: a record with intact framing must be consumed
 * whole and leave no picture, while one that ends early must throw.
 */
#include <gtest/gtest.h>

#include "imaging/CISImageEx.h"
#include "tests/imaging/ISImageTestSupport.h"
#include "tests/imaging/TestSupport.h"

namespace {

using RecordFn = void (CISImageEx::*)(CArchive&);

// Taking the serialiser as a member pointer lets one helper, and the loops over forms below, drive
// all three. The image is not const because storing can change it: the grey form converts it to 8
// bits.
std::vector<BYTE> Store(CISImageEx& img, RecordFn fn)
{
    return StoreBytes([&img, fn](CArchive& ar) { (img.*fn)(ar); });
}

// Loads one record followed by a sentinel; returns the integer read after the
// record, so a reader that takes too much or too little shows.
int Load(std::vector<BYTE> bytes, CISImageEx& img, RecordFn fn)
{
    return LoadBeforeSentinel(std::move(bytes), [&img, fn](CArchive& ar) { (img.*fn)(ar); });
}

// Builds the payload a record should hold. Quality, density and the progressive flag must equal
// what the serialiser uses, since the tests compare whole records byte for byte.
std::vector<BYTE> EncodeJPEG(const BYTE* pixels, int w, int h, int bpp, UINT32 quality, BOOL progressive)
{
    // Three bytes a pixel plus 10000 leaves room for headers, which outweigh the pixels in
    // pictures this small; the buffer is cut to the written length n afterwards.
    std::vector<BYTE> buffer(static_cast<size_t>(w) * h * 3 + 10000);
    HISDEST dest = _is6_OpenMemoryDest(buffer.data(), static_cast<UINT32>(buffer.size()));
    const ISDensity density = {300, 300, 0};
    const UINT32 n = _is6_WriteJPG(dest, pixels, w, h, w * bpp / 8, bpp, quality, &density, progressive);
    _is6_CloseDest(dest);
    buffer.resize(n);
    return buffer;
}

std::vector<BYTE> EncodePNG(const BYTE* pixels, int w, int h, int bytes)
{
    std::vector<BYTE> buffer(static_cast<size_t>(w) * h * bytes + 10000);
    HISDEST dest = _is6_OpenMemoryDest(buffer.data(), static_cast<UINT32>(buffer.size()));
    // The row stride is w * bytes, so the source rows must be packed without padding. PNG colour
    // type 6 is RGB with alpha, type 2 plain RGB.
    const UINT32 n = _is6_WritePNG(dest, pixels, w, h, w * bytes, 8, 0, nullptr, bytes == 4 ? 6 : 2, 0, nullptr, 0);
    _is6_CloseDest(dest);
    buffer.resize(n);
    return buffer;
}

// Lays out a full record: the integer 1, width, height, bytes per pixel, payload length, the
// payload and a closing -1. The length comes from the payload, so a record with a false length has
// to be put together by hand.
std::vector<BYTE> Record(int w, int h, int b, const std::vector<BYTE>& payload)
{
    Bytes r;
    r.Int(1).Int(w).Int(h).Int(b).Int(static_cast<int>(payload.size())).Raw(payload).Int(-1);
    return r.data;
}

// Sampling factors are process-wide; fix them so both encodings agree.
struct DefaultSampling
{
    // Markers and text set elsewhere in the process would otherwise end up in the encoded files,
    // so they are cleared along with the sampling factors.
    DefaultSampling()
    {
        _is6_SetJPGDownsampleFactors(nullptr, nullptr);
        _is6_ClearJPGOutputMarkers();
        _is6_ClearJPGOutputText();
    }
};

const Rgb kRed = {255, 0, 0};

TEST(ISImageRecords, ColourJpegRecordFramesTheEncodedFile)
{
    DefaultSampling sampling;
    CISImageEx img;
    MakeImage(img, 2, 2, 24, {kRed});
    const std::vector<BYTE> record = Store(img, &CISImageEx::SerializeJPEG);

    // Colour records use quality 95; the grey ones below use 96.
    const std::vector<BYTE> payload = EncodeJPEG(img.GetBits(), 2, 2, 24, 95, FALSE);
    ASSERT_GT(payload.size(), 2u);
    EXPECT_EQ(record, Record(2, 2, 3, payload));

    CISImageEx back;
    EXPECT_EQ(Load(record, back, &CISImageEx::SerializeJPEG), 0x5EED);
    ASSERT_TRUE(back.HasPixels());
    EXPECT_EQ(back.m_bpp, 24);
    EXPECT_EQ(back.GetSize(), CSize(2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_TRUE(Near(RgbAt(back, x, y), kRed, 8)) << x << "," << y;
}

TEST(ISImageRecords, ProgressiveSettingReachesTheColourRecord)
{
    DefaultSampling sampling;
    CISImageEx img;
    MakeImage(img, 8, 8, 24, {kRed, {0, 0, 255}});
    img.m_progressive = true;
    const std::vector<BYTE> record = Store(img, &CISImageEx::SerializeJPEG);
    EXPECT_EQ(record, Record(8, 8, 3, EncodeJPEG(img.GetBits(), 8, 8, 24, 95, TRUE)));
}

TEST(ISImageRecords, EmptyImageWritesTheEightByteRecordInEveryForm)
{
    const RecordFn forms[] = {&CISImageEx::SerializeJPEG, &CISImageEx::SerializeGrayJPEG, &CISImageEx::SerializePNG};
    // The integer 0 where a full record has 1, followed directly by the closing -1.
    const std::vector<BYTE> empty = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    for (RecordFn fn : forms) {
        CISImageEx img;
        EXPECT_EQ(Store(img, fn), empty);

        // Loading the empty record keeps what the image holds.
        CISImageEx holder;
        MakeImage(holder, 3, 2, 24, {{1, 2, 3}});
        // Comparing the pointer as well as the pixels shows that the buffer was not even
        // reallocated.
        BYTE* before = holder.GetBits();
        EXPECT_EQ(Load(empty, holder, fn), 0x5EED);
        EXPECT_EQ(holder.GetBits(), before);
        EXPECT_EQ(holder.GetSize(), CSize(3, 2));
        EXPECT_EQ(RgbAt(holder, 2, 1), (Rgb{1, 2, 3}));
    }
}

// Only 24-bit images have a colour JPEG form. Unlike the grey form, this one does not convert the
// caller's image, so the depth is still 32 afterwards.
TEST(ISImageRecords, ColourRecordOfANon24BitImageIsEmpty)
{
    CISImageEx img;
    MakeImage(img, 2, 2, 32, {kRed});
    EXPECT_EQ(Store(img, &CISImageEx::SerializeJPEG), (std::vector<BYTE>{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(img.m_bpp, 32);
}

TEST(ISImageRecords, PngRecordKeepsAlpha)
{
    CISImageEx img;
    MakeImage(img, 3, 2, 32, {kRed, {0, 255, 0}, {0, 0, 255}});
    // Replaces the uniform alpha of 255 with six different values, 0, 40, 80 in the top row and
    // 100, 140, 180 below, so a lost or misplaced alpha byte shows.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            const_cast<BYTE*>(PixelAt(img, x, y))[3] = static_cast<BYTE>(40 * x + 100 * y);
    const std::vector<BYTE> record = Store(img, &CISImageEx::SerializePNG);
    EXPECT_EQ(record, Record(3, 2, 4, EncodePNG(img.GetBits(), 3, 2, 4)));

    CISImageEx back;
    EXPECT_EQ(Load(record, back, &CISImageEx::SerializePNG), 0x5EED);
    ASSERT_EQ(back.m_bpp, 32);
    EXPECT_TRUE(back.HasAlpha());
    // PNG is lossless, so the 24 bytes must match exactly, alpha included.
    EXPECT_EQ(0, memcmp(back.GetBits(), img.GetBits(), 3 * 2 * 4));
}

TEST(ISImageRecords, PngRecordOf24BitImage)
{
    CISImageEx img;
    MakeImage(img, 4, 3, 24, {kRed, {10, 20, 30}});
    const std::vector<BYTE> record = Store(img, &CISImageEx::SerializePNG);
    EXPECT_EQ(record, Record(4, 3, 3, EncodePNG(img.GetBits(), 4, 3, 3)));
    CISImageEx back;
    Load(record, back, &CISImageEx::SerializePNG);
    ASSERT_EQ(back.m_bpp, 24);
    EXPECT_EQ(0, memcmp(back.GetBits(), img.GetBits(), 4 * 3 * 3));
}

// Storing the grey form changes the image passed in: it is 8-bit afterwards. The expected payload
// must therefore be encoded after Store, from the converted pixels.
TEST(ISImageRecords, GrayRecordConvertsTheCallersImage)
{
    DefaultSampling sampling;
    CISImageEx img;
    MakeImage(img, 4, 4, 24, {{200, 200, 200}, {20, 20, 20}});
    const std::vector<BYTE> record = Store(img, &CISImageEx::SerializeGrayJPEG);
    ASSERT_EQ(img.m_bpp, 8);
    // Equal channels keep their value as grey, so 200 and 20 come through the conversion exactly;
    // only the JPEG round trip below needs a tolerance.
    EXPECT_EQ(*PixelAt(img, 0, 0), 200);
    EXPECT_EQ(*PixelAt(img, 1, 0), 20);
    EXPECT_EQ(record, Record(4, 4, 1, EncodeJPEG(img.GetBits(), 4, 4, 8, 96, FALSE)));

    CISImageEx back;
    EXPECT_EQ(Load(record, back, &CISImageEx::SerializeGrayJPEG), 0x5EED);
    ASSERT_EQ(back.m_bpp, 8);
    EXPECT_EQ(back.m_paletteCount, 256u);
    EXPECT_NEAR(*PixelAt(back, 0, 0), 200, 12);
    EXPECT_NEAR(*PixelAt(back, 1, 0), 20, 12);
}

// These records are framed correctly but their payload cannot give the picture the header claims.
// The reader must still stop right before the sentinel, and the picture held before is dropped,
// whereas an empty record keeps it.
TEST(ISImageRecords, RecordsThatDoNotDecodeWholeAreNoPicture)
{
    DefaultSampling sampling;
    CISImageEx red;
    MakeImage(red, 2, 2, 24, {kRed});
    const std::vector<BYTE> png = EncodePNG(red.GetBits(), 2, 2, 3);
    const std::vector<BYTE> jpeg = EncodeJPEG(red.GetBits(), 2, 2, 24, 95, FALSE);
    const std::vector<BYTE> garbage = {0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3, 4, 5, 6, 7, 8};
    // The 12 x 6,291,464 case claims about 226 million bytes of pixels for a JPEG that really
    // holds 2 x 2. The last two cases write the length by hand; a length of -7 has to count as no
    // payload bytes, or the sentinel would be lost.
    const struct
    {
        const char* name;
        std::vector<BYTE> record;
        RecordFn fn;
    } cases[] = {
        {"damaged grey JPEG", Record(5, 3, 1, garbage), &CISImageEx::SerializeGrayJPEG},
        {"payload of another size", Record(3, 3, 3, png), &CISImageEx::SerializePNG},
        {"colour JPEG claiming 4 bytes a pixel", Record(2, 2, 4, jpeg), &CISImageEx::SerializeJPEG},
        {"12 x 6,291,464 from a few bytes", Record(12, 6291464, 3, jpeg), &CISImageEx::SerializeJPEG},
        {"0 x 2", Record(0, 2, 3, png), &CISImageEx::SerializePNG},
        {"2 x 0", Record(2, 0, 3, png), &CISImageEx::SerializePNG},
        {"no payload", Bytes().Int(1).Int(2).Int(2).Int(3).Int(0).Int(-1).data, &CISImageEx::SerializeJPEG},
        {"negative payload", Bytes().Int(1).Int(2).Int(2).Int(3).Int(-7).Int(-1).data, &CISImageEx::SerializeJPEG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CISImageEx back;
        MakeImage(back, 3, 2, 24, {{1, 2, 3}});
        EXPECT_EQ(Load(c.record, back, c.fn), 0x5EED);
        EXPECT_FALSE(back.HasPixels());
        EXPECT_EQ(back.GetSize(), CSize(0, 0));
    }
    // The grey form still sets its grey palette.
    CISImageEx grey;
    Load(Record(5, 3, 1, garbage), grey, &CISImageEx::SerializeGrayJPEG);
    EXPECT_EQ(grey.m_paletteCount, 256u);
    // Steps of 51 sample entries 0, 51, 102, 153, 204 and 255. The reserved byte holds the grey
    // value too.
    for (int i = 0; i < 256; i += 51) {
        const RGBQUAD& e = grey.m_palette[i];
        EXPECT_EQ((std::vector<int>{e.rgbBlue, e.rgbGreen, e.rgbRed, e.rgbReserved}), (std::vector<int>{i, i, i, i}));
    }
}

// Even when the header is unusable, the five payload bytes and the closing -1 must be read past.
// The last case multiplies to nearly 2^64 bytes, far beyond 32-bit arithmetic.
TEST(ISImageRecords, DamagedHeaderFieldsAreConsumedWithoutAnImage)
{
    const struct
    {
        int w, h, b;
    } cases[] = {{2, 2, 0}, {2, 2, 7}, {2, 2, -3}, {-5, 2, 3}, {2, -1, 4}, {0x7FFFFFFF, 0x7FFFFFFF, 4}};
    for (const auto& c : cases) {
        CISImageEx back;
        EXPECT_EQ(Load(Record(c.w, c.h, c.b, {1, 2, 3, 4, 5}), back, &CISImageEx::SerializePNG), 0x5EED)
            << c.w << " " << c.h << " " << c.b;
        EXPECT_FALSE(back.HasPixels());
    }
}

TEST(ISImageRecords, TruncatedRecordThrowsTheArchiveException)
{
    CISImageEx img;
    MakeImage(img, 4, 4, 24, {kRed, {0, 0, 255}});
    const std::vector<BYTE> record = Store(img, &CISImageEx::SerializePNG);
    const RecordFn forms[] = {&CISImageEx::SerializeJPEG, &CISImageEx::SerializeGrayJPEG, &CISImageEx::SerializePNG};
    // With 20 bytes before the payload, the cuts fall inside the first integer, right after it,
    // inside the height, inside the length, ten bytes into the payload and inside the closing -1.
    // The last one shows that the end mark is read even by a form that cannot decode the PNG
    // payload.
    for (size_t cut : {size_t(2), size_t(4), size_t(10), size_t(19), size_t(30), record.size() - 2}) {
        for (RecordFn fn : forms) {
            std::vector<BYTE> part(record.begin(), record.begin() + static_cast<long>(cut));
            // CMemFile works on the attached buffer without copying it, so part is declared first
            // and outlives both file and archive.
            CMemFile file(part.data(), static_cast<UINT>(part.size()));
            CArchive ar(&file, CArchive::load);
            CISImageEx back;
            bool thrown = false;
            try {
                (back.*fn)(ar);
            } catch (CArchiveException* e) {
                thrown = true;
                EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
                // MFC exceptions are caught by pointer and the handler has to delete them.
                e->Delete();
            }
            EXPECT_TRUE(thrown) << "cut at " << cut;
        }
    }
}

// The length claims 2,147,483,632 bytes and only three follow. Either exception is accepted: the
// allocation may fail first, or the archive may run out of data.
TEST(ISImageRecords, HugeByteCountPastTheEndThrows)
{
    Bytes r;
    r.Int(1).Int(2).Int(2).Int(3).Int(0x7FFFFFF0).Raw({1, 2, 3});
    CMemFile file(r.data.data(), static_cast<UINT>(r.data.size()));
    CArchive ar(&file, CArchive::load);
    CISImageEx back;
    bool thrown = false;
    try {
        back.SerializeJPEG(ar);
    } catch (CArchiveException* e) {
        thrown = true;
        e->Delete();
    } catch (CMemoryException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

} // namespace
