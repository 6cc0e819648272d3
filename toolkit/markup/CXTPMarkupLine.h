#pragma once
#include "toolkit/markup/CXTPMarkupShape.h"

// A straight segment from (X1, Y1) to (X2, Y2); with a Stretch its ends
// move to the render size's edges (or middle, when they share an axis).
class CXTPMarkupLine : public CXTPMarkupShape
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // 0 when unset.
    int GetX1() const;
    int GetY1() const;
    int GetX2() const;
    int GetY2() const;
    void SetX1(int nValue);
    void SetY1(int nValue);
    void SetX2(int nValue);
    void SetY2(int nValue);

    void OnRender(CXTPMarkupDrawingContext* pDC) override;
    // Hit within half the thickness of the drawn segment.
    CXTPMarkupInputElement* HitTestCore(POINT point) const override;

    long OleGetX1() { return GetX1(); }
    void OleSetX1(long nValue) { SetX1(nValue); }
    long OleGetX2() { return GetX2(); }
    void OleSetX2(long nValue) { SetX2(nValue); }
    long OleGetY1() { return GetY1(); }
    void OleSetY1(long nValue) { SetY1(nValue); }
    long OleGetY2() { return GetY2(); }
    void OleSetY2(long nValue) { SetY2(nValue); }

    static CXTPMarkupDependencyProperty* m_pX1Property;
    static CXTPMarkupDependencyProperty* m_pX2Property;
    static CXTPMarkupDependencyProperty* m_pY1Property;
    static CXTPMarkupDependencyProperty* m_pY2Property;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;

private:
    // The ends as drawn: (x1, y1, x2, y2).
    RECT GetEndPoints() const;
};
