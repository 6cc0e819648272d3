#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// Four edge lengths in device pixels: left, top, right, bottom.
class CXTPMarkupThickness : public CXTPMarkupObject
{
public:
    explicit CXTPMarkupThickness(int nThickness = 0)
        : m_nLeft(nThickness), m_nTop(nThickness), m_nRight(nThickness), m_nBottom(nThickness)
    {}
    CXTPMarkupThickness(int nHorizontal, int nVertical)
        : m_nLeft(nHorizontal), m_nTop(nVertical), m_nRight(nHorizontal), m_nBottom(nVertical)
    {}
    CXTPMarkupThickness(int nLeft, int nTop, int nRight, int nBottom)
        : m_nLeft(nLeft), m_nTop(nTop), m_nRight(nRight), m_nBottom(nBottom)
    {}

    int GetLeft() const { return m_nLeft; }
    int GetTop() const { return m_nTop; }
    int GetRight() const { return m_nRight; }
    int GetBottom() const { return m_nBottom; }

private:
    int m_nLeft;
    int m_nTop;
    int m_nRight;
    int m_nBottom;
};
