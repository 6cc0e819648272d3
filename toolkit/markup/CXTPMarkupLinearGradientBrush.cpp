/*
 * Stores a gradient's two points and its collection of stops as dependency properties, and
 * supplies defaults when they are read. The constructor creates the collection, and content
 * written inside the brush is passed on to it. Where one plain colour is wanted, the first stop
 * stands for the whole gradient.
 */
#include "toolkit/markup/CXTPMarkupLinearGradientBrush.h"

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupGradientStop.h"
#include "toolkit/markup/CXTPMarkupGradientStops.h"
#include "toolkit/markup/CXTPMarkupPoint.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupLinearGradientBrush::m_pStartPointProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupLinearGradientBrush::m_pEndPointProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupLinearGradientBrush::m_pGradientStopsProperty = nullptr;

CXTPMarkupType* const CXTPMarkupLinearGradientBrush::s_pMarkupType = new CXTPMarkupType(
    L"LinearGradientBrush", L"CXTPMarkupLinearGradientBrush", &MarkupCreateObject<CXTPMarkupLinearGradientBrush>,
    [] { return CXTPMarkupBrush::s_pMarkupType; }, &CXTPMarkupLinearGradientBrush::RegisterProperties);

void CXTPMarkupLinearGradientBrush::RegisterProperties()
{
    m_pStartPointProperty =
        CXTPMarkupDependencyProperty::Register(L"StartPoint", CXTPMarkupPoint::s_pMarkupType, s_pMarkupType);
    m_pEndPointProperty =
        CXTPMarkupDependencyProperty::Register(L"EndPoint", CXTPMarkupPoint::s_pMarkupType, s_pMarkupType);
    m_pGradientStopsProperty =
        CXTPMarkupDependencyProperty::Register(L"GradientStops", CXTPMarkupGradientStops::s_pMarkupType, s_pMarkupType);
}

CXTPMarkupType* CXTPMarkupLinearGradientBrush::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupLinearGradientBrush::CXTPMarkupLinearGradientBrush()
{
    // The property must be registered before the next line: SetValue with a null property merely
    // releases the value, and the brush would start without a collection.
    CXTPMarkupType::EnsureStaticInit(s_pMarkupType);
    // Every brush gets a collection of its own, since a default in the metadata would be shared by
    // all brushes. SetValue takes over the new object's reference.
    SetValue(m_pGradientStopsProperty, new CXTPMarkupGradientStops());
}

namespace {

// One default serves both coordinates, so 0.0 stands for (0, 0) and 1.0 for (1, 1). It applies
// when the value is null or is not a point.
void ReadPoint(const CXTPMarkupObject* pValue, double dDefault, double* px, double* py)
{
    const auto* pPoint = static_cast<const CXTPMarkupPoint*>(
        MarkupDynamicCast(CXTPMarkupPoint::s_pMarkupType, const_cast<CXTPMarkupObject*>(pValue)));
    *px = pPoint != nullptr ? pPoint->x : dDefault;
    *py = pPoint != nullptr ? pPoint->y : dDefault;
}

} // namespace

void CXTPMarkupLinearGradientBrush::GetStartPoint(double* px, double* py) const
{
    ReadPoint(GetValue(m_pStartPointProperty), 0.0, px, py);
}

void CXTPMarkupLinearGradientBrush::GetEndPoint(double* px, double* py) const
{
    ReadPoint(GetValue(m_pEndPointProperty), 1.0, px, py);
}

void CXTPMarkupLinearGradientBrush::SetStartPoint(double x, double y)
{
    SetValue(m_pStartPointProperty, new CXTPMarkupPoint(x, y));
}

void CXTPMarkupLinearGradientBrush::SetEndPoint(double x, double y)
{
    SetValue(m_pEndPointProperty, new CXTPMarkupPoint(x, y));
}

CXTPMarkupGradientStops* CXTPMarkupLinearGradientBrush::GetGradientStops() const
{
    // Gives null when the property holds nothing, so callers have to test the result.
    return static_cast<CXTPMarkupGradientStops*>(
        MarkupDynamicCast(CXTPMarkupGradientStops::s_pMarkupType, GetValue(m_pGradientStopsProperty)));
}

COLORREF CXTPMarkupLinearGradientBrush::GetSolidColor() const
{
    const CXTPMarkupGradientStops* pStops = GetGradientStops();
    // Without stops the answer is 0, which is black.
    if (pStops == nullptr || pStops->GetCount() == 0)
        return 0;
    // A COLORREF holds its colour in the low 24 bits; the mask clears the top byte, so 0x80FF0000
    // becomes 0xFF0000.
    return pStops->GetStop(0)->GetColor() & 0xFFFFFF;
}

void CXTPMarkupLinearGradientBrush::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    CXTPMarkupGradientStops* pStops = GetGradientStops();
    // With no collection to receive the content, the base class decides what happens to it.
    if (pStops == nullptr) {
        CXTPMarkupBrush::AddContent(pBuilder, pContent);
        return;
    }
    pStops->AddContent(pBuilder, pContent);
}
