#pragma once
#include "toolkit/markup/CXTPMarkupPanel.h"

// Lays its children out one after another, top to bottom unless its
// Orientation is Horizontal. No child is shrunk below its desired extent.
class CXTPMarkupStackPanel : public CXTPMarkupPanel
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
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
    SIZE ArrangeOverride(SIZE szFinal) override;
};
