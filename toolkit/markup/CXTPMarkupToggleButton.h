#pragma once
#include "toolkit/markup/CXTPMarkupButtonBase.h"

// A button with a checked state; so far only the three events it
// registers. The button classes complete it.
class CXTPMarkupToggleButton : public CXTPMarkupButtonBase
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    static CXTPMarkupRoutedEvent* m_pCheckedEvent;
    static CXTPMarkupRoutedEvent* m_pUncheckedEvent;
    static CXTPMarkupRoutedEvent* m_pIndeterminateEvent;
    static void RegisterProperties();
};
