#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "toolkit/foundation/CXTPPaintManagerColor.h"
#include "toolkit/foundation/CXTPPaintManagerColorGradient.h"

class CDC;
class CXTPTabManager;
class CXTPTabManagerItem;
class CXTPTabPaintManager;

// The colours a tab strip is drawn with, and the fills of its header, page
// and tabs. The tab paint manager owns one set at a time and refreshes it
// when it is installed and on every metrics refresh. Only the colours the
// property-sheet look needs are kept here; the rest of the family comes
// with the docking panes.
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
    virtual void PaintStripBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc);
    // Returns the colour used.
    virtual COLORREF PaintPageBackground(CDC* pDC, CXTPTabManager* pTabManager, CRect rc);
    // Returns the colour used, -1 when a themed part was drawn instead.
    virtual COLORREF PaintTabFace(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem);
    virtual COLORREF GetTabFaceColor(CXTPTabManagerItem* pItem) const;
    virtual BOOL UsesVisualStyle() const { return FALSE; }

    void SetPaintManager(CXTPTabPaintManager* pPaintManager) { m_pPaintManager = pPaintManager; }
    CXTPTabPaintManager* GetPaintManager() const { return m_pPaintManager; }

    CXTPPaintManagerColorGradient m_clrHeaderFace;
    CXTPPaintManagerColor m_clrFrameBorder;
    CXTPPaintManagerColor m_clrPageFace;
    CXTPPaintManagerColor m_clrPaneFace;
    CXTPPaintManagerColor m_clrButton;
    CXTPPaintManagerColor m_clrButtonPressed;
    CXTPPaintManagerColor m_clrButtonHighlighted;
    CXTPPaintManagerColor m_clrButtonSelected;
    CXTPPaintManagerColor m_clrButtonSelectedHighlighted;
    CXTPPaintManagerColor m_clrText;
    CXTPPaintManagerColor m_clrTextHighlighted;
    CXTPPaintManagerColor m_clrTextSelected;
    CXTPPaintManagerColor m_clrTextSelectedHighlighted;
    CXTPPaintManagerColor m_clrTextDisabled;
    CXTPPaintManagerColor m_clrRaisedEdgeLight;
    CXTPPaintManagerColor m_clrRaisedEdgeShadow;
    CXTPPaintManagerColor m_clrRaisedEdgeDark;

protected:
    CXTPTabPaintManager* m_pPaintManager = nullptr;
};
