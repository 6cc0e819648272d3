#include "toolkit/markup/CXTPMarkupButtonBase.h"

#include "toolkit/markup/CXTPMarkupRoutedEvent.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupRoutedEvent* CXTPMarkupButtonBase::m_pClickEvent = nullptr;

CXTPMarkupType* const CXTPMarkupButtonBase::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupButtonBase", &MarkupCreateObject<CXTPMarkupButtonBase>,
    [] { return CXTPMarkupUIElement::s_pMarkupType; }, &CXTPMarkupButtonBase::RegisterProperties);

void CXTPMarkupButtonBase::RegisterProperties()
{
    m_pClickEvent = CXTPMarkupRoutedEvent::Register(L"Click", CXTPMarkupRoutedEvent::routingBubble, s_pMarkupType);
}

CXTPMarkupType* CXTPMarkupButtonBase::GetType() const
{
    return s_pMarkupType;
}
