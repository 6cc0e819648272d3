#pragma once
#include <windows.h>

// The generator of the "DovuzA" textures: fourteen per-pixel formulas (the
// engines) that fill the colour bytes of a 32-bit buffer (B, G, R, A, rows
// of width pixels without padding) from eight parameter bytes, the DNA. The
// buffer is borrowed; alpha bytes are never written. The same engine, DNA
// and size always give the same pixels; some engines carry values from one
// pixel to the next in the scratch table, which every Render clears.
class CTextureFactory
{
public:
    enum { kEngineCount = 14 };

    CTextureFactory();
    virtual ~CTextureFactory();

    void SetTarget(BYTE* pixels, int width, int height);
    void SetKind(int engine);
    // Packed DNA: word 0 = p0 | p1 << 8 | p2 << 16, word 1 = p3 | p4 << 8 |
    // p5 << 16, word 2 = p6 | p7 << 8.
    void SetParams(int word0, int word1, int word2);
    void Render();

    // The engine list's names, in engine order.
    static LPCWSTR GetEngineName(int engine);
    // The order in which the engine list shows the engines.
    static const int kListOrder[kEngineCount];

    int GetKind() const { return m_engine; }
    int GetParam(int index) const { return m_p[index & 7]; }

private:
    void Pixel();
    void SpiralMirror(int& v1, int& v2, int& v3);
    void RainbowCone(int& a, int& b, int& c);
    void RainbowBeams(int& a, int& b, int& c);
    void MagicCells(int& red, int& green, int& blue);
    void PsychoLolly(int& red, int& green, int& blue);
    void SpectralPolarization(int& red, int& green, int& blue);
    void CrazyStrings(int& red, int& green, int& blue);
    void Write(int red, int green, int blue);

    BYTE* m_target;
    int m_width;
    int m_height;
    int m_engine;
    int m_p[8];
    int m_s[256];
    int m_x;
    int m_y;
};
