#pragma once
#include <windows.h>
#include <zlib.h>

#include <memory>
#include <string>

#include "toolkit/foundation/CXTPZipByteSource.h"
#include "toolkit/foundation/CXTPZipDecrypter.h"
#include "toolkit/foundation/DAVZip.h"

// Reads a zip archive from memory (little-endian throughout):
//   end record "PK\5\6": disk 0, directory disk 0, entries here = entries in
//     all, directory size and offset, comment length; searched backwards over
//     at most 65,535 bytes from the end in 1,028-byte windows that overlap by 4;
//   central directory: one 46-byte header "PK\1\2" per item (made-by,
//     needed, flags, method, DOS time and date, CRC-32, compressed and
//     uncompressed size, name, extra and comment lengths, disk, internal and
//     external attributes, local header offset), then name, extra, comment;
//   local header "PK\3\4" (30 bytes, then name and extra field) before each
//     item's data, which must agree with the central header (method, name
//     length, and CRC and sizes unless flag bit 3 defers them).
// Bytes before the archive (a prefix) are allowed: their length is the end
// record's position less the directory's end, and every recorded offset is
// shifted by it. Methods 0 (stored) and 8 (raw deflate) are read; flag bit 0
// marks traditional encryption with a 12-byte header whose last byte must
// match the CRC's high byte (or the DOS time's with flag bit 3). The local
// extra field's "UT" record gives modification, access and creation times.
//
// Lifecycle: Open finds the end record and reads the first central header;
// the current item then walks the directory (a lower index restarts from the
// first). One item's data at a time is open for reading; describing or
// finding an item closes it. Every read goes through the bounded byte
// source, so damaged offsets and sizes end in short reads, never in reads
// outside the block.
class CXTPZipReader
{
public:
    CXTPZipReader(const void* pData, DWORD nSize, const char* pszPassword);
    ~CXTPZipReader();

    CXTPZipReader(const CXTPZipReader&) = delete;
    CXTPZipReader& operator=(const CXTPZipReader&) = delete;

    BOOL Open();
    DWORD FindItem(LPCWSTR lpszName, BOOL bIgnoreCase, int* pIndex, DAV_ZIP_ENTRY* pEntry);
    DWORD GetItem(int nIndex, DAV_ZIP_ENTRY* pEntry);
    DWORD UnzipItem(int nIndex, void* pBuffer, DWORD nLength);
    void CloseItemData();

private:
    struct CentralHeader
    {
        WORD wVersionMadeBy = 0;
        WORD wFlags = 0;
        WORD wMethod = 0;
        DWORD dwDosDateTime = 0;
        DWORD dwCrc = 0;
        DWORD nCompressedSize = 0;
        DWORD nUncompressedSize = 0;
        WORD nNameLength = 0;
        WORD nExtraLength = 0;
        WORD nCommentLength = 0;
        DWORD dwExternalAttributes = 0;
        DWORD nLocalOffset = 0;
    };

    struct LocalHeader
    {
        LONGLONG nExtraOffset = 0; // recorded offset, prefix not added
        WORD nExtraLength = 0;
        LONGLONG nDataOffset = 0;
    };

    // The read state of the item whose data is open.
    struct OpenItem
    {
        static constexpr DWORD kInputSize = 16384;
        BYTE input[kInputSize];
        DWORD nInputPos = 0;
        DWORD nInputLength = 0;
        LONGLONG nSourcePos = 0;
        DWORD nCompressedLeft = 0;
        DWORD nUncompressedLeft = 0;
        DWORD dwCrc = 0;
        DWORD dwExpectedCrc = 0;
        z_stream stream = {};
        BOOL bInflate = FALSE;
        BOOL bEncrypted = FALSE;
        CXTPZipDecrypter decrypter;
        DWORD nHeaderLeft = 0; // encryption header bytes still to consume
        BYTE byCheck = 0; // what the header's last byte must be
        BYTE byLastHeader = 0;
    };

    BOOL GoToFirst();
    BOOL GoToNext();
    BOOL GoTo(int nIndex);
    BOOL ReadCentralHeader();
    DWORD CheckLocalHeader(LocalHeader& local);
    DWORD OpenItemData(int nIndex);
    // Fills the input buffer; FALSE when the item's data has run out.
    BOOL FillInput(OpenItem& item);

    CXTPZipByteSource m_source;
    LONGLONG m_nPrefix = 0;
    int m_nItems = 0;
    DWORD m_nDirectorySize = 0;
    DWORD m_nDirectoryOffset = 0;

    int m_nCurrent = 0;
    LONGLONG m_nCurrentPos = 0; // recorded offset of the current central header
    BOOL m_bCurrentOk = FALSE;
    CentralHeader m_header;

    int m_nOpenIndex = -1;
    std::unique_ptr<OpenItem> m_pOpen;

    DAV_ZIP_ENTRY m_cachedEntry = {};
    int m_nCachedIndex = -1;

    std::string m_strPassword;
    BOOL m_bHasPassword = FALSE;
};
