/*
 * Owns one picture's pixels, palette and file attributes, and moves or copies them between images.
 * The pixels lie either in a heap array from Create or in a locked global block from AdoptGlobal;
 * m_isGlobal records which, and Free releases them accordingly. Create, AdoptGlobal and TakeOver
 * free the old picture before taking on a new one, so a failure there leaves the image empty
 * instead of unchanged.
 */
#include "imaging/CISImageEx.h"

#include <cstring>
#include <new>

namespace {
// Create's result for a zero width or height; the previous picture is already gone by then.
constexpr UINT32 kNothingToDo = 2;
}

CISImageEx::CISImageEx()
    : m_hasAlpha(false), m_noSubsampling(1), m_decodeWidth(0), m_decodeHeight(0), m_loadWithAlpha(false),
      m_jpegQuality(92), m_progressive(false), m_srcResX(0), m_srcResY(0), m_srcResUnit(1), m_width(0), m_height(0),
      m_bpp(0), m_paletteCount(0), m_palette(), m_fileType(typeUnknown), m_tiffPage(0), m_isGlobal(true),
      m_heapBits(nullptr), m_globalBits(nullptr), m_maskThreshold(128), m_resX(300.0), m_resY(300.0), m_resUnit(1),
      m_tiffCompression(1), m_bmpRle(false)
{}

CISImageEx::~CISImageEx()
{
    CISImageEx::Free();
}

// Clears both pointers, so a second call releases nothing. Palette entries, file name, file type
// and source resolution keep their values; only the size, depth and palette count are reset.
void CISImageEx::Free()
{
    if (m_isGlobal) {
        if (m_globalBits) {
            // The library hands out movable blocks; the pointer is the locked one.
            HGLOBAL block = ::GlobalHandle(m_globalBits);
            if (block) {
                ::GlobalUnlock(block);
                ::GlobalFree(block);
            }
        }
    } else {
        delete[] m_heapBits;
    }
    m_heapBits = nullptr;
    m_globalBits = nullptr;
    m_width = 0;
    m_height = 0;
    m_bpp = 0;
    m_paletteCount = 0;
}

// Rows are packed without padding. At 10 x 3 pixels, 1 bit takes 2 bytes a row and 6 in all, 24
// bits take 90.
size_t CISImageEx::ImageBytes() const
{
    if (m_width <= 0 || m_height <= 0)
        return 0;
    if (m_bpp == 1)
        return static_cast<size_t>((m_width + 7) / 8) * static_cast<size_t>(m_height);
    return static_cast<size_t>(m_width) * static_cast<size_t>(m_bpp / 8) * static_cast<size_t>(m_height);
}

UINT32 CISImageEx::Create(int width, int height, int bpp)
{
    Free();
    // Sizes come from files and records too: a negative or absurd size is an
    // allocation that cannot succeed.
    if (width < 0 || height < 0 || bpp < 0)
        return IS_ERR_MEM;
    // An empty size makes no picture, and must not pass for one.
    if (width == 0 || height == 0)
        return kNothingToDo;
    // Computed in 64 bits so that the size test sees the true total: 40000 x 40000 at 32 bits is
    // 6400000000 bytes, which would wrap to 2105032704 in 32 bits and pass.
    const unsigned long long rowBytes = bpp == 1 ? (static_cast<unsigned long long>(width) + 7) / 8
                                                 : static_cast<unsigned long long>(width) * (bpp / 8);
    const unsigned long long total = rowBytes * static_cast<unsigned long long>(height);
    if (total > 0x7FFFFFFFull * 2)
        return IS_ERR_MEM;
    // The pixels are left uninitialised; the caller has to fill them.
    BYTE* bits = new (std::nothrow) BYTE[static_cast<size_t>(total)];
    if (!bits)
        return IS_ERR_MEM;
    m_heapBits = bits;
    m_isGlobal = false;
    m_width = width;
    m_height = height;
    m_bpp = bpp;
    // Only the count is set, 2 for 1 bit and 256 for 8 bits; the palette entries stay as they
    // were.
    m_paletteCount = bpp <= 8 ? (1u << bpp) : 0;
    return IS_ERR_OK;
}

UINT32 CISImageEx::Create(CSize size, int bpp)
{
    return Create(size.cx, size.cy, bpp);
}

UINT32 CISImageEx::Create24(CSize size)
{
    return Create(size.cx, size.cy, 24);
}

UINT32 CISImageEx::CopyFrom(const CISImageEx& other)
{
    // Without this test Create would free the very pixels about to be copied.
    if (&other == this)
        return IS_ERR_OK;
    if (!other.HasPixels()) {
        Free();
        return IS_ERR_BADPARAM;
    }
    const UINT32 err = Create(other.m_width, other.m_height, other.m_bpp);
    if (err != IS_ERR_OK)
        return err;
    const size_t bytes = ImageBytes();
    if (bytes)
        memcpy(GetBits(), other.GetBits(), bytes);
    // Must follow Create, which sets the palette count from the depth alone and would overwrite
    // the copied one.
    CopyPaletteAndAttributes(other);
    return IS_ERR_OK;
}

