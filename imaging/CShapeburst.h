#pragma once
#include <windows.h>

// Turns an 8-bit shape mask (top row first) into a distance field running
// from 0 on the outline to 1 at the deepest pixel, and uses it for a
// two-colour gradient that follows the shape and for fading the mask toward
// its outline. The 32-bit bitmaps it writes are stored bottom row first.
class CShapeburst
{
public:
    CShapeburst();
    virtual ~CShapeburst();

    // Types 6, 7 and 8 select the distance field; curve 0..255 bends the ramp.
    void GradientFill(BYTE* bits, const BYTE* mask, int width, int height, int type, COLORREF centre, COLORREF edge,
                      int curve);
    void ShadeMask(BYTE* bits, BYTE* mask, int width, int height, int type, int strength, int writeAlpha, int invert);

protected:
    int BuildDistanceMap();
    static float DistanceTransform(const BYTE* mask, int width, int height, float* map);
    float ShadeAt(int x, int y) const;
    void FreeMap();

    const BYTE* m_pMask;
    int m_nWidth;
    int m_nHeight;
    int m_nType;
    float* m_pDistance;
    int m_nMapWidth;
    int m_nMapHeight;

private:
    CShapeburst(const CShapeburst&) = delete;
    CShapeburst& operator=(const CShapeburst&) = delete;
};
