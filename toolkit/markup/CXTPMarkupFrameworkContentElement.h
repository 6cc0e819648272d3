#pragma once
#include "platform/classlib/CRect.h"
#include "toolkit/markup/CXTPMarkupInputElement.h"

class CXTPMarkupFrameworkElement;

// Content that is not a visual (text runs, grid definitions): its property
// changes lay out or repaint the nearest framework element holding it.
class CXTPMarkupFrameworkContentElement : public CXTPMarkupInputElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // The nearest logical ancestor that is a framework element, or null.
    CXTPMarkupFrameworkElement* GetHostElement() const;
    // That element's bounds and repaint area; empty without one.
    CRect GetHostBounds() const;
    CRect GetUpdateRect() const;

    void OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                           CXTPMarkupObject* pNewValue) override;

    static CXTPMarkupDependencyProperty* m_pTagProperty;
    static void RegisterProperties();
};
