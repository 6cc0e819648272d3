#pragma once
#include "toolkit/themes/CXTPMarkupThemePart.h"

// A caption-button part of a flat frame theme.
class CXTPModernUIFrameCaptionButton : public CXTPMarkupThemePart
{};
