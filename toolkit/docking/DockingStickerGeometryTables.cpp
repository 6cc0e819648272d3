/*
 * Maps a docking sticker style number to three things that must agree: a table of pieces, its
 * length and the bitmap the pieces are cut from. The tables are read by fixed index, so the order
 * of the rows matters as much as their numbers. Styles 3 to 8 share one geometry and differ only
 * in their bitmap. An unknown style gets null, zero and zero, so a loop over the count never
 * touches the null table.
 */
#include "toolkit/docking/DockingStickerGeometryTables.h"
#include <iterator>
#include "toolkit/foundation/CXTPColorManager.h"

namespace {

// scripts/make-sticker-art reads these tables one row a line.
// clang-format off
// Each row: destination x, y; source left, top, right, bottom.
const DockingStickerPiece kStyle0[] = {
    {{25, 0}, {0, 0, 43, 30}},
    {{0, 25}, {30, 33, 60, 76}},
    {{25, 63}, {43, 0, 86, 30}},
    {{63, 25}, {0, 33, 30, 76}},
    {{25, 0}, {0, 76, 43, 106}},
    {{0, 25}, {90, 33, 120, 76}},
    {{25, 63}, {43, 76, 86, 106}},
    {{63, 25}, {60, 33, 90, 76}},
    {{30, 30}, {86, 0, 119, 33}},
    {{30, 30}, {86, 76, 119, 109}},
    {{25, 25}, {0, 0, 43, 43}},
};

// A highlighted arrow, four rows after its plain one, has the same destination and size, so it
// covers it exactly: rows 0 and 4 are both 29 by 30 at (30, 0). Rows 11 to 18 have their
// destination at the origin.
const DockingStickerPiece kStyle1[] = {
    {{30, 0}, {61, 29, 90, 59}},
    {{0, 30}, {90, 30, 120, 59}},
    {{30, 59}, {91, 0, 120, 30}},
    {{60, 30}, {62, 0, 92, 29}},
    {{30, 0}, {61, 90, 90, 120}},
    {{0, 30}, {90, 91, 120, 120}},
    {{30, 59}, {91, 61, 120, 91}},
    {{60, 30}, {62, 61, 92, 90}},
    {{30, 30}, {120, 82, 148, 111}},
    {{24, 24}, {120, 41, 161, 82}},
    {{24, 24}, {120, 0, 161, 41}},
    {{0, 0}, {0, 29, 29, 61}},
    {{0, 0}, {29, 32, 61, 61}},
    {{0, 0}, {32, 0, 61, 32}},
    {{0, 0}, {0, 0, 32, 29}},
    {{0, 0}, {0, 90, 29, 122}},
    {{0, 0}, {29, 93, 61, 122}},
    {{0, 0}, {32, 61, 61, 93}},
    {{0, 0}, {0, 61, 32, 90}},
};

const DockingStickerPiece kStyle2[] = {
    {{36, 0}, {142, 35, 177, 70}},
    {{0, 35}, {177, 35, 212, 70}},
    {{36, 70}, {177, 0, 212, 35}},
    {{72, 35}, {142, 0, 177, 35}},
    {{36, 0}, {212, 35, 247, 70}},
    {{0, 35}, {247, 35, 282, 70}},
    {{36, 70}, {247, 0, 282, 35}},
    {{72, 35}, {212, 0, 247, 35}},
    {{37, 38}, {359, 0, 391, 31}},
    {{37, 38}, {359, 31, 391, 62}},
    {{15, 15}, {282, 0, 359, 75}},
    {{0, 0}, {0, 35, 35, 71}},
    {{0, 0}, {35, 36, 71, 71}},
    {{0, 0}, {36, 0, 71, 36}},
    {{0, 0}, {0, 0, 36, 35}},
    {{0, 0}, {71, 35, 106, 71}},
    {{0, 0}, {106, 36, 142, 71}},
    {{0, 0}, {107, 0, 142, 36}},
    {{0, 0}, {71, 0, 107, 35}},
};

// The pieces fill a square of 112: the right arrow starts at 72 and is 40 wide, which ends where
// the 112 wide background does.
const DockingStickerPiece kStyle3[] = {
    {{36, 0}, {80, 40, 120, 80}},
    {{0, 36}, {120, 40, 160, 80}},
    {{36, 72}, {120, 0, 160, 40}},
    {{72, 36}, {80, 0, 120, 40}},
    {{36, 0}, {80, 120, 120, 160}},
    {{0, 36}, {120, 120, 160, 160}},
    {{36, 72}, {120, 80, 160, 120}},
    {{72, 36}, {80, 80, 120, 120}},
    {{40, 40}, {160, 120, 192, 152}},
    {{40, 40}, {192, 120, 224, 152}},
    {{0, 0}, {160, 0, 272, 112}},
    {{0, 0}, {0, 40, 40, 80}},
    {{0, 0}, {40, 40, 80, 80}},
    {{0, 0}, {40, 0, 80, 40}},
    {{0, 0}, {0, 0, 40, 40}},
    {{0, 0}, {0, 120, 40, 160}},
    {{0, 0}, {40, 120, 80, 160}},
    {{0, 0}, {40, 80, 80, 120}},
    {{0, 0}, {0, 80, 40, 120}},
};
// clang-format on

} // namespace

const DockingStickerPiece* DockingStickerGeometryTables::GetStickerPieces(int nStyle)
{
    // Keep these cases in step with GetStickerPieceCount, or a caller could run past the end of a
    // shorter table.
    switch (nStyle) {
    case 0:
        return kStyle0;
    case 1:
        return kStyle1;
    case 2:
        return kStyle2;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return kStyle3;
    default:
        return nullptr;
    }
}

int DockingStickerGeometryTables::GetStickerPieceCount(int nStyle)
{
    // The counts come from the arrays themselves, so an added row is counted without a change
    // here.
    switch (nStyle) {
    case 0:
        return static_cast<int>(std::size(kStyle0));
    case 1:
        return static_cast<int>(std::size(kStyle1));
    case 2:
        return static_cast<int>(std::size(kStyle2));
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return static_cast<int>(std::size(kStyle3));
    default:
        return 0;
    }
}

UINT DockingStickerGeometryTables::GetStickerBitmap(int nStyle)
{
    if (nStyle == 0) {
        // Read each time: the system theme may change while the program runs.
        int nTheme = DAVGetColorManager()->GetCurrentSystemTheme();
        return nTheme == 2 ? 9478 : nTheme == 3 ? 9479 : 9477;
    }
    if (nStyle == 1)
        return 9480;
    if (nStyle == 2)
        return 9481;
    // The six ids must stay consecutive: style 3 gives 9482 and style 8 gives 9487.
    if (nStyle >= 3 && nStyle <= 8)
        return 9482 + (nStyle - 3);
    return 0;
}
