#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// A system colour index used as the resource key of a brush. Keys compare
// by identity, so the one key object of a context finds what it stored.
class CXTPMarkupBrushKey : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    explicit CXTPMarkupBrushKey(int nIndex = 0) : m_nIndex(nIndex) {}
    int GetIndex() const { return m_nIndex; }

private:
    int m_nIndex;
};
