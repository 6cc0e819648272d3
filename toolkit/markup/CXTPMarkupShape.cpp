/*
 * Provides what shapes have in common: fill, stroke and stretch settings, and the arithmetic that
 * fits a geometry into its layout space. The settings live in dependency properties; converters
 * turn markup text into enum values, and the accessors turn stored objects into plain numbers or
 * typed pointers, with fallbacks for unset ones. GetStrokeStyle gathers the stroke settings into
 * one structure for drawing. GetGeometrySize and ApplyStretch work out sizes, and GetRenderPoints
 * scales points to the render size that layout settled on. The Ole methods offer the same
 * properties to automation.
 */
#include "toolkit/markup/CXTPMarkupShape.h"

#include <algorithm>
#include <cwchar>

#include "toolkit/markup/CXTPMarkupBrush.h"
#include "toolkit/markup/CXTPMarkupConverter.h"
#include "toolkit/markup/CXTPMarkupDependencyProperty.h"
#include "toolkit/markup/CXTPMarkupDouble.h"
#include "toolkit/markup/CXTPMarkupDoubleCollection.h"
#include "toolkit/markup/CXTPMarkupEnum.h"
#include "toolkit/markup/CXTPMarkupInt.h"
#include "toolkit/markup/CXTPMarkupPointCollection.h"
#include "toolkit/markup/CXTPMarkupPropertyMetadata.h"
#include "toolkit/markup/CXTPMarkupString.h"
#include "toolkit/markup/CXTPMarkupType.h"

CXTPMarkupDependencyProperty* CXTPMarkupShape::m_pStrokeMiterLimitProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupShape::m_pFillProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupShape::m_pStrokeProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupShape::m_pStrokeThicknessProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupShape::m_pStretchProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupShape::m_pStrokeDashArrayProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupShape::m_pStrokeStartLineCapProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupShape::m_pStrokeEndLineCapProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupShape::m_pStrokeLineJoinProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupShape::m_pSmoothingModeProperty = nullptr;

CXTPMarkupType* const CXTPMarkupShape::s_pMarkupType = new CXTPMarkupType(
    L"Shape", L"CXTPMarkupShape", &MarkupCreateObject<CXTPMarkupShape>,
    [] { return CXTPMarkupFrameworkElement::s_pMarkupType; }, &CXTPMarkupShape::RegisterProperties);

// The getter and setter of a property share one dispatch id, which makes them a single read-write
// property to automation clients.
BEGIN_DISPATCH_MAP(CXTPMarkupShape, CXTPMarkupFrameworkElement)
    DISP_PROPERTY_GET_ID(L"Fill", 500, OleGetFill)
    DISP_PROPERTY_PUT_ID(L"Fill", 500, OleSetFill)
    DISP_PROPERTY_GET_ID(L"Stroke", 501, OleGetStroke)
    DISP_PROPERTY_PUT_ID(L"Stroke", 501, OleSetStroke)
    DISP_PROPERTY_GET_ID(L"StrokeThickness", 502, OleGetStrokeThickness)
    DISP_PROPERTY_PUT_ID(L"StrokeThickness", 502, OleSetStrokeThickness)
    DISP_PROPERTY_GET_ID(L"StrokeStartLineCap", 503, OleGetStrokeStartLineCap)
    DISP_PROPERTY_PUT_ID(L"StrokeStartLineCap", 503, OleSetStrokeStartLineCap)
    DISP_PROPERTY_GET_ID(L"StrokeEndLineCap", 504, OleGetStrokeEndLineCap)
    DISP_PROPERTY_PUT_ID(L"StrokeEndLineCap", 504, OleSetStrokeEndLineCap)
    DISP_PROPERTY_GET_ID(L"StrokeLineJoin", 505, OleGetStrokeLineJoin)
    DISP_PROPERTY_PUT_ID(L"StrokeLineJoin", 505, OleSetStrokeLineJoin)
    DISP_PROPERTY_GET_ID(L"StrokeDashArray", 506, OleGetStrokeDashArray)
    DISP_PROPERTY_PUT_ID(L"StrokeDashArray", 506, OleSetStrokeDashArray)
