/*
 * Builds and serves the toolkit's colour table and gradients. Entries 1 to 29 are system colours,
 * and 30 to 61 are derived from them by copying, mixing and contrast correction in RebuildColors.
 * Custom colours lie over the standard ones and are read through GetColor even during the rebuild,
 * so they also shape the derived entries. The Luna palette is a separate layer that GetLunaColor
 * consults first. The order inside RebuildColors matters, because later steps read entries that
 * earlier ones have set.
 */
#include "toolkit/foundation/CXTPColorManager.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>

#include "toolkit/foundation/CXTPSingletonPointer.h"
#include "toolkit/foundation/CXTPWinThemeWrapper.h"

namespace {

// Colour-table entries 30..61 before any derivation: the colour of that
// index, or -1 for black.
const int g_nClassicSource[] = {
    15, 5,  13, 13, 16, 17, 5,  13, 16, 16, 16, 5,  16, 16, 8,  7, // 30..45
    18, 14, 16, 14, 13, 15, 16, 15, 16, 15, 15, 16, 17, -1, 16, 16 // 46..61
};

// entry = MixColors(colour a, colour b, tint), in this order.
struct MixRecord
{
    int nEntry, nColorA, nColorB, nTint;
};
// The one source above 29 is entry 46, which no record here writes, so it still holds its classic
// value, colour 18. Tints below 100 are percentages and the others thousandths: entry 43 takes 20%
// of entry 46, entry 30 takes 16.5% of colour 5.
const MixRecord g_mixRecords[] = {
    {30, 5, 15, 165}, {31, 13, 5, 30},  {33, 13, 5, 50},  {41, 15, 5, 143}, {35, 17, 5, 70},  {38, 16, 5, 75},
    {39, 16, 5, 70},  {43, 46, 16, 20}, {61, 46, 16, 15}, {40, 16, 5, 90},  {42, 15, 16, 90},
};

// entry = EnsureContrast(colour base, colour c, threshold) where needed.
struct ContrastRecord
{
    int nEntry, nBase, nColor, nThreshold;
};
// Order counts here: entries 37 and 47 are measured against 33, and 45 against 31, after those
// bases have been corrected themselves. Entry 32 is tested with colour 13, not with its own value,
// and is left as it was when that contrast suffices.
const ContrastRecord g_contrastRecords[] = {
    {31, 30, 31, 50},  {32, 30, 13, 100}, {33, 30, 33, 30},  {35, 41, 35, 80},  {37, 33, 37, 100},
    {38, 30, 38, 85},  {39, 30, 39, 50},  {43, 41, 43, 100}, {61, 30, 61, 100}, {40, 30, 40, 80},
    {44, 41, 44, 180}, {45, 31, 45, 180}, {46, 30, 46, 180}, {47, 33, 47, 180},
};

// Luna palettes: blue (also royale and aero), olive, silver.
struct LunaRecord
{
    int nEntry;
    COLORREF clr[3];
};
// A COLORREF keeps red in its lowest byte, so 0x764127 is red 0x27, green 0x41, blue 0x76.
const LunaRecord g_lunaRecords[] = {
    {38, {0x764127, 0x335E51, 0x755454}}, {39, {0xCB8C6A, 0x588060, 0x8F6D6E}}, {40, {0xD0966D, 0x7AAE9F, 0xBEA7A8}},
    {41, {0xF6F6F6, 0xEEF4F4, 0xFFFAFD}}, {43, {0x962D00, 0x5E8D75, 0x947C7C}}, {31, {0xC2EEFF, 0xC2EEFF, 0xC2EEFF}},
    {32, {0x800000, 0x385D3F, 0x6F4B4B}}, {50, {0x800000, 0x385D3F, 0x6F4B4B}}, {37, {0x800000, 0x385D3F, 0x6F4B4B}},
    {33, {0x3E80FE, 0x3E80FE, 0x3E80FE}}, {36, {0x6FC0FF, 0x6FC0FF, 0x6FC0FF}}, {30, {0xF5BE9E, 0xA7D9D9, 0xE5D7D7}},
    {47, {0x000000, 0x000000, 0x000000}}, {59, {0x361E16, 0x19221F, 0x292024}},
};

struct GradientRecord
{
    COLORREF clr1, clr2;
    float fFactor;
};
// Gradients 0..6 of the Luna palettes, in the order of g_lunaRecords' columns.
const GradientRecord g_lunaGradients[3][7] = {
    {{0xD68759, 0x962D00, 0.5f},
     {0xF5BE9E, 0xFADAC4, 0.5f},
     {0xD68759, 0x962D00, 0.5f},
     {0xFEECDD, 0xE2A981, 0.75f},
     {0xFFEFE3, 0xE4AD87, 0.5f},
     {0xF6DDCB, 0xDCA179, 0.5f},
     {0xFFEFE3, 0xE7B593, 0.5f}},
    {{0x82C0AF, 0x447A63, 0.5f},
     {0xA7D9D9, 0xE4F1F2, 0.5f},
     {0x6F8E78, 0x435B49, 0.5f},
     {0xDEF7F4, 0x91C6B7, 0.3f},
     {0xEDFFFF, 0x92C7B8, 0.3f},
     {0xD1E6E6, 0x78B4A4, 0.3f},
     {0xD5F0EC, 0x9FCEC2, 0.5f}},
    {{0xBFA7A8, 0x916F70, 0.5f},
     {0xE5D7D7, 0xF7F3F3, 0.5f},
     {0xBFA7A8, 0x977677, 0.5f},
     {0xFFF9F9, 0xB79B9C, 0.75f},
     {0xFFF9F9, 0xB99D9F, 0.75f},
     {0xE2D7D7, 0x9E7E80, 0.75f},
     {0xF1E7E9, 0xCDB9BA, 0.5f}},
};
// Unlike the records above, this goes into the standard table, by way of RefreshGradients, so
// GetColor sees it too.
const COLORREF g_lunaEntry54[3] = {0x962D00, 0x588060, 0x947C7C};

// Gradients 0..6 without a style: each end is colour a, or MixColors of
// colours a and b when the tint is not -1.
struct MixedColor
{
    int nColorA, nColorB, nTint;
};
// Tints follow the MixColors rule: {15, 5, 145} to {15, 5, 93} runs from 14.5% to 93% of colour
// 15. The second colour is ignored when the tint is -1.
const MixedColor g_plainGradients[7][2] = {
    {{16, 0, -1}, {16, 0, -1}},  {{15, 0, -1}, {15, 5, 215}}, {{15, 0, -1}, {16, 0, -1}},  {{15, 5, 205}, {15, 0, -1}},
    {{15, 5, 145}, {15, 5, 93}}, {{15, 5, 40}, {15, 16, 95}}, {{15, 5, 165}, {15, 5, 42}},
};

// Column of the Luna tables for a style, -1 for none.
int LunaColumn(int nTheme)
{
    switch (nTheme) {
    case CXTPColorManager::xtpSystemThemeBlue:
    case CXTPColorManager::xtpSystemThemeRoyale:
    case CXTPColorManager::xtpSystemThemeAero:
        return 0;
    case CXTPColorManager::xtpSystemThemeOlive:
        return 1;
    case CXTPColorManager::xtpSystemThemeSilver:
        return 2;
    default:
        return -1;
    }
}

// The colour space of the contrast operations: channels weighted so that
// distance follows perceived difference.
constexpr double kMaxR = 195, kMaxG = 390, kMaxB = 65;

struct WeightedColor
{
    double r, g, b;
    double Length() const { return std::sqrt(r * r + g * g + b * b); }
};

WeightedColor ToWeighted(COLORREF clr)
{
    // White maps to (195, 390, 65), whose length is about 440.9, the greatest distance from black.
    // Full green alone reaches 390, full blue only 65.
    return {GetRValue(clr) * kMaxR / 255, GetGValue(clr) * kMaxG / 255, GetBValue(clr) * kMaxB / 255};
}

WeightedColor Complement(const WeightedColor& c)
{
    // Swaps the roles of black and white and is its own inverse, which lets EnsureContrast handle
    // lightening with the same geometry as darkening.
    return {kMaxR - c.r, kMaxG - c.g, kMaxB - c.b};
}

double Distance(const WeightedColor& a, const WeightedColor& b)
{
    return WeightedColor{a.r - b.r, a.g - b.g, a.b - b.b}.Length();
}

int FromWeightedChannel(double dValue, double dMax)
{
    // Results of the contrast geometry may lie outside the colour range, even below zero, so they
    // are clamped before being scaled and rounded to 0..255.
    dValue = std::clamp(dValue, 0.0, dMax);
    return std::clamp(static_cast<int>(dValue * 255 / dMax + 0.5), 0, 255);
}

COLORREF FromWeighted(const WeightedColor& c)
{
    return RGB(FromWeightedChannel(c.r, kMaxR), FromWeightedChannel(c.g, kMaxG), FromWeightedChannel(c.b, kMaxB));
}

// The required distance from a base colour: dark bases need up to twice it.
double ScaledThreshold(COLORREF clrBase, float fThreshold)
{
    const int nBrightness = static_cast<int>(ToWeighted(clrBase).Length());
    const int nThreshold = static_cast<int>(fThreshold);
    // The factor falls from 2 at black to 1 at brightness 220 and above: a threshold of 100
    // becomes 200 for black, 150 at brightness 110 and 100 for white.
    return nThreshold * (2.0 - std::min(nBrightness, 220) / 220.0);
}

COLORREF ScaleChannels(COLORREF clr, int nMul, int nDiv)
{
    // Multiplies before dividing to keep precision in integers. nDiv must not be zero; callers
    // pass the largest channel, so that channel becomes exactly nMul and the others keep their
    // proportion to it.
    return RGB(GetRValue(clr) * nMul / nDiv, GetGValue(clr) * nMul / nDiv, GetBValue(clr) * nMul / nDiv);
}

int MaxChannel(COLORREF clr)
{
    return std::max({GetRValue(clr), GetGValue(clr), GetBValue(clr)});
}

} // namespace

