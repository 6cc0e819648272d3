/*
 * Builds the whole group in its constructor by walking one table of names and system colour
 * indexes. Each row yields four children that share the index: two hold the colour and the brush
 * as they are at that moment, two hold keys that carry only the index. The two free functions do
 * the actual reading of the system colour and return a new object that the caller owns.
 */
#include "toolkit/markup/CXTPMarkupSystemColorsStaticExtension.h"

#include <string>

#include "toolkit/markup/CXTPMarkupColor.h"
#include "toolkit/markup/CXTPMarkupSolidColorBrush.h"
#include "toolkit/markup/CXTPMarkupSystemBrushKeyStaticExtension.h"
#include "toolkit/markup/CXTPMarkupSystemBrushStaticExtension.h"
#include "toolkit/markup/CXTPMarkupSystemColorKeyStaticExtension.h"
#include "toolkit/markup/CXTPMarkupSystemColorStaticExtension.h"

namespace {

struct SystemColorName
{
    LPCWSTR lpszName;
    int nIndex;
};

// The names differ from the Windows constants in places: "Control" stands for COLOR_BTNFACE and
// "HotTrack" for COLOR_HOTLIGHT. A new row is all it takes to add a colour with its four children.
const SystemColorName g_systemColors[] = {
    {L"ActiveBorder", COLOR_ACTIVEBORDER},
    {L"ActiveCaption", COLOR_ACTIVECAPTION},
    {L"ActiveCaptionText", COLOR_CAPTIONTEXT},
    {L"AppWorkspace", COLOR_APPWORKSPACE},
    {L"Control", COLOR_BTNFACE},
    {L"ControlDark", COLOR_BTNSHADOW},
    {L"ControlDarkDark", COLOR_3DDKSHADOW},
    {L"ControlLight", COLOR_3DLIGHT},
    {L"ControlLightLight", COLOR_BTNHIGHLIGHT},
    {L"ControlText", COLOR_BTNTEXT},
    {L"Desktop", COLOR_BACKGROUND},
    {L"GradientActiveCaption", COLOR_GRADIENTACTIVECAPTION},
    {L"GradientInactiveCaption", COLOR_GRADIENTINACTIVECAPTION},
    {L"GrayText", COLOR_GRAYTEXT},
    {L"Highlight", COLOR_HIGHLIGHT},
    {L"HighlightText", COLOR_HIGHLIGHTTEXT},
    {L"HotTrack", COLOR_HOTLIGHT},
    {L"InactiveBorder", COLOR_INACTIVEBORDER},
    {L"InactiveCaption", COLOR_INACTIVECAPTION},
    {L"InactiveCaptionText", COLOR_INACTIVECAPTIONTEXT},
    {L"Info", COLOR_INFOBK},
    {L"InfoText", COLOR_INFOTEXT},
    {L"Menu", COLOR_MENU},
    {L"MenuBar", COLOR_MENUBAR},
    {L"MenuHighlight", COLOR_MENUHILIGHT},
    {L"MenuText", COLOR_MENUTEXT},
    {L"ScrollBar", COLOR_SCROLLBAR},
    {L"Window", COLOR_WINDOW},
    {L"WindowFrame", COLOR_WINDOWFRAME},
    {L"WindowText", COLOR_WINDOWTEXT},
};

} // namespace

CXTPMarkupColor* CreateSystemColorValue(int nIndex)
{
    return new CXTPMarkupColor(::GetSysColor(nIndex));
}

CXTPMarkupSolidColorBrush* CreateSystemColorBrush(int nIndex)
{
    return new CXTPMarkupSolidColorBrush(::GetSysColor(nIndex));
}

CXTPMarkupSystemColorsStaticExtension::CXTPMarkupSystemColorsStaticExtension()
    : CXTPMarkupStaticExtension(L"SystemColors")
{
    for (const SystemColorName& row : g_systemColors) {
        const std::wstring strName(row.lpszName);
        // The suffix makes the name of each child: the first row gives ActiveBorderColor,
        // ActiveBorderColorKey, ActiveBorderBrush and ActiveBorderBrushKey, and 30 rows give 120
        // children. The joined name is a temporary that ends with its statement, so a pointer to
        // it must not be kept.
        AddChild(new CXTPMarkupSystemColorStaticExtension((strName + L"Color").c_str(), row.nIndex));
        AddChild(new CXTPMarkupSystemColorKeyStaticExtension((strName + L"ColorKey").c_str(), row.nIndex));
        AddChild(new CXTPMarkupSystemBrushStaticExtension((strName + L"Brush").c_str(), row.nIndex));
        AddChild(new CXTPMarkupSystemBrushKeyStaticExtension((strName + L"BrushKey").c_str(), row.nIndex));
    }
}
