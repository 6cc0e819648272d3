#pragma once
#include <windows.h>

// Reduces packed R, G, B pixels to at most 256 colours: a tree over the top
// five bits of each channel whose smallest nodes merge into their parents
// until the requested count remains. Gives one index per pixel and a palette.
class CColorTreeQuantizer
{
public:
    enum { kLevels = 6, kLeaves = 32768 };

    CColorTreeQuantizer();
    ~CColorTreeQuantizer();
    CColorTreeQuantizer(const CColorTreeQuantizer&) = delete;
    CColorTreeQuantizer& operator=(const CColorTreeQuantizer&) = delete;

    // Dither: 0 none, 1 simple error diffusion, anything else Floyd-Steinberg.
    // nColors is clamped to 1..256; palette entries 0..n-1 are written (blue,
    // green, red; the fourth byte is left alone). 1 on success, 0 on failure.
    int Quantize(const BYTE* pSource, BYTE* pDest, int nWidth, int nHeight, int nColors, RGBQUAD* pPalette,
                 int nDither);

private:
    struct Node
    {
        DWORD red;
        DWORD green;
        DWORD blue;
        DWORD pixels;
        DWORD subtreePixels;
        BYTE childMask;
        BYTE paletteIndex;
    };
    struct HeapEntry
    {
        BYTE level;
        WORD index;
    };

    BOOL Run(const BYTE* pSource, BYTE* pDest, int nWidth, int nHeight, int nColors, int nDither);
    void Init();
    BOOL AllocTables();
    BOOL BuildTree(const BYTE* pSource, size_t nPixels);
    void SiftDown(int k);
    void Reduce(int nColors);
    void BuildPalette(int nIndex, int nLevel);
    BOOL MapPlain(const BYTE* pSource, BYTE* pDest, size_t nPixels);
    BOOL MapDithered(const BYTE* pSource, BYTE* pDest, int nWidth, int nHeight);
    int FindNearest(int r, int g, int b) const;
    void FreeTables();
    void CopyPalette(RGBQUAD* pPalette, int nColors) const;

    DWORD Key(const HeapEntry& entry) const { return m_levels[entry.level][entry.index].subtreePixels; }
    int LeafIndex(const BYTE* pixel) const
    {
        return m_redOffset[pixel[0]] + m_greenOffset[pixel[1]] + m_blueOffset[pixel[2]];
    }

    BOOL m_bSimpleDiffusion;
    BYTE m_paletteRed[256];
    BYTE m_paletteGreen[256];
    BYTE m_paletteBlue[256];
    Node* m_levels[kLevels];
    WORD m_redOffset[256];
    WORD m_greenOffset[256];
    WORD m_blueOffset[256];
    int m_squaresStore[511];
    const int* m_squares; // addressed -255 .. 255
    HeapEntry* m_heap; // 1-based
    int m_nHeapCount;
    int m_nPaletteCount;
};
