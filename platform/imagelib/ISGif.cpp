// GIF files: the first image, every frame of an animation, and writing one image.
#include "platform/imagelib/ISInternal.h"

#include <cstring>
#include <memory>

using namespace imagelib;

namespace {

// Reads GIF files as a single indexed picture or as a sequence of composed RGBA frames, and writes
// single pictures. ParseGif walks the blocks and notes for each frame its place, colours and where
// its compressed data starts; DecodeFrame later goes back to that offset, so the file bytes must
// stay alive and unchanged in between. Single-image calls stop parsing after one frame, while the
// animation calls collect them all. The renderer keeps a canvas between calls, because a frame may
// cover only part of the screen and builds on what came before. Writing collects the indices in
// file order, compresses them with EncodeLzw and wraps the codes into sub-blocks.
struct GifFrame
{
    UINT32 left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    bool hasLocal = false;
    RGBQUAD local[256] = {};
    UINT32 localCount = 0;
    UINT32 localBits = 0;
    // -1 means no transparent colour; otherwise the palette index whose pixels are left undrawn.
    int transparent = -1;
    UINT32 delay = 0;
    // What to do with this frame before the next one is drawn: 2 clears its rectangle, 3 brings
    // back the canvas from before it, and other values leave it in place.
    UINT32 disposal = 0;
    size_t dataStart = 0; // the LZW minimum code size byte
};

struct GifFile
{
    UINT32 width = 0, height = 0;
    RGBQUAD global[256] = {};
    // 0 when the file has no global table; readers then fall back to greys.
    UINT32 globalCount = 0;
    UINT32 globalBits = 0;
    UINT32 background = 0;
    std::vector<GifFrame> frames;
};

// The file stores red, green, blue, while RGBQUAD starts with blue. If the data is too short the
// table stays as it was and r.ok goes false, which the caller must test.
void ReadTable(ByteReader& r, RGBQUAD* table, UINT32 count)
{
    const BYTE* p = r.Take(size_t(count) * 3);
    if (!p)
        return;
    for (UINT32 i = 0; i < count; ++i)
        table[i] = RGBQUAD{p[i * 3 + 2], p[i * 3 + 1], p[i * 3], 0};
}

// Each sub-block is a length byte followed by that many bytes, and a length of 0 ends the chain.
// False means the data ran out before that end.
bool SkipSubBlocks(ByteReader& r)
{
    for (;;) {
        const BYTE n = r.U8();
        if (!r.ok)
            return false;
        if (n == 0)
            return true;
        r.Skip(n);
        if (!r.ok)
            return false;
    }
}

// Walks the block structure; `maxFrames` stops early when only the first frames matter.
UINT32 ParseGif(const BYTE* data, size_t size, GifFile& gif, size_t maxFrames)
{
    ByteReader r(data, size);
    const BYTE* sig = r.Take(6);
    if (!sig || (memcmp(sig, "GIF87a", 6) && memcmp(sig, "GIF89a", 6)))
        return IS_ERR_BADGIF;
    gif.width = r.U16LE();
    gif.height = r.U16LE();
    // The top bit tells that a colour table follows and the low three bits give its size: 0xF7
    // means 8 bits and 256 entries.
    const BYTE packed = r.U8();
    gif.background = r.U8();
    r.U8();
    if (packed & 0x80) {
        gif.globalBits = (packed & 7) + 1;
        gif.globalCount = 1u << gif.globalBits;
        ReadTable(r, gif.global, gif.globalCount);
    }
    if (!r.ok)
        return IS_ERR_BADGIF;
    // A control block describes the image that comes after it, so its values wait here until that
    // image appears.
    GifFrame pending;
    while (gif.frames.size() < maxFrames) {
        const BYTE kind = r.U8();
        if (!r.ok)
            break; // no trailer: take the frames that are complete
        if (kind == 0x3B)
            break;
        if (kind == 0x21) {
            const BYTE label = r.U8();
            if (label == 0xF9) {
                const BYTE n = r.U8();
                const size_t at = r.pos;
                if (n >= 4) {
                    const BYTE flags = r.U8();
                    pending.delay = r.U16LE();
                    const BYTE index = r.U8();
                    pending.disposal = (flags >> 2) & 7;
                    pending.transparent = (flags & 1) ? index : -1;
                }
                // Moves to the end of the block by its stated length, whatever was read from it: a
                // length of 6 skips the two bytes after the four used.
                r.SeekTo(at + n);
            } else {
                // Other extensions are skipped from their first sub-block on.
            }
            if (!SkipSubBlocks(r))
                return IS_ERR_BADGIF;
            continue;
        }
        // An unknown block cannot be skipped, as its length is unknown. Frames already found are
        // kept, and without one the file is refused.
        if (kind != 0x2C)
            return gif.frames.empty() ? IS_ERR_BADGIF : IS_ERR_OK;
        GifFrame frame = pending;
        // Reset so that delay, disposal and transparency apply to one image and do not leak into
        // the next.
        pending = GifFrame();
        frame.left = r.U16LE();
        frame.top = r.U16LE();
        frame.width = r.U16LE();
        frame.height = r.U16LE();
        const BYTE flags = r.U8();
        frame.interlaced = (flags & 0x40) != 0;
        if (flags & 0x80) {
            frame.hasLocal = true;
            frame.localBits = (flags & 7) + 1;
            frame.localCount = 1u << frame.localBits;
            ReadTable(r, frame.local, frame.localCount);
        }
        // Only the offset is kept. The data is stepped over here and decompressed when DecodeFrame
        // is called.
        frame.dataStart = r.pos;
        r.U8();
        if (!r.ok || !SkipSubBlocks(r))
            return IS_ERR_BADGIF;
        // Frames without area are left out, so callers can count on at least one pixel in each
        // stored frame.
        if (frame.width == 0 || frame.height == 0)
            continue;
        gif.frames.push_back(frame);
    }
    if (gif.frames.empty())
        return IS_ERR_BADGIF;
    // A missing screen size is taken from the first frame: left 10 and width 100 give a screen 110
    // wide.
    if (gif.width == 0 || gif.height == 0) {
        gif.width = gif.frames[0].left + gif.frames[0].width;
        gif.height = gif.frames[0].top + gif.frames[0].height;
    }
    return IS_ERR_OK;
}

// Decodes a frame's LZW data into width x height indices (rows in display order).
UINT32 DecodeFrame(const BYTE* data, size_t size, const GifFrame& frame, std::vector<BYTE>& out)
{
    ByteReader r(data, size);
    r.SeekTo(frame.dataStart);
    const UINT32 minCode = r.U8();
    // Codes are at most 12 bits and start one bit wider than this value, so 11 is the most that
    // fits.
    if (minCode < 1 || minCode > 11)
        return IS_ERR_BADGIF;
    // The sub-blocks are joined first, because a code may begin in one and end in the next.
    std::vector<BYTE> stream;
    for (;;) {
        const BYTE n = r.U8();
        if (n == 0)
            break;
        const BYTE* p = r.Take(n);
        if (!p)
            return IS_ERR_BADGIF;
        stream.insert(stream.end(), p, p + n);
    }
    // U8 returns 0 at the end of the data, which looks like the closing block, so ok has to be
    // checked here. The size test comes before out is allocated, so a small stream cannot claim a
    // huge frame.
    if (!r.ok || !PictureFits(frame.width, frame.height, stream.size()))
        return IS_ERR_BADGIF;
    const size_t count = size_t(frame.width) * frame.height;
    out.assign(count, 0);

    // Display row of the n-th decoded row.
    UINT32 passRow = 0, pass = 0;
    // Interlaced rows arrive in four passes. For a height of 10 the display rows come as 0, 8, 4,
    // 2, 6, 1, 3, 5, 7, 9.
    auto nextRow = [&](UINT32 row) -> UINT32 {
        if (!frame.interlaced)
            return row + 1;
        static const UINT32 start[4] = {0, 4, 2, 1};
        static const UINT32 step[4] = {8, 8, 4, 2};
        passRow += step[pass];
        // A loop rather than a single step, because low frames have passes without any row: at
        // height 1 it runs through all the remaining ones.
        while (passRow >= frame.height && pass < 3) {
            ++pass;
            passRow = start[pass];
        }
        return passRow;
    };
    UINT32 x = 0, y = 0;
    size_t written = 0;

    // The tables are not cleared between frames. Old entries cannot be reached, since codes above
    // next are refused and each slot is filled before next moves past it.
    static thread_local UINT16 prefix[4096];
    static thread_local BYTE suffix[4096];
    static thread_local BYTE stack[4097];
    // Codes below clear stand for single indices, clear and eoi are control codes, and strings get
    // numbers from clear + 2 on.
    const UINT32 clear = 1u << minCode, eoi = clear + 1;
    UINT32 codeSize = minCode + 1, next = clear + 2;
    int old = -1;
    BYTE first = 0;
    UINT32 bitBuffer = 0, bitCount = 0;
    size_t pos = 0;
    while (written < count) {
        while (bitCount < codeSize && pos < stream.size()) {
            // Codes are packed from the lowest bit up. At most 11 bits are left over when a byte
            // is added, so the buffer never holds more than 19.
            bitBuffer |= UINT32(stream[pos++]) << bitCount;
            bitCount += 8;
        }
        if (bitCount < codeSize)
            return IS_ERR_BADGIF; // data ends before the frame is full
        UINT32 code = bitBuffer & ((1u << codeSize) - 1);
        bitBuffer >>= codeSize;
        bitCount -= codeSize;
        if (code == clear) {
            codeSize = minCode + 1;
            next = clear + 2;
            // With no previous code, the next one has to be a single index and adds no table
            // entry.
            old = -1;
            continue;
        }
        if (code == eoi)
            return IS_ERR_BADGIF; // the end code before the frame is full
        UINT32 depth = 0;
        if (old < 0) {
            if (code > clear)
                return IS_ERR_BADGIF;
            first = static_cast<BYTE>(code);
            stack[depth++] = first;
        } else {
            const UINT32 in = code;
            if (code > next)
                return IS_ERR_BADGIF;
            // The code about to be defined may already be used: it is the previous string followed
            // by its own first byte. After a single A, code next means AA, so the last byte goes
            // on the stack first and the rest comes from old.
            if (code == next) {
                stack[depth++] = first;
                code = static_cast<UINT32>(old);
            }
            // Following the prefixes yields the string from its end to its start; the stack turns
            // it round again when it is emptied.
            while (code > clear) {
                if (depth >= 4096)
                    return IS_ERR_BADGIF;
                stack[depth++] = suffix[code];
                code = prefix[code];
            }
            if (code == clear)
                return IS_ERR_BADGIF;
            first = static_cast<BYTE>(code);
            stack[depth++] = first;
            if (next < 4096) {
                prefix[next] = static_cast<UINT16>(old);
                suffix[next] = first;
                ++next;
                // Codes grow as soon as the next number needs another bit: with 3-bit codes,
                // adding 7 makes next 8 and the next code is read with 4 bits. At 12 bits the
                // width stays and no more entries are added until a clear code.
                if (next >= (1u << codeSize) && codeSize < 12)
                    ++codeSize;
            }
            // The walk above changed code, but the next entry must build on the code as it was
            // read.
            code = in;
        }
        old = static_cast<int>(code);
        // The last string may run past the end of the frame; what does not fit is dropped.
        while (depth > 0 && written < count) {
            out[size_t(y) * frame.width + x] = stack[--depth];
            ++written;
            if (++x == frame.width) {
                x = 0;
                y = nextRow(y);
                if (y >= frame.height)
                    written = count;
            }
        }
    }
    return IS_ERR_OK;
}

// The bytes are returned along with the frames because the frame offsets point into them. The
// error code is set in both outcomes of the parse, so success clears an older error.
bool LoadGif(HISSRC source, std::vector<BYTE>& data, GifFile& gif, size_t maxFrames)
{
    if (!ReadRest(source, data))
        return false;
    const UINT32 code = ParseGif(data.data(), data.size(), gif, maxFrames);
    SetError(code);
    return code == IS_ERR_OK;
}

// Packs codes of varying width into bytes, lowest bits first, and cuts the bytes into
// length-prefixed sub-blocks. Finish must be called once after the last Put, or the tail and the
// end marker are missing.
class LzwWriter
{
public:
    explicit LzwWriter(std::vector<BYTE>& out) : m_out(out) {}

