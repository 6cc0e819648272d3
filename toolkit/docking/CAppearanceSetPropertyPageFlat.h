#pragma once
#include "toolkit/docking/CXTPTabThemeFlat.h"

// Rounded flat tabs (appearance id 2): the selected tab outlined with round
// corners, the others separated by short lines; the outer corners are
// softened by blending into the page and frame colours. Its framed variant
// (frame every item off) serves the derived sets.
class CAppearanceSetPropertyPageFlat : public CXTPTabThemeFlat
{
public:
    CAppearanceSetPropertyPageFlat();

    void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;
    int GetDefaultColorSet() const override { return 1; }

    // Blends the pixels of the two corners on the strip's outer edge of rc
    // into the page and frame colours.
    static void SoftenCorners(CDC* pDC, CRect rc, COLORREF clrPage, COLORREF clrFrame, int nPosition);

    BOOL m_bRoundedCorners = TRUE;
    BOOL m_bFrameEveryItem = TRUE;

protected:
    // The hot-border colour for a hot tab when the colour set has one,
    // else the frame-border colour.
    COLORREF GetFrameColor(CXTPTabManagerItem* pItem) const;
};
