#pragma once
#include <windows.h>

// Reduces a picture of 3-byte pixels in place to at most max(n, 2) colours by
// Wu's method: a 33 x 33 x 33 histogram with cumulative moments, and repeated
// cuts of the box of largest variance where the parts differ most. The byte
// order of the channels does not matter; it is kept.
class CWuQuantizer
{
public:
    enum { kSide = 33, kCells = 33 * 33 * 33, kMaxColors = 256 };

    // Width and height are at most 65535 each.
    CWuQuantizer(int nWidth, int nHeight);
    ~CWuQuantizer();
    CWuQuantizer(const CWuQuantizer&) = delete;
    CWuQuantizer& operator=(const CWuQuantizer&) = delete;

    // 1 when the picture was rewritten; 0 when the tables could not be had.
    // n above 256 counts as 256.
    int Quantize(BYTE* pPixels, int nColors);

private:
    struct Box
    {
        int lower[3];
        int upper[3];
        int volume;
    };

    void BuildHistogram();
    void AccumulateMoments();
    BOOL CutBox(Box& a, Box& b);
    float BestCut(const Box& box, int axis, int first, int last, float s0, float s1, float s2, float w, int& cut);
    float BoxVariance(const Box& box);
    template <typename T>
    T BoxSum(const Box& box, const T* table) const;
    template <typename T>
    T LowerFace(const Box& box, int axis, const T* table) const;
    template <typename T>
    T UpperFace(const Box& box, int axis, int position, const T* table) const;
    void FreeTables();
    static int CellOf(int c0, int c1, int c2) { return c0 * kSide * kSide + c1 * kSide + c2; }
    static void SetVolume(Box& box);

    // Counts and sums are 64-bit so that large pictures cannot overflow them.
    LONGLONG* m_weights;
    LONGLONG* m_sums[3];
    float* m_squares;
    WORD* m_tags;
    int m_nWidth;
    int m_nHeight;
    BYTE* m_pPixels;
};