    void Put(UINT32 code, UINT32 bits)
    {
        // At most 7 bits wait here between calls, so a 12-bit code always fits. Putting 4, 1 and 5
        // with 3 bits each gives 4 + 8 + 320 = 332, which writes the byte 0x4C and keeps one bit.
        m_buffer |= code << m_count;
        m_count += bits;
        while (m_count >= 8) {
            Byte(static_cast<BYTE>(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_count -= 8;
        }
    }

    void Finish()
    {
        if (m_count)
            Byte(static_cast<BYTE>(m_buffer & 0xFF));
        if (m_blockLength)
            Flush();
        // The empty block is the marker on which SkipSubBlocks and DecodeFrame stop.
        m_out.push_back(0);
    }

private:
    void Byte(BYTE b)
    {
        m_block[m_blockLength++] = b;
        // 255 is the largest length that one byte can state.
        if (m_blockLength == 255)
            Flush();
    }
    void Flush()
    {
        m_out.push_back(static_cast<BYTE>(m_blockLength));
        m_out.insert(m_out.end(), m_block, m_block + m_blockLength);
        m_blockLength = 0;
    }

    std::vector<BYTE>& m_out;
    UINT32 m_buffer = 0;
    UINT32 m_count = 0;
    BYTE m_block[255];
    UINT32 m_blockLength = 0;
};

// Extends the current string as long as it is known, then writes its code and stores the string
// with one more byte as a new entry. Each index must be below 1 << minCode, or it would collide
// with the control codes.
void EncodeLzw(const std::vector<BYTE>& indices, UINT32 minCode, std::vector<BYTE>& out)
{
    const UINT32 clear = 1u << minCode, eoi = clear + 1;
    UINT32 codeSize = minCode + 1, next = eoi + 1;
    // Open hash of (prefix, byte) -> code.
    const UINT32 kSlots = 8192;
    std::vector<INT32> keys(kSlots, -1);
    std::vector<UINT16> codes(kSlots, 0);
    auto reset = [&]() {
        std::fill(keys.begin(), keys.end(), -1);
        codeSize = minCode + 1;
        next = eoi + 1;
    };
    LzwWriter w(out);
    w.Put(clear, codeSize);
    if (indices.empty()) {
        w.Put(eoi, codeSize);
        w.Finish();
        return;
    }
    UINT32 prefix = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const UINT32 c = indices[i];
        // The prefix is below 4096, so a key stays below 2^20 and is never -1, the mark of an
        // empty slot.
        const INT32 key = static_cast<INT32>((prefix << 8) | c);
        // The shift leaves 13 bits, exactly the range of 8192 slots. Fewer than 4096 strings are
        // ever stored, so the table stays under half full and the search below always meets an
        // empty slot.
        UINT32 slot = (static_cast<UINT32>(key) * 2654435761u) >> 19;
        bool found = false;
        while (keys[slot] != -1) {
            if (keys[slot] == key) {
                found = true;
                break;
            }
            slot = (slot + 1) & (kSlots - 1);
        }
        if (found) {
            prefix = codes[slot];
            continue;
        }
        w.Put(prefix, codeSize);
        // All 12-bit numbers are used up. The clear code goes out at the old width before reset
        // narrows it, because the decoder changes its width only after reading it.
        if (next == 4096) {
            w.Put(clear, codeSize);
            reset();
        } else {
            // The width is tested before the new number is given out, one entry later than in
            // DecodeFrame. The decoder adds each string one code later, so both sides change width
            // at the same code.
            if (next >= (1u << codeSize))
                ++codeSize;
            keys[slot] = key;
            codes[slot] = static_cast<UINT16>(next++);
        }
        prefix = c;
    }
    w.Put(prefix, codeSize);
    // The decoder adds one more entry on reading the last code and may widen then, so the end code
    // has to follow it.
    if (next >= (1u << codeSize) && codeSize < 12)
        ++codeSize;
    w.Put(eoi, codeSize);
    w.Finish();
}

} // namespace

// State of one running animation. The file bytes stay here because frames are decompressed one at
// a time, when asked for. The canvas holds the whole screen as RGBA, and saved holds the copy
// needed for disposal 3.
struct ISGIFRender
{
    std::vector<BYTE> data;
    GifFile gif;
    std::vector<BYTE> canvas;
    std::vector<BYTE> saved;
    size_t nextFrame = 0;
    bool previousValid = false;
    GifFrame previous;
};

// Reports the size of the whole screen, which may be larger than the first frame. Each output
// pointer may be null.
BOOL _is6_GetGIFDims(HISSRC source, UINT32* width, UINT32* height, UINT32* bitsPerPixel)
{
    return Guarded(FALSE, [&]() -> BOOL {
        std::vector<BYTE> data;
        GifFile gif;
        if (!LoadGif(source, data, gif, 1))
            return FALSE;
        if (width)
            *width = gif.width;
        if (height)
            *height = gif.height;
        // The first frame's own table wins over the global one; with neither, 8 bits are reported,
        // matching the 256 greys _is6_ReadGIF uses.
        if (bitsPerPixel)
            *bitsPerPixel = gif.frames[0].hasLocal ? gif.frames[0].localBits : gif.globalBits ? gif.globalBits : 8;
        return TRUE;
    });
}

// Decodes the first frame and places it on a screen-sized indexed image, cutting off what reaches
// beyond. The result is an 8-bit block from Deliver, one byte per pixel.
HGLOBAL _is6_ReadGIF(HISSRC source, UINT32* width, UINT32* height, RGBQUAD* palette, UINT32)
{
    return Guarded(HGLOBAL(nullptr), [&]() -> HGLOBAL {
        std::vector<BYTE> data;
        GifFile gif;
        if (!LoadGif(source, data, gif, 1))
            return nullptr;
        const GifFrame& frame = gif.frames[0];
        std::vector<BYTE> indices;
        const UINT32 code = DecodeFrame(data.data(), data.size(), frame, indices);
        if (code != IS_ERR_OK)
            return Fail(code, HGLOBAL(nullptr));
        DecodedImage image;
        image.kind = DecodedImage::Indexed;
        image.width = gif.width;
        image.height = gif.height;
        // The screen around the frame is background only; it may not outgrow the file either.
        if (!PictureFits(image.width, image.height, data.size()))
            return Fail(IS_ERR_BADGIF, HGLOBAL(nullptr));
        if (!image.AllocatePixels())
            return Fail(IS_ERR_MEM, HGLOBAL(nullptr));
        const RGBQUAD* table = frame.hasLocal ? frame.local : gif.global;
        image.paletteCount = frame.hasLocal ? frame.localCount : gif.globalCount ? gif.globalCount : 256;
        memcpy(image.palette, table, sizeof(RGBQUAD) * image.paletteCount);
        if (!frame.hasLocal && !gif.globalCount)
            image.SetGreyPalette(256);
        // Around a frame with a transparent colour the screen is transparent too.
        const UINT32 around = frame.transparent >= 0 ? static_cast<UINT32>(frame.transparent) : gif.background;
        // A background index outside the palette falls back to entry 0, so the filled area always
        // has a colour.
        const BYTE fill = static_cast<BYTE>(around < image.paletteCount ? around : 0);
        std::fill(image.pixels.begin(), image.pixels.end(), fill);
        for (UINT32 y = 0; y < frame.height; ++y) {
            const UINT32 ty = frame.top + y;
            if (ty >= image.height)
                break;
            for (UINT32 x = 0; x < frame.width; ++x) {
                const UINT32 tx = frame.left + x;
                // The transparent index is kept: the caller has the palette to tell.
                if (tx < image.width)
                    image.pixels[size_t(ty) * image.width + tx] = indices[size_t(y) * frame.width + x];
            }
        }
        // Writes as many entries as the table has, so the caller's array needs room for up to 256.
        if (palette)
            memcpy(palette, image.palette, sizeof(RGBQUAD) * image.paletteCount);
        return Deliver(image, 8, width, height);
    });
}

// -1 stands both for a failure and for a file without a transparent colour; in the second case the
// error code is 0.
INT32 _is6_GetGIFTransparentIndex(HISSRC source)
{
    return Guarded(INT32(-1), [&]() -> INT32 {
        std::vector<BYTE> data;
        GifFile gif;
        if (!LoadGif(source, data, gif, 1))
            return -1;
        SetError(IS_ERR_OK);
        return gif.frames[0].transparent;
    });
}

// Decompresses every frame to prove it readable and throws the pixels away; one bad frame fails
// the whole call. Only the count is returned.
BOOL _is6_ReadMultiFrameGIF(HISSRC source, UINT32* frameCount)
{
    return Guarded(FALSE, [&]() -> BOOL {
        std::vector<BYTE> data;
        GifFile gif;
        if (!LoadGif(source, data, gif, SIZE_MAX))
            return FALSE;
        std::vector<BYTE> indices;
        for (const GifFrame& frame : gif.frames) {
            const UINT32 code = DecodeFrame(data.data(), data.size(), frame, indices);
            if (code != IS_ERR_OK)
                return Fail(code, FALSE);
        }
        if (frameCount)
            *frameCount = static_cast<UINT32>(gif.frames.size());
        SetError(IS_ERR_OK);
        return TRUE;
    });
}

UINT32 _is6_GetGIFFrameCount(HISSRC source)
{
    return Guarded(0u, [&]() -> UINT32 {
        if (!source)
            return Fail(IS_ERR_BADPARAM, 0u);
        // Callers ask right after _is6_ReadMultiFrameGIF has read the source to its end,
        // so the count is taken from the start and the position put back.
        const int64_t at = source->Tell();
        source->Seek(0, 0);
        std::vector<BYTE> data;
        GifFile gif;
        const bool ok = LoadGif(source, data, gif, SIZE_MAX);
        // Put back before the result is looked at, so a file that does not parse also leaves the
        // position as it was.
        source->Seek(at, 0);
        // Only the block structure has been walked, so frames with damaged pixel data are counted
        // too.
        return ok ? static_cast<UINT32>(gif.frames.size()) : 0;
    });
}

// Parses the whole file but decodes no frame yet. The caller owns the handle and must give it to
// _is6_DestroyAnimatedGIFRender.
HISGIFRENDER _is6_AnimatedGIFRenderInit(HISSRC source, UINT32* width, UINT32* height, UINT32)
{
    return Guarded(HISGIFRENDER(nullptr), [&]() -> HISGIFRENDER {
        std::unique_ptr<ISGIFRender> render(new ISGIFRender);
        size_t row = 0, total = 0;
        if (!LoadGif(source, render->data, render->gif, SIZE_MAX))
            return nullptr;
        if (!PictureFits(render->gif.width, render->gif.height, render->data.size()) ||
            !ImageBytes(render->gif.width, render->gif.height, 32, row, total))
            return Fail(IS_ERR_BADGIF, HISGIFRENDER(nullptr));
        // All zero, so the screen starts out fully transparent rather than in the background
        // colour.
        render->canvas.assign(total, 0);
        if (width)
            *width = render->gif.width;
        if (height)
            *height = render->gif.height;
        SetError(IS_ERR_OK);
        return render.release();
    });
}

// Composes the next frame and copies the entire screen to rgba, which needs width * height * 4
// bytes. After the last frame it fails with a bad-parameter error; it does not start over.
BOOL _is6_AnimatedGIFRenderNextFrame(HISGIFRENDER render, BYTE* rgba, UINT32* delay, UINT32)
{
    return Guarded(FALSE, [&]() -> BOOL {
        if (!render || !rgba || render->nextFrame >= render->gif.frames.size())
            return Fail(IS_ERR_BADPARAM, FALSE);
        const GifFile& gif = render->gif;
        const UINT32 w = gif.width, h = gif.height;
        BYTE* canvas = render->canvas.data();
        // The previous frame is disposed of only now, as its result had to stay visible until the
        // next one. If this call then fails, repeating the step gives the same canvas.
        if (render->previousValid) {
            const GifFrame& p = render->previous;
            if (p.disposal == 2) {
                for (UINT32 y = p.top; y < p.top + p.height && y < h; ++y)
                    for (UINT32 x = p.left; x < p.left + p.width && x < w; ++x)
                        memset(canvas + (size_t(y) * w + x) * 4, 0, 4);
            } else if (p.disposal == 3 && render->saved.size() == render->canvas.size()) {
                render->canvas = render->saved;
                // Assigning to the vector may move its storage, so the pointer is fetched again.
                canvas = render->canvas.data();
            }
        }
        const GifFrame& frame = gif.frames[render->nextFrame];
        std::vector<BYTE> indices;
        const UINT32 code = DecodeFrame(render->data.data(), render->data.size(), frame, indices);
        if (code != IS_ERR_OK)
            return Fail(code, FALSE);
        // Must come after the old frame's disposal and before this one is painted, as this is the
        // state to return to.
        if (frame.disposal == 3) {
            try {
                render->saved = render->canvas;
            } catch (...) { // a failed allocation in any form (see Guarded)
                return Fail(IS_ERR_MEM, FALSE);
            }
        }
        const RGBQUAD* table = frame.hasLocal ? frame.local : gif.global;
        const UINT32 tableCount = frame.hasLocal ? frame.localCount : gif.globalCount;
        for (UINT32 y = 0; y < frame.height; ++y) {
            const UINT32 ty = frame.top + y;
            if (ty >= h)
                break;
            for (UINT32 x = 0; x < frame.width; ++x) {
                const UINT32 tx = frame.left + x;
                const BYTE v = indices[size_t(y) * frame.width + x];
                // Transparent pixels leave the canvas alone, so earlier frames show through.
                if (tx >= w || static_cast<int>(v) == frame.transparent)
                    continue;
                BYTE* p = canvas + (size_t(ty) * w + tx) * 4;
                if (v < tableCount) {
                    p[0] = table[v].rgbRed;
                    p[1] = table[v].rgbGreen;
                    p[2] = table[v].rgbBlue;
                } else {
                    // An index without a colour, or a file without any table, is drawn as a grey
                    // of that value.
                    p[0] = p[1] = p[2] = v;
                }
                p[3] = 255;
            }
        }
        memcpy(rgba, canvas, render->canvas.size());
        if (delay)
            *delay = frame.delay;
        // The state moves on only after everything has worked, so a failed frame stays the next
        // one.
        render->previous = frame;
        render->previousValid = true;
        ++render->nextFrame;
        SetError(IS_ERR_OK);
        return TRUE;
    });
}

void _is6_DestroyAnimatedGIFRender(HISGIFRENDER render)
{
    delete render;
}

// Writes one picture that fills its whole screen. The palette must hold 1 << bitsPerPixel entries,
// 256 for 8 bits, since all of them are written. The 65535 limit comes from the 16-bit size
// fields.
UINT32 _is6_WriteGIF(HISDEST dest, const BYTE* pixels, UINT32 width, UINT32 height, UINT32 stride, UINT32 interlaced,
                     INT32 transparentIndex, UINT32 bitsPerPixel, const RGBQUAD* palette)
{
    if (!dest || !pixels || !palette || width == 0 || height == 0 || width > 65535 || height > 65535 ||
        stride < width || bitsPerPixel < 1 || bitsPerPixel > 8)
        return Fail(IS_ERR_BADPARAM, 0u);
    const UINT32 colours = 1u << bitsPerPixel;
    const BYTE mask = static_cast<BYTE>(colours - 1);
    // An index outside the palette is treated as no transparency instead of failing.
    const bool transparent = transparentIndex >= 0 && transparentIndex < static_cast<INT32>(colours);
    try {
        ByteWriter out;
        // The control block that carries transparency belongs to the 89a format, so the older
        // signature is used only without it.
        out.Raw(transparent ? "GIF89a" : "GIF87a", 6);
        out.U16LE(width);
        out.U16LE(height);
        // The table flag plus the depth less one, stated twice: 8 bits give 0x80 | 0x70 | 7 =
        // 0xF7.
        out.U8(0x80 | ((bitsPerPixel - 1) << 4) | (bitsPerPixel - 1));
        out.U8(0);
        out.U8(0);
        for (UINT32 i = 0; i < colours; ++i) {
            out.U8(palette[i].rgbRed);
            out.U8(palette[i].rgbGreen);
            out.U8(palette[i].rgbBlue);
        }
        if (transparent) {
            const BYTE gce[8] = {0x21, 0xF9, 4, 1, 0, 0, static_cast<BYTE>(transparentIndex), 0};
            out.Raw(gce, sizeof gce);
        }
        out.U8(0x2C);
        out.U16LE(0);
        out.U16LE(0);
        out.U16LE(width);
        out.U16LE(height);
        out.U8(interlaced ? 0x40 : 0);
        std::vector<BYTE> indices;
        indices.reserve(size_t(width) * height);
        auto addRow = [&](UINT32 y) {
            const BYTE* row = pixels + size_t(stride) * y;
            // Bits above the depth are dropped, so every index stays within the table and below
            // EncodeLzw's clear code.
            for (UINT32 x = 0; x < width; ++x)
                indices.push_back(row[x] & mask);
        };
        // Rows are stored in the same four-pass order that DecodeFrame undoes when it reads an
        // interlaced frame.
        if (interlaced) {
            static const UINT32 start[4] = {0, 4, 2, 1};
            static const UINT32 step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (UINT32 y = start[pass]; y < height; y += step[pass])
                    addRow(y);
        } else {
            for (UINT32 y = 0; y < height; ++y)
                addRow(y);
        }
        // The format starts at 2 even for two colours, so 1-bit pictures are compressed with 3-bit
        // codes at first.
        const UINT32 minCode = bitsPerPixel < 2 ? 2 : bitsPerPixel;
        out.U8(minCode);
        EncodeLzw(indices, minCode, out.bytes);
        out.U8(0x3B);
        return WriteOut(dest, out.bytes);
    } catch (...) { // a failed allocation in any form (see Guarded)
        return Fail(IS_ERR_MEM, 0u);
    }
}
