#include "objects/CDrawObject.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/CISImageEx.h"
#include "platform/classlib/CWaitCursor.h"
#include "platform/imagelib/ImgSource.h"

// Pictures from the clipboard. A packed device-independent bitmap is a
// BITMAPINFOHEADER (or a larger header), three colour masks when a plain
// header says BI_BITFIELDS, the colour table (biClrUsed entries, or 2^bits
// for palette depths) and the rows, each padded to 4 bytes, bottom row first
// unless the height is negative. Every size is checked against the bytes the
// clipboard really holds before a row is read.

namespace {

// Run-length rows may describe far more pixels than they take bytes: such a
// picture is taken only up to 2^26 pixels.
const uint64_t kMaxCodedPixels = uint64_t(1) << 26;

struct DibLayout
{
    const BITMAPINFOHEADER* header = nullptr;
    int width = 0;
    int height = 0;
    bool topDown = false;
    uint64_t bitsOffset = 0;
    uint64_t stride = 0;
};

bool ReadLayout(const void* dib, size_t size, DibLayout& layout)
{
    if (dib == nullptr || size < sizeof(BITMAPINFOHEADER))
        return false;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(dib);
    if (header->biSize < sizeof(BITMAPINFOHEADER) || header->biSize > size || header->biWidth <= 0 ||
        header->biHeight == 0 || header->biHeight == INT32_MIN)
        return false;
    layout.header = header;
    layout.width = header->biWidth;
    layout.topDown = header->biHeight < 0;
    layout.height = layout.topDown ? -header->biHeight : header->biHeight;
    uint64_t colours = header->biClrUsed;
    if (header->biBitCount <= 8 && colours == 0)
        colours = uint64_t(1) << header->biBitCount;
    if (colours > 256)
        colours = 256;
    const uint64_t masks = header->biSize == sizeof(BITMAPINFOHEADER) && header->biCompression == BI_BITFIELDS ? 12 : 0;
    layout.bitsOffset = header->biSize + masks + colours * 4;
    layout.stride = (uint64_t(layout.width) * header->biBitCount + 31) / 32 * 4;
    const bool rle = header->biCompression == BI_RLE8 || header->biCompression == BI_RLE4;
    const bool plain = header->biCompression == BI_RGB || header->biCompression == BI_BITFIELDS;
    // Only these forms tie the picture's size to the bytes that hold it.
    if (header->biBitCount == 0 || (!rle && !plain))
        return false;
    if (rle && uint64_t(layout.width) * uint64_t(layout.height) > kMaxCodedPixels)
        return false;
    const uint64_t bits = rle ? header->biSizeImage : layout.stride * uint64_t(layout.height);
    return layout.bitsOffset + bits <= size;
}

} // namespace

BOOL CDrawObject::MakeBitmapFromDIB(const void* dib, size_t size, int cx, int cy)
{
    DibLayout layout;
    bool made = false;
    if (ReadLayout(dib, size, layout)) {
        const BITMAPINFOHEADER* header = layout.header;
        const int w = layout.width;
        const int h = layout.height;
        const bool direct =
            header->biBitCount == 32 && (header->biCompression == BI_RGB || header->biCompression == BI_BITFIELDS);
        if (direct) {
            Image.Create(w, h);
            const BYTE* bits = static_cast<const BYTE*>(dib) + layout.bitsOffset;
            bool partial = false;
            for (int row = 0; row < h; ++row) {
                const BYTE* source = bits + layout.stride * uint64_t(layout.topDown ? h - 1 - row : row);
                BYTE* target = Image.GetBits() + static_cast<size_t>(row) * w * 4;
                std::memcpy(target, source, static_cast<size_t>(w) * 4);
                for (int x = 0; x < w && !partial; ++x)
                    partial = target[x * 4 + 3] >= 1 && target[x * 4 + 3] <= 254;
            }
            // Screen grabs carry no real alpha even when some bytes look like it.
            const bool screenSized = w == ::GetSystemMetrics(SM_CXSCREEN) && h == ::GetSystemMetrics(SM_CYSCREEN);
            if (!partial || screenSized)
                Image.SetAlpha(255);
            made = true;
        } else {
            std::vector<BYTE> rgb(static_cast<size_t>(w) * h * 3);
            if (_is6_DIBToRGB(dib, rgb.data())) {
                Image.SetFromRGB(rgb.data(), w, h);
                made = true;
            }
        }
    }
    if (made) {
        BitmapWidth = Image.m_nWidth;
        BitmapHeight = Image.m_nHeight;
        PlaceBitmap(cx - BitmapWidth / 2, cy - BitmapHeight / 2, BitmapWidth, BitmapHeight);
    }
    AfxDoWaitCursor(-1);
    return made ? TRUE : FALSE;
}

BOOL CDrawObject::MakeBitmapFromHBITMAP(HBITMAP bitmap, int cx, int cy)
{
    CISImageEx copy;
    bool made = false;
    if (bitmap != nullptr && copy.FromHBITMAP(bitmap) == 0 && copy.GetRGBBits() != nullptr && copy.m_width > 0 &&
        copy.m_height > 0) {
        Image.SetFromRGB(copy.GetRGBBits(), copy.m_width, copy.m_height);
        BitmapWidth = Image.m_nWidth;
        BitmapHeight = Image.m_nHeight;
        PlaceBitmap(cx - BitmapWidth / 2, cy - BitmapHeight / 2, BitmapWidth, BitmapHeight);
        made = true;
    }
    AfxDoWaitCursor(-1);
    return made ? TRUE : FALSE;
}
