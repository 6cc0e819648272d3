#pragma once
#include "toolkit/markup/CXTPMarkupFrameworkContentElement.h"

class CXTPMarkupGridLength;

// A grid column or row: the user's size, minimum and maximum, and the
// values the grid works out while it lays its cells out.
class CXTPMarkupDefinitionBase : public CXTPMarkupFrameworkContentElement
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // Layout-time kinds; bits so that those of a range can be OR-ed.
    enum { sizeTypePixel = 1, sizeTypeAuto = 2, sizeTypeStar = 4 };

    explicit CXTPMarkupDefinitionBase(BOOL bIsColumn = FALSE) : m_bIsColumn(bIsColumn) {}

    // Width or Height; never null (the default is one star).
    const CXTPMarkupGridLength* GetUserSize() const;
    // MinWidth or MinHeight, 0 when unset.
    int GetUserMinSize() const;
    // MaxWidth or MaxHeight, INT_MAX when unset.
    int GetUserMaxSize() const;
    BOOL IsUserMaxSet() const;
    // The measure size when it is above the min size and not Auto, else the min size.
    double GetPreferredSize() const;

    // Re-measures the grid the definition belongs to.
    static void OnDefinitionPropertyChanged(CXTPMarkupObject* pObject, CXTPMarkupPropertyChangedEventArgs* pArgs);

    int m_nMinSize = 0;
    int m_nSizeType = sizeTypePixel;
    double m_dMeasureSize = 0;
    double m_dSizeCache = 0;
    int m_nFinalOffset = 0;

protected:
    CXTPMarkupDependencyProperty* GetSizeProperty() const;
    CXTPMarkupDependencyProperty* GetMinProperty() const;
    CXTPMarkupDependencyProperty* GetMaxProperty() const;
    int GetIntValue(CXTPMarkupDependencyProperty* pProperty, int nUnset) const;

public:
    // The automation members of both kinds.
    long OleGetSize();
    void OleSetSize(long nValue);
    long OleGetMinSize() { return GetUserMinSize(); }
    void OleSetMinSize(long nValue);
    long OleGetMaxSize() { return GetUserMaxSize(); }
    void OleSetMaxSize(long nValue);
    long OleGetUnitType();
    void OleSetUnitType(long nUnitType);

private:
    BOOL m_bIsColumn;
};
