#pragma once
#include "toolkit/markup/CXTPMarkupStaticExtension.h"

// A static extension that holds one markup value.
class CXTPMarkupStaticExtensionProperty : public CXTPMarkupStaticExtension
{
public:
    // Takes over the value's reference.
    CXTPMarkupStaticExtensionProperty(LPCWSTR lpszName, CXTPMarkupObject* pValue);
    ~CXTPMarkupStaticExtensionProperty() override;

    CXTPMarkupObject* GetValue() const override;
    // Takes over the reference; releases the old value.
    void SetValue(CXTPMarkupObject* pValue);

private:
    CXTPMarkupObject* m_pValue = nullptr;
};
