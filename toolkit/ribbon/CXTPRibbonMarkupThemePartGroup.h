#pragma once
#include "toolkit/themes/CXTPMarkupThemePart.h"

// A group part of a markup ribbon theme (group background, popup button,
// popup toolbar); a type of its own so group and system-menu parts cannot
// be mixed up.
class CXTPRibbonMarkupThemePartGroup : public CXTPMarkupThemePart
{};
