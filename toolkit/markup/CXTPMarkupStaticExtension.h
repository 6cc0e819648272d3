#pragma once
#include <windows.h>

#include <map>
#include <string>

class CXTPMarkupObject;

// A named node of the static values markup reaches with "x:Static": a
// group owns named children, a property holds one value.
class CXTPMarkupStaticExtension
{
public:
    explicit CXTPMarkupStaticExtension(LPCWSTR lpszName);
    virtual ~CXTPMarkupStaticExtension();

    CXTPMarkupStaticExtension(const CXTPMarkupStaticExtension&) = delete;
    CXTPMarkupStaticExtension& operator=(const CXTPMarkupStaticExtension&) = delete;

    // The value with a new reference; a group has none.
    virtual CXTPMarkupObject* GetValue() const { return nullptr; }
    // The value under a dotted path of identifiers (letters and '_'), with
    // a new reference, or null.
    virtual CXTPMarkupObject* Resolve(LPCWSTR lpszPath) const;

    // Takes over the child; replaces a child of the same name.
    void AddChild(CXTPMarkupStaticExtension* pChild);
    LPCWSTR GetName() const { return m_strName.c_str(); }
    BOOL IsProperty() const { return m_bProperty; }

protected:
    BOOL m_bProperty = FALSE;

private:
    std::wstring m_strName;
    std::map<std::wstring, CXTPMarkupStaticExtension*> m_children;
};
