/*
 * Decodes a PNG stream with libpng and turns it into a 32-bit bitmap section. LoadFromFile and
 * LoadFromResource each wrap their source in a file object and hand it to Load, which checks the
 * signature, has DecodeRows fill a malloc'ed pixel buffer and has ConvertToBitmap copy that into
 * the section. PNG_READ_STATE carries the file, the libpng structures and the buffers between
 * these steps. It also lets the error path in DecodeRows find and free whatever had been allocated
 * when libpng jumped back.
 */
#include "toolkit/foundation/CXTPGraphicBitmapPng.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdlib>

#include "platform/classlib/CException.h"
#include "platform/classlib/CFile.h"
#include "platform/classlib/CMemFile.h"
#include "toolkit/foundation/DAVMake32BitInfo.h"

namespace {
// Everything the decoder keeps across libpng's calls. Only plain data: an
// error jumps back over the frames that use it.
struct PNG_READ_STATE
{
    CFile* pFile;
    png_structp png;
    png_infop info;
    // Allocated by DecodeRows, which frees it on an error; after a success it belongs to the
    // caller.
    png_bytep pPixels;
    png_bytepp ppRows;
    png_uint_32 nWidth;
    png_uint_32 nHeight;
    size_t nRowBytes;
    int nChannels;
};

// Errors return through libpng's jump buffer; warnings are dropped.
void PNGCBAPI OnPngError(png_structp png, png_const_charp)
{
    // libpng requires that an error handler does not return; this jump lands in DecodeRows at its
    // setjmp.
    png_longjmp(png, 1);
}

void PNGCBAPI OnPngWarning(png_structp, png_const_charp) {}

// Reads from the file object; a short read or a file exception is a libpng error.
void PNGCBAPI ReadFromFile(png_structp png, png_bytep pData, size_t nLength)
{
    PNG_READ_STATE* pState = static_cast<PNG_READ_STATE*>(png_get_io_ptr(png));
    size_t nRead = 0;
    bool bFailed = false;
    try {
        while (nRead < nLength) {
            // Read counts in UINT while nLength is a size_t, so a large request is split into
            // pieces of at most 0x10000000 bytes that surely fit.
            const UINT nChunk = static_cast<UINT>(nLength - nRead > 0x10000000 ? 0x10000000 : nLength - nRead);
            const UINT n = pState->pFile->Read(pData + nRead, nChunk);
            if (n == 0)
                break;
            nRead += n;
        }
    } catch (CException* e) {
        // The exception is finished here and only remembered in a flag. png_error jumps away
        // without unwinding, so it must not be called from inside the catch block.
        e->Delete();
        bFailed = true;
    }
    if (bFailed || nRead < nLength)
        png_error(png, "short read");
}

// Decodes after the 8 signature bytes into pState->pPixels (rows of
// nRowBytes). No object with a destructor lives here, since libpng's
// errors jump back to the setjmp below.
bool DecodeRows(PNG_READ_STATE* pState)
{
    pState->png = png_create_read_struct("1.6.30", pState, OnPngError, OnPngWarning);
    if (pState->png == nullptr)
        return false;
    // The jump target is not set yet, so this failure is cleaned up by hand.
    pState->info = png_create_info_struct(pState->png);
    if (pState->info == nullptr) {
        png_destroy_read_struct(&pState->png, nullptr, nullptr);
        return false;
    }
    // Reached a second time, with a non-zero result, on a libpng error. Everything freed here is
    // read through pState, because locals changed after setjmp have no reliable value after the
    // jump. Pointers not yet allocated are still null, which free accepts.
    if (setjmp(png_jmpbuf(pState->png))) {
        png_destroy_read_struct(&pState->png, &pState->info, nullptr);
        std::free(pState->ppRows);
        std::free(pState->pPixels);
        pState->ppRows = nullptr;
        pState->pPixels = nullptr;
        return false;
    }
    png_structp png = pState->png;
    png_infop info = pState->info;
    png_set_read_fn(png, pState, ReadFromFile);
    // Load has already consumed the 8 signature bytes, so libpng must not look for them again.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);

    png_uint_32 nWidth = 0, nHeight = 0;
    int nBitDepth = 0, nColorType = 0;
    png_get_IHDR(png, info, &nWidth, &nHeight, &nBitDepth, &nColorType, nullptr, nullptr, nullptr);
    // The transformations from here on are only requests. They bring the different PNG layouts
    // down to 8-bit RGB or RGBA, the two forms ConvertToBitmap can read.
    if (nBitDepth == 16)
        png_set_strip_16(png);
    if (nColorType == PNG_COLOR_TYPE_PALETTE)
        png_set_expand(png);
    if (nBitDepth < 8)
        png_set_expand(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_expand(png);
    if (nColorType == PNG_COLOR_TYPE_GRAY || nColorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_color_16p pBackground = nullptr;
    // The background colour is stored in the file's own format and gamma; the 1 tells libpng to
    // expand it along with the pixels.
    if (png_get_bKGD(png, info, &pBackground))
        png_set_background(png, pBackground, PNG_BACKGROUND_GAMMA_FILE, 1, 1.0);
    double dFileGamma = 0;
    if (png_get_gAMA(png, info, &dFileGamma))
        png_set_gamma(png, 2.2, dFileGamma);
    png_set_interlace_handling(png);
    // Applies the requests to the info structure, so the size, row bytes and channels read next
    // describe the output rows and not the stored ones.
    png_read_update_info(png, info);

    png_get_IHDR(png, info, &pState->nWidth, &pState->nHeight, &nBitDepth, &nColorType, nullptr, nullptr, nullptr);
    pState->nRowBytes = png_get_rowbytes(png, info);
    pState->nChannels = png_get_channels(png, info);
    // Checks the layout before any allocation. A row must hold all its pixels, so 100 pixels of 3
    // channels need at least 300 bytes, and the division keeps nRowBytes * nHeight from wrapping
    // around in the malloc below.
    if (pState->nChannels < 3 || pState->nHeight == 0 ||
        pState->nRowBytes < static_cast<size_t>(pState->nWidth) * static_cast<size_t>(pState->nChannels) ||
        pState->nHeight > SIZE_MAX / pState->nRowBytes)
        png_error(png, "unsupported layout");
    pState->pPixels = static_cast<png_bytep>(std::malloc(pState->nRowBytes * pState->nHeight));
    pState->ppRows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * pState->nHeight));
    // If just one of the two allocations worked, the error branch frees it.
    if (pState->pPixels == nullptr || pState->ppRows == nullptr)
        png_error(png, "out of memory");
    // png_read_image wants one pointer per row, which lets it go over the whole picture several
    // times when the file is interlaced.
    for (png_uint_32 y = 0; y < pState->nHeight; y++)
        pState->ppRows[y] = pState->pPixels + y * pState->nRowBytes;
    png_read_image(png, pState->ppRows);
    png_read_end(png, nullptr);

    // The row pointers are of no use after decoding, whereas pPixels stays for the caller to
    // convert and free.
    std::free(pState->ppRows);
    pState->ppRows = nullptr;
    png_destroy_read_struct(&pState->png, &pState->info, nullptr);
    return true;
}

// A top-down 32-bit section: blue, green, red from the source's third,
// second and first bytes, alpha from the fourth (0 for three channels).
HBITMAP ConvertToBitmap(const PNG_READ_STATE& state)
{
    // Computed in 64 bits so that the limit test sees the true size: 30000 x 20000 pixels need
    // 2,400,000,000 bytes, more than 0x7FFFFFFF, and are refused.
    const ULONGLONG nBytes = static_cast<ULONGLONG>(state.nWidth) * state.nHeight * 4;
    if (state.nWidth == 0 || state.nWidth > 0x7FFFFFFF || nBytes > 0x7FFFFFFF)
        return nullptr;
    // The negative height makes the section top-down, so row 0 of the PNG is also row 0 in memory.
    BITMAPINFO bmi = DAVMake32BitInfo(static_cast<LONG>(state.nWidth), -static_cast<LONG>(state.nHeight));
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap == nullptr || pBits == nullptr) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        return nullptr;
    }
    const int nChannels = state.nChannels;
    BYTE* pDest = static_cast<BYTE*>(pBits);
    for (png_uint_32 y = 0; y < state.nHeight; y++) {
        // Source rows advance by nRowBytes, which may exceed the pixel data. Destination rows
        // follow each other without gaps, since 4 bytes per pixel always meet the DWORD alignment
        // of a section.
        const BYTE* pSource = state.pPixels + y * state.nRowBytes;
        for (png_uint_32 x = 0; x < state.nWidth; x++, pSource += nChannels, pDest += 4) {
            pDest[0] = pSource[2];
            pDest[1] = pSource[1];
            pDest[2] = pSource[0];
            pDest[3] = nChannels == 4 ? pSource[3] : 0;
        }
    }
    return hBitmap;
}
} // namespace

