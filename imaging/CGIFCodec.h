#pragma once
#include <windows.h>

#include <cstdio>

#include "imaging/CGifLzwCoder.h"

// Reads the first image of a GIF file into packed R, G, B rows (top row
// first) and writes one 8-bit indexed image as a GIF file, with the GIF LZW
// scheme (writing through CGifLzwCoder). Decoded pictures are movable global-memory blocks the caller frees.
class CGIFCodec
{
public:
    // Status codes of the last operation.
    enum { kOK = 0, kNoMemory = 1, kCannotOpen = 2, kNoImage = 3, kWriteFailed = 4, kEmptyPath = 5, kBadFile = 8 };

    CGIFCodec();

    // Null on failure (see GetStatus). The transparent colour is -1 or the
    // table entry of the transparent index as a COLORREF.
    HGLOBAL ReadGIF(const char* pszPath, int* pWidth, int* pHeight, COLORREF* pTransparent);
    // Pixels are width x height indices, top row first; the low byte of each
    // colour entry is written. 1 on success.
    int WriteGIF(const BYTE* pPixels, const char* pszPath, int nWidth, int nHeight, int nBackground, int nTransparent,
                 const int* pRed, const int* pGreen, const int* pBlue);

    int GetStatus() const { return m_nStatus; }
    int GetTransparentIndex() const { return m_nTransparentIndex; }

private:
    enum { kTableSize = 4096, kStackSize = 8192, kMaxBits = 12 };

    void ReadExtension(int nLabel);
    BOOL ReadColorTable(int nEntries, BYTE* pRed, BYTE* pGreen, BYTE* pBlue);
    BOOL DecodeImage(BYTE* pOut, int nWidth, int nHeight, BOOL bInterlaced, const BYTE* pRed, const BYTE* pGreen,
                     const BYTE* pBlue);
    void InitDecoder(int nCodeSize);
    int NextIndex();
    int ReadCode(int nBits);
    int ReadSubBlock(BYTE* pDest);
    void SkipSubBlocks();

    int m_nStatus;
    BOOL m_bEndOfBlocks;
    BYTE m_red[256];
    BYTE m_green[256];
    BYTE m_blue[256];
    int m_nTableSize;
    int m_nTransparentIndex;

    FILE* m_pFile;

    // Decoder state.
    WORD m_prefix[kTableSize];
    BYTE m_suffix[kTableSize];
    BYTE m_stack[kStackSize];
    int m_nStackTop;
    int m_nCodeSize;
    int m_nClearCode;
    int m_nEndCode;
    int m_nCodeWidth;
    int m_nNextFree;
    int m_nPrevCode;
    int m_nFirstByte;
    BOOL m_bFresh;
    BYTE m_bitBuffer[280];
    int m_nBitPos;
    int m_nBitCount;
    BOOL m_bDone;

    CGifLzwCoder m_coder;
};
