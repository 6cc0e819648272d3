/*
 * Supplies the light variant as one table indexed by colour number, parallel to the dark one.
 * RefreshColors writes all of it as custom values, so calling it again gives the same colours.
 */
#include "toolkit/themes/CXTPCommandBarsColorSetVisualStudio2012Light.h"

namespace {

// Marks an entry without a colour; RGB leaves the top byte zero and so can never produce it.
constexpr COLORREF kNone = COLORREF(-1);

// By colour number; the roles are those of CXTPCommandBarsVisualStudio2012Theme.
constexpr COLORREF kLight[CXTPCommandBarsColorSet::xtpColorCount] = {
    RGB(239, 239, 242),
    RGB(239, 239, 242),
    RGB(153, 153, 153),
    RGB(30, 30, 30),
    RGB(30, 30, 30),
    RGB(30, 30, 30),
    RGB(204, 206, 219),
    RGB(231, 232, 236),
    RGB(254, 254, 254),
    RGB(0, 122, 204),
    RGB(50, 153, 255),
    RGB(0, 122, 204),
    RGB(254, 254, 254),
    RGB(0, 122, 204),
    RGB(240, 239, 241),
    RGB(0, 122, 204),
    kNone,
    kNone,
    kNone,
    kNone,
    kNone,
    RGB(113, 113, 113),
    RGB(30, 30, 30),
    RGB(30, 30, 30),
    RGB(198, 198, 198),
    RGB(239, 239, 242),
    RGB(254, 254, 254),
    RGB(254, 254, 254),
    RGB(239, 239, 242),
    RGB(198, 198, 198),
    RGB(239, 239, 242),
    RGB(239, 239, 242),
    RGB(239, 239, 242),
    RGB(198, 198, 198),
    RGB(219, 221, 230),
    RGB(252, 252, 252),
    RGB(252, 252, 252),
    RGB(252, 252, 252),
    RGB(113, 113, 113),
    RGB(219, 221, 230),
    RGB(255, 255, 255),
    RGB(0, 122, 204),
    RGB(222, 223, 232),
    RGB(0, 122, 204),
    RGB(219, 221, 230),
    RGB(255, 255, 255),
    RGB(255, 255, 255),
    RGB(0, 122, 204),
    RGB(255, 255, 255),
    RGB(205, 208, 214),
    RGB(247, 246, 248),
    RGB(113, 113, 113),
    RGB(255, 255, 255),
    RGB(0, 122, 204),
};

} // namespace

void CXTPCommandBarsColorSetVisualStudio2012Light::RefreshColors()
{
    // Rows 16 to 20 are none here, while the dark table has colours in 16 to 18. A number must
    // mean the same in both tables, so a row added or moved in one needs the same change in the
    // other.
    SetCustomColors(kLight);
}
