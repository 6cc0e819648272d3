/*
 * Checks that docking stickers answer hits at the places where they paint their pieces. The
 * expected points are computed from the same geometry table that lists the pieces, and a sticker
 * is then asked twice about each point: through HitTest and by drawing it into a bitmap and
 * reading the pixel. One test covers the compound cross in four styles, the other a sticker with a
 * single arrow.
 */
#include <gtest/gtest.h>

#include "platform/classlib/CDC.h"
#include "tests/toolkit/docking/DockingLayoutFixture.h"
#include "toolkit/docking/CXTPDockingPaneContext.h"
#include "toolkit/docking/CXTPDockingPaneContextStickerWnd.h"
#include "toolkit/docking/DockingStickerGeometryTables.h"

namespace {

using CXTPDockingPaneContextStickerWndTest = DockingLayoutFixture;
using Sticker = CXTPDockingPaneContextStickerWnd;

// The centre of a table entry inside a compound sticker (or at the origin).
CPoint PieceCentre(int nStyle, int nEntry, bool bAtOrigin)
{
    const DockingStickerPiece& piece = DockingStickerGeometryTables::GetStickerPieces(nStyle)[nEntry];
    CPoint pt = bAtOrigin ? CPoint(0, 0) : CPoint(piece.ptDest);
    // Half sizes are rounded down: a piece of 29 x 32 has its centre at (14, 16).
    return pt + CSize((piece.rcSrc.right - piece.rcSrc.left) / 2, (piece.rcSrc.bottom - piece.rcSrc.top) / 2);
}

// The sticker drawn into a black bitmap; the colour at a point.
COLORREF DrawnPixel(Sticker& sticker, CSize size, CPoint pt)
{
    // The bitmap is made from the screen's device context, because a fresh memory context holds a
    // monochrome bitmap and would give a monochrome result.
    HDC hdcScreen = ::GetDC(nullptr);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(hdcScreen));
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, size.cx, size.cy);
    ::ReleaseDC(nullptr, hdcScreen);
    // The old bitmap has to be kept and selected again before hbm is deleted, since a bitmap
    // should not be deleted while it is selected into a device context.
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hbm);
    ::PatBlt(dc.GetSafeHdc(), 0, 0, size.cx, size.cy, BLACKNESS);
    // Everything was painted black just before, so a pixel that is not black afterwards was
    // painted by the sticker.
    sticker.DrawSticker(&dc);
    COLORREF clr = ::GetPixel(dc.GetSafeHdc(), pt.x, pt.y);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(dc.Detach());
    return clr;
}

} // namespace

TEST_F(CXTPDockingPaneContextStickerWndTest, CrossPiecesAreHitWhereTheyAreDrawn)
{
    struct Case
    {
        int nTheme; // brings the sticker style
        int nStyle;
    };
    const Case cases[] = {{9, 1}, {15, 2}, {16, 3}, {21, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStyle);
        // The theme brings the sticker style, so it is set before the size is computed and the
        // sticker is made. The check that follows stops the test if the theme brings another style
        // than the row's table entries belong to.
        m_pManager->SetTheme(c.nTheme);
        ASSERT_EQ(m_pManager->GetStickerStyle(), c.nStyle);
        const int nFlags = Sticker::StickerLeft | Sticker::StickerRight | Sticker::StickerTop | Sticker::StickerBottom |
                           Sticker::StickerCentre | Sticker::StickerCompound;
        const CSize size = Sticker::GetStickerSize(c.nStyle, nFlags);
        Sticker sticker(m_pManager->GetDockingContext(), nFlags);
        const CPoint ptOrigin(200, 150);
        ASSERT_TRUE(sticker.CreateSticker(CRect(ptOrigin, size), m_pFrame));

        struct Part
        {
            int nEntry;
            int nFlag;
        };
        // Entries 0 to 3 of the table run top, left, bottom, right, and the centre is entry 8.
        const Part parts[] = {{0, Sticker::StickerTop},
                              {1, Sticker::StickerLeft},
                              {2, Sticker::StickerBottom},
                              {3, Sticker::StickerRight},
                              {8, Sticker::StickerCentre}};
        for (const Part& p : parts) {
            SCOPED_TRACE(p.nFlag);
            const CPoint pt = PieceCentre(c.nStyle, p.nEntry, false);
            // HitTest takes screen points while drawing uses points inside the sticker, so only
            // this call adds the origin.
            EXPECT_EQ(sticker.HitTest(ptOrigin + CSize(pt.x, pt.y)), p.nFlag);
            EXPECT_NE(DrawnPixel(sticker, size, pt) & 0xFFFFFF, 0u);
        }
        // Outside the window nothing is hit.
        EXPECT_EQ(sticker.HitTest(ptOrigin - CSize(5, 5)), 0);

        // A highlighted arrow is drawn from its highlighted piece.
        const CPoint ptTop = PieceCentre(c.nStyle, 0, false);
        // Near the left edge of the top arrow, away from its glyph.
        const CPoint ptCorner(DockingStickerGeometryTables::GetStickerPieces(c.nStyle)[0].ptDest.x + 3, ptTop.y);
        // Read before the highlight is set, because the sticker keeps that state for later
        // drawing.
        const COLORREF clrNormal = DrawnPixel(sticker, size, ptCorner);
        sticker.SetHighlighted(Sticker::StickerTop);
        EXPECT_NE(DrawnPixel(sticker, size, ptCorner), clrNormal);
    }
}

TEST_F(CXTPDockingPaneContextStickerWndTest, EdgeStickersUseTheSingleArrows)
{
    // Style 1: the single top arrow is the 29 x 32 piece at the origin.
    const CSize size = Sticker::GetStickerSize(1, Sticker::StickerTop);
    EXPECT_EQ(size, CSize(29, 32));
    // Without the compound flag the sticker consists of this one arrow, drawn at its own origin.
    Sticker sticker(m_pManager->GetDockingContext(), Sticker::StickerTop);
    ASSERT_TRUE(sticker.CreateSticker(CRect(CPoint(300, 300), size), m_pFrame));
    EXPECT_EQ(sticker.HitTest(CPoint(300 + 14, 300 + 16)), Sticker::StickerTop);
    EXPECT_NE(DrawnPixel(sticker, size, CPoint(14, 16)) & 0xFFFFFF, 0u);
    EXPECT_TRUE(sticker.GetStyle() & WS_POPUP);
    EXPECT_TRUE(sticker.GetExStyle() & WS_EX_TOOLWINDOW);
}
