#pragma once
#include "platform/classlib/CMapStringToPtr.h"
#include <oaidl.h>

class CXTPMarkupDelegate;

// The context's handlers by name, one reference each, and the object that
// late-bound handlers call (not owned).
class CXTPMarkupDelegateMap
{
public:
    CXTPMarkupDelegateMap() = default;
    ~CXTPMarkupDelegateMap();

    CXTPMarkupDelegateMap(const CXTPMarkupDelegateMap&) = delete;
    CXTPMarkupDelegateMap& operator=(const CXTPMarkupDelegateMap&) = delete;

    // Takes over the delegate's reference; replaces an entry of that name.
    void Add(LPCWSTR lpszName, CXTPMarkupDelegate* pDelegate);
    // Borrowed, or null.
    CXTPMarkupDelegate* Lookup(LPCWSTR lpszName) const;
    void RemoveAll();

    IDispatch* GetHandler() const { return m_pHandler; }
    void SetHandler(IDispatch* pHandler) { m_pHandler = pHandler; }

private:
    CMapStringToPtr m_map;
    IDispatch* m_pHandler = nullptr;
};
