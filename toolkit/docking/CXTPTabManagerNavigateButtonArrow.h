#pragma once
#include "toolkit/docking/CXTPTabManager.h"
#include "toolkit/docking/CXTPTabManagerNavigateButton.h"

// The two scroll arrows of a strip's header. At every layout an arrow
// refreshes its tooltip and enabled state from the scroll position; in the
// automatic mode it shows only while the items overflow or are scrolled,
// never in the multi-row and shrink-to-fit layouts. Held down, an arrow
// scrolls the strip by one step per repeat.
class CXTPTabManager::CNavigateButtonArrow : public CXTPTabManagerNavigateButton
{
public:
    using CXTPTabManagerNavigateButton::CXTPTabManagerNavigateButton;

    // The arrows take room from shrinking items only when always shown.
    void ReserveSpace(int& nLength) override;

protected:
    void PlaceArrow(CRect& rcRest, UINT nTipHorizontal, UINT nTipVertical, BOOL bEnabled);
    // The glyph for this DC and position.
    void PaintArrowGlyph(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled, WCHAR chHorizontal, WCHAR chVertical);
};

class CXTPTabManager::CNavigateButtonArrowLeft : public CXTPTabManager::CNavigateButtonArrow
{
public:
    CNavigateButtonArrowLeft(CXTPTabManager* pManager, int nFlags);

    void PlaceButton(CRect& rcRest) override;
    void PaintGlyph(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled) override;
    void Activate(BOOL bTick) override;
};

class CXTPTabManager::CNavigateButtonArrowRight : public CXTPTabManager::CNavigateButtonArrow
{
public:
    CNavigateButtonArrowRight(CXTPTabManager* pManager, int nFlags);

    void PlaceButton(CRect& rcRest) override;
    void PaintGlyph(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled) override;
    void Activate(BOOL bTick) override;
};
