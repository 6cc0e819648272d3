#pragma once
#include "toolkit/markup/CXTPMarkupShape.h"

// An open outline through its "Points"; never filled.
class CXTPMarkupPolyline : public CXTPMarkupShape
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
    // A flat outline still measures half its thickness across.
    SIZE MeasureOverride(CXTPMarkupDrawingContext* pDC, SIZE szAvailable) override;
};
