#include "toolkit/markup/CXTPMarkupRun.h"

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupRun::m_pTextProperty = nullptr;

CXTPMarkupType* const CXTPMarkupRun::s_pMarkupType = new CXTPMarkupType(
    L"Run", L"CXTPMarkupRun", &MarkupCreateObject<CXTPMarkupRun>, [] { return CXTPMarkupObject::s_pMarkupType; },
    &CXTPMarkupRun::RegisterProperties);

CXTPMarkupType* CXTPMarkupRun::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupRun::RegisterProperties()
{
    m_pTextProperty = CXTPMarkupDependencyProperty::Register(L"Text", CXTPMarkupString::s_pMarkupType, s_pMarkupType);
}

CXTPMarkupObject* CXTPMarkupRun::GetText() const
{
    return LookupValue(m_pTextProperty);
}

void CXTPMarkupRun::SetText(CXTPMarkupObject* pString)
{
    SetValue(m_pTextProperty, pString);
}

void CXTPMarkupRun::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    if (pContent == nullptr || !pContent->IsMarkupKindOf(CXTPMarkupString::s_pMarkupType)) {
        CXTPMarkupObject::AddContent(pBuilder, pContent);
        return;
    }
    pContent->AddRef();
    SetText(pContent);
}
