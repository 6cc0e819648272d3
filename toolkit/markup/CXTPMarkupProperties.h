#pragma once
#include <windows.h>

#include "toolkit/markup/CXTPMarkupObject.h"

// An object's own property values, one slot per store index. Each stored
// value holds one reference and has the owner (when there is one) as its
// logical parent.
class CXTPMarkupProperties : public CXTPMarkupObject
{
public:
    explicit CXTPMarkupProperties(CXTPMarkupObject* pOwner);
    ~CXTPMarkupProperties() override;

    // None for an index of -1 or beyond the slots.
    CXTPMarkupObject* Get(CXTPMarkupDependencyProperty* pProperty) const;
    // Takes over the value's reference; a property registered after the
    // store was sized grows it.
    void Set(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue);
    void Clear(CXTPMarkupDependencyProperty* pProperty);
    // Adds every value pOther holds; onto itself nothing.
    void CopyFrom(const CXTPMarkupProperties* pOther);
    int GetSlotCount() const { return m_nCount; }

private:
    CXTPMarkupObject** m_pTable = nullptr;
    int m_nCount = 0;
    CXTPMarkupObject* m_pOwner;
};
