#pragma once
#include <windows.h>

// Paints light effects into a borrowed 32-bit bitmap (B, G, R, A bytes, rows
// bottom-up): the full lens flare (core discs, ring, star rays and nineteen
// reflections along the line from the light through the picture's centre)
// and the smaller sparkle (coloured glow, white core, rays). The caller sets
// the ray settings and the painting style before rendering.
class CFlareFx
{
public:
    // One reflection: colour 0..1, size in pixels, centre, kind 1..4
    // (soft disc, hard disc, disc with a bright rim, thin ring).
    struct Element
    {
        float red;
        float green;
        float blue;
        float size;
        int x;
        int y;
        int kind;
    };
    static const int kElementCount = 19;

    CFlareFx();
    virtual ~CFlareFx();

    void SetTarget(BYTE* pixels, int width, int height);
    // Both return false, painting nothing, while no target is set.
    bool RenderFlare(int lightX, int lightY, double radius);
    bool RenderSparkle(int centreX, int centreY, double radius, COLORREF color);

    // The painting of the current pixel (m_curX, m_curY).
    void PaintRays(int lightX, int lightY, double radius, float gain);
    void PaintColor(float weight, const float* color);
    void BuildElements(int lightX, int lightY, int width, int height, float scale);

    BYTE* m_pTarget;
    int m_nWidth;
    int m_nHeight;
    int m_curX;
    int m_curY;
    float m_rayGain;
    int m_additive; // 1: colours are screened on; 0: laid over with coverage
    float m_radius[4];
    float m_ringRadius;
    int m_lightX;
    int m_lightY;
    int m_elementCount;
    float m_color[5][3]; // the four discs and the ring: red, green, blue
    Element m_elements[kElementCount];
    int m_rayCount;
    int m_raySharpness; // percent
    int m_rayAngle; // degrees
    int m_rayLength; // pixels

private:
    void SetCoreRadii(float scale);
    BYTE* CurrentPixel() const;
    void CoverWith(int coverage, const float* color);

    CFlareFx(const CFlareFx&) = delete;
    CFlareFx& operator=(const CFlareFx&) = delete;
};
