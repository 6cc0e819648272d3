/*
 * Registers three attached properties that describe tab behaviour and converts the text of one of
 * them to an enum value. The properties are stored on other elements, while this class supplies
 * their owner type, defaults and converter. Its message handler leaves every message to the
 * caller.
 */
#include "toolkit/markup/CXTPMarkupKeyboardNavigation.h"

#include <climits>

#include "toolkit/markup/CXTPMarkupBool.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupKeyboardNavigation::m_pIsTabStopProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupKeyboardNavigation::m_pTabNavigationProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupKeyboardNavigation::m_pTabIndexProperty = nullptr;

CXTPMarkupType* const CXTPMarkupKeyboardNavigation::s_pMarkupType = new CXTPMarkupType(
    L"KeyboardNavigation", L"CXTPMarkupKeyboardNavigation", &MarkupCreateObject<CXTPMarkupKeyboardNavigation>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, &CXTPMarkupKeyboardNavigation::RegisterProperties);

namespace {

CXTPMarkupObject* ConvertTabNavigation(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pObject,
                                       CXTPMarkupDependencyProperty* /*pProperty*/)
{
    // A name's position is its enum value, so reordering the list changes what markup means:
    // "Cycle" becomes 2.
    static const LPCWSTR names[] = {L"Continue", L"Once", L"Cycle", L"None", L"Contained", L"Local"};
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    if (pString == nullptr)
        return nullptr;
    for (int i = 0; i < static_cast<int>(sizeof(names) / sizeof(names[0])); ++i) {
        // Case is ignored, so "once" and "Once" both give 1.
        if (_wcsicmp(names[i], pString->GetBuffer()) == 0)
            return CXTPMarkupEnum::FromInt(i);
    }
    // Unknown text gives null, the same answer as a value that is no string.
    return nullptr;
}

} // namespace

void CXTPMarkupKeyboardNavigation::RegisterProperties()
{
    CXTPMarkupType* pOwner = s_pMarkupType;
    // An element that says nothing about IsTabStop reads as true.
    m_pIsTabStopProperty = CXTPMarkupDependencyProperty::RegisterAttached(
        L"IsTabStop", CXTPMarkupBool::s_pMarkupType, pOwner, new CXTPMarkupPropertyMetadata(CXTPMarkupBool::GetTrue()));
    m_pTabNavigationProperty = CXTPMarkupDependencyProperty::RegisterAttached(
        L"TabNavigation", CXTPMarkupEnum::s_pMarkupType, pOwner,
        new CXTPMarkupPropertyMetadata(nullptr, &ConvertTabNavigation, nullptr));
    // The default is the largest int, so no explicit index can be higher than that of an element
    // without one.
    m_pTabIndexProperty = CXTPMarkupDependencyProperty::RegisterAttached(
        L"TabIndex", CXTPMarkupInt::s_pMarkupType, pOwner, new CXTPMarkupPropertyMetadata(new CXTPMarkupInt(INT_MAX)));
}

CXTPMarkupType* CXTPMarkupKeyboardNavigation::GetType() const
{
    return s_pMarkupType;
}

BOOL CXTPMarkupKeyboardNavigation::OnWndMsg(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                                            LRESULT* /*pResult*/)
{
    // FALSE reports the message as not handled, and pResult is left untouched.
    return FALSE;
}
