/*
 * Connects theme ids and painter kinds to the functions that build them. The command-bar classes
 * are registered first, then each row of the theme table, then the frame and slider painters,
 * which are described by create, refresh and delete callbacks. A new theme with a default
 * constructor needs only its header and a table row.
 */
#include "toolkit/themes/DAVRegisterThemeClasses.h"

#include "toolkit/commandbars/DAVRegisterCommandBarsClasses.h"
#include "toolkit/themes/CXTPCommandBarsNativeXPTheme.h"
#include "toolkit/themes/CXTPCommandBarsOffice2000Theme.h"
#include "toolkit/themes/CXTPCommandBarsOffice2003Theme.h"
#include "toolkit/themes/CXTPCommandBarsOffice2007SystemTheme.h"
#include "toolkit/themes/CXTPCommandBarsOffice2013Theme.h"
#include "toolkit/themes/CXTPCommandBarsOfficeXPTheme.h"
#include "toolkit/themes/CXTPCommandBarsVisualStudio2012Theme.h"
#include "toolkit/themes/CXTPCommandBarsVisualStudio2015Theme.h"
#include "toolkit/themes/CXTPFrameThemeOffice2007System.h"
#include "toolkit/themes/CXTPResourceTheme.h"
#include "toolkit/themes/CXTPSliderThemeOffice2007System.h"
#include "toolkit/themes/CXTPVisualStudio2005Theme.h"
#include "toolkit/themes/CXTPVisualStudio2008Theme.h"
#include "toolkit/themes/CXTPVisualStudio2010Theme.h"
#include "toolkit/themes/CXTPVisualStudio6Theme.h"

namespace {

// Turns a default constructor into a plain function whose address fits the table. The Visual
// Studio 2012 theme takes a style argument and so has its own two functions below.
template <class T>
CXTPPaintManager* Create()
{
    return new T;
}

CXTPPaintManager* CreateVisualStudio2012Light()
{
    return new CXTPCommandBarsVisualStudio2012Theme(CXTPCommandBarsVisualStudio2012Theme::xtpStyleLight);
}

CXTPPaintManager* CreateVisualStudio2012Dark()
{
    return new CXTPCommandBarsVisualStudio2012Theme(CXTPCommandBarsVisualStudio2012Theme::xtpStyleDark);
}

// Theme ids without an entry (10 among them) get the class of id 0.
struct THEME_CLASS
{
    int nThemeId;
    CXTPPaintManager::PFNCREATETHEME pfnCreate;
};

// Several ids share a factory: 13 and 14 both build the light Visual Studio 2012 theme, and 12 and
// 17 the Office 2013 one, so the class alone cannot tell which id was asked for.
const THEME_CLASS g_arrThemes[] = {
    {0, &Create<CXTPCommandBarsOffice2000Theme>},
    {1, &Create<CXTPCommandBarsOfficeXPTheme>},
    {2, &Create<CXTPCommandBarsOffice2003Theme>},
    {3, &Create<CXTPCommandBarsNativeXPTheme>},
    {4, &Create<CXTPVisualStudio2005Theme>},
    {5, &Create<CXTPResourceTheme>},
    {7, &Create<CXTPVisualStudio2008Theme>},
    {8, &Create<CXTPVisualStudio6Theme>},
    {9, &Create<CXTPVisualStudio2010Theme>},
    {11, &Create<CXTPCommandBarsOffice2007SystemTheme>},
    {12, &Create<CXTPCommandBarsOffice2013Theme>},
    {13, &CreateVisualStudio2012Light},
    {14, &CreateVisualStudio2012Light},
    {15, &CreateVisualStudio2012Dark},
    {16, &Create<CXTPCommandBarsVisualStudio2015Theme>},
    {17, &Create<CXTPCommandBarsOffice2013Theme>},
};

} // namespace

void DAVRegisterThemeClasses()
{
    DAVRegisterCommandBarsClasses();
    for (const THEME_CLASS& theme : g_arrThemes)
        CXTPPaintManager::RegisterThemeClass(theme.nThemeId, theme.pfnCreate);

    CXTPPaintManager::PAINTER_CLASS frame;
    // The painter travels as void*, so it is converted to CXTPFramePainter* first, the exact type
    // the other two callbacks cast back to. If one of the three used a different class, the
    // pointer could be wrong wherever base and derived addresses differ.
    frame.pfnCreate = [](CXTPPaintManager* pOwner) -> void* {
        return static_cast<CXTPFramePainter*>(new CXTPFrameThemeOffice2007System(pOwner));
    };
    frame.pfnRefreshMetrics = [](void* p) { static_cast<CXTPFramePainter*>(p)->RefreshMetrics(); };
    // Deletes through the base type, which relies on CXTPFramePainter having a virtual destructor.
    frame.pfnDelete = [](void* p) { delete static_cast<CXTPFramePainter*>(p); };
    CXTPPaintManager::RegisterPainterClass(CXTPPaintManager::xtpPainterFrame, frame);

    // Follows the same scheme with CXTPSliderPaintManager as the agreed type, so its three
    // callbacks must also change together.
    CXTPPaintManager::PAINTER_CLASS slider;
    slider.pfnCreate = [](CXTPPaintManager* pOwner) -> void* {
        return static_cast<CXTPSliderPaintManager*>(new CXTPSliderThemeOffice2007System(pOwner));
    };
    slider.pfnRefreshMetrics = [](void* p) { static_cast<CXTPSliderPaintManager*>(p)->RefreshMetrics(); };
    slider.pfnDelete = [](void* p) { delete static_cast<CXTPSliderPaintManager*>(p); };
    CXTPPaintManager::RegisterPainterClass(CXTPPaintManager::xtpPainterSlider, slider);
}
