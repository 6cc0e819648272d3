#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// A Boolean value. True and False are one shared pair per process.
class CXTPMarkupBool : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    explicit CXTPMarkupBool(BOOL bValue = FALSE) : m_bValue(bValue) {}

    // New references to the shared objects.
    static CXTPMarkupBool* GetTrue();
    static CXTPMarkupBool* GetFalse();
    static CXTPMarkupBool* FromInt(int nValue) { return nValue ? GetTrue() : GetFalse(); }

    BOOL GetValue() const { return m_bValue; }
    operator BOOL() const { return m_bValue; }

    UINT HashValue() const override { return static_cast<UINT>(m_bValue); }
    BOOL IsEqual(const CXTPMarkupObject* pObject) const override;
    CXTPMarkupObject* ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const override;

private:
    BOOL m_bValue;
};
