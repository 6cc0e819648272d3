#pragma once
#include "toolkit/themes/CXTPMarkupThemePart.h"

// A border part of a flat frame theme; a type of its own so border and
// caption-button parts cannot be mixed up.
class CXTPModernUIFrameBorder : public CXTPMarkupThemePart
{};
