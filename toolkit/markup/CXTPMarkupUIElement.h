#pragma once
#include <windows.h>

class CXTPMarkupContext;

// The root of a parsed markup tree. Reference-counted; it keeps its context
// alive. So far only its lifetime: layout and rendering come with the
// markup subsystem, whose parser creates the elements.
class CXTPMarkupUIElement
{
public:
    explicit CXTPMarkupUIElement(CXTPMarkupContext* pContext);

    CXTPMarkupUIElement(const CXTPMarkupUIElement&) = delete;
    CXTPMarkupUIElement& operator=(const CXTPMarkupUIElement&) = delete;

    DWORD AddRef();
    DWORD Release();
    CXTPMarkupContext* GetContext() const { return m_pContext; }

protected:
    virtual ~CXTPMarkupUIElement();

private:
    CXTPMarkupContext* m_pContext;
    LONG m_nRef = 1;
};
