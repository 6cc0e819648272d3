/*
 * Holds path points with their types, together with whole-pixel bounds that are worked out again
 * whenever the points are set or scaled. Path text arrives through ConvertFrom, which lets the
 * parser fill a path builder and copies the result into a new object. CreateStretched relies on
 * the bounds to scale a copy.
 */
#include "toolkit/markup/CXTPMarkupPathData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupPathBuilder.h"
#include "toolkit/markup/CXTPMarkupPathDataParser.h"
#include "toolkit/markup/CXTPMarkupPathGeometry.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupPathData::m_pPathGeometryProperty = nullptr;

CXTPMarkupType* const CXTPMarkupPathData::s_pMarkupType = new CXTPMarkupType(
    L"Data", L"CXTPMarkupPathData", &MarkupCreateObject<CXTPMarkupPathData>,
    [] { return CXTPMarkupObject::s_pMarkupType; }, &CXTPMarkupPathData::RegisterProperties);

CXTPMarkupType* CXTPMarkupPathData::GetType() const
{
    return s_pMarkupType;
}

void CXTPMarkupPathData::RegisterProperties()
{
    m_pPathGeometryProperty =
        CXTPMarkupDependencyProperty::Register(L"PathGeometry", CXTPMarkupPathGeometry::s_pMarkupType, s_pMarkupType);
}

CXTPMarkupPathData::CXTPMarkupPathData(const MARKUP_POINTF* pPoints, const BYTE* pTypes, int nCount)
{
    // Rejected input leaves the defaults: null arrays, a zero count and empty bounds, which the
    // destructor and CreateStretched both accept.
    if (pPoints == nullptr || pTypes == nullptr || nCount <= 0)
        return;
    m_nCount = nCount;
    m_pPoints = new MARKUP_POINTF[nCount];
    m_pTypes = new BYTE[nCount];
    memcpy(m_pPoints, pPoints, sizeof(MARKUP_POINTF) * static_cast<size_t>(nCount));
    memcpy(m_pTypes, pTypes, static_cast<size_t>(nCount));
    UpdateBounds();
}

CXTPMarkupPathData::~CXTPMarkupPathData()
{
    delete[] m_pPoints;
    delete[] m_pTypes;
}

namespace {

// Whole-pixel edges stay inside what a RECT holds, also for coordinates
// that overflowed to infinity.
LONG ToEdge(double d)
{
    constexpr double dLimit = 0x7FFFFFFF;
    // The clamp has to come before the cast, because converting a double outside the range of LONG
    // is undefined.
    return static_cast<LONG>(std::max(-dLimit, std::min(d, dLimit)));
}

} // namespace

void CXTPMarkupPathData::UpdateBounds()
{
    if (m_nCount <= 0) {
        m_rcBounds = {0, 0, 0, 0};
        return;
    }
    // The rectangle starts inside out, so that the first ordinary point sets all four edges. With
    // x at 1.2 and then 3.7, right becomes 2 and then 4, while left becomes 1 and stays.
    RECT rc = {0x7FFFFFFF, 0x7FFFFFFF, -0x7FFFFFFF, -0x7FFFFFFF};
    for (int i = 0; i < m_nCount; ++i) {
        const MARKUP_POINTF& pt = m_pPoints[i];
        if (pt.x > rc.right)
            rc.right = ToEdge(std::ceil(pt.x));
        if (pt.y > rc.bottom)
            rc.bottom = ToEdge(std::ceil(pt.y));
        if (pt.x < rc.left)
            rc.left = ToEdge(std::floor(pt.x));
        if (pt.y < rc.top)
            rc.top = ToEdge(std::floor(pt.y));
    }
    m_rcBounds = rc;
}

CXTPMarkupPathData* CXTPMarkupPathData::CreateStretched(int cx, int cy) const
{
    auto* pData = new CXTPMarkupPathData(m_pPoints, m_pTypes, m_nCount);
    const RECT& rc = m_rcBounds;
    // The edges become floats before the subtraction, since the difference of two LONG edges near
    // the limits would overflow. With x edges 1 and 4 and cx 30, a point at 1.2 moves to 2 and one
    // at 3.7 to 27.
    const float fWidth = static_cast<float>(rc.right) - static_cast<float>(rc.left);
    const float fHeight = static_cast<float>(rc.bottom) - static_cast<float>(rc.top);
    for (int i = 0; i < pData->m_nCount; ++i) {
        MARKUP_POINTF& pt = pData->m_pPoints[i];
        if (fWidth != 0)
            pt.x = (pt.x - static_cast<float>(rc.left)) * static_cast<float>(cx) / fWidth;
        if (fHeight != 0)
            pt.y = (pt.y - static_cast<float>(rc.top)) * static_cast<float>(cy) / fHeight;
    }
    // The constructor measured the points before they were scaled, so the bounds are out of date
    // until this call.
    pData->UpdateBounds();
    return pData;
}

CXTPMarkupObject* CXTPMarkupPathData::ConvertFrom(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pObject) const
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    if (pString == nullptr)
        return nullptr;
    CXTPMarkupPathBuilder path;
    CXTPMarkupPathDataParser parser(pBuilder, pString->GetBuffer(), pString->GetLength());
    // A syntax error leaves here as an exception, before any path data exists that would need a
    // release. Empty text is no error and gives path data without points; null is returned only
    // for an object that is not a string.
    parser.Parse(path);
    return path.CreatePathData();
}

void CXTPMarkupPathData::AddContent(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    if (pContent == nullptr || !pContent->IsMarkupKindOf(CXTPMarkupPathGeometry::s_pMarkupType)) {
        CXTPMarkupObject::AddContent(pBuilder, pContent);
        return;
    }
    pContent->AddRef();
    SetValue(m_pPathGeometryProperty, pContent);
}