END_DISPATCH_MAP()

namespace {

// Stands for no limit in an available size and is also the largest extent GetGeometrySize reports.
constexpr int kUnbounded = 0x7FFFFFFF;

// Gives null for an object that is not a string, which the converters below answer with null,
// meaning no conversion. The text belongs to the string object and is not copied here.
LPCWSTR StringText(CXTPMarkupObject* pObject)
{
    const auto* pString =
        static_cast<const CXTPMarkupString*>(MarkupDynamicCast(CXTPMarkupString::s_pMarkupType, pObject));
    return pString != nullptr ? pString->GetBuffer() : nullptr;
}

} // namespace

void CXTPMarkupShape::RegisterProperties()
{
    using Metadata = CXTPMarkupPropertyMetadata;
    CXTPMarkupType* pOwner = s_pMarkupType;
    const DWORD dwRender = Metadata::flagAffectsRender;
    // A null default means that an unset property has no object at all, so the accessors must
    // supply the fallback: GetStrokeThickness gives 1, and the brush getters give null.
    m_pStrokeMiterLimitProperty = CXTPMarkupDependencyProperty::Register(
        L"StrokeMiterLimit", CXTPMarkupDouble::s_pMarkupType, pOwner, new Metadata(nullptr, dwRender));
    m_pFillProperty = CXTPMarkupDependencyProperty::Register(L"Fill", CXTPMarkupBrush::s_pMarkupType, pOwner,
                                                             new Metadata(nullptr, dwRender));
    m_pStrokeProperty = CXTPMarkupDependencyProperty::Register(L"Stroke", CXTPMarkupBrush::s_pMarkupType, pOwner,
                                                               new Metadata(nullptr, dwRender));
    m_pStrokeThicknessProperty =
        CXTPMarkupDependencyProperty::Register(L"StrokeThickness", CXTPMarkupInt::s_pMarkupType, pOwner,
                                               new Metadata(nullptr, dwRender | Metadata::flagHorzDpiSensible));
    m_pStretchProperty = CXTPMarkupDependencyProperty::Register(
        L"Stretch", CXTPMarkupEnum::s_pMarkupType, pOwner,
        new Metadata(CXTPMarkupEnum::FromInt(stretchNone), &CXTPMarkupConverter::ConvertStretch, nullptr, dwRender));
    // Unlike the other properties here, a new dash array asks for a new measure and not just a
    // redraw.
    m_pStrokeDashArrayProperty =
        CXTPMarkupDependencyProperty::Register(L"StrokeDashArray", CXTPMarkupDoubleCollection::s_pMarkupType, pOwner,
                                               new Metadata(nullptr, Metadata::flagAffectsMeasure));
    // The enum properties carry both a default object and a converter, so markup can use names
    // such as Round while code reads numbers.
    m_pStrokeStartLineCapProperty = CXTPMarkupDependencyProperty::Register(
        L"StrokeStartLineCap", CXTPMarkupEnum::s_pMarkupType, pOwner,
        new Metadata(CXTPMarkupEnum::FromInt(capFlat), &ConvertLineCap, nullptr, dwRender));
    m_pStrokeEndLineCapProperty = CXTPMarkupDependencyProperty::Register(
        L"StrokeEndLineCap", CXTPMarkupEnum::s_pMarkupType, pOwner,
        new Metadata(CXTPMarkupEnum::FromInt(capFlat), &ConvertLineCap, nullptr, dwRender));
    m_pStrokeLineJoinProperty = CXTPMarkupDependencyProperty::Register(
        L"StrokeLineJoin", CXTPMarkupEnum::s_pMarkupType, pOwner,
        new Metadata(CXTPMarkupEnum::FromInt(joinMiter), &ConvertLineJoin, nullptr, dwRender));
    m_pSmoothingModeProperty = CXTPMarkupDependencyProperty::Register(
        L"SmoothingMode", CXTPMarkupEnum::s_pMarkupType, pOwner,
        new Metadata(CXTPMarkupEnum::FromInt(smoothingDefault), &ConvertSmoothingMode, nullptr, dwRender));
}

CXTPMarkupType* CXTPMarkupShape::GetType() const
{
    return s_pMarkupType;
}

