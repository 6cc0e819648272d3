/*
 * Checks the GIF encoder byte by byte. The tests quantise the same picture themselves, build the
 * expected blocks from that colour table, and walk through the written file with a position that
 * each check moves on. Image data is decoded back to colour indices rather than compared in its
 * packed form. An encoder is opened, given frames and closed, in that order; the first frame's
 * colours become the global table and later frames bring their own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "animexport/CGifAnimEncoder.h"
#include "animexport/CNeuralQuantizer.h"
#include "tests/animexport/GifTestImages.h"
#include "tests/imaging/GifBytes.h"
#include "tests/imaging/GifLzwDecoder.h"
#include "tests/imaging/ScratchFolder.h"

namespace {

typedef std::vector<BYTE> Bytes;

// The file up to the first frame's image data: header, screen, global table,
// loop extension (repeat 0), control extension, descriptor.
GifBytes FirstFrameHead(int width, int height, const Bytes& table, int delay)
{
    GifBytes head;
    // 0xF7 announces a global table of 256 colours, so 768 bytes of table follow the screen
    // descriptor.
    head.Text("GIF89a").Word(width).Word(height).Raw({0xF7, 0, 0}).Raw(table).Loop(0);
    head.Control(0x00, delay, 0).Descriptor(width, height, 0x00);
    return head;
}

// The table and the indices the encoder's quantiser gives the picture.
struct Quantized
{
    Bytes table;
    Bytes indices;
};

Quantized Quantize(const CISImageEx& image)
{
    const Bytes pixels = As32(image);
    CNeuralQuantizer q;
    // These calls and the 10 have to match what the encoder does by default, because table and
    // indices are compared exactly. The network must be trained and refined before the table is
    // read or a colour looked up.
    q.Learn(pixels.data(), static_cast<int>(pixels.size()), 10);
    q.Refine();
    Quantized out;
    q.GetColorTable(out.table);
    // Pixels are stored blue, green, red and a fourth byte, while LookupColor takes red first.
    for (size_t i = 0; i < pixels.size(); i += 4)
        out.indices.push_back(static_cast<BYTE>(q.LookupColor(pixels[i + 2], pixels[i + 1], pixels[i])));
    return out;
}

// Checks the bytes at pos against the expected ones and moves pos past them.
void ExpectAt(const Bytes& file, size_t& pos, const Bytes& expected, const char* what)
{
    // A failed ASSERT leaves just this helper: pos stays where it was and the calling test carries
    // on, so later mismatches may follow from the first.
    ASSERT_LE(pos + expected.size(), file.size()) << what;
    EXPECT_EQ(expected, Bytes(file.begin() + pos, file.begin() + pos + expected.size())) << what;
    pos += expected.size();
}

// Decodes the image data at pos into indices and moves pos past it.
void ExpectIndicesAt(const Bytes& file, size_t& pos, const Bytes& indices)
{
    ASSERT_LT(pos, file.size());
    // Image data starts with the LZW minimum code size, 8 for 256 colours. The decoder is given
    // the position of this byte, not the one after it.
    EXPECT_EQ(8, file[pos]);
    const GifLzwDecoded d = DecodeGifLzw(file, pos);
    EXPECT_TRUE(d.valid);
    EXPECT_TRUE(d.ended);
    EXPECT_EQ(indices, d.indices);
    pos = d.next;
}

COLORREF Quadrants(int x, int y)
{
    static const COLORREF colours[4] = {RGB(200, 30, 30), RGB(30, 180, 60), RGB(40, 60, 220), RGB(240, 240, 200)};
    // Column plus twice the row: (15, 3) gives colour 1 and (3, 14) gives colour 2, the blue one.
    return colours[(x < 10 ? 0 : 1) + (y < 10 ? 0 : 2)];
}

class CGifAnimEncoderTest : public ::testing::Test
{
protected:
    // Must be declared before path, whose initialiser uses it.
    ScratchFolder folder;
    CString path = folder.File(L"anim.gif");
};

TEST_F(CGifAnimEncoderTest, OneFrameFile)
{
    CISImageEx picture;
    MakePicture(picture, 20, 20, Quadrants);
    const Quantized q = Quantize(picture);

    CGifAnimEncoder encoder;
    encoder.SetDelay(3);
    ASSERT_TRUE(encoder.Open(path));
    encoder.SetRepeat(0);
    // A frame delay of 0 means the one from SetDelay, so the control block is expected to hold 3.
    ASSERT_TRUE(encoder.AddFrame(&picture, 0));
    ASSERT_TRUE(encoder.Close());
    EXPECT_EQ(20, encoder.GetWidth());
    EXPECT_EQ(20, encoder.GetHeight());

    const Bytes file = ReadFileBytes(path);
    size_t pos = 0;
    ExpectAt(file, pos, FirstFrameHead(20, 20, q.table, 3).data, "head");
    ExpectIndicesAt(file, pos, q.indices);
    ExpectAt(file, pos, {0x3B}, "trailer");
    EXPECT_EQ(file.size(), pos);

    // The four colours come back within a small error.
    for (int k = 0; k < 4; ++k) {
        // One pixel well inside each quadrant: k = 3 picks (15, 14), whose index is at 14 x 20 +
        // 15 = 295.
        const int x = (k & 1) ? 15 : 3, y = (k & 2) ? 14 : 2;
        const COLORREF c = Quadrants(x, y);
        const int index = q.indices[static_cast<size_t>(y * 20 + x)];
        EXPECT_NEAR(GetRValue(c), q.table[3 * index], 6);
        EXPECT_NEAR(GetGValue(c), q.table[3 * index + 1], 6);
        EXPECT_NEAR(GetBValue(c), q.table[3 * index + 2], 6);
    }
}

TEST_F(CGifAnimEncoderTest, LaterFramesCarryALocalTable)
{
    CISImageEx first, second;
    MakePicture(first, 20, 20, Quadrants);
    MakePicture(second, 20, 20, [](int x, int y) { return RGB(x * 12, y * 12, 128); });
    const Quantized q1 = Quantize(first), q2 = Quantize(second);

    CGifAnimEncoder encoder;
    encoder.SetDelay(7);
    ASSERT_TRUE(encoder.Open(path));
    encoder.SetRepeat(0);
    ASSERT_TRUE(encoder.AddFrame(&first, 0));
    ASSERT_TRUE(encoder.AddFrame(&second, 25)); // a delay of its own
    ASSERT_TRUE(encoder.Close());

    const Bytes file = ReadFileBytes(path);
    size_t pos = 0;
    ExpectAt(file, pos, FirstFrameHead(20, 20, q1.table, 7).data, "first frame");
    ExpectIndicesAt(file, pos, q1.indices);
    GifBytes later;
    // 0x87 marks a local table of 256 colours, which follows the descriptor. The loop block isn't
    // repeated for later frames.
    later.Control(0x00, 25, 0).Descriptor(20, 20, 0x87).Raw(q2.table);
    ExpectAt(file, pos, later.data, "second frame");
    ExpectIndicesAt(file, pos, q2.indices);
    ExpectAt(file, pos, {0x3B}, "trailer");
    EXPECT_EQ(file.size(), pos);
}

TEST_F(CGifAnimEncoderTest, TransparencyDisposalAndLoopFields)
{
    struct Case
    {
        bool transparent;
        int disposal;
        int repeat;
        int flags;
        bool loop;
    };
    // The flags are the disposal times four, plus 1 for transparency: 1 x 4 + 1 = 0x05, and 9
    // keeps its low bits as 1, giving 0x04. With -1 the disposal is 0, or 2 if a colour is
    // transparent. A repeat of -1 writes no loop block.
    const Case cases[] = {
        {false, -1, -1, 0x00, false},
        {true, -1, 0, 0x09, true}, // disposal 2 with the transparency bit
        {true, 1, 3, 0x05, true},
        {false, 9, 0, 0x04, true}, // only the low three bits count
    };
    CISImageEx picture;
    MakePicture(picture, 20, 20, Quadrants);
    const Quantized q = Quantize(picture);
    for (const Case& c : cases) {
        CGifAnimEncoder encoder;
        if (c.transparent)
            encoder.SetTransparentColor(RGB(40, 60, 220));
        encoder.SetDisposal(c.disposal);
        encoder.SetRepeat(c.repeat);
        encoder.SetDelay(4);
        ASSERT_TRUE(encoder.Open(path));
        ASSERT_TRUE(encoder.AddFrame(&picture, 0));
        const int index = encoder.GetTransparentIndex();
        ASSERT_TRUE(encoder.Close());

        // Pixel (3, 14) lies in the blue quadrant, whose colour is the one made transparent above.
        const int blue = q.indices[static_cast<size_t>(14 * 20 + 3)];
        EXPECT_EQ(c.transparent ? blue : 0, index);
        const Bytes file = ReadFileBytes(path);
        // Skips 6 bytes of header, 7 of screen descriptor and 256 x 3 of global table.
        size_t pos = 13 + 768;
        if (c.loop) {
            ExpectAt(file, pos, GifBytes().Loop(c.repeat).data, "loop");
        }
        ExpectAt(file, pos, GifBytes().Control(c.flags, 4, index).data, "control");
    }
}

TEST_F(CGifAnimEncoderTest, APreviewImageGetsTheQuantisedFrame)
{
    CISImageEx picture, preview;
    MakePicture(picture, 20, 20, Quadrants);
    const Quantized q = Quantize(picture);
    CGifAnimEncoder encoder;
    encoder.SetPreviewImage(&preview);
    ASSERT_TRUE(encoder.Open(path));
    ASSERT_TRUE(encoder.AddFrame(&picture, 0));
    ASSERT_EQ(8, preview.m_bpp);
    ASSERT_EQ(CSize(20, 20), preview.GetSize());
    EXPECT_EQ(256u, preview.m_paletteCount);
    // Rows of 20 one-byte pixels need no padding to a multiple of four, so the bits can be
    // compared as one run.
    EXPECT_EQ(q.indices, Bytes(preview.GetBits(), preview.GetBits() + 20 * 20));
    EXPECT_EQ(q.table[0], preview.m_palette[0].rgbRed);
    // Table bytes 3 to 5 are entry 1 in red, green, blue order, so byte 5 is its blue.
    EXPECT_EQ(q.table[5], preview.m_palette[1].rgbBlue);
    EXPECT_TRUE(encoder.Close());
}

TEST_F(CGifAnimEncoderTest, NothingIsWrittenWithoutAFileOrAnImage)
{
    CISImageEx picture;
    MakePicture(picture, 2, 2, Quadrants);
    CGifAnimEncoder encoder;
    EXPECT_FALSE(encoder.AddFrame(&picture, 0)); // not started
    EXPECT_FALSE(encoder.Close());
    // A failed Open leaves the encoder as if never started, and the same object can still be
    // opened properly below.
    EXPECT_FALSE(encoder.Open(folder.File(L"missing\\anim.gif")));
    EXPECT_FALSE(encoder.AddFrame(&picture, 0));
    EXPECT_FALSE(encoder.Close());

    ASSERT_TRUE(encoder.Open(path));
    EXPECT_FALSE(encoder.AddFrame(nullptr, 0));
    CISImageEx empty;
    EXPECT_FALSE(encoder.AddFrame(&empty, 0));
    EXPECT_TRUE(encoder.Close());
    // The screen descriptor and table wait for the first frame's size and colours, so without a
    // frame just the signature and the trailer are written.
    EXPECT_EQ((Bytes{'G', 'I', 'F', '8', '9', 'a', 0x3B}), ReadFileBytes(path));
}

TEST_F(CGifAnimEncoderTest, OnePixelFrames)
{
    CISImageEx picture;
    MakePicture(picture, 1, 1, [](int, int) { return RGB(10, 200, 30); });
    CGifAnimEncoder encoder;
    ASSERT_TRUE(encoder.Open(path));
    ASSERT_TRUE(encoder.AddFrame(&picture, 0));
    ASSERT_TRUE(encoder.AddFrame(&picture, 0));
    ASSERT_TRUE(encoder.Close());
    const Bytes file = ReadFileBytes(path);
    // Header and screen, global table, control block of 8 and descriptor of 10. There is no loop
    // block, since SetRepeat isn't called.
    size_t pos = 13 + 768 + 8 + 10;
    const Quantized q = Quantize(picture);
    ExpectIndicesAt(file, pos, q.indices);
    // The second frame has a local table even though its picture is the same, so 768 bytes more
    // come before its image data.
    pos += 8 + 10 + 768;
    ExpectIndicesAt(file, pos, q.indices);
    ExpectAt(file, pos, {0x3B}, "trailer");
}

} // namespace
