#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

// Stands for a property element (Owner.Property) while the builder loads
// it: collects the value its children make for the property.
class CXTPMarkupObjectProperty : public CXTPMarkupObject
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    explicit CXTPMarkupObjectProperty(CXTPMarkupDependencyProperty* pProperty = nullptr) : m_pProperty(pProperty) {}
    ~CXTPMarkupObjectProperty() override;

    // A child of the property's type (or a string) becomes the value; other
    // children go into the value, made of the property's type when missing.
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;

    CXTPMarkupObject* GetValue() const { return m_pValue; }
    CXTPMarkupDependencyProperty* GetProperty() const { return m_pProperty; }

private:
    CXTPMarkupObject* m_pValue = nullptr;
    CXTPMarkupObject* m_pPendingObject = nullptr;
    CXTPMarkupDependencyProperty* m_pProperty;
};
