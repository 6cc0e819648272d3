#pragma once
#include <windows.h>

#include "platform/classlib/CMap.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"

// A property's name with the type it is offered under.
struct CXTPMarkupFromNameKey
{
    LPCWSTR m_lpszName = nullptr;
    const CXTPMarkupType* m_pOwnerType = nullptr;

    bool operator==(const CXTPMarkupFromNameKey& other) const;
};

template <>
UINT HashKey<const CXTPMarkupFromNameKey&>(const CXTPMarkupFromNameKey& key);

// The process-wide map from (name, owner type) to property; holds one
// reference to each property it maps.
class CXTPMarkupPropertyFromNameMap
{
public:
    static CXTPMarkupPropertyFromNameMap* Instance();

    CXTPMarkupPropertyFromNameMap() = default;
    ~CXTPMarkupPropertyFromNameMap();

    CXTPMarkupPropertyFromNameMap(const CXTPMarkupPropertyFromNameMap&) = delete;
    CXTPMarkupPropertyFromNameMap& operator=(const CXTPMarkupPropertyFromNameMap&) = delete;

    // Takes over one reference; replaces (and releases) an earlier entry.
    void Set(LPCWSTR lpszName, const CXTPMarkupType* pOwnerType, CXTPMarkupDependencyProperty* pProperty);
    CXTPMarkupDependencyProperty* Lookup(LPCWSTR lpszName, const CXTPMarkupType* pOwnerType) const;

private:
    CMap<CXTPMarkupFromNameKey, const CXTPMarkupFromNameKey&, CXTPMarkupDependencyProperty*,
         CXTPMarkupDependencyProperty*>
        m_map{10};
};