CXTPColorManager::CXTPColorManager()
{
    // This also fills the custom table with its "none" marker, which has to happen before GetColor
    // can be relied on.
    RefreshColors(TRUE);
    // Gradients 7 to 9 do not depend on the system colours; RefreshGradients handles only 0 to 6,
    // so setting these once is enough.
    m_arrGradients[7].SetStandardValue(0x8CD5FF, 0x55ADFF);
    m_arrGradients[8].SetStandardValue(0x4B8EFE, 0x8BCFFF);
    m_arrGradients[9].SetStandardValue(0xC8F2FF, 0x97D4FF);
}

COLORREF CXTPColorManager::GetColor(int nIndex) const
{
    // Outside the table the value already is a colour.
    if (nIndex < 0 || nIndex >= xtpColorCount)
        return static_cast<COLORREF>(nIndex);
    return m_arrCustomColor[nIndex] != COLORREF(-1) ? m_arrCustomColor[nIndex] : m_arrStandardColor[nIndex];
}

COLORREF CXTPColorManager::GetLunaColor(int nIndex) const
{
    // A Luna colour wins over a custom colour here, whereas GetColor never looks at the Luna
    // table.
    if (nIndex >= 30 && nIndex < xtpColorCount && m_arrLunaColor[nIndex] != COLORREF(-1))
        return m_arrLunaColor[nIndex];
    return GetColor(nIndex);
}

