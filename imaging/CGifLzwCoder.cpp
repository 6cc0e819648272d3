/*
 * Codes palette indices with LZW and packs the variable-width codes into length-prefixed
 * sub-blocks. Both Compress overloads choose a destination and run Code, which extends the current
 * string while its hash table knows it and otherwise emits a code through PutCode. PutCode gathers
 * bits, PutByte fills a block and FlushBlock sends it to the buffer or the file. Code resets the
 * coding state at the start, so one object can code several pictures in turn.
 */
#include "imaging/CGifLzwCoder.h"

CGifLzwCoder::CGifLzwCoder()
    : m_pFile(nullptr), m_pOut(nullptr), m_pPixels(nullptr), m_nCount(0), m_nRemaining(0), m_nPosition(0),
      m_nCodeWidth(0), m_nMaxCode(0), m_hashKeys(), m_codes(), m_nFreeCode(0), m_bClearFlag(false), m_nInitBits(0),
      m_nClearCode(0), m_nEndCode(0), m_nAccumulator(0), m_nBitCount(0), m_nBlockCount(0), m_block()
{}

void CGifLzwCoder::Compress(FILE* pFile, const BYTE* pPixels, size_t nCount, int nWidth, int nHeight, int nInitBits)
{
    if (pFile == nullptr)
        return;
    m_pFile = pFile;
    Code(pPixels, nCount, nWidth, nHeight, nInitBits);
    m_pFile = nullptr;
}

void CGifLzwCoder::Compress(std::vector<BYTE>& out, const BYTE* pPixels, size_t nCount, int nWidth, int nHeight,
                            int nInitBits)
{
    m_pOut = &out;
    Code(pPixels, nCount, nWidth, nHeight, nInitBits);
    m_pOut = nullptr;
}

void CGifLzwCoder::Code(const BYTE* pPixels, size_t nCount, int nWidth, int nHeight, int nInitBits)
{
    if (nWidth <= 0 || nHeight <= 0)
        return;
    m_pPixels = pPixels;
    // A null buffer counts as zero indices, so NextPixel never reads through it.
    m_nCount = pPixels ? nCount : 0;
    m_nRemaining = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight);
    m_nPosition = 0;
    m_nInitBits = nInitBits;
    m_nCodeWidth = nInitBits;
    m_nMaxCode = (1 << nInitBits) - 1;
    // With nInitBits 9 the clear code is 256, the end code 257 and the first free code 258.
    m_nClearCode = 1 << (nInitBits - 1);
    m_nEndCode = m_nClearCode + 1;
    m_nFreeCode = m_nClearCode + 2;
    m_bClearFlag = false;
    m_nAccumulator = 0;
    m_nBitCount = 0;
    m_nBlockCount = 0;

    int prefix = NextPixel();
    ClearHash();
    PutCode(m_nClearCode);

    while (m_nRemaining > 0) {
        const int c = NextPixel();
        // Prefix codes stay below 4096, so each pair of index and prefix has its own key. Index 5
        // after prefix 300 gives key 20780 and slot 80 ^ 300 = 380.
        const int key = (c << kMaxBits) + prefix;
        int slot = (c << 4) ^ prefix;
        bool found = m_hashKeys[slot] == key;
        if (!found && m_hashKeys[slot] >= 0) {
            // 5003 is prime, so any step visits every slot. Fewer than 4096 entries are ever
            // stored, so the search always meets a match or an empty slot.
            const int step = slot == 0 ? 1 : kHashSize - slot;
            for (;;) {
                slot -= step;
                if (slot < 0)
                    slot += kHashSize;
                if (m_hashKeys[slot] == key) {
                    found = true;
                    break;
                }
                if (m_hashKeys[slot] < 0)
                    break;
            }
        }
        if (found) {
            prefix = m_codes[slot];
            continue;
        }
        PutCode(prefix);
        prefix = c;
        if (m_nFreeCode < kCodeLimit) {
            m_codes[slot] = m_nFreeCode++;
            m_hashKeys[slot] = key;
        } else {
            ClearHash();
            m_nFreeCode = m_nClearCode + 2;
            // The flag is set before the clear code is written: that code still goes out at the
            // old width, and PutCode then returns to the initial one.
            m_bClearFlag = true;
            PutCode(m_nClearCode);
        }
    }
    PutCode(prefix);
    PutCode(m_nEndCode);
    m_pPixels = nullptr;
}

int CGifLzwCoder::NextPixel()
{
    --m_nRemaining;
    const size_t position = m_nPosition++;
    return position < m_nCount ? m_pPixels[position] : 255;
}

void CGifLzwCoder::ClearHash()
{
    for (int& key : m_hashKeys)
        key = -1;
}

void CGifLzwCoder::PutCode(int nCode)
{
    m_nAccumulator &= (1ul << m_nBitCount) - 1;
    m_nAccumulator |= static_cast<unsigned long>(nCode) << m_nBitCount;
    m_nBitCount += m_nCodeWidth;
    // Bits leave lowest first. With 3 bits pending, a 9-bit code makes 12: one byte goes out and 4
    // bits wait.
    while (m_nBitCount >= 8) {
        PutByte(static_cast<BYTE>(m_nAccumulator));
        m_nAccumulator >>= 8;
        m_nBitCount -= 8;
    }

    // The width changes only after the code is written. When the free code reaches 512, the
    // current code still takes 9 bits and the next takes 10.
    if (m_nFreeCode > m_nMaxCode || m_bClearFlag) {
        if (m_bClearFlag) {
            m_nCodeWidth = m_nInitBits;
            m_nMaxCode = (1 << m_nInitBits) - 1;
            m_bClearFlag = false;
        } else {
            ++m_nCodeWidth;
            // At 12 bits the limit is 4096, which the free code can reach but not pass, so codes
            // never grow to 13 bits.
            m_nMaxCode = m_nCodeWidth == kMaxBits ? kCodeLimit : (1 << m_nCodeWidth) - 1;
        }
    }

    if (nCode == m_nEndCode) {
        while (m_nBitCount > 0) {
            PutByte(static_cast<BYTE>(m_nAccumulator));
            m_nAccumulator >>= 8;
            m_nBitCount -= 8;
        }
        m_nBitCount = 0;
        FlushBlock();
    }
}

void CGifLzwCoder::PutByte(BYTE value)
{
    m_block[m_nBlockCount++] = value;
    if (m_nBlockCount == kBlockSize)
        FlushBlock();
}

void CGifLzwCoder::FlushBlock()
{
    // A zero length byte would end the image data in a GIF, so an empty block must not be written.
    if (m_nBlockCount == 0)
        return;
    if (m_pOut != nullptr) {
        m_pOut->push_back(static_cast<BYTE>(m_nBlockCount));
        m_pOut->insert(m_pOut->end(), m_block, m_block + m_nBlockCount);
    } else {
        std::fputc(m_nBlockCount, m_pFile);
        std::fwrite(m_block, 1, static_cast<size_t>(m_nBlockCount), m_pFile);
    }
    m_nBlockCount = 0;
}
