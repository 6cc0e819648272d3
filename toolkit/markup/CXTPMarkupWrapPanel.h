#pragma once
#include "toolkit/markup/CXTPMarkupPanel.h"

// Places its children in lines, left to right unless its Orientation is
// Vertical, starting a new line where the next child would not fit.
class CXTPMarkupWrapPanel : public CXTPMarkupPanel
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    enum { orientationHorizontal = 0, orientationVertical = 1 };

    int GetOrientation() const;
    void SetOrientation(int nOrientation);

    long OleGetOrientation() { return GetOrientation(); }
    void OleSetOrientation(long nValue) { SetOrientation(static_cast<int>(nValue)); }

    static CXTPMarkupDependencyProperty* m_pOrientationProperty;
    static CXTPMarkupDependencyProperty* m_pItemHeightProperty;
    static CXTPMarkupDependencyProperty* m_pItemWidthProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;

private:
    // The child's size with the item sizes that are set replacing its own.
    SIZE GetItemSize(CXTPMarkupUIElement* pChild) const;
    // -1 when unset.
    int GetItemLength(CXTPMarkupDependencyProperty* pProperty) const;
    void ArrangeLine(int nOffset, int nCross, int nStart, int nEnd);
};
