#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// Holds one reference to a markup object: takes over the reference it is
// given, releases the old one on assignment and the held one at the end.
class CXTPMarkupAutoPtr
{
public:
    explicit CXTPMarkupAutoPtr(CXTPMarkupObject* pObject = nullptr) : m_pObject(pObject) {}
    ~CXTPMarkupAutoPtr()
    {
        if (m_pObject != nullptr)
            m_pObject->Release();
    }

    CXTPMarkupAutoPtr(const CXTPMarkupAutoPtr&) = delete;
    CXTPMarkupAutoPtr& operator=(const CXTPMarkupAutoPtr&) = delete;

    CXTPMarkupAutoPtr& operator=(CXTPMarkupObject* pObject)
    {
        if (m_pObject != nullptr)
            m_pObject->Release();
        m_pObject = pObject;
        return *this;
    }
    // Hands the reference back to the caller.
    CXTPMarkupObject* Detach()
    {
        CXTPMarkupObject* pObject = m_pObject;
        m_pObject = nullptr;
        return pObject;
    }
    operator CXTPMarkupObject*() const { return m_pObject; }
    CXTPMarkupObject* operator->() const { return m_pObject; }

private:
    CXTPMarkupObject* m_pObject;
};
