#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// A double value; NaN equals nothing.
class CXTPMarkupDouble : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    explicit CXTPMarkupDouble(double dValue = 0.0) : m_dValue(dValue) {}

    double GetValue() const { return m_dValue; }
    operator double() const { return m_dValue; }

    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;
    // The whole text as a number, scaled for a device-length property.
    CXTPMarkupObject* ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const override;

private:
    double m_dValue;
};