int CXTPColorManager::GetCurrentSystemTheme() const
{
    // Both the automatic setting and the value right after it mean "use what was detected"; any
    // other setting is returned unchanged, whatever theme is running.
    if (m_nThemeSetting == xtpSystemThemeAuto || m_nThemeSetting == xtpSystemThemeAuto + 1)
        return m_nDetectedTheme;
    return m_nThemeSetting;
}

void CXTPColorManager::SetCustomColor(int nIndex, COLORREF clr)
{
    // Only the override is stored. Entries derived from this colour change at the next
    // RefreshColors(FALSE); with TRUE the override itself would be dropped. Passing COLORREF(-1)
    // removes an override.
    if (nIndex >= 0 && nIndex < xtpColorCount)
        m_arrCustomColor[nIndex] = clr;
}

void CXTPColorManager::ResetCustomColors()
{
    std::fill(std::begin(m_arrCustomColor), std::end(m_arrCustomColor), COLORREF(-1));
}

BOOL CXTPColorManager::IsLowResolution(HDC hDC)
{
    if (hDC != nullptr) {
        const int nBits = ::GetDeviceCaps(hDC, BITSPIXEL);
        return nBits >= 1 && nBits <= 8;
    }
    HWND hWndDesktop = ::GetDesktopWindow();
    HDC hDesktopDC = ::GetDC(hWndDesktop);
    if (hDesktopDC == nullptr)
        return FALSE;
    // The nested call gets a non-null DC and so goes no deeper. Its answer is kept in a local so
    // that the desktop DC can be released before returning.
    BOOL bLow = IsLowResolution(hDesktopDC);
    ::ReleaseDC(hWndDesktop, hDesktopDC);
    return bLow;
}

