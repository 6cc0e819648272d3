#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPPaintManagerColor.h"

// The colours of a pane or frame caption button in one state: its background, its
// border and its glyph (fill). Each load writes custom values from a style
// INI section, so a refresh replaces what was there.
class CXTPColorSetCaptionButton
{
public:
    // Keys "Border", "FillColor" and "BackgroundColor" with the shadow, text
    // and face system colours as defaults.
    void ReloadMetrics(LPCWSTR lpszSection);
    // The same keys with the caller's defaults.
    void ReloadMetrics(LPCWSTR lpszSection, COLORREF clrBorder, COLORREF clrFill, COLORREF clrBackground);

    CXTPPaintManagerColor m_clrBackgroundColor;
    CXTPPaintManagerColor m_clrBorder;
    CXTPPaintManagerColor m_clrFillColor;
};
