#pragma once
#include <vector>

#include "fileio/PSDLayerRecord.h"
#include "platform/classlib/classlib.h"

// Writes a layered Photoshop document (version 1, RGB, 8 bits, four
// channels) into an open, seekable file: the layers of the list, bottom-most
// first, then the merged picture, every channel PackBits-packed. Counts and
// lengths are written as zeros and patched by seeking, so the file is
// written in one pass. File errors pass to the caller as CFileException.
class CPSDWrite
{
public:
    CPSDWrite() = default;
    virtual ~CPSDWrite() = default;
    CPSDWrite(const CPSDWrite&) = delete;
    CPSDWrite& operator=(const CPSDWrite&) = delete;

    // bits: width x height pixels in the CDIBSection layout. Returns TRUE.
    BOOL Write(CFile& file, const BYTE* bits, int width, int height);

    static void WriteLong(CFile& file, DWORD value);
    static void WriteShort(CFile& file, WORD value);

    // Packs a row into out (room for 2 x length + 2 bytes): runs never cross
    // a 127-byte chunk border, runs of two are kept together as pairs unless
    // a single byte joins them, and an odd result gets the no-op byte 0x80. Returns
    // the packed length with that byte.
    static int PackRow(const BYTE* row, int length, BYTE* out);
    // Whether every packed row of that width fits its 16-bit count; wider
    // channels are stored raw.
    static bool PackedRowsFit(int width);
    // Byte byteIndex (0 B, 1 G, 2 R, 3 A) of every pixel of the picture row
    // counted from the top; zeros without pixels.
    static void GatherRow(const BYTE* bits, int width, int height, int row, int byteIndex, BYTE* out);

    CTypedPtrArray<CPtrArray, PSDLayerRecord*> m_layers;
    int m_compression = 1;

private:
    void WriteLayerAndMaskInfo(CFile& file);
    void WriteLayerRecords(CFile& file);
    void WriteLayerRecord(CFile& file, int index);
    void WriteLayerChannels(CFile& file);
    // One channel: compression, row counts, rows. Returns the bytes written.
    ULONGLONG WriteChannelRows(CFile& file, const BYTE* bits, int width, int height, int byteIndex);
    // Packs, writes and counts one row; the count goes to the slot at countAt.
    static void WritePackedRow(CFile& file, const BYTE* row, int width, BYTE* out, ULONGLONG countAt);
    static void PatchLong(CFile& file, ULONGLONG at, DWORD value);

    // File offsets of the data-length fields, four per layer.
    std::vector<ULONGLONG> m_channelLengths;
    ULONGLONG m_layerInfoStart = 0;
    DWORD m_layerInfoLength = 0;
};
