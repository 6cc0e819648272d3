#pragma once
#include "toolkit/themes/CXTPMarkupThemePart.h"

// A part of the tab-shaped file button of a markup ribbon theme; a type of
// its own so system-menu and group parts cannot be mixed up.
class CXTPRibbonMarkupThemePartSystemMenu : public CXTPMarkupThemePart
{};
