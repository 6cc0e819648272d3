#pragma once
#include <windows.h>

#include "platform/classlib/CRect.h"

class CXTPProgressPaintManager;

// The value logic of a progress control: a range and a position clamped
// into it; a change redraws. The control supplies its rectangle, its redraw
// and its painter (the command bars' CXTPControlProgress).
class CXTPProgressBase
{
public:
    CXTPProgressBase() = default;
    virtual ~CXTPProgressBase() = default;

    virtual CRect GetProgressRect() = 0;
    virtual void RedrawProgress() = 0;
    virtual CXTPProgressPaintManager* GetProgressPaintManager() = 0;

    void GetRange(int& nLower, int& nUpper) const
    {
        nLower = m_nMin;
        nUpper = m_nMax;
    }
    void SetRange(int nLower, int nUpper)
    {
        if (nLower == m_nMin && nUpper == m_nMax)
            return;
        m_nMin = nLower;
        m_nMax = nUpper;
        RedrawProgress();
    }
    int GetPos() const { return m_nPos; }
    void SetPos(int nPos)
    {
        nPos = nPos < m_nMin ? m_nMin : nPos > m_nMax ? m_nMax : nPos;
        if (nPos == m_nPos)
            return;
        m_nPos = nPos;
        RedrawProgress();
    }

protected:
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
};
