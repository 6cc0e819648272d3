#include "toolkit/markup/CXTPMarkupToggleButton.h"

#include "toolkit/markup/CXTPMarkupRoutedEvent.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupRoutedEvent* CXTPMarkupToggleButton::m_pCheckedEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupToggleButton::m_pUncheckedEvent = nullptr;
CXTPMarkupRoutedEvent* CXTPMarkupToggleButton::m_pIndeterminateEvent = nullptr;

CXTPMarkupType* const CXTPMarkupToggleButton::s_pMarkupType = new CXTPMarkupType(
    nullptr, L"CXTPMarkupToggleButton", &MarkupCreateObject<CXTPMarkupToggleButton>,
    [] { return CXTPMarkupButtonBase::s_pMarkupType; }, &CXTPMarkupToggleButton::RegisterProperties);

void CXTPMarkupToggleButton::RegisterProperties()
{
    m_pCheckedEvent = CXTPMarkupRoutedEvent::Register(L"Checked", CXTPMarkupRoutedEvent::routingBubble, s_pMarkupType);
    m_pUncheckedEvent =
        CXTPMarkupRoutedEvent::Register(L"Unchecked", CXTPMarkupRoutedEvent::routingBubble, s_pMarkupType);
    m_pIndeterminateEvent =
        CXTPMarkupRoutedEvent::Register(L"Indeterminate", CXTPMarkupRoutedEvent::routingBubble, s_pMarkupType);
}

CXTPMarkupType* CXTPMarkupToggleButton::GetType() const
{
    return s_pMarkupType;
}
