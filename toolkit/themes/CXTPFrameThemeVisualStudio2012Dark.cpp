/*
 * Reuses the Visual Studio 2012 frame, changing only the starting caption background.
 */
#include "toolkit/themes/CXTPFrameThemeVisualStudio2012Dark.h"

CXTPFrameThemeVisualStudio2012Dark::CXTPFrameThemeVisualStudio2012Dark(CXTPPaintManager* pPaintManager)
    : CXTPFrameThemeVisualStudio2012(pPaintManager)
{
    SetCaptionBackground(RGB(45, 45, 48));
}
