#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <vector>

// GIF's variable-length LZW coder: codes a picture of palette indices into
// data sub-blocks. Codes start one bit wider than the initial code size, grow
// to 12 bits, and when 4096 codes are in use a clear code starts the table
// anew. Strings are found through an open hash table of 5003 slots with a
// secondary probe instead of a dictionary of strings.
//
// Sub-blocks hold 254 bytes, not the 255 the format allows; the last one holds
// the rest. The caller writes the minimum code size before and the block
// terminator after.
class CGifLzwCoder
{
public:
    CGifLzwCoder();

    // Codes width x height indices; indices past nCount read as 255. Writes
    // nothing for an empty picture. Write errors show in the stream's state.
    void Compress(FILE* pFile, const BYTE* pPixels, size_t nCount, int nWidth, int nHeight, int nInitBits);
    // The same sub-blocks appended to a buffer.
    void Compress(std::vector<BYTE>& out, const BYTE* pPixels, size_t nCount, int nWidth, int nHeight, int nInitBits);

private:
    enum { kMaxBits = 12, kCodeLimit = 1 << kMaxBits, kHashSize = 5003, kBlockSize = 254 };

    void Code(const BYTE* pPixels, size_t nCount, int nWidth, int nHeight, int nInitBits);
    int NextPixel();
    void PutCode(int nCode);
    void PutByte(BYTE value);
    void FlushBlock();
    void ClearHash();

    FILE* m_pFile;
    std::vector<BYTE>* m_pOut;
    const BYTE* m_pPixels;
    size_t m_nCount;
    size_t m_nRemaining;
    size_t m_nPosition;
    int m_nCodeWidth;
    int m_nMaxCode;
    int m_hashKeys[kHashSize];
    int m_codes[kHashSize];
    int m_nFreeCode;
    bool m_bClearFlag;
    int m_nInitBits;
    int m_nClearCode;
    int m_nEndCode;
    unsigned long m_nAccumulator;
    int m_nBitCount;
    int m_nBlockCount;
    BYTE m_block[256];
};
