#pragma once
#include "toolkit/markup/CXTPMarkupCollection.h"

class CXTPMarkupGradientStop;

// The stops of a gradient brush, in the order they were written.
class CXTPMarkupGradientStops : public CXTPMarkupCollection
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupGradientStops();

    CXTPMarkupGradientStop* GetStop(int nIndex) const;
};