COLORREF CXTPColorManager::MixColors(COLORREF clr1, COLORREF clr2, int nTint)
{
    // The scale switches at 100: 99 means 99% of clr1, but 100 means 10%. Adding d / 2 rounds to
    // nearest: channels 200 and 100 with tint 165 give (33000 + 83500 + 500) / 1000 = 117.
    const int d = nTint < 100 ? 100 : 1000;
    auto mix = [&](int c1, int c2) { return (c1 * nTint + c2 * (d - nTint) + d / 2) / d; };
    return RGB(mix(GetRValue(clr1), GetRValue(clr2)), mix(GetGValue(clr1), GetGValue(clr2)),
               mix(GetBValue(clr1), GetBValue(clr2)));
}

BOOL CXTPColorManager::HasEnoughContrast(COLORREF clrBase, COLORREF clr, BOOL bScaled, float fThreshold)
{
    const double t = bScaled ? ScaledThreshold(clrBase, fThreshold) : fThreshold;
    const double d = Distance(ToWeighted(clrBase), ToWeighted(clr));
    // A colour exactly at the threshold does not count as having enough contrast.
    return d * d > t * t;
}

COLORREF CXTPColorManager::EnsureContrast(COLORREF clrBase, COLORREF clr, float fThreshold)
{
    const double t = ScaledThreshold(clrBase, fThreshold);
    WeightedColor a = ToWeighted(clrBase);
    WeightedColor b = ToWeighted(clr);
    const double lenA = a.Length();
    // A colour brighter than the base is pushed lighter if there is room for t below white, else
    // darker. One that is no brighter is pushed darker, unless the base lies within t of black.
    // The 442 is just above white's length of about 440.9.
    const bool bTowardWhite = lenA < b.Length() ? lenA <= 442 - t : lenA <= t;
    if (bTowardWhite) {
        a = Complement(a);
        b = Complement(b);
    }
    // The point of the ray from the origin through b, nearer the origin, at
    // distance t from a.
    const double len = std::max(b.Length(), 0.001);
    const double p = (a.r * b.r + a.g * b.g + a.b * b.b) / len;
    // p is how far along the ray the point nearest to a lies, and r2 is the squared distance from
    // a to the ray's line. If the line passes farther than t from a, the root is held at 0 and
    // that nearest point is used. With black for both colours and threshold 100, t is 200 and the
    // result is grey 116.
    const double r2 = a.Length() * a.Length() - p * p;
    const double s = p - std::sqrt(std::max(t * t - r2, 0.0));
    WeightedColor result = {b.r * s / len, b.g * s / len, b.b * s / len};
    if (bTowardWhite)
        result = Complement(result);
    return FromWeighted(result);
}

