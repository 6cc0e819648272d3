#pragma once
#include <windows.h>
#include "platform/classlib/CDC.h"

// Saves a DC's state for the length of a block and restores it at the end.
class CXTPDCSaveState
{
public:
    explicit CXTPDCSaveState(CDC* pDC) : m_pDC(pDC), m_nState(pDC != nullptr ? pDC->SaveDC() : 0) {}
    virtual ~CXTPDCSaveState()
    {
        if (m_pDC != nullptr)
            m_pDC->RestoreDC(m_nState);
    }

    CXTPDCSaveState(const CXTPDCSaveState&) = delete;
    CXTPDCSaveState& operator=(const CXTPDCSaveState&) = delete;

private:
    CDC* m_pDC;
    int m_nState;
};