CXTPMarkupObject* CXTPMarkupShape::ConvertLineCap(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                  CXTPMarkupDependencyProperty*)
{
    // The length picks the one name a text may be.
    LPCWSTR lpszText = StringText(pObject);
    if (lpszText == nullptr)
        return nullptr;
    struct Cap
    {
        size_t nLength;
        LPCWSTR lpszName;
        int nValue;
    };
    // The lengths must stay distinct, because the loop returns at the first entry of equal length
    // whether or not the name matches. "round" has 5 letters, is compared with Round alone and
    // gives capRound; "Bevel" also has 5 and gives null. A second name of 5 letters would never be
    // reached.
    static const Cap caps[] = {
        {4, L"Flat", capFlat}, {6, L"Square", capSquare}, {5, L"Round", capRound}, {8, L"Triangle", capTriangle}};
    const size_t nLength = wcslen(lpszText);
    for (const Cap& cap : caps) {
        if (cap.nLength == nLength)
            return _wcsicmp(lpszText, cap.lpszName) == 0 ? CXTPMarkupEnum::FromInt(cap.nValue) : nullptr;
    }
    return nullptr;
}

// Accepts the join names in upper or lower case and gives null for any other text.
CXTPMarkupObject* CXTPMarkupShape::ConvertLineJoin(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                   CXTPMarkupDependencyProperty*)
{
    LPCWSTR lpszText = StringText(pObject);
    // All three names have five letters, so any other length is turned away before comparing. A
    // new name of another length would need this test changed as well.
    if (lpszText == nullptr || wcslen(lpszText) != 5)
        return nullptr;
    // The index found becomes the enum value, so the order here must match the join constants:
    // "bevel" gives 1.
    static const LPCWSTR joins[] = {L"Miter", L"Bevel", L"Round"};
    for (int i = 0; i < 3; ++i) {
        if (_wcsicmp(lpszText, joins[i]) == 0)
            return CXTPMarkupEnum::FromInt(i);
    }
    return nullptr;
}

CXTPMarkupObject* CXTPMarkupShape::ConvertSmoothingMode(CXTPMarkupBuilder*, CXTPMarkupObject* pObject,
                                                        CXTPMarkupDependencyProperty*)
{
    LPCWSTR lpszText = StringText(pObject);
    if (lpszText == nullptr)
        return nullptr;
    // As with the joins, the position is the value, so the order must follow the smoothing
    // constants: "highquality" gives 3. The loop bound has to grow with the list.
    static const LPCWSTR modes[] = {L"Default", L"None", L"HighSpeed", L"HighQuality", L"AntiAlias"};
    for (int i = 0; i < 5; ++i) {
        if (_wcsicmp(lpszText, modes[i]) == 0)
            return CXTPMarkupEnum::FromInt(i);
    }
    return nullptr;
}

// The checked cast covers both an unset property and an object of another type; either way the
// caller gets nUnset.
int CXTPMarkupShape::GetIntValue(CXTPMarkupDependencyProperty* pProperty, int nUnset) const
{
    const auto* pValue =
        static_cast<const CXTPMarkupInt*>(MarkupDynamicCast(CXTPMarkupInt::s_pMarkupType, GetValue(pProperty)));
    return pValue != nullptr ? pValue->GetValue() : nUnset;
}

// Falls back to 0 when no enum object is stored. The properties read through here are registered
// with defaults, so this matters only if a value is missing or of another type.
int CXTPMarkupShape::GetEnumValue(CXTPMarkupDependencyProperty* pProperty) const
{
    const auto* pValue =
        static_cast<const CXTPMarkupEnum*>(MarkupDynamicCast(CXTPMarkupEnum::s_pMarkupType, GetValue(pProperty)));
    return pValue != nullptr ? pValue->GetValue() : 0;
}

CXTPMarkupBrush* CXTPMarkupShape::GetFill() const
{
    return static_cast<CXTPMarkupBrush*>(MarkupDynamicCast(CXTPMarkupBrush::s_pMarkupType, GetValue(m_pFillProperty)));
}

