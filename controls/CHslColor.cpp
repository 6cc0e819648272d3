/*
 * Converts a colour between RGB and HSL on demand, steered by two validity flags. Getters call the
 * converter for their form, which returns at once if that form is current. Setters bring HSL up to
 * date, change one component and mark RGB stale, so at least one form is current at any time.
 */
#include "controls/CHslColor.h"

#include <algorithm>

namespace {

// One channel of the RGB form, 0..255, for a hue offset into 0..360.
int Channel(float m1, float m2, float h)
{
    // One turn is enough for a hue in 0..360 shifted by 120 either way: 300 + 120 = 420 becomes
    // 60.
    if (h > 360.0f)
        h -= 360.0f;
    else if (h < 0.0f)
        h += 360.0f;
    // The channel climbs from m1 to m2 over 0..60, stays there to 180, falls back by 240 and rests
    // at m1.
    float v = m1;
    if (h < 60.0f)
        v = m1 + (m2 - m1) * h / 60.0f;
    else if (h < 180.0f)
        v = m2;
    else if (h < 240.0f)
        v = m1 + (m2 - m1) * (240.0f - h) / 60.0f;
    return std::clamp(static_cast<int>(v * 255.0f), 0, 255);
}

} // namespace

CHslColor::CHslColor(COLORREF clr) : m_clr(clr) {}

COLORREF CHslColor::GetRGB()
{
    ToRGB();
    return m_clr;
}

float CHslColor::GetHue()
{
    ToHSL();
    return m_fHue;
}

float CHslColor::GetSaturation()
{
    ToHSL();
    return m_fSaturation;
}

float CHslColor::GetLightness()
{
    ToHSL();
    return m_fLightness;
}

void CHslColor::SetHue(float fHue)
{
    // HSL must be current first; otherwise a later ToHSL would overwrite the new value with one
    // from the old RGB.
    ToHSL();
    m_fHue = std::min(fHue, 360.0f);
    m_bRGBValid = FALSE;
}

void CHslColor::SetSaturation(float fSaturation)
{
    // The value is stored as given; limits apply only to the finished channels in ToRGB.
    ToHSL();
    m_fSaturation = fSaturation;
    m_bRGBValid = FALSE;
}

void CHslColor::SetLightness(float fLightness)
{
    ToHSL();
    m_fLightness = fLightness;
    m_bRGBValid = FALSE;
}

void CHslColor::ToHSL()
{
    if (m_bHSLValid)
        return;
    const int r = GetRValue(m_clr);
    const int g = GetGValue(m_clr);
    const int b = GetBValue(m_clr);
    const int mn = std::min({r, g, b});
    const int mx = std::max({r, g, b});
    // 510 is twice 255, so this is the mean of both extremes scaled to 0..1.
    m_fLightness = static_cast<float>(mn + mx) / 510.0f;
    if (mn == mx) {
        m_fHue = 0.0f;
        m_fSaturation = 0.0f;
    } else {
        // RGB(255, 128, 0) has lightness 0.5, saturation 255 / 255 = 1 and hue 60 * (6 + 128 /
        // 255), about 390, which wraps to about 30. The 6 keeps the hue positive when blue exceeds
        // green.
        const float d = static_cast<float>(mx - mn);
        if (m_fLightness <= 0.5f)
            m_fSaturation = d / static_cast<float>(mn + mx);
        else
            m_fSaturation = d / static_cast<float>(510 - (mn + mx));
        // Later tests win when two channels share the largest value.
        if (mx == r)
            m_fHue = 60.0f * (6.0f + static_cast<float>(g - b) / d);
        if (mx == g)
            m_fHue = 60.0f * (2.0f + static_cast<float>(b - r) / d);
        if (mx == b)
            m_fHue = 60.0f * (4.0f + static_cast<float>(r - g) / d);
        if (m_fHue > 360.0f)
            m_fHue -= 360.0f;
    }
    m_bHSLValid = TRUE;
}

void CHslColor::ToRGB()
{
    if (m_bRGBValid)
        return;
    // Without saturation the hue has no effect and the result is a grey.
    if (m_fSaturation == 0.0f) {
        const int v = std::clamp(static_cast<int>(m_fLightness * 255.0f), 0, 255);
        m_clr = RGB(v, v, v);
    } else {
        // Hue 30, saturation 1 and lightness 0.5 give m2 = 1 and m1 = 0. Red is read at 150, green
        // at 30 and blue at 270, which makes RGB(255, 127, 0); fractions are cut off.
        const float m2 = m_fLightness <= 0.5f ? m_fLightness * (1.0f + m_fSaturation)
                                              : m_fLightness + m_fSaturation - m_fLightness * m_fSaturation;
        const float m1 = 2.0f * m_fLightness - m2;
        m_clr = RGB(Channel(m1, m2, m_fHue + 120.0f), Channel(m1, m2, m_fHue), Channel(m1, m2, m_fHue - 120.0f));
    }
    m_bRGBValid = TRUE;
}
