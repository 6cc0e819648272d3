#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// An enumeration value; one shared object per code and process.
class CXTPMarkupEnum : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    explicit CXTPMarkupEnum(int nValue = 0) : m_nValue(nValue) {}

    // A new reference to the shared object of the code.
    static CXTPMarkupEnum* FromInt(int nValue);

    int GetValue() const { return m_nValue; }
    operator int() const { return m_nValue; }

    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;

private:
    int m_nValue;
};
