#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPCmdTarget.h"
#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"

// The toolkit's 63 indexed colours (0..62; a larger value already is a
// COLORREF), derived from the system colours and, while a Windows XP style
// is active, from that style's palette; with per-application overrides, the
// style ("Luna") table and ten gradients. RefreshColors rebuilds all of it
// when the system colours change; overrides survive unless asked otherwise.
class CXTPColorManager : public CXTPCmdTarget
{
public:
    enum { xtpColorCount = 63 };
    // Detected or forced styles.
    enum {
        xtpSystemThemeUnknown = 0,
        xtpSystemThemeBlue,
        xtpSystemThemeOlive,
        xtpSystemThemeSilver,
        xtpSystemThemeRoyale,
        xtpSystemThemeAero,
        xtpSystemThemeAuto
    };

    using PFNGETSYSCOLOR = COLORREF (*)(int nIndex);

    CXTPColorManager();

    COLORREF GetColor(int nIndex) const;
    COLORREF GetLunaColor(int nIndex) const;
    int GetCurrentSystemTheme() const;
    int GetDetectedSystemTheme() const { return m_nDetectedTheme; }
    void DisableThemeColors(BOOL bDisable) { m_bDisableThemeColors = bDisable; }
    BOOL IsThemeColorsDisabled() const { return m_bDisableThemeColors; }

    // Overrides one entry (-1 removes the override); derived colours follow
    // on the next refresh.
    void SetCustomColor(int nIndex, COLORREF clr);
    void ResetCustomColors();
    // Replaces GetSysColor for entries 1..29 (null: the system's colours).
    void SetSystemColorSource(PFNGETSYSCOLOR pfnGetSysColor) { m_pfnGetSysColor = pfnGetSysColor; }

    void RefreshColors(BOOL bResetCustom);

    // 1 to 8 bits per pixel; without a DC the desktop's is measured.
    static BOOL IsLowResolution(HDC hDC = nullptr);
    // nTint below 100 is a percentage of clr1, from 100 on a per-mille value.
    static COLORREF MixColors(COLORREF clr1, COLORREF clr2, int nTint);
    static BOOL HasEnoughContrast(COLORREF clrBase, COLORREF clr, BOOL bScaled, float fThreshold);
    // Moves clr along its ray from black (or white) to the scaled threshold
    // distance from clrBase.
    static COLORREF EnsureContrast(COLORREF clrBase, COLORREF clr, float fThreshold);
    // The point at the scaled threshold distance from clrBase toward clr.
    static COLORREF LimitContrast(COLORREF clrBase, COLORREF clr, int nThreshold);

    CXTPPaintManagerColorGradient m_arrGradients[10];

protected:
    // The refresh with the screen's colour depth given.
    void RebuildColors(BOOL bResetCustom, BOOL bLowResolution);
    int DetectSystemTheme() const;
    // The style a theme file and colour-scheme name (both lower case) stand for.
    int GetThemeFromNames(LPCWSTR lpszFileName, LPCWSTR lpszColorName) const;
    COLORREF GetSystemColor(int nIndex) const;
    void RefreshLunaColors();
    void RefreshGradients(BOOL bLowResolution);
    void SetTableColor(int nIndex, COLORREF clr) { m_arrStandardColor[nIndex] = clr; }

    BOOL m_bDetectRoyale = TRUE;
    BOOL m_bDetectAero = TRUE;
    BOOL m_bDisableThemeColors = FALSE;
    COLORREF m_arrStandardColor[xtpColorCount] = {};
    COLORREF m_arrCustomColor[xtpColorCount] = {};
    COLORREF m_arrLunaColor[xtpColorCount] = {};
    PFNGETSYSCOLOR m_pfnGetSysColor = nullptr;
    int m_nThemeSetting = xtpSystemThemeAuto;
    int m_nDetectedTheme = xtpSystemThemeUnknown;
};

// The process's colour manager, made on first use.
CXTPColorManager* DAVGetColorManager();
// RefreshColors of the process's colour manager.
void DAVRefreshSystemColors(BOOL bResetCustom);
