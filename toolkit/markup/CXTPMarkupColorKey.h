#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// A system colour index used as a resource key.
class CXTPMarkupColorKey : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    explicit CXTPMarkupColorKey(int nIndex = 0) : m_nIndex(nIndex) {}
    int GetIndex() const { return m_nIndex; }

private:
    int m_nIndex;
};