CXTPMarkupBrush* CXTPMarkupShape::GetStroke() const
{
    return static_cast<CXTPMarkupBrush*>(
        MarkupDynamicCast(CXTPMarkupBrush::s_pMarkupType, GetValue(m_pStrokeProperty)));
}

void CXTPMarkupShape::SetFill(CXTPMarkupBrush* pBrush)
{
    SetValue(m_pFillProperty, pBrush);
}

void CXTPMarkupShape::SetStroke(CXTPMarkupBrush* pBrush)
{
    SetValue(m_pStrokeProperty, pBrush);
}

int CXTPMarkupShape::GetStrokeThickness() const
{
    return GetIntValue(m_pStrokeThicknessProperty, 1);
}

void CXTPMarkupShape::SetStrokeThickness(int nThickness)
{
    // The new object is not released here because SetValue takes over its reference.
    SetValue(m_pStrokeThicknessProperty, new CXTPMarkupInt(nThickness));
}

int CXTPMarkupShape::GetStretch() const
{
    return GetEnumValue(m_pStretchProperty);
}

void CXTPMarkupShape::SetStretch(int nStretch)
{
    SetValue(m_pStretchProperty, CXTPMarkupEnum::FromInt(nStretch));
}

CXTPMarkupDoubleCollection* CXTPMarkupShape::GetStrokeDashArray() const
{
    return static_cast<CXTPMarkupDoubleCollection*>(
        MarkupDynamicCast(CXTPMarkupDoubleCollection::s_pMarkupType, GetValue(m_pStrokeDashArrayProperty)));
}

int CXTPMarkupShape::GetStrokeStartLineCap() const
{
    return GetEnumValue(m_pStrokeStartLineCapProperty);
}

int CXTPMarkupShape::GetStrokeEndLineCap() const
{
    return GetEnumValue(m_pStrokeEndLineCapProperty);
}

int CXTPMarkupShape::GetStrokeLineJoin() const
{
    return GetEnumValue(m_pStrokeLineJoinProperty);
}

int CXTPMarkupShape::GetSmoothingMode() const
{
    return GetEnumValue(m_pSmoothingModeProperty);
}

MARKUP_STROKE CXTPMarkupShape::GetStrokeStyle() const
{
    MARKUP_STROKE stroke;
    stroke.pStrokeBrush = GetStroke();
    // Thickness falls back to 1 even when no stroke was set, so it is forced to 0 without a brush;
    // otherwise a shape with only a fill would report an outline one unit wide.
    stroke.nStrokeThickness = stroke.pStrokeBrush != nullptr ? GetStrokeThickness() : 0;
    stroke.pStrokeDashArray = GetStrokeDashArray();
    stroke.nStrokeStartCap = GetStrokeStartLineCap();
    stroke.nStrokeEndCap = GetStrokeEndLineCap();
    stroke.nStrokeLineJoin = GetStrokeLineJoin();
    return stroke;
}

// Measures from the origin unless the bounds start before it, so a gap in front of the geometry
// counts towards its size. Bounds from 10 to 50 give 50, while bounds from -10 to 50 give 60.
SIZE CXTPMarkupShape::GetGeometrySize(const RECT& rcBounds)
{
    // Bounds reaching both far ends of the coordinate range would overflow.
    const auto extent = [](LONG nLow, LONG nHigh) {
        const long long nExtent = nLow < 0 ? static_cast<long long>(nHigh) - nLow : nHigh;
        return static_cast<LONG>(std::min<long long>(nExtent, kUnbounded));
    };
    return SIZE{extent(rcBounds.left, rcBounds.right), extent(rcBounds.top, rcBounds.bottom)};
}

// With any stretch other than none, each direction takes the available size if it is limited and
// the geometry's own size if not. A geometry of 50 by 30 with 200 available across and no limit
// down becomes 200 by 30. The modes are not told apart here.
SIZE CXTPMarkupShape::ApplyStretch(SIZE szGeometry, SIZE szAvailable) const
{
    if (GetStretch() == stretchNone)
        return szGeometry;
    return SIZE{szAvailable.cx < kUnbounded ? szAvailable.cx : szGeometry.cx,
                szAvailable.cy < kUnbounded ? szAvailable.cy : szGeometry.cy};
}

