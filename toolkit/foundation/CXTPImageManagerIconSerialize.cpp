// The archive form of an icon and its pictures (layout in CXTPImageManagerIcon.h).
#include "toolkit/foundation/CXTPImageManagerIcon.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/classlib/CArchiveException.h"

namespace {
// A header block holds the 40-byte header and at most 256 colour entries.
constexpr DWORD kMaxHeaderSize = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
// Pixels are read in steps of this size, so that a length past the end of
// the stream fails before more than the stream holds is allocated.
constexpr DWORD kReadStep = 0x10000;

// The colour-table bytes stored after the header for a bit count.
DWORD HeaderBlockSize(WORD wBitCount)
{
    // The block is 40 + 16 * 4 = 104 bytes for 4 bits, 1064 for 8 bits and 40 + 3 * 4 = 52 for the
    // rest. Three entries cover the two colours of a 1-bit mask or the three masks of a 16 or
    // 32-bit format.
    if (wBitCount == 4)
        return sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD);
    if (wBitCount == 8)
        return kMaxHeaderSize;
    return sizeof(BITMAPINFOHEADER) + 3 * sizeof(RGBQUAD);
}

bool IsSupportedBitCount(WORD wBitCount)
{
    return wBitCount == 1 || wBitCount == 4 || wBitCount == 8 || wBitCount == 16 || wBitCount == 24 || wBitCount == 32;
}

void DeleteBitmap(HBITMAP hBitmap)
{
    if (hBitmap != nullptr)
        ::DeleteObject(hBitmap);
}
} // namespace

void CXTPImageManagerIcon::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The height comes before the schema number, and the picture order is fixed. Changing
        // either makes existing archives unreadable.
        ar << m_nHeight;
        ar << kSchema;
        SerializeImage(m_image[xtpImageNormal], ar, kSchema);
        SerializeImage(m_image[xtpImageDisabled], ar, kSchema);
        SerializeImage(m_image[xtpImageHot], ar, kSchema);
        SerializeImage(m_image[xtpImageChecked], ar, kSchema);
        SerializeImage(m_image[xtpImagePressed], ar, kSchema);
        return;
    }
    // Both values are read into locals first, so an archive that fails here leaves m_nHeight
    // unchanged.
    int nHeight = 0, nSchema = 0;
    ar >> nHeight;
    ar >> nSchema;
    m_nHeight = nHeight;
    SerializeImage(m_image[xtpImageNormal], ar, nSchema);
    SerializeImage(m_image[xtpImageDisabled], ar, nSchema);
    SerializeImage(m_image[xtpImageHot], ar, nSchema);
    // Archives up to schema 7 hold three pictures and those up to 16 hold four. Reading more would
    // consume the bytes of whatever follows; the images not read keep their content.
    if (nSchema > 7)
        SerializeImage(m_image[xtpImageChecked], ar, nSchema);
    if (nSchema > 16)
        SerializeImage(m_image[xtpImagePressed], ar, nSchema);
}

void CXTPImageManagerIcon::SerializeImage(CXTPImageManagerIconImage& image, CArchive& ar, int nSchema)
{
    if (ar.IsStoring()) {
        CXTPImageManagerIconImage temporary;
        // The temporary has no owner manager, so Copy gives it private handles even for a strip
        // slice. GetBits then premultiplies this copy and leaves the image itself alone.
        temporary.Copy(image);
        temporary.GetBits();
        if (temporary.GetIcon() == nullptr && temporary.GetBitmap() != nullptr) {
            WriteDIB(ar, temporary.GetBitmap());
            // The empty second block stands for the missing mask, because the reader expects two
            // blocks per picture.
            WriteDIB(ar, nullptr);
            return;
        }
        ICONINFO info = {};
        // GetIconInfo creates new bitmaps that the caller must delete. For a monochrome icon the
        // colour bitmap is null, which WriteDIB and DeleteBitmap both accept.
        if (temporary.GetIcon() != nullptr && ::GetIconInfo(temporary.GetIcon(), &info)) {
            WriteDIB(ar, info.hbmColor);
            WriteDIB(ar, info.hbmMask);
            DeleteBitmap(info.hbmColor);
            DeleteBitmap(info.hbmMask);
            return;
        }
        WriteDIB(ar, nullptr);
        WriteDIB(ar, nullptr);
        return;
    }

    LPBYTE pBits = nullptr;
    HBITMAP hColor = ReadDIB(ar, &pBits);
    HBITMAP hMask = nullptr;
    try {
        // Nothing owns the colour bitmap yet, so it is deleted by hand before the exception goes
        // on to the caller.
        hMask = ReadDIB(ar);
    } catch (CException*) {
        DeleteBitmap(hColor);
        throw;
    }
    CXTPImageManagerIconImage temporary;
    if (hColor != nullptr && hMask != nullptr) {
        BITMAP bm = {};
        ::GetObjectW(hColor, sizeof(bm), &bm);
        // The image list joins colour and mask into one icon. ImageList_Add copies the pixels and
        // ImageList_GetIcon creates a separate icon, so the list and both bitmaps can be freed
        // afterwards.
        HIMAGELIST hImageList =
            ::ImageList_Create(bm.bmWidth, bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight, ILC_COLOR24 | ILC_MASK, 0, 1);
        if (hImageList != nullptr) {
            if (::ImageList_Add(hImageList, hColor, hMask) >= 0) {
                if (HICON hIcon = ::ImageList_GetIcon(hImageList, 0, ILD_NORMAL))
                    temporary.Attach(hIcon);
            }
            ::ImageList_Destroy(hImageList);
        }
        DeleteBitmap(hColor);
        DeleteBitmap(hMask);
    } else if (hColor != nullptr) {
        temporary.SetBitmap(hColor);
        BITMAP bm = {};
        ::GetObjectW(hColor, sizeof(bm), &bm);
        // Later schemas store pixels already premultiplied, and marking them keeps GetBits from
        // doing it again. This has to follow SetBitmap, whose Clear resets the pointer.
        if (nSchema > 24 && bm.bmBitsPixel == 32)
            temporary.SetPremultipliedBits(pBits);
    } else {
        DeleteBitmap(hMask);
    }
    // Copy can place the picture in the strip of the image's own manager. With an empty temporary
    // it clears the image. The temporary frees its own handles on return.
    image.Copy(temporary);
}

