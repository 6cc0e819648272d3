/*
 * Starts the Visual Studio 2012 frame with a light grey caption background.
 */
#include "toolkit/themes/CXTPFrameThemeVisualStudio2012Light.h"

CXTPFrameThemeVisualStudio2012Light::CXTPFrameThemeVisualStudio2012Light(CXTPPaintManager* pPaintManager)
    : CXTPFrameThemeVisualStudio2012(pPaintManager)
{
    SetCaptionBackground(RGB(239, 239, 242));
}