// Maps the bounds of the points onto the render size, so the left edge lands on 0 and the right
// edge on the full width. With bounds from 10 to 60 and a render width of 100, x = 35 becomes 25 *
// 100 / 50 = 50. Each axis is scaled on its own, so proportions may change. Without stretch the
// points keep their coordinates.
void CXTPMarkupShape::GetRenderPoints(const CXTPMarkupPointCollection* pPoints, CPointArray& arrPoints) const
{
    // Scaling works on a copy, so the collection keeps its original points and can be scaled
    // afresh for another size.
    arrPoints.Copy(pPoints->GetPoints());
    if (GetStretch() == stretchNone)
        return;
    const RECT rc = pPoints->GetBounds();
    const SIZE sz = GetRenderSize();
    // 64-bit products so that large coordinates cannot overflow; the
    // quotients are those of 32-bit arithmetic otherwise.
    const long long nWidth = static_cast<long long>(rc.right) - rc.left;
    const long long nHeight = static_cast<long long>(rc.bottom) - rc.top;
    for (INT_PTR i = 0; i < arrPoints.GetSize(); ++i) {
        POINT& pt = arrPoints[i];
        // Points that share one x, as in a vertical line, have no width to scale by. They keep
        // their x, which also avoids a division by zero; the same holds for y below.
        if (nWidth != 0)
            pt.x = static_cast<LONG>((pt.x - static_cast<long long>(rc.left)) * sz.cx / nWidth);
        if (nHeight != 0)
            pt.y = static_cast<LONG>((pt.y - static_cast<long long>(rc.top)) * sz.cy / nHeight);
    }
}

// Common path of the setters that take an object. The type is not checked here, but the typed
// getters use a checked cast and so give null for an object of another kind.
void CXTPMarkupShape::SetObjectFromDispatch(CXTPMarkupDependencyProperty* pProperty, LPDISPATCH pDispatch)
{
    SetValue(pProperty, MarkupObjectFromDispatch(pDispatch, TRUE));
}

// An unset brush is reported as a null dispatch pointer, not as an error; the stroke and dash
// array getters do the same.
LPDISPATCH CXTPMarkupShape::OleGetFill()
{
    CXTPMarkupBrush* pBrush = GetFill();
    return pBrush != nullptr ? pBrush->GetIDispatch(TRUE) : nullptr;
}

void CXTPMarkupShape::OleSetFill(LPDISPATCH pBrush)
{
    SetObjectFromDispatch(m_pFillProperty, pBrush);
}

LPDISPATCH CXTPMarkupShape::OleGetStroke()
{
    CXTPMarkupBrush* pBrush = GetStroke();
    return pBrush != nullptr ? pBrush->GetIDispatch(TRUE) : nullptr;
}

void CXTPMarkupShape::OleSetStroke(LPDISPATCH pBrush)
{
    SetObjectFromDispatch(m_pStrokeProperty, pBrush);
}

// Automation passes the number of the cap, not its name, so the value is wrapped directly and
// ConvertLineCap plays no part. The end cap and line join setters work the same way.
void CXTPMarkupShape::OleSetStrokeStartLineCap(long nValue)
{
    SetValue(m_pStrokeStartLineCapProperty, CXTPMarkupEnum::FromInt(nValue));
}

void CXTPMarkupShape::OleSetStrokeEndLineCap(long nValue)
{
    SetValue(m_pStrokeEndLineCapProperty, CXTPMarkupEnum::FromInt(nValue));
}

void CXTPMarkupShape::OleSetStrokeLineJoin(long nValue)
{
    SetValue(m_pStrokeLineJoinProperty, CXTPMarkupEnum::FromInt(nValue));
}

LPDISPATCH CXTPMarkupShape::OleGetStrokeDashArray()
{
    CXTPMarkupDoubleCollection* pArray = GetStrokeDashArray();
    return pArray != nullptr ? pArray->GetIDispatch(TRUE) : nullptr;
}

void CXTPMarkupShape::OleSetStrokeDashArray(LPDISPATCH pArray)
{
    SetObjectFromDispatch(m_pStrokeDashArrayProperty, pArray);
}
