#pragma once
#include "toolkit/markup/CXTPMarkupUIElement.h"

// The base of the clickable controls; so far only the Click event it
// registers. The button classes complete it.
class CXTPMarkupButtonBase : public CXTPMarkupUIElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    static CXTPMarkupRoutedEvent* m_pClickEvent;
    static void RegisterProperties();
};
