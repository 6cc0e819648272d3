#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"

// An integer item: the value text is the decimal number; text is read as
// wcstol does (leading blanks, a sign, digits up to the first other
// character, 0 without digits). Optionally bound to the caller's int.
class CXTPPropertyGridItemNumber : public CXTPPropertyGridItem
{
    DECLARE_DYNAMIC(CXTPPropertyGridItemNumber)
public:
    CXTPPropertyGridItemNumber(LPCTSTR lpszCaption, int nValue = 0, int* pBindNumber = nullptr);

    virtual void SetNumberValue(int nValue);
    virtual int GetNumberValue() const { return m_nValue; }
    virtual void BindNumberVariable(int* pBindNumber);

    void SetValueText(LPCTSTR lpszValue) override;
    void RefreshFromBinding() override;

protected:
    int m_nValue = 0;
    int* m_pBindNumber = nullptr;
};
