#pragma once
#include <windows.h>

// One piece of a docking sticker: where it goes inside the sticker window
// and where it is cut from the sticker style's bitmap.
struct DockingStickerPiece
{
    POINT ptDest;
    RECT rcSrc;
};

// The constant piece tables of the docking stickers, one per sticker look,
// and the PNG resource each look cuts its pieces from. The roles of the
// entries: 0-3 the cross's arrows (top, left, bottom, right), 4-7 the same
// highlighted, 8 the centre, 9 the highlighted centre (style 1: the cross
// background with the centre highlighted), 10 the cross background, 11-14
// the single edge arrows and 15-18 those highlighted (not in style 0).
// scripts/make-sticker-art reads the rows of the .cpp to draw the artwork,
// so keep one entry per line.
class DockingStickerGeometryTables
{
public:
    enum {
        PieceTopArrow = 0,
        PieceCentre = 8,
        PieceCentreHighlighted = 9,
        PieceCrossBackground = 10,
        PieceSingleTopArrow = 11,
        PieceSingleTopArrowHighlighted = 15,
    };

    // The first entry of the style's table; null for a style outside 0-8.
    static const DockingStickerPiece* GetStickerPieces(int nStyle);
    // The number of entries of the style's table (11 or 19; 0 outside 0-8).
    static int GetStickerPieceCount(int nStyle);
    // The PNG resource of the style (style 0 by the colour manager's current
    // system theme); 0 for a style outside 0-8.
    static UINT GetStickerBitmap(int nStyle);
    // Style 0 draws its cross background from this bitmap.
    static UINT GetStyle0BackgroundBitmap() { return 9476; }
};
