#pragma once
#include <windows.h>

#include <initializer_list>
#include <vector>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CString.h"

class CDC;
class CXTPTabManager;
class CXTPTabManagerItem;
class CXTPTabPaintManager;

// An appearance of tab strips: header margins, row height and spacing, the
// layout of the items, the painting of the header band and page frame and
// the shape of a single tab. The tab paint manager owns one (created by its
// SetAppearance) and refreshes it when installed and on every metrics
// refresh. The base draws no tab shape; each concrete set does, then hands
// the content to the paint manager.
class CXTPTabPaintManagerTheme
{
public:
    // A tab's outline given for the top position, mapped onto the tab's real
    // position: left swaps x and y, bottom flips vertically, right does both.
    class CFigure
    {
    public:
        CFigure(const CRect& rcTab, int nPosition);

        // Where a point of the top-position figure lands.
        POINT Map(int x, int y) const;
        // A cx by cy block at (x, y) of the figure, mapped; empty sizes give nothing.
        void FillRect(CDC* pDC, int x, int y, int cx, int cy, COLORREF clr) const;
        // A one-pixel polyline through ptStart and then relative steps.
        void Polyline(CDC* pDC, COLORREF clr, POINT ptStart, std::initializer_list<POINT> steps) const;
        // Absolute figure points, mapped.
        std::vector<POINT> MapPoints(std::initializer_list<POINT> points) const;
        // The tab rectangle in the top position's frame.
        const CRect& Rect() const { return m_rc; }

    private:
        CRect m_rc;
        CRect m_rcTab;
        int m_nPosition;
    };

    CXTPTabPaintManagerTheme() = default;
    virtual ~CXTPTabPaintManagerTheme() = default;

    CXTPTabPaintManagerTheme(const CXTPTabPaintManagerTheme&) = delete;
    CXTPTabPaintManagerTheme& operator=(const CXTPTabPaintManagerTheme&) = delete;

    // The row text height: a space in the normal tab font plus 3, at least 18.
    virtual void RefreshMetrics();
    // The band of the header's thickness at the strip's side of rc.
    virtual CRect GetHeaderRect(CRect rc, CXTPTabManager* pTabManager) const;
    virtual CRect GetHeaderClipBox(CDC* pDC, CXTPTabManager* pTabManager) const;
    // rc less the header (the page area with its frame).
    virtual CRect GetClientRect(CRect rc, CXTPTabManager* pTabManager) const;
    virtual CRect GetHeaderMargin() const { return m_rcHeaderMargin; }
    virtual CRect GetClientMargin() const;
    virtual int GetItemLength(CDC* pDC, CXTPTabManagerItem* pItem) const;
    virtual int GetButtonHeight(const CXTPTabManager* pTabManager) const;
    // What is redrawn for an item: its rectangle grown by 2.
    virtual CRect GetItemDrawRect(CXTPTabManagerItem* pItem) const;
    virtual void DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl);
    // Paints the header band and the page frame; returns the header rectangle.
    virtual CRect FillTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl);
    virtual void AdjustItems(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl);
    virtual void AdjustClientRect(CXTPTabManager* pTabManager, CRect& rcClient) const;
    virtual void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem);
    // One part of a workspace frame (0 frame, 1 inset, 2 and 3 splitters,
    // 4 background) for the MDI tab client and containers.
    virtual void DrawWorkspacePart(CDC* pDC, LPRECT lpRect, int nPart);
    virtual int GetColorSetMask() const { return 0xFFFF; }
    virtual int GetDefaultColorSet() const { return 1; }
    virtual void DrawText(CDC* pDC, CXTPTabManager* pTabManager, const CString& str, LPRECT lpRect, UINT nFormat);

    // A one-pixel line along one side (0 top, 1 left in clrTopLeft; 2
    // bottom, 3 right in clrBottomRight); a colour of -1 draws nothing.
    static void DrawSideLine(CDC* pDC, CRect rc, int nSide, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // A one-pixel line through a start point followed by relative steps.
    static void DrawPolyline(CDC* pDC, COLORREF clr, const POINT* pts, int nCount);
    // Fills the polygon (relative steps unless bAbsolute) with the colour
    // set's fill of the item, clipped to it; returns the fill colour.
    COLORREF FillItemPolygon(CDC* pDC, CXTPTabManagerItem* pItem, const POINT* pts, int nCount, BOOL bAbsolute);
    // FillItemPolygon for absolute points of a figure.
    COLORREF FillFigure(CDC* pDC, CXTPTabManagerItem* pItem, const CFigure& figure,
                        std::initializer_list<POINT> points);

    void SetPaintManager(CXTPTabPaintManager* pPaintManager) { m_pPaintManager = pPaintManager; }
    CXTPTabPaintManager* GetPaintManager() const { return m_pPaintManager; }
    int GetRowTextHeight() const { return m_nRowTextHeight; }
    int GetHeaderHeight(const CXTPTabManager* pTabManager) const;
    BOOL IsLeftToRight() const { return m_bLeftToRight; }

    CRect m_rcHeaderMargin;
    int m_nRowSpacing = -2;

protected:
    // An item's rectangle grown by half its thickness at both ends along the
    // strip, for tabs whose slopes reach past it.
    static CRect GetSlopedItemRect(CXTPTabManagerItem* pItem);
    // The header band through the colour set, then the page filled and
    // framed by the client-frame style.
    void FillHeaderAndPage(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl);
    // The same with the page frame in clrFrame.
    void FillHeaderAndPage(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl, COLORREF clrFrame);
    // Fills the page and frames it for the client-frame style: a 3-D frame
    // (light, dark) with an inner shadow line, or the line(s) on the header
    // side; a colour of -1 draws nothing.
    void PaintRaisedPageFrame(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl, COLORREF clrLight,
                              COLORREF clrDark, COLORREF clrShadow);
    // The header grown by one pixel on the page side, through the colour set.
    void FillGrownHeader(CXTPTabManager* pTabManager, CDC* pDC);
    // The item filled by its state colour, then its content.
    void DrawPlainButton(CDC* pDC, CXTPTabManagerItem* pItem);

    int m_nRowTextHeight = 18;
    CXTPTabPaintManager* m_pPaintManager = nullptr;
    BOOL m_bLeftToRight = FALSE;
};
