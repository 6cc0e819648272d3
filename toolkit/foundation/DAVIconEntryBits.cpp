/*
 * Reads the image directories of .ico files and group icon resources, and turns a 32-bit icon
 * image into a DIB section. For a file, DAVReadIconFileEntries yields entries whose offset and
 * size DAVReadIconFileEntryBytes then uses to fetch one image, and those bytes suit
 * DAVCreateAlphaSectionFromIconEntry. Sizes found in the data are checked against the real length
 * before they are used. The readers clear their output vector first and report failure by FALSE, a
 * CException from the file included.
 */
#include "toolkit/foundation/DAVIconEntryBits.h"

#include <cstring>

#include "platform/classlib/CException.h"
#include "platform/classlib/CFile.h"

BOOL DAVIsAlphaIconEntry(const BYTE* pData, DWORD nSize)
{
    if (pData == nullptr || nSize < sizeof(BITMAPINFOHEADER))
        return FALSE;
    BITMAPINFOHEADER bih;
    std::memcpy(&bih, pData, sizeof(bih));
    // A PNG image in an icon fails here, because its first four bytes are a signature and not the
    // size 40.
    return bih.biSize == sizeof(BITMAPINFOHEADER) && bih.biBitCount == 32;
}

HBITMAP DAVCreateAlphaSectionFromIconEntry(const BYTE* pData, DWORD nSize, LPBYTE* ppBits)
{
    if (!DAVIsAlphaIconEntry(pData, nSize))
        return nullptr;
    BITMAPINFOHEADER bih;
    std::memcpy(&bih, pData, sizeof(bih));
    // The height counts both planes, so one colour row needs at least 2; top-down (negative)
    // heights fail here too.
    if (bih.biWidth <= 0 || bih.biHeight < 2)
        return nullptr;
    const LONG nHeight = bih.biHeight / 2;
    // Rows of 32-bit pixels need no padding. A 32-wide image with biHeight 64 has 32 rows and 4096
    // colour bytes, so nSize must be at least 4136.
    const ULONGLONG nImageSize = static_cast<ULONGLONG>(bih.biWidth) * static_cast<ULONGLONG>(nHeight) * 4;
    if (sizeof(BITMAPINFOHEADER) + nImageSize > nSize)
        return nullptr;
    bih.biHeight = nHeight;
    bih.biSizeImage = static_cast<DWORD>(nImageSize);
    bih.biCompression = BI_RGB;
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&bih), DIB_RGB_COLORS,
                                         reinterpret_cast<void**>(&pBits), nullptr, 0);
    if (hBitmap == nullptr || pBits == nullptr) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        return nullptr;
    }
    // Source and section both run bottom-up, so one copy serves; the mask behind the colour pixels
    // is left out.
    std::memcpy(pBits, pData + sizeof(BITMAPINFOHEADER), static_cast<size_t>(nImageSize));
    // These bits belong to the bitmap and are gone once it is deleted.
    if (ppBits != nullptr)
        *ppBits = pBits;
    return hBitmap;
}

BOOL DAVReadIconFileEntries(CFile* pFile, std::vector<DAV_ICON_FILE_ENTRY>& entries)
{
    entries.clear();
    if (pFile == nullptr)
        return FALSE;
    try {
        const ULONGLONG nLength = pFile->GetLength();
        BYTE header[6] = {};
        pFile->SeekToBegin();
        if (pFile->Read(header, sizeof(header)) != sizeof(header))
            return FALSE;
        const WORD wType = static_cast<WORD>(header[2] | (header[3] << 8));
        const WORD wCount = static_cast<WORD>(header[4] | (header[5] << 8));
        // The table must fit before it is allocated: 3 entries need 6 + 48 = 54 bytes.
        if (wType != 1 || wCount == 0 || sizeof(header) + 16ULL * wCount > nLength)
            return FALSE;
        std::vector<BYTE> table(16 * static_cast<size_t>(wCount));
        if (pFile->Read(table.data(), static_cast<UINT>(table.size())) != table.size())
            return FALSE;
        for (WORD i = 0; i < wCount; i++) {
            const BYTE* p = table.data() + 16 * static_cast<size_t>(i);
            DAV_ICON_FILE_ENTRY entry;
            entry.cx = p[0] == 0 ? 256 : p[0];
            entry.cy = p[1] == 0 ? 256 : p[1];
            std::memcpy(&entry.wBitCount, p + 6, sizeof(WORD));
            std::memcpy(&entry.dwBytes, p + 8, sizeof(DWORD));
            std::memcpy(&entry.dwOffset, p + 12, sizeof(DWORD));
            // The sum is made in 64 bits so that a large offset cannot wrap past the check. One
            // bad entry rejects the whole file.
            if (entry.dwBytes == 0 || static_cast<ULONGLONG>(entry.dwOffset) + entry.dwBytes > nLength) {
                entries.clear();
                return FALSE;
            }
            entries.push_back(entry);
        }
    } catch (CException* e) {
        e->Delete();
        entries.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL DAVReadIconFileEntryBytes(CFile* pFile, const DAV_ICON_FILE_ENTRY& entry, std::vector<BYTE>& bytes)
{
    bytes.clear();
    try {
        // Checked before the resize, so the allocation never exceeds the file's length.
        if (static_cast<ULONGLONG>(entry.dwOffset) + entry.dwBytes > pFile->GetLength())
            return FALSE;
        bytes.resize(entry.dwBytes);
        pFile->Seek(entry.dwOffset, CFile::begin);
        if (pFile->Read(bytes.data(), entry.dwBytes) != entry.dwBytes) {
            bytes.clear();
            return FALSE;
        }
    } catch (CException* e) {
        e->Delete();
        bytes.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL DAVReadGroupIconEntries(const BYTE* pData, DWORD nSize, std::vector<DAV_GROUP_ICON_ENTRY>& entries)
{
    constexpr DWORD kHeaderSize = 6;
    constexpr DWORD kEntrySize = 14;
    entries.clear();
    if (pData == nullptr || nSize < kHeaderSize)
        return FALSE;
    WORD wCount = 0;
    std::memcpy(&wCount, pData + 4, sizeof(wCount));
    // The smaller of the stated count and the whole entries present: 40 bytes with a count of 5
    // give (40 - 6) / 14 = 2.
    const DWORD nCount = wCount < (nSize - kHeaderSize) / kEntrySize ? wCount : (nSize - kHeaderSize) / kEntrySize;
    for (DWORD i = 0; i < nCount; i++) {
        const BYTE* p = pData + kHeaderSize + i * kEntrySize;
        DAV_GROUP_ICON_ENTRY entry;
        entry.cx = p[0] == 0 ? 256 : p[0];
        entry.cy = p[1] == 0 ? 256 : p[1];
        std::memcpy(&entry.wID, p + 12, sizeof(WORD));
        entries.push_back(entry);
    }
    return TRUE;
}