COLORREF CXTPColorManager::LimitContrast(COLORREF clrBase, COLORREF clr, int nThreshold)
{
    const double t = ScaledThreshold(clrBase, static_cast<float>(nThreshold));
    const WeightedColor a = ToWeighted(clrBase);
    const WeightedColor b = ToWeighted(clr);
    const double d = Distance(a, b);
    if (d <= 0)
        return clr;
    // Places the colour at distance t on the line from the base through clr: with t = 35 and d =
    // 70 it lands halfway. A nearer colour would be pushed outward, so both callers first check
    // that the contrast exceeds the threshold.
    const double k = t / d;
    return FromWeighted({a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k});
}

COLORREF CXTPColorManager::GetSystemColor(int nIndex) const
{
    return m_pfnGetSysColor != nullptr ? m_pfnGetSysColor(nIndex) : ::GetSysColor(nIndex);
}

int CXTPColorManager::GetThemeFromNames(LPCWSTR lpszFileName, LPCWSTR lpszColorName) const
{
    // The comparisons are case-sensitive, so both names must arrive in lower case, as
    // DetectSystemTheme passes them. The file name may be a full path, since only a part of it has
    // to match.
    if (std::wcsstr(lpszFileName, L"luna.msstyles") != nullptr ||
        std::wcsstr(lpszFileName, L"winxp.luna.davstyles") != nullptr) {
        if (std::wcscmp(lpszColorName, L"normalcolor") == 0)
            return xtpSystemThemeBlue;
        if (std::wcscmp(lpszColorName, L"homestead") == 0)
            return xtpSystemThemeOlive;
        if (std::wcscmp(lpszColorName, L"metallic") == 0)
            return xtpSystemThemeSilver;
    }
    if (m_bDetectRoyale && (std::wcsstr(lpszFileName, L"royale.msstyles") != nullptr ||
                            std::wcsstr(lpszFileName, L"winxp.royale.davstyles") != nullptr))
        return xtpSystemThemeRoyale;
    if (m_bDetectAero && std::wcsstr(lpszFileName, L"aero.msstyles") != nullptr)
        return xtpSystemThemeAero;
    return xtpSystemThemeUnknown;
}

int CXTPColorManager::DetectSystemTheme() const
{
    CXTPWinThemeWrapper wrapper(TRUE);
    if (!wrapper.IsThemeActive() || IsLowResolution())
        return xtpSystemThemeUnknown;
    WCHAR szFileName[260] = {};
    WCHAR szColorName[260] = {};
    if (FAILED(wrapper.GetCurrentThemeName(szFileName, 260, szColorName, 260, nullptr, 0)))
        return xtpSystemThemeUnknown;
    // Guarantees a terminator in both buffers before CharLowerW walks through them.
    szFileName[259] = 0;
    szColorName[259] = 0;
    ::CharLowerW(szFileName);
    ::CharLowerW(szColorName);
    return GetThemeFromNames(szFileName, szColorName);
}

void CXTPColorManager::RefreshLunaColors()
{
    // Clearing first makes every entry fall back to GetColor once no Luna style applies, instead
    // of keeping the previous style's palette.
    std::fill(std::begin(m_arrLunaColor), std::end(m_arrLunaColor), COLORREF(-1));
    const int nColumn = m_bDisableThemeColors ? -1 : LunaColumn(GetCurrentSystemTheme());
    if (nColumn < 0)
        return;
    for (const LunaRecord& record : g_lunaRecords)
        m_arrLunaColor[record.nEntry] = record.clr[nColumn];
}

