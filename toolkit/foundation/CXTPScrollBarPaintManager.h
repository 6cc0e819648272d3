#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"

class CDC;
class CXTPScrollBase;

// Base of the painters of toolkit scroll bars (and, through the slider
// painters, of sliders): the metrics the geometry uses and the drawing
// steps, all empty here, run in a fixed order by PaintScrollBar.
class CXTPScrollBarPaintManager
{
public:
    // The part rectangles of one bar, computed from its geometry.
    struct CParts
    {
        BOOL bEnabled = FALSE;
        BOOL bHasThumb = FALSE;
        CRect rcArrowUp;
        CRect rcArrowDown;
        CRect rcTrack;
        CRect rcPageUp;
        CRect rcPageDown;
        CRect rcThumb;
    };

    CXTPScrollBarPaintManager() = default;
    virtual ~CXTPScrollBarPaintManager() = default;

    CXTPScrollBarPaintManager(const CXTPScrollBarPaintManager&) = delete;
    CXTPScrollBarPaintManager& operator=(const CXTPScrollBarPaintManager&) = delete;

    virtual void PaintScrollBar(CDC* pDC, CXTPScrollBase* pScroll);
    virtual void RefreshMetrics();
    virtual void DrawBackgroundHorz(CDC* /*pDC*/, CXTPScrollBase* /*pScroll*/, const CParts& /*parts*/) {}
    virtual void DrawBackgroundVert(CDC* /*pDC*/, CXTPScrollBase* /*pScroll*/, const CParts& /*parts*/) {}
    virtual void DrawArrowButtonsHorz(CDC* /*pDC*/, CXTPScrollBase* /*pScroll*/, const CParts& /*parts*/) {}
    virtual void DrawArrowButtonsVert(CDC* /*pDC*/, CXTPScrollBase* /*pScroll*/, const CParts& /*parts*/) {}
    virtual void DrawArrowGlyphsHorz(CDC* /*pDC*/, CXTPScrollBase* /*pScroll*/, const CParts& /*parts*/) {}
    virtual void DrawArrowGlyphsVert(CDC* /*pDC*/, CXTPScrollBase* /*pScroll*/, const CParts& /*parts*/) {}
    virtual void DrawTrackHorz(CDC* /*pDC*/, CXTPScrollBase* /*pScroll*/, const CParts& /*parts*/) {}
    virtual void DrawTrackVert(CDC* /*pDC*/, CXTPScrollBase* /*pScroll*/, const CParts& /*parts*/) {}
    virtual void DrawThumbHorz(CDC* /*pDC*/, CXTPScrollBase* /*pScroll*/, const CParts& /*parts*/) {}
    virtual void DrawThumbVert(CDC* /*pDC*/, CXTPScrollBase* /*pScroll*/, const CParts& /*parts*/) {}
    virtual void DrawSizeBox(CDC* /*pDC*/, CXTPScrollBase* /*pScroll*/, const CRect& /*rc*/) {}

    static CParts CalcParts(const CXTPScrollBase* pScroll);
    // State n (from 1) of a vertical strip of equal states of rc's height.
    static CRect GetStateRect(const CRect& rc, int nState);
    // Glyph 48 + nDirection (left, right, up, down); clr -1 is black when
    // enabled and the button-shadow colour when not.
    static void DrawArrowGlyph(CDC* pDC, const CRect& rc, int nDirection, BOOL bEnabled,
                               COLORREF clr = static_cast<COLORREF>(-1));

    int m_cxHScroll = 0;
    int m_cyHScroll = 0;
    int m_cyVScroll = 0;
    int m_cxVScroll = 0;
    int m_nThumbLength = 0; // fixed thumb length; 0 = proportional
    COLORREF m_clrBack = 0;
    COLORREF m_clrBackHilite = 0;
    COLORREF m_clrBorder = 0;
    COLORREF m_clrBorderHilite = 0;
    COLORREF m_clrFace = 0;
};
