#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// The size of a grid column or row: pixels, fitted to the content (Auto),
// or a weighted share of what is left (Star). Text: "Auto", "*", "2*", "40".
class CXTPMarkupGridLength : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    enum { unitTypeAuto = 0, unitTypePixel = 1, unitTypeStar = 2 };

    explicit CXTPMarkupGridLength(double dValue = 0, int nUnitType = unitTypePixel)
        : m_dValue(dValue), m_nUnitType(nUnitType)
    {}

    double GetValue() const { return m_dValue; }
    int GetUnitType() const { return m_nUnitType; }
    BOOL IsAuto() const { return m_nUnitType == unitTypeAuto; }
    BOOL IsStar() const { return m_nUnitType == unitTypeStar; }

    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;
    CXTPMarkupObject* ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const override;

private:
    double m_dValue;
    int m_nUnitType;
};
