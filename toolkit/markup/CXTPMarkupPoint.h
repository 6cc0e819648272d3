/*
 * Declares a value object for two double coordinates; a default-made one is (0, 0), and converting
 * text yields a new object, leaving this one unchanged.
 */
#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// A point in doubles; as text "x,y".
class CXTPMarkupPoint : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupPoint() = default;
    CXTPMarkupPoint(double x, double y) : x(x), y(y) {}

    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;
    CXTPMarkupObject* ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const override;

    double x = 0;
    double y = 0;
};
