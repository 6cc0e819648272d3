#pragma once
#include "toolkit/markup/CXTPMarkupMouseEventArgs.h"

// Arguments of a wheel turn; no routed event is raised for it.
class CXTPMarkupMouseWheelEventArgs : public CXTPMarkupMouseEventArgs
{
public:
    CXTPMarkupMouseWheelEventArgs(CXTPMarkupObject* pSource, int nDelta)
        : CXTPMarkupMouseEventArgs(nullptr, pSource), m_nDelta(nDelta)
    {}
    int GetDelta() const { return m_nDelta; }

private:
    int m_nDelta;
};
