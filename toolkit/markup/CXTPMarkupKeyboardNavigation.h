#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// The context's keyboard navigation: the tab attached properties as data.
// Focus does not move between elements, so it handles no key message.
class CXTPMarkupKeyboardNavigation : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    explicit CXTPMarkupKeyboardNavigation(CXTPMarkupContext* pContext = nullptr) : m_pOwnerContext(pContext) {}

    CXTPMarkupContext* GetOwnerContext() const { return m_pOwnerContext; }

    // WM_KEYDOWN, WM_SETFOCUS and WM_KILLFOCUS of the host; none is taken.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    static CXTPMarkupDependencyProperty* m_pIsTabStopProperty;
    static CXTPMarkupDependencyProperty* m_pTabNavigationProperty;
    static CXTPMarkupDependencyProperty* m_pTabIndexProperty;
    static void RegisterProperties();

private:
    // Not a counted reference: the context owns this object.
    CXTPMarkupContext* m_pOwnerContext;
};
