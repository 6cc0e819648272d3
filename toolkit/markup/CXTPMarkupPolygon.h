#pragma once
#include "toolkit/markup/CXTPMarkupShape.h"

// A closed figure through its "Points", filled and outlined.
class CXTPMarkupPolygon : public CXTPMarkupShape
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    // Borrowed, or null.
    CXTPMarkupPointCollection* GetPoints() const;
    // Takes over the reference.
    void SetPoints(CXTPMarkupPointCollection* pPoints);

    void OnRender(CXTPMarkupDrawingContext* pDC) override;

    static CXTPMarkupDependencyProperty* m_pPointsProperty;
    static void RegisterProperties();

protected:
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
};
