#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"
#include "platform/classlib/CSize.h"
#include "toolkit/foundation/DAVZip.h"

class CDC;
class CXTPMarkupContext;
class CXTPMarkupUIElement;
class CXTPPaintManagerColor;

// One drawn piece of a theme: a markup document unzipped from the style
// archive, parsed once and kept. A theme may recolour or retitle a few
// named elements before drawing. A part that failed to load stays empty:
// it measures as nothing, draws nothing and ignores every setter.
class CXTPMarkupThemePart
{
public:
    CXTPMarkupThemePart() = default;
    virtual ~CXTPMarkupThemePart();

    CXTPMarkupThemePart(const CXTPMarkupThemePart&) = delete;
    CXTPMarkupThemePart& operator=(const CXTPMarkupThemePart&) = delete;

    // Items are matched in any letter case and read as text in the thread's
    // ANSI code page. TRUE when the whole item was read; what was read is
    // parsed either way.
    BOOL LoadPart(HZIP hZip, LPCWSTR lpszPartName, CXTPMarkupContext* pContext);
    CSize MeasurePart(int cxMax, int cyMax) const;
    void RenderPart(CDC* pDC, const CRect* pRect) const;

    // The TextBlocks named "CaptionText" and "Caption".
    void SetCaptionText(LPCWSTR lpszText);
    void SetCaption(LPCWSTR lpszText);
    void SetCaptionTextColor(COLORREF clr);
    // The Border named "Border": -1 removes its background here, ...
    void SetBorderBackground(COLORREF clr);
    // ... while every value, -1 included (opaque white), becomes a brush here.
    void SetBorderColors(COLORREF clrBorder, COLORREF clrBackground);
    // The Border's background, then the shapes "Outline", "Stroke" and
    // "Fill" (any letter case) of the Canvas named "Canvas".
    void SetCaptionButtonColors(const CXTPPaintManagerColor& clrBackground, const CXTPPaintManagerColor& clrBorder,
                                const CXTPPaintManagerColor& clrFill);

    CXTPMarkupUIElement* GetElement() const { return m_pElement; }
    // Empties the part; an owner whose context goes before the part does
    // this first.
    void ReleaseElement();

private:
    void SetCaptionString(LPCWSTR lpszName, LPCWSTR lpszText);

    CXTPMarkupUIElement* m_pElement = nullptr;
};
