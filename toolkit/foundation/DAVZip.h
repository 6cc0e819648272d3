#pragma once
#include <windows.h>

class CXTPZipReader;

// Reading zip archives held in memory (the toolkit's zipped style
// resources): open, find an item by name, describe it, inflate it into a
// caller's buffer piece by piece, close. Stored and deflated items are read,
// and items under traditional PKWARE encryption when the password fits.
// Every failure is a result code; nothing is thrown.

// One item of an archive.
struct DAV_ZIP_ENTRY
{
    int nIndex; // position in the central directory
    WCHAR szName[260]; // without drive, leading slashes and ".." steps
    DWORD dwAttributes; // FILE_ATTRIBUTE_READONLY, _HIDDEN, _SYSTEM, _DIRECTORY, _ARCHIVE
    FILETIME ftAccess; // UTC
    FILETIME ftCreation;
    FILETIME ftModification;
    DWORD nCompressedSize;
    DWORD nUncompressedSize;
};

// An open archive: mode 1 is reading.
struct DAV_ZIP_HANDLE
{
    DWORD nMode;
    CXTPZipReader* pReader;
};
using HZIP = DAV_ZIP_HANDLE*;

constexpr DWORD ZR_OK = 0;
constexpr DWORD ZR_NOFILE = 0x200; // the archive cannot be opened
constexpr DWORD ZR_NOTFOUND = 0x500; // no item of that name
constexpr DWORD ZR_MORE = 0x600; // the buffer was smaller than the item: more remains
constexpr DWORD ZR_CORRUPT = 0x700; // local and central headers disagree, or an unknown method
constexpr DWORD ZR_READ = 0x800; // the item's local extra field cannot be read
constexpr DWORD ZR_PASSWORD = 0x1000; // the password does not fit the encryption header
constexpr DWORD ZR_ARGS = 0x10000; // null handle, index out of range, missing output
constexpr DWORD ZR_ZMODE = 0x80000; // not a reading handle
constexpr DWORD ZR_FLATE = 0x5000000; // inflating or reading failed, damaged data, nothing delivered

// Null when the bytes hold no archive. The data must outlive the handle.
HZIP ZipOpen(const void* pData, DWORD nSize, const char* pszPassword);
// The first item whose name equals lpszName (ASCII letters in any case with
// bIgnoreCase); *pIndex is -1 and the entry cleared when there is none.
DWORD ZipFindItem(HZIP hZip, LPCWSTR lpszName, BOOL bIgnoreCase, int* pIndex, DAV_ZIP_ENTRY* pEntry);
// Index -1 describes the archive: its nIndex is the number of items.
DWORD ZipGetItem(HZIP hZip, int nIndex, DAV_ZIP_ENTRY* pEntry);
// The next up to nLength bytes of the item: ZR_OK when its end was reached,
// ZR_MORE when more remains (the next call with the same index goes on).
// Reaching the end checks the CRC-32: a mismatch is ZR_FLATE.
DWORD ZipUnzipItem(HZIP hZip, int nIndex, void* pBuffer, DWORD nLength);
DWORD ZipClose(HZIP hZip);
