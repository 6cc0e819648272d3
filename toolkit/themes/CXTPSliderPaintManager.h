#pragma once
#include <windows.h>

#include "toolkit/foundation/CXTPScrollBarPaintManager.h"

class CXTPPaintManager;

// Base of the slider painters of the command-bar themes: a scroll-bar
// painter whose arrows are the slider's minus and plus buttons (16 x 16)
// and whose thumb is a knob of fixed length (11), all scaled. It draws
// nothing itself; the themes draw the whole slider in PaintScrollBar.
class CXTPSliderPaintManager : public CXTPScrollBarPaintManager
{
public:
    explicit CXTPSliderPaintManager(CXTPPaintManager* pPaintManager);

    void PaintScrollBar(CDC* /*pDC*/, CXTPScrollBase* /*pScroll*/) override {}
    void RefreshMetrics() override;

    CXTPPaintManager* GetPaintManager() const { return m_pPaintManager; }

protected:
    // What a theme draws a slider from. The part codes are the scroll
    // base's (60 minus, 61 plus, 62 and 63 the pages, 64 the knob), 0 none.
    struct CSliderState
    {
        CParts parts;
        int nPressed = 0;
        int nHot = 0;
    };
    // FALSE when there is no slider to draw: a vertical bar or an empty range.
    static BOOL GetSliderState(CXTPScrollBase* pScroll, CSliderState& state);
    static BOOL IsHotOrPressed(const CSliderState& state, int nPart)
    {
        return state.nHot == nPart || state.nPressed == nPart;
    }

    CXTPPaintManager* m_pPaintManager;
};