BOOL CXTPGraphicBitmapPng::Load(CFile* pFile)
{
    // The old picture goes before anything can fail, so a failed load leaves no bitmap and no
    // alpha flag behind.
    DeleteObject();
    m_bAlpha = FALSE;
    if (pFile == nullptr)
        return FALSE;
    BYTE signature[8] = {};
    UINT nRead = 0;
    try {
        nRead = pFile->Read(signature, sizeof(signature));
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    if (nRead != sizeof(signature) || png_sig_cmp(signature, 0, sizeof(signature)) != 0)
        return FALSE;

    PNG_READ_STATE state = {};
    state.pFile = pFile;
    if (!DecodeRows(&state))
        return FALSE;
    // The pixels are copied into the section, so the buffer is freed whether or not the conversion
    // worked.
    HBITMAP hBitmap = ConvertToBitmap(state);
    std::free(state.pPixels);
    if (hBitmap == nullptr)
        return FALSE;
    Attach(hBitmap);
    m_bAlpha = state.nChannels == 4;
    return TRUE;
}

BOOL CXTPGraphicBitmapPng::LoadFromFile(LPCTSTR lpszFileName)
{
    // Repeated here although Load does the same, because a null name or a failed Open returns
    // before Load is reached.
    DeleteObject();
    m_bAlpha = FALSE;
    CFile file;
    if (lpszFileName == nullptr || !file.Open(lpszFileName, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    return Load(&file);
}

BOOL CXTPGraphicBitmapPng::LoadFromResource(HMODULE hModule, HRSRC hRes)
{
    DeleteObject();
    m_bAlpha = FALSE;
    if (hRes == nullptr)
        return FALSE;
    const DWORD nSize = ::SizeofResource(hModule, hRes);
    HGLOBAL hGlobal = ::LoadResource(hModule, hRes);
    const BYTE* pData = hGlobal != nullptr ? static_cast<const BYTE*>(::LockResource(hGlobal)) : nullptr;
    // Rejects a resource that could not be loaded or is too small before a memory file is laid
    // over it.
    if (pData == nullptr || nSize <= 9)
        return FALSE;
    // A fixed-size memory file reads the resource in place.
    CMemFile file(const_cast<BYTE*>(pData), nSize);
    return Load(&file);
}