void CXTPColorManager::RefreshGradients(BOOL bLowResolution)
{
    const int nColumn = m_bDisableThemeColors ? -1 : LunaColumn(GetCurrentSystemTheme());
    for (int i = 0; i < 7; ++i) {
        if (nColumn >= 0) {
            const GradientRecord& g = g_lunaGradients[nColumn][i];
            m_arrGradients[i].SetStandardValue(g.clr1, g.clr2, g.fFactor);
        } else {
            COLORREF clr[2];
            for (int k = 0; k < 2; ++k) {
                const MixedColor& m = g_plainGradients[i][k];
                clr[k] =
                    m.nTint < 0 ? GetColor(m.nColorA) : MixColors(GetColor(m.nColorA), GetColor(m.nColorB), m.nTint);
            }
            m_arrGradients[i].SetStandardValue(clr[0], clr[1], 0.5f);
        }
    }
    // Without a Luna style, entry 54 keeps the copy of colour 16 that RebuildColors gave it.
    if (nColumn >= 0)
        SetTableColor(54, g_lunaEntry54[nColumn]);
    // Must follow the loop, which has just set both gradients. A theme chosen by setting, not by
    // detection, can still select a Luna column at low resolution.
    if (bLowResolution) {
        m_arrGradients[1].SetStandardValue(GetColor(15));
        m_arrGradients[3].SetStandardValue(GetColor(15));
    }
}

void CXTPColorManager::RefreshColors(BOOL bResetCustom)
{
    RebuildColors(bResetCustom, IsLowResolution());
}

