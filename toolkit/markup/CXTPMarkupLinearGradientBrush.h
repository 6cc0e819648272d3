#pragma once
#include "toolkit/markup/CXTPMarkupBrush.h"

class CXTPMarkupGradientStops;
class CXTPMarkupPoint;

// A gradient along the line from StartPoint to EndPoint, both fractions of
// the filled rectangle; the stops can be written inside the brush.
class CXTPMarkupLinearGradientBrush : public CXTPMarkupBrush
{
public:
    static CXTPMarkupType* const s_pMarkupType;
    CXTPMarkupType* GetType() const override;

    CXTPMarkupLinearGradientBrush();

    // (0, 0) and (1, 1) when unset.
    void GetStartPoint(double* px, double* py) const;
    void GetEndPoint(double* px, double* py) const;
    void SetStartPoint(double x, double y);
    void SetEndPoint(double x, double y);
    // Null only when a script removed the collection.
    CXTPMarkupGradientStops* GetGradientStops() const;

    // The first stop's colour.
    COLORREF GetSolidColor() const override;
    void AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;

    static CXTPMarkupDependencyProperty* m_pStartPointProperty;
    static CXTPMarkupDependencyProperty* m_pEndPointProperty;
    static CXTPMarkupDependencyProperty* m_pGradientStopsProperty;
    static void RegisterProperties();
};
