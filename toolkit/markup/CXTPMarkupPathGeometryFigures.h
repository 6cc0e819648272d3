#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// The element form of a geometry's figures ("Figures"); carries nothing.
class CXTPMarkupPathGeometryFigures : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;
};