HBITMAP CXTPImageManagerIcon::ReadDIB(CArchive& ar, LPBYTE* ppBits)
{
    DWORD nHeaderSize = 0;
    ar >> nHeaderSize;
    // WriteDIB stores a missing bitmap as this single zero, with no pixel length after it.
    if (nHeaderSize == 0)
        return nullptr;
    // Checked before the read, because the block goes into a fixed buffer of kMaxHeaderSize bytes.
    if (nHeaderSize < sizeof(BITMAPINFOHEADER) || nHeaderSize > kMaxHeaderSize)
        AfxThrowArchiveException(CArchiveException::genericException);
    BYTE header[kMaxHeaderSize] = {};
    ar.EnsureRead(header, nHeaderSize);
    DWORD nPixelSize = 0;
    ar >> nPixelSize;
    std::vector<BYTE> pixels;
    // A length of 150000 is read in steps of 65536, 65536 and 18928 bytes.
    while (pixels.size() < nPixelSize) {
        const size_t nDone = pixels.size();
        const DWORD nStep = std::min<DWORD>(kReadStep, nPixelSize - static_cast<DWORD>(nDone));
        pixels.resize(nDone + nStep);
        ar.EnsureRead(pixels.data() + nDone, nStep);
    }
    if (nPixelSize == 0)
        return nullptr;

    BITMAPINFOHEADER& bih = *reinterpret_cast<BITMAPINFOHEADER*>(header);
    // The header is judged after the pixels have been read, so a rejected picture gives null but
    // leaves the archive at the start of the next block.
    if (bih.biSize != sizeof(BITMAPINFOHEADER) || bih.biWidth <= 0 || bih.biHeight == 0 || bih.biPlanes != 1 ||
        !IsSupportedBitCount(bih.biBitCount))
        return nullptr;
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, which gives 8 * 4 = 32 bytes.
    const ULONGLONG nStride = ((static_cast<ULONGLONG>(bih.biWidth) * bih.biBitCount + 31) / 32) * 4;
    const ULONGLONG nNeeded = nStride * static_cast<ULONGLONG>(bih.biHeight < 0 ? -bih.biHeight : bih.biHeight);
    // The picture must be covered by the pixels that came with it.
    if (nNeeded > nPixelSize)
        return nullptr;
    if (bih.biSizeImage == 0)
        bih.biSizeImage = nPixelSize;
    void* pBits = nullptr;
    HBITMAP hBitmap =
        ::CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap == nullptr || pBits == nullptr) {
        DeleteBitmap(hBitmap);
        return nullptr;
    }
    // nNeeded is at most nPixelSize and is also the size of the section's rows, so the copy stays
    // within both buffers.
    std::memcpy(pBits, pixels.data(), static_cast<size_t>(std::min<ULONGLONG>(nNeeded, bih.biSizeImage)));
    if (ppBits != nullptr)
        *ppBits = static_cast<LPBYTE>(pBits);
    return hBitmap;
}

void CXTPImageManagerIcon::WriteDIB(CArchive& ar, HBITMAP hBitmap)
{
    // The buffer has room for 256 colours because the second GetDIBits call writes the colour
    // table behind the header.
    BYTE header[kMaxHeaderSize] = {};
    BITMAPINFOHEADER& bih = *reinterpret_cast<BITMAPINFOHEADER*>(header);
    bih.biSize = sizeof(BITMAPINFOHEADER);
    HDC hDC = hBitmap != nullptr ? ::CreateCompatibleDC(nullptr) : nullptr;
    std::vector<BYTE> pixels;
    bool bReady = false;
    // With a bit count of 0 and no buffer, this call fills in just the header with the bitmap's
    // own format. A null bitmap has no DC and skips the block.
    if (hDC != nullptr &&
        ::GetDIBits(hDC, hBitmap, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS) != 0) {
        // Whatever the device, 32-bit pixels are stored as plain BGRA.
        if (bih.biBitCount == 32)
            bih.biCompression = BI_RGB;
        const LONG cy = bih.biHeight < 0 ? -bih.biHeight : bih.biHeight;
        // Four bytes per pixel are enough for any depth up to 32 bits, row padding included.
        if (bih.biSizeImage == 0)
            bih.biSizeImage = static_cast<DWORD>(bih.biWidth) * cy * 4;
        pixels.resize(bih.biSizeImage);
        // Unless all rows arrive, the bitmap is stored as missing and not in part.
        bReady = !pixels.empty() && ::GetDIBits(hDC, hBitmap, 0, static_cast<UINT>(cy), pixels.data(),
                                                reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS) == cy;
    }
    if (hDC != nullptr)
        ::DeleteDC(hDC);
    if (!bReady) {
        ar << static_cast<DWORD>(0);
        return;
    }
    // Header length, header, pixel length and pixels follow in the order in which ReadDIB takes
    // them.
    const DWORD nHeaderSize = HeaderBlockSize(bih.biBitCount);
    ar << nHeaderSize;
    ar.Write(header, nHeaderSize);
    ar << static_cast<DWORD>(pixels.size());
    ar.Write(pixels.data(), static_cast<UINT>(pixels.size()));
}
