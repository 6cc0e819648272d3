/*
 * Draws a shape from path data kept in a property of the object. Markup content and SetData both
 * store into that property; measuring starts from the bounds of the data, and rendering passes on
 * its points, unscaled or as a copy fitted to the render size. RegisterProperties has to run
 * first, since the accessors go through the property it sets.
 */
#include "toolkit/markup/CXTPMarkupPath.h"

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDrawingContext.h"
#include "toolkit/markup/CXTPMarkupPathData.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupPath::m_pDataProperty = nullptr;

// The base type is given as a function, since C++ leaves open whether a static of another source
// file is set when this initializer runs.
CXTPMarkupType* const CXTPMarkupPath::s_pMarkupType = new CXTPMarkupType(
    L"Path", L"CXTPMarkupPath", &MarkupCreateObject<CXTPMarkupPath>, [] { return CXTPMarkupShape::s_pMarkupType; },
    &CXTPMarkupPath::RegisterProperties);

CXTPMarkupType* CXTPMarkupPath::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupPath::RegisterProperties()
{
    m_pDataProperty = CXTPMarkupDependencyProperty::Register(
        L"Data", CXTPMarkupPathData::s_pMarkupType, s_pMarkupType,
        new CXTPMarkupPropertyMetadata(nullptr, CXTPMarkupPropertyMetadata::flagAffectsMeasure));
}

CXTPMarkupPathData* CXTPMarkupPath::GetData() const
{
    return static_cast<CXTPMarkupPathData*>(
        MarkupDynamicCast(CXTPMarkupPathData::s_pMarkupType, GetValue(m_pDataProperty)));
}

void CXTPMarkupPath::SetData(CXTPMarkupPathData* pData)
{
    SetValue(m_pDataProperty, pData);
}

void CXTPMarkupPath::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    if (pContent == nullptr || !pContent->IsMarkupKindOf(CXTPMarkupPathData::s_pMarkupType)) {
        CXTPMarkupShape::AddContent(pBuilder, pContent);
        return;
    }
    // SetValue takes over a reference, so the content gets one more here; in SetData the caller
    // gives up its own.
    pContent->AddRef();
    SetValue(m_pDataProperty, pContent);
}

SIZE CXTPMarkupPath::MeasureOverride(CXTPMarkupDrawingContext* /*pDC*/, SIZE szAvailable)
{
    const CXTPMarkupPathData* pData = GetData();
    if (pData == nullptr)
        return SIZE{0, 0};
    return ApplyStretch(GetGeometrySize(pData->GetBounds()), szAvailable);
}

void CXTPMarkupPath::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const MARKUP_STROKE stroke = GetStrokeStyle();
    CXTPMarkupBrush* pFill = GetFill();
    CXTPMarkupPathData* pData = GetData();
    if ((stroke.pStrokeBrush == nullptr && pFill == nullptr) || pData == nullptr)
        return;
    if (GetStretch() == stretchNone) {
        pDC->DrawPath(pData, &stroke, pFill);
        return;
    }
    const SIZE sz = GetRenderSize();
    // Scaling a copy leaves the stored points alone, so a later pass at another size starts from
    // the original figure again.
    CXTPMarkupPathData* pStretched = pData->CreateStretched(sz.cx, sz.cy);
    pDC->DrawPath(pStretched, &stroke, pFill);
    pStretched->Release();
}
