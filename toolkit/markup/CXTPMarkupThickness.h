#pragma once
#include "platform/classlib/CRect.h"
#include "toolkit/markup/CXTPMarkupObject.h"

// Four edge lengths in device pixels: margins, paddings, border widths.
class CXTPMarkupThickness : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    explicit CXTPMarkupThickness(int nThickness = 0);
    CXTPMarkupThickness(int nHorizontal, int nVertical);
    CXTPMarkupThickness(int nLeft, int nTop, int nRight, int nBottom);

    int GetLeft() const { return m_nLeft; }
    int GetTop() const { return m_nTop; }
    int GetRight() const { return m_nRight; }
    int GetBottom() const { return m_nBottom; }

    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;
    // From "5", "2in", "1, 2, 3, 4", "10pt,20pt,30pt,40pt"; null when the
    // text does not read.
    CXTPMarkupObject* ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const override;

    // The rectangle shrunk by the thickness; unchanged without one.
    static CRect DeflateRect(const RECT& rc, const CXTPMarkupThickness* pThickness);
    // The process's zero thickness, with a new reference.
    static CXTPMarkupThickness* GetSharedZeroThickness();

private:
    int m_nLeft;
    int m_nTop;
    int m_nRight;
    int m_nBottom;
};
