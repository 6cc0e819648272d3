#pragma once
#include <windows.h>

#include "controls/CBlackXYSliderModel.h"

// A two-dimensional slider pad without a window: its host draws it into its
// own device context where it likes and does the hit testing and dragging
// itself, through the pad rectangle that Draw leaves.
class CBlackXYSliderInline : public CBlackXYSliderModel
{
public:
    CBlackXYSliderInline() = default;
    ~CBlackXYSliderInline() override = default;

    // The size the host will draw the pad at, used by the next SetXY.
    void SetSize(int nWidth, int nHeight);
    void SetXY(int x, int y);
    void Draw(CDC* pDC, int nLeft, int nTop, int nWidth, int nHeight);

    int m_nDrawWidth = 100;
    int m_nDrawHeight = 100;
};
