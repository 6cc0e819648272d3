#pragma once
#include "toolkit/markup/CXTPMarkupObject.h"

class CXTPMarkupProperties;

// Least form until the styles issue: only the sealed setter values a style
// gives its elements (setters, sealing, triggers and the "Style" type come then).
class CXTPMarkupStyle : public CXTPMarkupObject
{
public:
    CXTPMarkupStyle() = default;
    ~CXTPMarkupStyle() override;
    CXTPMarkupStyle(const CXTPMarkupStyle&) = delete;
    CXTPMarkupStyle& operator=(const CXTPMarkupStyle&) = delete;

    // The effective setter values, created when missing.
    CXTPMarkupProperties* GetSealedValues();
    BOOL IsSealed() const { return m_bSealed; }
    void Seal() { m_bSealed = TRUE; }

    // The sealed value of the property, or null (also when not sealed).
    static CXTPMarkupObject* GetStyleValue(const CXTPMarkupStyle* pStyle, CXTPMarkupDependencyProperty* pProperty);

private:
    BOOL m_bSealed = FALSE;
    CXTPMarkupProperties* m_pSealedValues = nullptr;
};
