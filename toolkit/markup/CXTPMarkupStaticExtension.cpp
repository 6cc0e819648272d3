/*
 * Builds a tree of named nodes and looks values up by dotted path. Each node owns its children, so
 * deleting the root deletes the whole tree.
 */
#include "toolkit/markup/CXTPMarkupStaticExtension.h"

#include <cwchar>

namespace {

BOOL IsIdentifier(const WCHAR* pBegin, const WCHAR* pEnd)
{
    // Rejecting an empty range makes paths such as ".A" or "A..B" resolve to null.
    if (pBegin == pEnd)
        return FALSE;
    for (const WCHAR* p = pBegin; p != pEnd; ++p) {
        const WCHAR ch = *p;
        if (!((ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z') || ch == L'_'))
            return FALSE;
    }
    return TRUE;
}

} // namespace

CXTPMarkupStaticExtension::CXTPMarkupStaticExtension(LPCWSTR lpszName) : m_strName(lpszName != nullptr ? lpszName : L"")
{}

CXTPMarkupStaticExtension::~CXTPMarkupStaticExtension()
{
    for (auto& entry : m_children)
        delete entry.second;
}

void CXTPMarkupStaticExtension::AddChild(CXTPMarkupStaticExtension* pChild)
{
    if (pChild == nullptr)
        return;
    if (m_bProperty) {
        // Ownership has already passed to this call, so a child that a property cannot hold is
        // deleted here.
        delete pChild;
        return;
    }
    CXTPMarkupStaticExtension*& pSlot = m_children[pChild->m_strName];
    // Adding the same child again must not delete it. A new name starts with a null slot, which
    // delete ignores.
    if (pSlot != pChild)
        delete pSlot;
    pSlot = pChild;
}

CXTPMarkupObject* CXTPMarkupStaticExtension::Resolve(LPCWSTR lpszPath) const
{
    if (lpszPath == nullptr)
        return nullptr;
    const WCHAR* pEnd = lpszPath + wcslen(lpszPath);
    const WCHAR* pDot = wcschr(lpszPath, L'.');
    if (pDot != nullptr && IsIdentifier(lpszPath, pDot)) {
        auto it = m_children.find(std::wstring(lpszPath, pDot));
        // Each level strips one name: "A.B" finds child A, which then resolves "B" and returns its
        // value.
        return it != m_children.end() ? it->second->Resolve(pDot + 1) : nullptr;
    }
    if (pDot == nullptr && IsIdentifier(lpszPath, pEnd)) {
        auto it = m_children.find(std::wstring(lpszPath, pEnd));
        return it != m_children.end() ? it->second->GetValue() : nullptr;
    }
    return nullptr;
}
