#pragma once
#include "toolkit/propertygrid/CXTPPropertyGridItem.h"

// An enumeration item: an int chosen from the item's constraints by their
// data; the value text is the caption of the matching constraint (empty
// while none matches). Optionally bound to the caller's int.
class CXTPPropertyGridItemEnum : public CXTPPropertyGridItem
{
    DECLARE_DYNAMIC(CXTPPropertyGridItemEnum)
public:
    CXTPPropertyGridItemEnum(LPCTSTR lpszCaption, int nValue = 0, int* pBindEnum = nullptr);

    virtual void SetFromConstraint(CXTPPropertyGridItemConstraint* pConstraint);
    virtual void SetEnumValue(int nValue);
    virtual int GetEnumValue() const { return m_nValue; }
    virtual void BindEnumVariable(int* pBindEnum);

    void SetValueText(LPCTSTR lpszValue) override;
    void RefreshFromBinding() override;
    void OnConstraintListChanged() override;

protected:
    int m_nValue = 0;
    int* m_pBindEnum = nullptr;
};
