#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"

class CDC;
class CXTPTabManager;
class CXTPTabManagerItem;
class CXTPTabManagerNavigateButton;
class CXTPTabPaintManager;

// The colours a tab strip is drawn with, and the fills of its header, page,
// tabs and navigate buttons. The tab paint manager owns one set at a time,
// tells it its owner and refreshes it when it is installed and on every
// metrics refresh; every refresh rewrites all colours (standard values, so
// custom values an application set survive). Colour sets of their own
// derive from this base and override the refresh and the fills.
class CXTPTabPaintManagerColorSet
{
public:
    CXTPTabPaintManagerColorSet() = default;
    virtual ~CXTPTabPaintManagerColorSet() = default;

    CXTPTabPaintManagerColorSet(const CXTPTabPaintManagerColorSet&) = delete;
    CXTPTabPaintManagerColorSet& operator=(const CXTPTabPaintManagerColorSet&) = delete;

    // Rewrites every colour from the system and the colour manager.
    virtual void ReloadMetrics();
    // The DC's text colour for the item's state.
    virtual void ApplyCaptionColor(CDC* pDC, CXTPTabManagerItem* pItem);
    // The header band: its gradient, or the owner's parent background when
    // both ends are the face colour and the owner paints it.
    virtual void PaintStripBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc);
    // Fills the page in the selected tab's colour; returns it.
    virtual COLORREF PaintPageBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc);
    // A tab of the state-buttons look: the selected one raised, the others
    // with an etched separator.
    virtual void PaintStateTab(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem);
    // Returns the colour used, -1 when a themed part was drawn instead.
    virtual COLORREF PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem);
    // Runs under the header clip before the rows are drawn.
    virtual void ClipPageCorner(CDC* pDC, CRect rc, CXTPTabManager* pTabManager);
    // The button's background for its state, then its glyph.
    virtual void PaintNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect rc);
    virtual COLORREF GetTabFaceColor(CXTPTabManagerItem* pItem) const;
    virtual BOOL UsesVisualStyle() const { return FALSE; }

    void SetPaintManager(CXTPTabPaintManager* pPaintManager) { m_pPaintManager = pPaintManager; }
    CXTPTabPaintManager* GetPaintManager() const { return m_pPaintManager; }

    CXTPPaintManagerColorGradient m_clrHeaderFace;
    CXTPPaintManagerColorGradient m_clrAutoHideFace;
    CXTPPaintManagerColor m_clrFrameBorder;
    CXTPPaintManagerColor m_clrPageFace;
    CXTPPaintManagerColor m_clrPaneFace;
    CXTPPaintManagerColor m_clrPageEdgeLight;
    CXTPPaintManagerColor m_clrTabClientBack;
    CXTPPaintManagerColor m_clrTabClientBorder;
    CXTPPaintManagerColor m_clrButton;
    CXTPPaintManagerColor m_clrButtonPressed;
    CXTPPaintManagerColor m_clrButtonHighlighted;
    CXTPPaintManagerColor m_clrButtonHighlightedClose;
    CXTPPaintManagerColor m_clrButtonSelected;
    CXTPPaintManagerColor m_clrButtonSelectedPressed;
    CXTPPaintManagerColor m_clrButtonSelectedHighlighted;
    CXTPPaintManagerColor m_clrSeparatorLight;
    CXTPPaintManagerColor m_clrButtonBorderHot;
    CXTPPaintManagerColor m_clrText;
    CXTPPaintManagerColor m_clrTextPressed;
    CXTPPaintManagerColor m_clrTextHighlighted;
    CXTPPaintManagerColor m_clrTextHighlightedClose;
    CXTPPaintManagerColor m_clrTextSelected;
    CXTPPaintManagerColor m_clrTextSelectedPressed;
    CXTPPaintManagerColor m_clrTextSelectedHighlighted;
    CXTPPaintManagerColor m_clrTextDisabled;
    CXTPPaintManagerColor m_clrActiveFilesGlyph;
    CXTPPaintManagerColor m_clrActiveFilesGlyphHighlighted;
    CXTPPaintManagerColor m_clrActiveFilesGlyphPressed;
    CXTPPaintManagerColor m_clrActiveFilesBack;
    CXTPPaintManagerColor m_clrActiveFilesBackHighlighted;
    CXTPPaintManagerColor m_clrActiveFilesBackPressed;
    // A first colour of -2 paints the face-and-highlight checkerboard.
    CXTPPaintManagerColorGradient m_clrStateTabFace;
    CXTPPaintManagerColorGradient m_clrStateTabEdge;
    CXTPPaintManagerColor m_clrRaisedEdgeLight;
    CXTPPaintManagerColor m_clrRaisedEdgeShadow;
    CXTPPaintManagerColor m_clrRaisedEdgeDark;
    CXTPPaintManagerColor m_clrSlantTabOutline;
    CXTPPaintManagerColor m_clrSlantTabOutlineSelected;
    CXTPPaintManagerColor m_clrSlantTabInnerShadow;
    CXTPPaintManagerColor m_clrSlantTabInnerLight;
    // Outer slant and top, outer base line, outer far slant, inner
    // highlight, inner shadow, inner base line.
    CXTPPaintManagerColor m_clrSheetTabLinesSelected[6];
    CXTPPaintManagerColor m_clrSheetTabLines[6];
    // Unset: the flat looks frame a hot tab in the frame-border colour.
    CXTPPaintManagerColor m_clrHotTabBorder;

protected:
    // A gradient across rc from clr1 to clr2, oriented by the tab position
    // nDirection (swapped for bottom and right, and again with the reverse
    // option); clr1 of -2 paints the checkerboard instead.
    void FillTwoColour(CDC* pDC, CRect rc, COLORREF clr1, COLORREF clr2, int nDirection) const;

    CXTPTabPaintManager* m_pPaintManager = nullptr;
};