void CXTPColorManager::RebuildColors(BOOL bResetCustom, BOOL bLowResolution)
{
    m_nDetectedTheme = bLowResolution ? xtpSystemThemeUnknown : DetectSystemTheme();
    // Overrides have to go before the table is rebuilt, because the derivations below read them
    // through GetColor.
    if (bResetCustom)
        ResetCustomColors();

    std::fill(std::begin(m_arrStandardColor), std::end(m_arrStandardColor), COLORREF(0));
    for (int i = 1; i <= 29; ++i)
        SetTableColor(i, GetSystemColor(i));
    for (int i = 30; i <= 61; ++i) {
        // Sources all lie among the system colours loaded just above: entry 46 reads element 16
        // and copies colour 18. Entry 59 is the one marked -1.
        const int nSource = g_nClassicSource[i - 30];
        SetTableColor(i, nSource < 0 ? 0 : GetColor(nSource));
    }
    RefreshLunaColors();

    // At low colour depth the derived entries stay plain copies of system colours; mixing,
    // contrast correction and the themed border are all skipped.
    if (bLowResolution) {
        RefreshGradients(TRUE);
        return;
    }

    const COLORREF clrFace = GetColor(15), clrText = GetColor(18);
    // High contrast is recognised only by pure black and white, in either order, for the button
    // face and its text.
    const BOOL bHighContrast = (clrFace == 0 && clrText == 0xFFFFFF) || (clrFace == 0xFFFFFF && clrText == 0);
    if (bHighContrast) {
        for (int n : {31, 36, 50})
            SetTableColor(n, GetColor(13));
        for (int n : {32, 37, 38, 43})
            SetTableColor(n, GetColor(18));
        SetTableColor(45, GetColor(14));
    } else {
        for (const MixRecord& r : g_mixRecords)
            SetTableColor(r.nEntry, MixColors(GetColor(r.nColorA), GetColor(r.nColorB), r.nTint));
    }

    // Entry 30 is settled first because it is the base of most contrast records below.
    if (HasEnoughContrast(GetColor(15), GetColor(30), TRUE, 35))
        SetTableColor(30, LimitContrast(GetColor(15), GetColor(30), 35));

    for (const ContrastRecord& r : g_contrastRecords) {
        const float fThreshold = static_cast<float>(r.nThreshold);
        if (!HasEnoughContrast(GetColor(r.nBase), GetColor(r.nColor), TRUE, fThreshold)) {
            SetTableColor(r.nEntry, EnsureContrast(GetColor(r.nBase), GetColor(r.nColor), fThreshold));
            ::Sleep(0);
        }
    }

    // The records have just kept entry 35 at least the scaled 80 away from entry 41; this adds the
    // upper limit, pulling it back to the scaled 145.
    if (HasEnoughContrast(GetColor(41), GetColor(35), TRUE, 145))
        SetTableColor(35, LimitContrast(GetColor(41), GetColor(35), 145));

    if (!bHighContrast) {
        const COLORREF c30 = GetColor(30), c5 = GetColor(5), c13 = GetColor(13);
        // Half of colour 30, two fifths of colour 5 and a tenth of colour 13, each truncated. Even
        // three channels of 255 give 127 + 102 + 25 = 254, so no channel overflows.
        auto blend = [](int a, int b, int c) { return a / 2 + b * 2 / 5 + c / 10; };
        SetTableColor(36, RGB(blend(GetRValue(c30), GetRValue(c5), GetRValue(c13)),
                              blend(GetGValue(c30), GetGValue(c5), GetGValue(c13)),
                              blend(GetBValue(c30), GetBValue(c5), GetBValue(c13))));
    }

    // A lighter and a darker companion of the face and shadow colours.
    const COLORREF c15 = GetColor(15);
    const int nFaceMax = MaxChannel(c15);
    // Black has no channel to scale and would mean dividing by zero, hence the fixed grey.
    // Otherwise the largest channel rises by 35, up to 255, and the hue is kept: (200, 180, 160)
    // becomes (235, 211, 188).
    if (nFaceMax == 0)
        SetTableColor(48, 0x232323);
    else
        SetTableColor(48, ScaleChannels(c15, nFaceMax < 220 ? nFaceMax + 35 : 255, nFaceMax));
    if (c15 == 0) {
        SetTableColor(49, 0x7F7F7F);
    } else {
        const COLORREF c16 = GetColor(16);
        const int nShadowMax = MaxChannel(c16);
        // The shadow's largest channel drops by 43 but not below 0, so grey 128 becomes 85.
        SetTableColor(49, nShadowMax == 0 ? 0 : ScaleChannels(c16, std::max(nShadowMax - 43, 0), nShadowMax));
    }

    // Read from the standard table directly, so a custom colour for entry 31 does not affect entry
    // 34.
    const COLORREF c31 = m_arrStandardColor[31];
    SetTableColor(34, RGB(static_cast<int>(GetRValue(c31) * 0.75), static_cast<int>(GetGValue(c31) * 0.75),
                          static_cast<int>(GetBValue(c31) * 0.75)));
    auto lighten = [](int c) { return c >= 240 ? 255 : c + 15; };
    // Replaces the system colour loaded into entry 22 at the start with a face colour lightened by
    // 15 per channel; channels of 240 and up become 255.
    SetTableColor(22, RGB(lighten(GetRValue(c15)), lighten(GetGValue(c15)), lighten(GetBValue(c15))));
    SetTableColor(53, GetColor(30));
    SetTableColor(58, GetColor(40));
    // Entry 58 follows a custom colour for entry 40, while entry 60 keeps the standard one.
    SetTableColor(60, m_arrStandardColor[40]);

    RefreshGradients(FALSE);

    CXTPWinThemeWrapper treeTheme(TRUE);
    treeTheme.OpenThemeData(nullptr, L"TREEVIEW");
    COLORREF clrBorder = 0;
    // If no theme data opens or the lookup fails, entry 57 keeps its copy of colour 16.
    if (treeTheme.GetThemeHandle() != nullptr && SUCCEEDED(treeTheme.GetThemeColor(0, 0, 3801, &clrBorder)))
        SetTableColor(57, clrBorder);
}

void DAVRefreshSystemColors(BOOL bResetCustom)
{
    DAVGetColorManager()->RefreshColors(bResetCustom);
}

CXTPColorManager* DAVGetColorManager()
{
    // Made on the first call; the constructor runs a full refresh, so the table is filled before
    // the pointer is handed out.
    static CXTPSingletonPointer holder(CXTPSingletonPointer::Make<CXTPColorManager>());
    return static_cast<CXTPColorManager*>(holder.GetInstance());
}
