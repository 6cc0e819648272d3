/*
 * Passes the paint manager straight on to the Office 2013 ribbon painter and adds no drawing of
 * its own.
 */
#include "toolkit/ribbon/CXTPRibbonThemeVisualStudio2015.h"

CXTPRibbonThemeVisualStudio2015::CXTPRibbonThemeVisualStudio2015(CXTPPaintManager* pPaintManager)
    : CXTPRibbonOffice2013Theme(pPaintManager)
{}

CXTPRibbonThemeVisualStudio2015::~CXTPRibbonThemeVisualStudio2015() = default;
