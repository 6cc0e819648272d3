#pragma once
#include <windows.h>

#include <vector>

class CFile;

// One image of an icon resource or .ico file: a BITMAPINFOHEADER (height
// doubled for the colour and mask planes), the bottom-up colour pixels and
// the mask. A 32-bit entry becomes a 32-bit section of the colour plane
// (straight alpha); null when the entry is not such an image or its bytes
// end before its pixels do.
HBITMAP DAVCreateAlphaSectionFromIconEntry(const BYTE* pData, DWORD nSize, LPBYTE* ppBits = nullptr);
// TRUE when the entry starts with a 40-byte header of 32 bits per pixel.
BOOL DAVIsAlphaIconEntry(const BYTE* pData, DWORD nSize);

// One image of an .ico file: 6-byte header (reserved, type 1, count), then
// count 16-byte entries (width, height, colours, reserved, planes, bit
// count, byte count, offset). Sizes of 0 stand for 256.
struct DAV_ICON_FILE_ENTRY
{
    int cx;
    int cy;
    WORD wBitCount;
    DWORD dwOffset;
    DWORD dwBytes;
};

// The entries of an open .ico file; FALSE when it is not one, or when its
// count or any entry's bytes pass the end of the file.
BOOL DAVReadIconFileEntries(CFile* pFile, std::vector<DAV_ICON_FILE_ENTRY>& entries);
// The bytes of one entry (which lie inside the file).
BOOL DAVReadIconFileEntryBytes(CFile* pFile, const DAV_ICON_FILE_ENTRY& entry, std::vector<BYTE>& bytes);

// One image of a group icon resource: 6-byte header (reserved, type, count),
// then count 14-byte entries (width, height, colours, reserved, planes, bit
// count, byte count, icon resource id). Sizes of 0 stand for 256.
struct DAV_GROUP_ICON_ENTRY
{
    int cx;
    int cy;
    WORD wID;
};

// The entries of a group icon directory, as many of its count as its bytes
// hold; FALSE when even the header is missing.
BOOL DAVReadGroupIconEntries(const BYTE* pData, DWORD nSize, std::vector<DAV_GROUP_ICON_ENTRY>& entries);
