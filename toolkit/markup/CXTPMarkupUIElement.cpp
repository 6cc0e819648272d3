#include "toolkit/markup/CXTPMarkupUIElement.h"

#include "toolkit/markup/CXTPMarkupContext.h"

CXTPMarkupUIElement::CXTPMarkupUIElement(CXTPMarkupContext* pContext) : m_pContext(pContext)
{
    if (m_pContext != nullptr)
        m_pContext->AddRef();
}

CXTPMarkupUIElement::~CXTPMarkupUIElement()
{
    if (m_pContext != nullptr)
        m_pContext->Release();
}

DWORD CXTPMarkupUIElement::AddRef()
{
    return static_cast<DWORD>(::InterlockedIncrement(&m_nRef));
}

DWORD CXTPMarkupUIElement::Release()
{
    const LONG nRef = ::InterlockedDecrement(&m_nRef);
    if (nRef == 0)
        delete this;
    return static_cast<DWORD>(nRef);
}
