#pragma once
#include <windows.h>

#include "platform/classlib/CWnd.h"

class CDC;
class CXTPDockingPaneContext;

// One docking sticker: a small popup that draws the pieces of its flags from
// the sticker style's bitmap (DockingStickerGeometryTables) and finds the
// piece under a point by drawing each alone on black and reading the pixel.
// Flags: 1 left, 2 right, 4 top, 8 bottom arrow, 16 centre, 32 compound
// (the cross with its background; without it a single edge sticker).
// The docking context places the stickers and gives each its window region.
class CXTPDockingPaneContextStickerWnd : public CWnd
{
public:
    enum {
        StickerLeft = 1,
        StickerRight = 2,
        StickerTop = 4,
        StickerBottom = 8,
        StickerCentre = 16,
        StickerCompound = 32,
    };

    CXTPDockingPaneContextStickerWnd(CXTPDockingPaneContext* pContext, int nFlags);
    ~CXTPDockingPaneContextStickerWnd() override;

    // A tool popup shown at rc (screen), owned by pOwner; the window takes
    // hRegion (may be null) as its region.
    BOOL CreateSticker(CRect rc, CWnd* pOwner, HRGN hRegion = nullptr);
    // Draws the sticker of the manager's current style at the origin.
    void DrawSticker(CDC* pDC);
    // The flag of the piece under the screen point, else 0.
    int HitTest(CPoint ptScreen);
    void SetHighlighted(int nPart);
    int GetHighlighted() const { return m_nHighlighted; }
    int GetFlags() const { return m_nFlags; }
    // The sticker's extent in the given style (cross or single arrow).
    static CSize GetStickerSize(int nStyle, int nFlags);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

protected:
    void PostNcDestroy() override {}
    int GetStickerStyle() const;
    // Draws one table entry; the single-edge pieces sit at the origin.
    void DrawPiece(HDC hdc, int nStyle, int nEntry, BOOL bAtOrigin);

    CXTPDockingPaneContext* m_pContext;
    int m_nFlags;
    int m_nHighlighted = 0;

    DECLARE_MESSAGE_MAP()
};
