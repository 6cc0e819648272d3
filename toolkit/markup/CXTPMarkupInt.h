#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// A 32-bit integer value.
class CXTPMarkupInt : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    explicit CXTPMarkupInt(int nValue = 0) : m_nValue(nValue) {}

    int GetValue() const { return m_nValue; }
    operator int() const { return m_nValue; }

    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;
    // The leading integer of a text, scaled for a device-length property.
    CXTPMarkupObject* ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const override;

private:
    int m_nValue;
};
