#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// A resource key of a brush; carries one number and no behaviour.
class CXTPMarkupBrushKey : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    int m_nIndex = 0;
};
