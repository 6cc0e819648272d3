/*
 * Supplies the dark variant as one table indexed by colour number. RefreshColors writes the whole
 * table as custom values, so calling it again gives the same colours.
 */
#include "toolkit/themes/CXTPCommandBarsColorSetVisualStudio2012Dark.h"

namespace {

// Marks an entry without a colour. RGB leaves the top byte zero, so no real colour can equal this
// value, which GetColor also returns for a number out of range.
constexpr COLORREF kNone = COLORREF(-1);

// By colour number; the roles are those of CXTPCommandBarsVisualStudio2012Theme.
constexpr COLORREF kDark[CXTPCommandBarsColorSet::xtpColorCount] = {
    RGB(45, 45, 48),
    RGB(45, 45, 48),
    RGB(70, 70, 74),
    RGB(241, 241, 241),
    RGB(241, 241, 241),
    RGB(241, 241, 241),
    RGB(51, 51, 55),
    RGB(27, 27, 28),
    RGB(62, 62, 64),
    RGB(0, 122, 204),
    RGB(50, 153, 255),
    RGB(0, 122, 204),
    RGB(62, 62, 64),
    RGB(1, 120, 208),
    RGB(45, 45, 48),
    RGB(0, 122, 204),
    RGB(255, 255, 255),
    RGB(153, 153, 153),
    RGB(255, 255, 255),
    kNone,
    kNone,
    RGB(153, 153, 153),
    RGB(241, 241, 241),
    RGB(241, 241, 241),
    RGB(67, 67, 70),
    RGB(45, 45, 48),
    RGB(62, 62, 64),
    RGB(62, 62, 64),
    RGB(45, 45, 48),
    RGB(67, 67, 70),
    RGB(45, 45, 48),
    RGB(45, 45, 48),
    RGB(45, 45, 48),
    RGB(67, 67, 70),
    RGB(67, 67, 70),
    RGB(51, 51, 55),
    RGB(51, 51, 51),
    RGB(51, 51, 51),
    RGB(153, 153, 153),
    RGB(67, 67, 70),
    RGB(63, 63, 70),
    RGB(0, 122, 204),
    RGB(31, 31, 32),
    RGB(0, 122, 204),
    RGB(67, 67, 70),
    RGB(63, 63, 70),
    RGB(63, 63, 70),
    RGB(0, 122, 204),
    RGB(255, 255, 255),
    RGB(35, 34, 36),
    RGB(72, 71, 73),
    RGB(153, 153, 153),
    RGB(255, 255, 255),
    RGB(0, 122, 204),
};

} // namespace

void CXTPCommandBarsColorSetVisualStudio2012Dark::RefreshColors()
{
    // Rows are matched by position alone: row 0 is 45, 45, 48, and rows 19 and 20 are none. Adding
    // or dropping a row shifts those after it, and rows missing at the end would silently become
    // 0, which is black.
    SetCustomColors(kDark);
}
