/*
 * Recolours the Office 2013 backstage: the base constructor loads its own colours first, then this
 * constructor overwrites six of them by reading the same keys with other defaults. Drawing is
 * inherited unchanged.
 */
#include "toolkit/ribbon/CXTPRibbonBackstageViewThemeVisualStudio2015.h"

CXTPRibbonBackstageViewThemeVisualStudio2015::CXTPRibbonBackstageViewThemeVisualStudio2015()
{
    m_clrButtonBackNormal = ReadColor(L"ButtonBackNormal", RGB(255, 243, 156));
    m_clrButtonBackSelected = ReadColor(L"ButtonBackSelected", RGB(253, 244, 191));
    m_clrButtonBackHighlighted = ReadColor(L"ButtonBackHighlighted", RGB(253, 244, 191));
    m_clrButtonTextNormal = ReadColor(L"ButtonTextNormal", RGB(115, 97, 57));
    m_clrButtonTextSelected = ReadColor(L"ButtonTextSelected", RGB(115, 97, 57));
    m_clrButtonTextHighlighted = ReadColor(L"ButtonTextHighlighted", RGB(115, 97, 57));
}
