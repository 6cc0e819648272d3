#pragma once
#include "toolkit/markup/CXTPMarkupShape.h"

// A rectangle filling the render size, its corners rounded by RadiusX and
// RadiusY (limited to half the inside); the outline lies inside the size.
class CXTPMarkupRectangle : public CXTPMarkupShape
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // 0 when unset.
    int GetRadiusX() const;
    int GetRadiusY() const;
    void SetRadiusX(int nValue);
    void SetRadiusY(int nValue);

    void OnRender(CXTPMarkupDrawingContext* pDC) override;

    long OleGetRadiusX() { return GetRadiusX(); }
    void OleSetRadiusX(long nValue) { SetRadiusX(nValue); }
    long OleGetRadiusY() { return GetRadiusY(); }
    void OleSetRadiusY(long nValue) { SetRadiusY(nValue); }

    static CXTPMarkupDependencyProperty* m_pRadiusXProperty;
    static CXTPMarkupDependencyProperty* m_pRadiusYProperty;
    static void RegisterProperties();

    DECLARE_DISPATCH_MAP()

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
};
