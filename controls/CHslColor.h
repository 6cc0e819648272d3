#pragma once
#include <windows.h>

// A colour held in RGB and in HSL (hue 0..360 degrees, saturation and
// lightness 0..1) form. Each form is brought up to date from the other only
// when it is read after a change, so a run of component changes converts
// once.
class CHslColor
{
public:
    explicit CHslColor(COLORREF clr = RGB(0, 0, 0));

    COLORREF GetRGB();
    float GetHue();
    float GetSaturation();
    float GetLightness();

    // Each keeps the other two components; hues above 360 become 360.
    void SetHue(float fHue);
    void SetSaturation(float fSaturation);
    void SetLightness(float fLightness);

private:
    void ToHSL();
    void ToRGB();

    COLORREF m_clr;
    float m_fHue = 0.0f;
    float m_fSaturation = 0.0f;
    float m_fLightness = 0.0f;
    BYTE m_bRGBValid = TRUE;
    BYTE m_bHSLValid = FALSE;
};