// Changes m_bpp without touching the pixel buffer, so the pixels here should already have the
// other image's depth, as they do after Create in CopyFrom.
void CISImageEx::CopyPaletteAndAttributes(const CISImageEx& other)
{
    if (&other == this)
        return;
    memcpy(m_palette, other.m_palette, sizeof m_palette);
    m_paletteCount = other.m_paletteCount;
    m_bpp = other.m_bpp;
    CopyAttributes(other);
}

void CISImageEx::CopyAttributes(const CISImageEx& other)
{
    if (&other == this)
        return;
    m_srcResX = other.m_srcResX;
    m_srcResY = other.m_srcResY;
    m_srcResUnit = other.m_srcResUnit;
    m_fileName = other.m_fileName;
    m_tiffPage = other.m_tiffPage;
    m_fileType = other.m_fileType;
}

// Moves the pixels without copying them. The file name and TIFF page are not carried over, unlike
// in CopyAttributes.
UINT32 CISImageEx::TakeOver(CISImageEx& other)
{
    if (&other == this)
        return HasPixels() ? IS_ERR_OK : IS_ERR_BADPARAM;
    Free();
    if (!other.HasPixels())
        return IS_ERR_BADPARAM;
    // Travels with the pointers, since it decides how Free releases them.
    m_isGlobal = other.m_isGlobal;
    m_heapBits = other.m_heapBits;
    m_globalBits = other.m_globalBits;
    // The pointers must be cleared before other.Free() below, or that call would release the
    // pixels this image now owns.
    other.m_heapBits = nullptr;
    other.m_globalBits = nullptr;
    m_width = other.m_width;
    m_height = other.m_height;
    m_bpp = other.m_bpp;
    memcpy(m_palette, other.m_palette, sizeof m_palette);
    m_paletteCount = other.m_paletteCount;
    m_fileType = other.m_fileType;
    m_srcResX = other.m_srcResX;
    m_srcResY = other.m_srcResY;
    m_srcResUnit = other.m_srcResUnit;
    // The other image no longer owns anything; leave it consistently empty.
    other.Free();
    return IS_ERR_OK;
}

// Takes ownership of the block even when locking fails, so the caller must not free it afterwards.
// The size and depth are taken as given, and the palette count stays 0 after Free.
void CISImageEx::AdoptGlobal(HGLOBAL block, int width, int height, int bpp)
{
    Free();
    if (!block)
        return;
    BYTE* bits = static_cast<BYTE*>(::GlobalLock(block));
    if (!bits) {
        ::GlobalFree(block);
        return;
    }
    // The block stays locked for as long as the image holds it; Free finds the handle again from
    // this pointer.
    m_globalBits = bits;
    m_isGlobal = true;
    m_width = width;
    m_height = height;
    m_bpp = bpp;
}

// Null for pictures with alpha; 1- and 8-bit pictures pass, so callers must check the depth. With
// m_hasAlpha set below 32 bits, GetRGBABits returns null as well.
BYTE* CISImageEx::GetRGBBits() const
{
    if (m_hasAlpha || m_bpp == 32)
        return nullptr;
    return GetBits();
}

BYTE* CISImageEx::GetRGBABits() const
{
    return m_bpp == 32 ? GetBits() : nullptr;
}

bool CISImageEx::HasAlpha() const
{
    return HasPixels() && (m_bpp == 32 || m_hasAlpha);
}

// Packed row size, matching ImageBytes: 10 pixels at 1 bit take 2 bytes. Depths other than 1, 8,
// 24 and 32 give 0.
int CISImageEx::BytesPerRow(int width, int bpp)
{
    switch (bpp) {
    case 1:
        return (width + 7) / 8;
    case 8:
        return width;
    case 24:
        return 3 * width;
    case 32:
        return 4 * width;
    default:
        return 0;
    }
}

// Sets m_resX, m_resY and their unit; the resolution kept in the m_srcRes fields is not affected.
void CISImageEx::SetDPI(double value)
{
    m_resX = value;
    m_resY = value;
    m_resUnit = 2;
}

void CISImageEx::SetDecodeTargetSize(int width, int height)
{
    m_decodeWidth = width;
    m_decodeHeight = height;
}

CString CISImageEx::GetErrorText(UINT32 code)
{
    // The texts are the library's own, with "Error #<code>!" for unknown codes.
    wchar_t text[128];
    _is6_GetErrorText(code, text, 128);
    // CString keeps its own copy, so the local buffer may go out of scope.
    return CString(text);
}
